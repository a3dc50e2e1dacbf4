/*
 * Builds the three scenes outside the round and registers their builders by name. A builder first
 * makes sure that the templates and the persistent objects exist, then places a light and a
 * camera, then creates the scene's controller. Controllers that need wiring are created inactive
 * and activated last, after their fields and stage objects are ready. When the templates were
 * refused, a builder returns early and the scene gets no objects.
 */
#include "game/scenes/FlowScenes.h"

#include "content/round/ModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/TemplateFactory.h"
#include "game/scenes/IngameScene.h"
#include "game/scenes/PersistentObjects.h"
#include "game/screens/CharacterManager.h"
#include "game/screens/HomeManager.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ViewManager.h"

namespace Varnel {
namespace {

// The camera of the screens outside the round: the background picture behind a 3D stage.
void CreateCamera(glm::vec3 position, glm::vec3 angles) {
    engine::GameObject& light = engine::GameObject::Create("Directional Light");
    light.transform().SetLocalEulerAngles({50, -30, 0});
    light.AddComponent<engine::DirectionalLight>();
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(position);
    camera.transform().SetLocalEulerAngles(angles);
    camera.AddComponent<engine::Camera>().fieldOfView = 50;
}

// True means RoundPrefabs() is not null. That function returns the same cached pointer on later
// calls, so the builders dereference it without a second check.
bool EnsurePersistent() {
    const TemplateFactory* prefabs = RoundPrefabs();
    if (!prefabs) return false;
    EnsurePersistentObjects();
    return true;
}

void BuildHome() {
    if (!EnsurePersistent()) return;
    const TemplateFactory& prefabs = *RoundPrefabs();
    CreateCamera({0, 7.5f, -13}, {24, 0, 0});
    // Inactive until the end of the function, so that the manager does not start before its pillar
    // and character fields are set.
    engine::GameObject& o = engine::GameObject::Create("HomeManager", nullptr, false);
    auto& home = o.AddComponent<HomeManager>();
    home.pillarTypeDatas = prefabs.PillarTypeDatas();
    // The stage: a medium pillar with the skin on top, both dressed by the home manager.
    engine::GameObject& pillar = prefabs.Models().Pillar("GRASS", int(PillarSizeType::MEDIUM));
    pillar.SetName("MediumPillar");
    pillar.transform().SetPosition({0, 0.6f, 0});
    pillar.transform().SetLocalEulerAngles({0, 30, 0});
    // The pillar is still inactive here, hence the true argument, which includes inactive objects
    // in the search.
    home.mediumPillarMeshFilter = pillar.GetComponentInChildren<engine::MeshFilter>(true);
    home.mediumPillarMeshRender = pillar.GetComponentInChildren<engine::MeshRenderer>(true);
    pillar.SetActive(true);
    // The bare car model is used, not CreatePlayer, so the preview has no PlayerController, trail
    // wiring or guide.
    engine::GameObject& car = prefabs.Models().Car();
    car.SetName("CharacterPreview");
    car.transform().SetPosition({0, 0.6f, 0});
    car.transform().SetLocalEulerAngles({0, 150, 0});
    home.characterMeshFilter = car.GetComponent<engine::MeshFilter>();
    home.characterMeshRender = car.GetComponent<engine::MeshRenderer>();
    car.SetActive(true);
    o.SetActive(true);
}

void BuildLoading() {
    if (!EnsurePersistent()) return;
    CreateCamera({0, 5, -10}, {20, 0, 0});
    // Created active straight away, since the loader has no fields to fill in first.
    engine::GameObject::Create("SceneLoader").AddComponent<SceneLoader>();
}

// The carousel seen from the side: the row runs left to right across the screen.
void BuildCharacter() {
    if (!EnsurePersistent()) return;
    const TemplateFactory& prefabs = *RoundPrefabs();
    // At x = 11 a yaw of 270 degrees turns the view along negative x, back towards the origin.
    CreateCamera({11, 4.2f, 0}, {21, 270, 0});
    engine::GameObject& o = engine::GameObject::Create("CharacterManager", nullptr, false);
    auto& carousel = o.AddComponent<CharacterManager>();
    // Closer than the initial 15, so that a swipe across the portrait screen passes about two skins.
    carousel.characterSpace = 6;
    // The loop runs over the addresses of the two carousel fields, so assigning through slot
    // stores each new pillar in the carousel. The centre pillar below is placed but not stored
    // there.
    for (auto* slot : {&carousel.backMediumPillar, &carousel.forwardMediumPillar}) {
        engine::GameObject& pillar = prefabs.Models().Pillar("GRASS", int(PillarSizeType::MEDIUM));
        pillar.SetActive(true);
        *slot = pillar;
    }
    engine::GameObject& centre = prefabs.Models().Pillar("GRASS", int(PillarSizeType::MEDIUM));
    centre.SetName("CentreMediumPillar");
    centre.SetActive(true);
    o.SetActive(true);
}

}  // namespace

void RegisterFlowScenes(engine::Engine& engine) {
    engine.RegisterScene("Home", BuildHome);
    engine.RegisterScene("Loading", BuildLoading);
    engine.RegisterScene("Character", BuildCharacter);
}

}  // namespace Varnel
