/*
 * Assembles a playable round from the shared templates and a level table. BuildIngameScene checks
 * both inputs first, then creates the pool, the effects, the character with its clean-up volume,
 * and last the round controller with its camera rig. Objects that need wiring are created
 * inactive, filled in and then activated, so that the round controller starts when the others are
 * already in place. The controller and the camera share one background material, through which the
 * tint reaches the screen.
 */
#include "game/scenes/IngameScene.h"

#include "content/round/ModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/round/CameraRootController.h"
#include "game/round/EffectManager.h"
#include "game/round/IngameManager.h"
#include "game/round/LevelTable.h"
#include "game/round/ObjectResetter.h"
#include "game/round/PlayerController.h"
#include "game/round/PoolManager.h"
#include "game/round/TemplateFactory.h"
#include "game/scenes/PersistentObjects.h"

#include <memory>

namespace Varnel {

using namespace Varnel;

namespace {

// Shows the round's background tint behind everything the camera draws.
class BackgroundTint : public engine::Component {
public:
    // The same material object that the round controller holds, so a tint set there shows here
    // without any call between the two.
    engine::MaterialPtr material;
    // Copied in the late update of every frame, so a tint that is still changing is followed;
    // without a main camera or a material the frame is skipped.
    void OnLateUpdate() override {
        if (engine::Camera* camera = engine::Camera::Main(); camera && material)
            camera->clearColor = material->GetColor("_TintColor");
    }
};

void CreatePool(const TemplateFactory& prefabs) {
    engine::GameObject& o = engine::GameObject::Create("PoolManager", nullptr, false);
    // The surface style is read through the class, because the round controller object is created
    // only after the pool.
    prefabs.FillPool(o.AddComponent<PoolManager>(), IngameManager::PillarSurfaceType());
    o.SetActive(true);
}

void CreateEffects(const TemplateFactory& prefabs) {
    engine::GameObject& o = engine::GameObject::Create("EffectManager", nullptr, false);
    prefabs.FillEffects(o.AddComponent<EffectManager>());
    o.SetActive(true);
}

void CreatePlayer(const TemplateFactory& prefabs) {
    prefabs.CreatePlayer().gameObject().SetActive(true);
    prefabs.CreateCleanUpVolume().gameObject().SetActive(true);
}

void CreateCameraRig(const TemplateFactory& prefabs, engine::MaterialPtr background) {
    engine::GameObject& light = engine::GameObject::Create("Directional Light");
    light.transform().SetLocalEulerAngles({50, -30, 0});
    light.AddComponent<engine::DirectionalLight>();
    engine::GameObject& rig = prefabs.CreateCameraRig().gameObject();
    rig.AddComponent<BackgroundTint>().material = std::move(background);
    rig.SetActive(true);
}

void CreateRoundController(const TemplateFactory& prefabs, RoundSettings settings) {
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
    // White is the starting tint, so the camera has a defined colour before the round sets its
    // own.
    round.backgroundMaterial->SetColor("_TintColor", engine::Color(1.0f));
    // Three bursts: one to the left, one to the right, and one higher and further along z.
    for (const glm::vec3 offset : {glm::vec3(-2, 1, 0), glm::vec3(2, 1, 0), glm::vec3(0, 2, 1)}) {
        engine::GameObject& burst = prefabs.Models().CoinBurst(true);
        burst.transform().SetParent(&effects.transform(), false);
        burst.transform().SetLocalPosition(offset);
        // The burst is active in itself but stays hidden while its parent, created inactive above,
        // is off; switching the parent on shows the three together.
        burst.SetActive(true);
        round.completeLevelEffects.push_back(burst.GetComponent<engine::ParticleSystem>());
    }
    round.completeLevelEffectsTrans = effects;
    // The rig is built before the round controller is activated, so the camera exists when the
    // round starts.
    CreateCameraRig(prefabs, round.backgroundMaterial);
    o.SetActive(true);
}

}  // namespace

const TemplateFactory* RoundPrefabs() {
    // The static runs its initialiser on the first call only. A refusal is kept as null too, so
    // later calls neither retry the load nor log the message again.
    static const std::unique_ptr<TemplateFactory> prefabs = []() -> std::unique_ptr<TemplateFactory> {
        try {
            return std::make_unique<TemplateFactory>(TemplateFactory::BuiltIn());
        } catch (const std::runtime_error& e) {
            engine::Log("{}", e.what());
            return nullptr;
        }
    }();
    return prefabs.get();
}

bool BuildIngameScene(std::string_view levelTable, std::string_view fileName) {
    const TemplateFactory* prefabs = RoundPrefabs();
    if (!prefabs) {
        engine::Log("no round: the round templates were refused");
        return false;
    }
    EnsurePersistentObjects();
    RoundSettings settings;
    std::string error;
    // The table is checked before the round's own objects are created, so a refusal leaves just
    // the persistent objects behind.
    if (!LoadRoundSettings(levelTable, fileName, prefabs->PillarTypeDatas(), settings, error)) {
        engine::Log("{}", error);
        engine::Log("no round: the level table was refused");
        return false;
    }
    CreatePool(*prefabs);
    CreateEffects(*prefabs);
    CreatePlayer(*prefabs);
    CreateRoundController(*prefabs, std::move(settings));
    return true;
}

void RegisterIngameScene(engine::Engine& engine) {
    // The result is dropped because a refusal has already been logged; the scene then simply has
    // no round.
    engine.RegisterScene("Ingame", [] { BuildIngameScene(BuiltInLevelTable(), kLevelTableFile); });
}

}  // namespace Varnel
