/*
 * Creates the objects that outlive a single scene: the services registry with its managers, and
 * the view manager. Settings come from embedded files, and a file that cannot be loaded is logged
 * and its feature left at defaults or empty, so the game still starts. The registry is filled
 * while inactive and activated at the end. EnsurePersistentObjects is the entry point, and scenes
 * can call it repeatedly.
 */
#include "game/scenes/PersistentObjects.h"

#include "content/Embedded.h"
#include "content/progression/DailyRewardTable.h"
#include "content/round/ServicesJson.h"
#include "content/sounds/Sounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/RewardCoinManager.h"
#include "game/round/IngameManager.h"
#include "game/scenes/SkinLibrary.h"
#include "game/screens/ViewManager.h"
#include "game/services/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Varnel {

using nlohmann::json;

bool LoadServicesSettings(std::string_view text, std::string_view fileName, ServicesSettings& out, std::string& error) {
    try {
        // Parse errors are exceptions too, so they reach the same handler below as the rule broken
        // by a wrong type and get the file name in front.
        const json root = json::parse(text.begin(), text.end());
        ServicesSettings settings;
        // A missing key keeps the default. A present one must be an integer in the JSON: 100 is
        // accepted, while 100.0 and a quoted 100 are refused.
        if (auto it = root.find("initialCoins"); it != root.end()) {
            if (!it->is_number_integer()) throw std::runtime_error("settings: initialCoins: must be a whole number");
            settings.initialCoins = it->get<int>();
        }
        // Written only once the checks have passed, so a failed load leaves the caller's settings
        // unchanged.
        out = settings;
        return true;
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}", fileName, e.what());
        return false;
    }
}

namespace {

void CreateServices() {
    ServicesSettings settings;
    std::string error;
    if (!LoadServicesSettings(content::round::ServicesJson(), content::round::kServicesFile, settings, error))
        engine::Log("{}", error);
    AdManagerSettings ads;
    if (!LoadAdManagerSettings(content::EmbeddedFile(kAdManagerFile).value_or(""), kAdManagerFile, ads, error))
        engine::Log("{} (no template ads, no rewarded offers)", error);

    Varnel::ServicesManager& services = Varnel::ServicesManager::CreateObject();
    services.coinManager->initialCoins = settings.initialCoins;
    ApplyAdManagerSettings(ads, *services.adManager);
    services.adManager->gameStateChanged = &IngameManager::GameStateChanged;
    services.soundManager->AssignClips([](std::string_view name) { return content::Sounds::Get(name); });
    // The skins and the coin animations belong to progression, above the services, so the
    // registry gets them here.
    services.rewardCoinManager = services.gameObject().AddComponent<Varnel::RewardCoinManager>();
    services.characterContainer = services.gameObject().AddComponent<Varnel::CharacterContainer>();
    services.dailyRewardManager = services.gameObject().AddComponent<Varnel::DailyRewardManager>();
    std::vector<content::progression::DailyRewardDay> days;
    // Days count from 1 in the table and from 0 in DayItem, so day 1 becomes DayItem(0).
    if (LoadDailyRewardTable(content::EmbeddedFile(content::progression::kDailyRewardFile).value_or(""),
                             content::progression::kDailyRewardFile, days, error))
        for (const auto& d : days) services.dailyRewardManager->dailyRewardItems.push_back({Varnel::DayItem(d.day - 1), d.coins});
    else
        engine::Log("{} (no daily rewards)", error);
    if (const content::skins::SkinModels* skins = ShippedSkins(&error))
        CreateSkinDescriptors(*skins, *services.characterContainer, services.gameObject().transform());
    else
        engine::Log("{} (no skins: the round wears the default car)", error);
    // Activation comes last, so the services start with their settings, clips, rewards and skins
    // already assigned.
    services.gameObject().SetActive(true);
}

}  // namespace

void EnsurePersistentObjects() {
    // The Instance checks make repeated calls harmless: an object that is already alive is kept,
    // and only a missing one is created.
    if (!Varnel::ServicesManager::Instance) CreateServices();
    if (!Varnel::ViewManager::Instance) Varnel::ViewManager::CreateObject();
}

}  // namespace Varnel
