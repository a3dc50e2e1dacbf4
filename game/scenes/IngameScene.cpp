#include "game/scenes/IngameScene.h"

#include "content/round/RoundModels.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/round/CameraComponents.h"
#include "game/round/CameraRootController.h"
#include "game/round/CenterPillarController.h"
#include "game/round/EffectManager.h"
#include "game/round/FadingSquareController.h"
#include "game/round/FinishedPillarController.h"
#include "game/round/IngameManager.h"
#include "game/round/ItemController.h"
#include "game/round/LevelTable.h"
#include "game/round/ObjectResetter.h"
#include "game/round/PillarController.h"
#include "game/round/PlayerController.h"
#include "game/round/PoolManager.h"
#include "game/round/RoadPathController.h"
#include "game/round/TrailController.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/RoundStopgap.h"

#include <memory>

namespace game {

using namespace Varnel;

namespace {

constexpr PillarSizeType kSizes[] = {PillarSizeType::SMALL, PillarSizeType::NORMAL, PillarSizeType::MEDIUM,
                                     PillarSizeType::BIG, PillarSizeType::HUGE};
constexpr PillarSurfaceType kSurfaces[] = {PillarSurfaceType::GRASS, PillarSurfaceType::ROCK, PillarSurfaceType::SAND,
                                           PillarSurfaceType::ICE, PillarSurfaceType::SQUARE_CYAN,
                                           PillarSurfaceType::SQUARE_RED};

// Shows the round's background tint behind everything the camera draws.
class BackgroundTint : public engine::Component {
public:
    engine::MaterialPtr material;
    void OnLateUpdate() override {
        if (engine::Camera* camera = engine::Camera::Main(); camera && material)
            camera->clearColor = material->GetColor("_TintColor");
    }
};

PillarController& AddPillar(engine::GameObject& o, PillarSurfaceType surface, PillarSizeType size) {
    auto& pillar = o.AddComponent<PillarController>();
    pillar.pillarSurfaceType = surface;
    pillar.pillarSizeType = size;
    pillar.meshRenderer = o.GetComponent<engine::MeshRenderer>();
    return pillar;
}

std::vector<PillarTypeData> PillarTemplates(const content::round::RoundModels& models) {
    std::vector<PillarTypeData> table;
    for (const PillarSurfaceType surface : kSurfaces) {
        PillarTypeData data;
        data.pillarSurfaceType = surface;
        data.finishedPillarControl = {surface, PillarSizeType::MEDIUM, [&models, surface]() -> PillarController& {
                                          engine::GameObject& o = models.FinishPillar(Name(surface));
                                          o.AddComponent<FinishedPillarController>();
                                          return AddPillar(o, surface, PillarSizeType::MEDIUM);
                                      }};
        for (PillarSizeType size : kSizes)
            data.pillarControls.push_back({surface, size, [&models, surface, size]() -> PillarController& {
                                               return AddPillar(models.Pillar(Name(surface), int(size)), surface, size);
                                           }});
        table.push_back(std::move(data));
    }
    return table;
}

PoolManager& CreatePool(const content::round::RoundModels& models, std::vector<PillarTypeData> pillars) {
    engine::GameObject& o = engine::GameObject::Create("PoolManager", nullptr, false);
    auto& pool = o.AddComponent<PoolManager>();
    auto road = [&models](bool forward) {
        return Template<RoadPathController>{[&models, forward]() -> RoadPathController& {
            engine::GameObject& r = models.Road(forward);
            auto& c = r.AddComponent<RoadPathController>();
            c.roadPathType = forward ? RoadPathType::FORWARD_ROAD_PATH : RoadPathType::RIGHT_ROAD_PATH;
            c.meshRenderer = r.GetComponent<engine::MeshRenderer>();
            return c;
        }};
    };
    pool.forwardRoadPathPrefab = road(true);
    pool.rightRoadPathPrefab = road(false);
    pool.coinControlPrefab = {[&models]() -> ItemController& {
        engine::GameObject& c = models.Coin();
        auto& coin = c.AddComponent<ItemController>();
        coin.meshRender = c.GetComponent<engine::MeshRenderer>();
        return coin;
    }};
    pool.carTrailPrefab = {[]() -> TrailController& {
        engine::GameObject& t = engine::GameObject::Create("CarTrail", nullptr, false);
        auto& trail = t.AddComponent<TrailController>();
        trail.trailRenderer = t.AddComponent<engine::TrailRenderer>();
        return trail;
    }};
    pool.pillarTypeDatas = std::move(pillars);
    const PillarSurfaceType surface = IngameManager::PillarSurfaceType();
    for (PillarSizeType size : kSizes) {
        const auto centreSize = IngameManager::GetCenterPillarSizeType(size);
        pool.centerPillarControllers.push_back({centreSize, [&models, surface, size, centreSize]() -> CenterPillarController& {
                                                    engine::GameObject& c = models.CentreSquare(Name(surface), int(size));
                                                    auto& centre = c.AddComponent<CenterPillarController>();
                                                    centre.centerPillarSizeType = centreSize;
                                                    centre.meshRenderer = c.GetComponent<engine::MeshRenderer>();
                                                    return centre;
                                                }});
    }
    o.SetActive(true);
    return pool;
}

void CreateEffects(const content::round::RoundModels& models) {
    engine::GameObject& o = engine::GameObject::Create("EffectManager", nullptr, false);
    auto& effects = o.AddComponent<EffectManager>();
    auto burst = [&models](bool collect) {
        return Template<engine::ParticleSystem>{[&models, collect]() -> engine::ParticleSystem& {
            return *models.CoinBurst(collect).GetComponent<engine::ParticleSystem>();
        }};
    };
    effects.coinShowEffectPrefab = burst(false);
    effects.coinCollectEffectPrefab = burst(true);
    for (PillarSizeType size : kSizes) {
        const auto squareSize = IngameManager::GetFadingSquareSizeType(size);
        effects.fadingSquareControllers.push_back({squareSize, [&models, size, squareSize]() -> FadingSquareController& {
                                                       engine::GameObject& f = models.FadingSquare(int(size));
                                                       auto& square = f.AddComponent<FadingSquareController>();
                                                       square.fadingSquareSizeType = squareSize;
                                                       square.meshRenderer = f.GetComponent<engine::MeshRenderer>();
                                                       return square;
                                                   }});
    }
    o.SetActive(true);
}

void CreatePlayer(const content::round::RoundModels& models) {
    engine::GameObject& guide = engine::GameObject::Create("GreenHandGuide");
    engine::GameObject& car = models.Car();
    auto& player = car.AddComponent<PlayerController>();
    player.rigid = car.GetComponent<engine::Rigidbody>();
    player.meshFilter = car.GetComponent<engine::MeshFilter>();
    player.meshRenderer = car.GetComponent<engine::MeshRenderer>();
    player.meshCollider = car.GetComponent<engine::BoxCollider>();
    if (engine::Transform* left = car.transform().Find("LeftTrail")) player.leftTrailTrans = left->gameObject();
    if (engine::Transform* right = car.transform().Find("RightTrail")) player.rightTrailTrans = right->gameObject();
    player.GreenHandGuide = guide;
    car.SetActive(true);
    engine::GameObject& volume = models.CleanUpVolume();
    volume.AddComponent<ObjectResetter>();
    volume.SetActive(true);
}

void CreateCameraRig(const content::round::RoundModels& models, engine::MaterialPtr background) {
    engine::GameObject& light = engine::GameObject::Create("Directional Light");
    light.transform().SetLocalEulerAngles({50, -30, 0});
    light.AddComponent<engine::DirectionalLight>();
    engine::GameObject& rig = models.CameraRig();
    rig.AddComponent<CameraRootController>();
    rig.AddComponent<BackgroundTint>().material = std::move(background);
    rig.SetActive(true);
}

void CreateRoundController(const content::round::RoundModels& models, RoundSettings settings) {
    engine::GameObject& effects = engine::GameObject::Create("CompleteLevelEffects", nullptr, false);
    engine::GameObject& o = engine::GameObject::Create("IngameManager", nullptr, false);
    auto& round = o.AddComponent<IngameManager>();
    round.testingLevel = settings.testingLevel;
    round.reviveWaitTime = settings.reviveWaitTime;
    round.roadPlacingSpeed = settings.roadPlacingSpeed;
    round.platformMovingUpSpeed = settings.platformMovingUpSpeed;
    round.listLevelConfig = std::move(settings.listLevelConfig);
    round.backgroundMaterial = std::make_shared<engine::Material>();
    round.backgroundMaterial->name = "Background";
    round.backgroundMaterial->SetColor("_TintColor", engine::Color(1.0f));
    for (const glm::vec3 offset : {glm::vec3(-2, 1, 0), glm::vec3(2, 1, 0), glm::vec3(0, 2, 1)}) {
        engine::GameObject& burst = models.CoinBurst(true);
        burst.transform().SetParent(&effects.transform(), false);
        burst.transform().SetLocalPosition(offset);
        burst.SetActive(true);
        round.completeLevelEffects.push_back(burst.GetComponent<engine::ParticleSystem>());
    }
    round.completeLevelEffectsTrans = effects;
    o.AddComponent<RoundStopgap>();
    CreateCameraRig(models, round.backgroundMaterial);
    o.SetActive(true);
}

}  // namespace

const content::round::RoundModels* RoundModels() {
    static const std::unique_ptr<content::round::RoundModels> models = []() -> std::unique_ptr<content::round::RoundModels> {
        content::round::RoundLook look;
        std::string error;
        if (!content::round::LoadRoundLook(content::round::RoundLookJson(), content::round::kRoundLookFile, look, error)) {
            engine::Log("{}", error);
            return nullptr;
        }
        return std::make_unique<content::round::RoundModels>(std::move(look));
    }();
    return models.get();
}

bool BuildIngameScene(std::string_view levelTable, std::string_view fileName) {
    const content::round::RoundModels* models = RoundModels();
    if (!models) {
        engine::Log("no round: the round templates were refused");
        return false;
    }
    EnsurePersistentObjects(*models);
    std::vector<PillarTypeData> pillars = PillarTemplates(*models);
    RoundSettings settings;
    std::string error;
    if (!LoadRoundSettings(levelTable, fileName, pillars, settings, error)) {
        engine::Log("{}", error);
        engine::Log("no round: the level table was refused");
        return false;
    }
    CreatePool(*models, std::move(pillars));
    CreateEffects(*models);
    CreatePlayer(*models);
    CreateRoundController(*models, std::move(settings));
    return true;
}

void RegisterIngameScene(engine::Engine& engine) {
    engine.RegisterScene("Ingame", [] { BuildIngameScene(BuiltInLevelTable(), kLevelTableFile); });
}

}  // namespace game
