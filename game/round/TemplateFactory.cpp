/*
 * Turns the model builder's object trees into templates with controllers, and builds the one-off
 * objects of a round. A template is a closure: nothing is built until its create is called, and
 * each call makes a new copy with its fields filled in. The fill methods hand such closures to the
 * pool and the effect manager, while the Create methods build at once and return the new
 * controller. The closures share ownership of the model builder, so they stay usable after the
 * factory is gone.
 */
#include "game/round/TemplateFactory.h"

#include "content/round/ModelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "game/round/BGCanvas.h"
#include "game/round/CameraController.h"
#include "game/round/CameraRootController.h"
#include "game/round/CenterPillarController.h"
#include "game/round/EffectManager.h"
#include "game/round/FadingSquareController.h"
#include "game/round/FinishedPillarController.h"
#include "game/round/ItemController.h"
#include "game/round/ObjectResetter.h"
#include "game/round/PillarController.h"
#include "game/round/PlayerController.h"
#include "game/round/PoolManager.h"
#include "game/round/RoadPathController.h"
#include "game/round/TrailController.h"

#include <stdexcept>

namespace Varnel {
namespace {
using content::round::kSizeNames;
using content::round::kSurfaceNames;
using ModelsPtr = std::shared_ptr<const content::round::ModelBuilder>;

// Attaches a controller to a freshly built tree; configure fills in its authored values.
template <class T, class Build, class Configure>
std::function<T&()> Attach(Build build, Configure configure) {
    // build and configure move into the returned closure and run again for each copy. configure
    // comes after AddComponent because it writes to the component, and the copy is handed out
    // still inactive, so its fields are set before anyone activates it.
    return [build = std::move(build), configure = std::move(configure)]() -> T& {
        engine::GameObject& o = build();
        T& c = o.AddComponent<T>();
        configure(c);
        return c;
    };
}

engine::MeshRenderer* RendererOf(engine::Component& c) { return c.gameObject().GetComponent<engine::MeshRenderer>(); }

// Surface and size are stored twice: on the template, so a caller can choose by them without
// building a pillar, and on each copy, so a placed pillar can report them.
PillarTemplate PillarOf(const ModelsPtr& models, int surface, int size, bool finish) {
    PillarTemplate t;
    t.pillarSurfaceType = Varnel::PillarSurfaceType(surface);
    t.pillarSizeType = Varnel::PillarSizeType(size);
    t.create = Attach<PillarController>(
        [models, surface, size, finish]() -> engine::GameObject& {
            // The finish model takes no size, so for a finish pillar the size is only the label
            // written by the configure step.
            engine::GameObject& o = finish ? models->FinishPillar(kSurfaceNames[surface])
                                           : models->Pillar(kSurfaceNames[surface], size);
            if (finish) o.AddComponent<FinishedPillarController>();
            return o;
        },
        [surface, size](PillarController& p) {
            p.pillarSurfaceType = Varnel::PillarSurfaceType(surface);
            p.pillarSizeType = Varnel::PillarSizeType(size);
            p.meshRenderer = RendererOf(p);
        });
    return t;
}
}  // namespace

TemplateFactory::TemplateFactory(ModelsPtr models) : models_(std::move(models)) {}

TemplateFactory TemplateFactory::BuiltIn() {
    content::round::LookTable look;
    std::string error;
    if (!content::round::LoadLookTable(content::round::LookTableJson(), content::round::kLookTableFile, look, error))
        throw std::runtime_error(error);
    return TemplateFactory(std::make_shared<const content::round::ModelBuilder>(std::move(look)));
}

std::vector<PillarTypeData> TemplateFactory::PillarTypeDatas() const {
    constexpr int kMedium = int(PillarSizeType::MEDIUM);
    std::vector<PillarTypeData> out;
    // The index is both the position in the name table and the enum value, so kSurfaceNames and
    // kSizeNames must keep the order of their enums. Entry i of the result is therefore the style
    // with enum value i.
    for (int surface = 0; surface < int(kSurfaceNames.size()); ++surface) {
        PillarTypeData data;
        data.pillarSurfaceType = Varnel::PillarSurfaceType(surface);
        data.finishedPillarControl = PillarOf(models_, surface, kMedium, true);
        for (int size = 0; size < int(kSizeNames.size()); ++size) data.pillarControls.push_back(PillarOf(models_, surface, size, false));
        out.push_back(std::move(data));
    }
    return out;
}

void TemplateFactory::FillPool(PoolManager& pool, Varnel::PillarSurfaceType surface) const {
    // A local copy lets the lambdas capture the shared pointer by value; naming the member would
    // capture this and tie the templates to the factory's lifetime.
    const ModelsPtr models = models_;
    for (bool forward : {true, false}) {
        (forward ? pool.forwardRoadPathPrefab : pool.rightRoadPathPrefab).create = Attach<RoadPathController>(
            [models, forward]() -> engine::GameObject& { return models->Road(forward); },
            [forward](RoadPathController& r) {
                r.roadPathType = forward ? RoadPathType::FORWARD_ROAD_PATH : RoadPathType::RIGHT_ROAD_PATH;
                r.meshRenderer = RendererOf(r);
            });
    }
    pool.coinControlPrefab.create = Attach<ItemController>([models]() -> engine::GameObject& { return models->Coin(); },
                                                           [](ItemController& c) {
                                                               c.meshRender = RendererOf(c);
                                                           });
    // The trail uses no model from the builder, so it is put together here instead of through
    // Attach, and is created inactive as well.
    pool.carTrailPrefab.create = []() -> TrailController& {
        engine::GameObject& o = engine::GameObject::Create("CarTrail", nullptr, false);
        auto& controller = o.AddComponent<TrailController>();
        controller.trailRenderer = &o.AddComponent<engine::TrailRenderer>();
        return controller;
    };
    pool.pillarTypeDatas = PillarTypeDatas();
    // Emptied first because the loop below appends; without this a second fill would leave two
    // templates per size.
    pool.centerPillarControllers.clear();
    const int style = int(surface);
    for (int size = 0; size < int(kSizeNames.size()); ++size) {
        CenterPillarTemplate t;
        t.centerPillarSizeType = CenterPillarSizeType(size);
        // The style is fixed now, but its name is looked up with at() when a copy is built, so a
        // style outside the table throws std::out_of_range there and not while the pool is being
        // filled.
        t.create = Attach<CenterPillarController>(
            [models, style, size]() -> engine::GameObject& { return models->CentreSquare(kSurfaceNames.at(size_t(style)), size); },
            [size](CenterPillarController& c) {
                c.centerPillarSizeType = CenterPillarSizeType(size);
                c.meshRenderer = RendererOf(c);
            });
        pool.centerPillarControllers.push_back(std::move(t));
    }
}

void TemplateFactory::FillEffects(EffectManager& effects) const {
    const ModelsPtr models = models_;
    for (bool collect : {true, false}) {
        (collect ? effects.coinCollectEffectPrefab : effects.coinShowEffectPrefab).create = [models, collect]() -> engine::ParticleSystem& {
            // The result is dereferenced at once, so the burst model must carry its particle
            // system on the root object.
            return *models->CoinBurst(collect).GetComponent<engine::ParticleSystem>();
        };
    }
    effects.fadingSquareControllers.clear();
    for (int size = 0; size < int(kSizeNames.size()); ++size) {
        FadingSquareTemplate t;
        t.fadingSquareSizeType = FadingSquareSizeType(size);
        t.create = Attach<FadingSquareController>([models, size]() -> engine::GameObject& { return models->FadingSquare(size); },
                                                  [size](FadingSquareController& f) {
                                                      f.fadingSquareSizeType = FadingSquareSizeType(size);
                                                      f.meshRenderer = RendererOf(f);
                                                  });
        effects.fadingSquareControllers.push_back(std::move(t));
    }
}

PlayerController& TemplateFactory::CreatePlayer() const {
    engine::GameObject& car = models_->Car();
    PlayerController& player = car.AddComponent<PlayerController>();
    player.movingSpeed = models_->Look().car.movingSpeed;
    player.rotatingSpeed = models_->Look().car.rotatingSpeed;
    player.rigid = car.GetComponent<engine::Rigidbody>();
    player.meshFilter = car.GetComponent<engine::MeshFilter>();
    player.meshRenderer = car.GetComponent<engine::MeshRenderer>();
    player.meshCollider = car.GetComponent<engine::BoxCollider>();
    // The trail anchors are looked up by name and are optional; without one the player's field is
    // left unset.
    if (engine::Transform* left = car.transform().Find("LeftTrail")) player.leftTrailTrans = &left->gameObject();
    if (engine::Transform* right = car.transform().Find("RightTrail")) player.rightTrailTrans = &right->gameObject();
    engine::GameObject& guide = models_->GuideOverlay();
    player.GreenHandGuide = &guide;
    // The listener holds a Ref and tests it on each press, so a press after the player is gone
    // does nothing.
    if (engine::Transform* close = guide.transform().Find("GuideClose"))
        if (auto* button = close->gameObject().GetComponent<engine::ui::Button>())
            button->AddListener([player = engine::Ref<PlayerController>(player)] {
                if (player) player->CloseGreenHandGuide();
            });
    return player;
}

ObjectResetter& TemplateFactory::CreateCleanUpVolume() const {
    return models_->CleanUpVolume().AddComponent<ObjectResetter>();
}

CameraRootController& TemplateFactory::CreateCameraRig() const {
    engine::GameObject& rig = models_->CameraRig();
    // The camera controller goes on the rig's child, while the canvas and the root controller sit
    // on the rig itself.
    if (engine::Transform* camera = rig.transform().Find("Main Camera")) camera->gameObject().AddComponent<CameraController>();
    rig.AddComponent<BGCanvas>();
    return rig.AddComponent<CameraRootController>();
}

}  // namespace Varnel
