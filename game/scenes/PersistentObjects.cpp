#include "game/scenes/PersistentObjects.h"

#include "content/Embedded.h"
#include "content/round/ModelBuilder.h"
#include "content/round/ServicesJson.h"
#include "content/sounds/Sounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/progression/RewardCoinManager.h"
#include "game/round/IngameManager.h"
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
        const json root = json::parse(text.begin(), text.end());
        ServicesSettings settings;
        if (auto it = root.find("initialCoins"); it != root.end()) {
            if (!it->is_number_integer()) throw std::runtime_error("settings: initialCoins: must be a whole number");
            settings.initialCoins = it->get<int>();
        }
        out = settings;
        return true;
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}", fileName, e.what());
        return false;
    }
}

namespace {

// The skin every player owns: the default car, kept inactive as a descriptor to dress from.
Varnel::CharacterInforController& CreateDefaultSkin(const content::round::ModelBuilder& models, engine::Transform& parent) {
    engine::GameObject& car = models.Car();
    car.SetName("DefaultSkin");
    car.transform().SetParent(&parent, false);
    auto& skin = car.AddComponent<Varnel::CharacterInforController>();
    skin.characterName = "DEFAULT_CAR";
    skin.meshFilters.push_back(car.GetComponent<engine::MeshFilter>());
    skin.meshRenders.push_back(car.GetComponent<engine::MeshRenderer>());
    if (engine::Transform* left = car.transform().Find("LeftTrail")) skin.leftTrailTrans = left->gameObject();
    if (engine::Transform* right = car.transform().Find("RightTrail")) skin.rightTrailTrans = right->gameObject();
    return skin;
}

void CreateServices(const content::round::ModelBuilder& models) {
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
    services.characterContainer->characterInforControllers.push_back(
        CreateDefaultSkin(models, services.gameObject().transform()));
    services.gameObject().SetActive(true);
}

}  // namespace

void EnsurePersistentObjects(const content::round::ModelBuilder& models) {
    if (!Varnel::ServicesManager::Instance) CreateServices(models);
    if (!Varnel::ViewManager::Instance) Varnel::ViewManager::CreateObject();
}

}  // namespace Varnel
