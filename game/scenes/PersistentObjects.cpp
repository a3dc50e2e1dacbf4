#include "game/scenes/PersistentObjects.h"

#include "content/round/ModelBuilder.h"
#include "content/round/ServicesJson.h"
#include "content/sounds/Sounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/screens/ViewManager.h"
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
        const json list = root.value("listRewardedAdType", json::array());
        if (!list.is_array()) throw std::runtime_error("settings: listRewardedAdType: must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string name = list[i].is_string() ? list[i].get<std::string>() : list[i].dump();
            if (name == "UNITY") settings.listRewardedAdType.push_back(Varnel::RewardedAdType::UNITY);
            else if (name == "ADMOB") settings.listRewardedAdType.push_back(Varnel::RewardedAdType::ADMOB);
            else
                throw std::runtime_error(fmt::format("listRewardedAdType[{}]: unknown name '{}' (one of UNITY, ADMOB)", i, name));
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
        engine::Log("{} (no rewarded offers are made)", error);

    Varnel::ServicesManager& services = Varnel::ServicesManager::CreateObject();
    services.coinManager->initialCoins = settings.initialCoins;
    services.adManager->listRewardedAdType = settings.listRewardedAdType;
    services.soundManager->AssignClips([](std::string_view name) { return content::Sounds::Get(name); });
    // The skins belong to progression, above the services, so the registry gets them here.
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
