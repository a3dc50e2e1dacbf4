/*
 * Assembles the round's pillars, roads, coins, car, clean-up volume, camera rig and first-run
 * guide as game object trees. The constructor makes the meshes and materials once from the look
 * table; the const methods then only put objects together around those shared pointers, so another
 * copy adds no geometry. Style assets are found by surface name, and an unknown name throws.
 * Colliders go through one helper that sets layer and mask together.
 */
#include "content/round/ModelBuilder.h"

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/Meshes.h"
#include "content/pictures/Pictures.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <stdexcept>

namespace content::round {
namespace {
constexpr int kFinishSize = 2;   // MEDIUM
constexpr int kGridTiles = 4;    // tiles per side of grid and chequered tops
constexpr float kBand = 0.3f;
// The road's top lies just above the pillar tops so that the two never share a plane.
constexpr float kRoadLift = 0.02f;
// Landing flashes float just above the centre marker (0.05 high once set up).
constexpr float kFlashBottom = 0.07f, kFlashHeight = 0.03f;

engine::MaterialPtr MakeMaterial(std::string name, engine::Color color, bool transparent = false, bool unlit = false) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->color = color;
    m->transparent = transparent;
    m->unlit = unlit;
    return m;
}

// Compares against each shape's own name, case included; a name that matches none gives a Sedan
// instead of an error.
CarShape ShapeByName(std::string_view name) {
    for (int i = 0; i < kCarShapeCount; ++i)
        if (CarShapeName(CarShape(i)) == name) return CarShape(i);
    return CarShape::Sedan;
}

// A grid of n x n tiles over the top face, alternating two colours.
void TileTop(MeshBuilder& b, float width, float thickness, engine::Color a, engine::Color c) {
    // The tiles fill the whole slab, replacing it rather than lying on it. At width 3.8 a tile is
    // 0.95 wide and the centres run from -1.425 to 1.425.
    const float tile = width / kGridTiles;
    for (int i = 0; i < kGridTiles; ++i)
        for (int j = 0; j < kGridTiles; ++j)
            b.Box({-width * 0.5f + tile * (i + 0.5f), -thickness * 0.5f, -width * 0.5f + tile * (j + 0.5f)},
                  {tile, thickness, tile}, (i + j) % 2 == 0 ? a : c);
}
// Collision layers: only the pairs somebody listens to are tested. Coins hear the character, the
// clean-up volume hears everything it passes, and the character falls onto roads when it leaves
// them as a body of its own.
enum Layer : int { kRoadLayer = 1, kPillarLayer, kCoinLayer, kCharacterLayer, kCleanUpLayer };
constexpr uint16_t Bit(Layer layer) { return uint16_t(1u << layer); }

// Callers name only the layers their object cares about. The clean-up bit, 1 << 5 = 32, is added
// here, so a pillar that passes 0 ends up with mask 32.
engine::BoxCollider& AddCollider(engine::GameObject& o, Layer layer, uint16_t meets, bool trigger) {
    auto& collider = o.AddComponent<engine::BoxCollider>();
    collider.SetTrigger(trigger);
    collider.layer = layer;
    collider.layerMask = meets | Bit(kCleanUpLayer);
    return collider;
}

// Pillars only need to be seen by the clean-up volume. A solid top would catch a character
// that falls off a road ending on its own pillar, and the round would never end.
void AddPillarCollider(engine::GameObject& o) { AddCollider(o, kPillarLayer, 0, true); }

}  // namespace

// The table is moved into look_ first, so everything below, PillarMesh included, must read look_
// and not the moved-from parameter.
ModelBuilder::ModelBuilder(LookTable look) : look_(std::move(look)) {
    vertexColored_ = MakeMaterial("Pillar", engine::Color(1.0f));
    road_ = MakeMaterial("Road", look_.road.color);
    coin_ = MakeMaterial("Coin", look_.coin.color);
    fading_ = MakeMaterial("FadingSquare", look_.fadingSquare, true, true);
    spark_ = MakeMaterial("Spark", engine::Color(1.0f), true, true);

    const RoadLook& r = look_.road;
    MeshBuilder forward, right;
    // The box starts at the pivot, so stretching its length moves only the far end: at baseLength
    // 0.1 a scale of 50 gives a road 5 long. With thickness 0.3 it spans -0.28 to 0.02 in height.
    forward.Box({0, kRoadLift - r.thickness * 0.5f, r.baseLength * 0.5f}, {r.width, r.thickness, r.baseLength});
    right.Box({r.baseLength * 0.5f, kRoadLift - r.thickness * 0.5f, 0}, {r.baseLength, r.thickness, r.width});
    roadForward_ = forward.Build("RoadForward");
    roadRight_ = right.Build("RoadRight");
    coinMesh_ = content::Coin(look_.coin.radius, look_.coin.thickness);
    carMesh_ = content::Car(ShapeByName(look_.car.shape));
    // Stored in sub-mesh order, as Car hands them to the renderer. The index into colors is
    // unchecked, so kCarSubMeshes must not exceed its four entries.
    for (int i = 0; i < kCarSubMeshes; ++i)
        carMaterials_.push_back(MakeMaterial(fmt::format("Car {}", i), look_.car.colors[size_t(i)]));

    for (size_t size = 0; size < kSizeNames.size(); ++size) {
        const float marker = look_.centreSquareWidth[size], flash = look_.pillarWidth[size];
        MeshBuilder centre, fading;
        // One unit high and standing on y = 0, so a vertical scale is the marker's height and
        // leaves its base on the pillar top.
        centre.Box({0, 0.5f, 0}, {marker, 1.0f, marker});
        fading.Box({0, kFlashBottom + kFlashHeight * 0.5f, 0}, {flash, kFlashHeight, flash});
        centreMeshes_[size] = centre.Build("CentreSquare");
        fadingMeshes_[size] = fading.Build("FadingSquare");
    }
    for (const PillarStyleLook& style : look_.styles) {
        StyleAssets& assets = styles_[style.surface];
        for (size_t size = 0; size < kSizeNames.size(); ++size)
            assets.pillars[size] = PillarMesh(style, look_.pillarWidth[size], false);
        assets.finish = PillarMesh(style, look_.pillarWidth[kFinishSize], true);
        assets.centre = MakeMaterial("CentreSquare", style.centreSquare, true, true);
    }
}

// The reference stays good for the builder's lifetime, because only the constructor fills styles_.
const ModelBuilder::StyleAssets& ModelBuilder::Assets(std::string_view surface) const {
    if (auto it = styles_.find(surface); it != styles_.end()) return it->second;
    throw std::invalid_argument(fmt::format("no look for surface style '{}'", surface));
}

engine::GameObject& ModelBuilder::MeshObject(std::string name, engine::MeshPtr mesh, engine::MaterialPtr material) const {
    engine::GameObject& o = engine::GameObject::Create(std::move(name), nullptr, false);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return o;
}

// Builds downwards from the top face at y = 0. Slab, band and column add up to pillarHeight, so
// every style reaches the same depth.
engine::MeshPtr ModelBuilder::PillarMesh(const PillarStyleLook& style, float width, bool finish) const {
    const float top = style.topThickness;
    // At height 40 with a 0.5 slab the column is 39.2 high, from -40 to -0.8. Slab and band must
    // together stay below pillarHeight to leave a column.
    const float column = look_.pillarHeight - top - kBand;
    MeshBuilder b;
    b.Box({0, -top - kBand - column * 0.5f, 0}, {width, column, width}, style.side);
    b.Box({0, -top - kBand * 0.5f, 0}, {width, kBand, width}, style.band);
    // Tested before the pattern, so a finish pillar is chequered whatever its style's pattern.
    if (finish) {
        TileTop(b, width, top, style.finishTop, style.finishTile);
    } else if (style.pattern == TopPattern::Grid) {
        TileTop(b, width, top, style.top, style.accent);
    } else {
        b.Box({0, -top * 0.5f, 0}, {width, top, width}, style.top);
        // The inset's top at 0.01 stays below the road's at 0.02, so a road across it still covers
        // it.
        if (style.pattern == TopPattern::Inset) {
            // A lighter square let into the top face, a hair above it.
            b.Box({0, 0.005f, 0}, {width * 0.7f, 0.01f, width * 0.7f}, style.accent);
        }
    }
    return b.Build(fmt::format("Pillar {}{}", style.surface, finish ? " finish" : ""));
}

// Surface and size are looked up before MeshObject runs, so an unknown surface or a size outside 0
// to 4 throws before any object exists.
engine::GameObject& ModelBuilder::Pillar(std::string_view surface, int size) const {
    engine::GameObject& o = MeshObject(fmt::format("Pillar {} {}", surface, kSizeNames.at(size)),
                                       Assets(surface).pillars.at(size), vertexColored_);
    AddPillarCollider(o);
    return o;
}

engine::GameObject& ModelBuilder::FinishPillar(std::string_view surface) const {
    engine::GameObject& o = MeshObject(fmt::format("FinishPillar {}", surface), Assets(surface).finish, vertexColored_);
    AddPillarCollider(o);
    return o;
}

engine::GameObject& ModelBuilder::CentreSquare(std::string_view surface, int size) const {
    engine::GameObject& o =
        MeshObject(fmt::format("CenterPillar {}", kSizeNames.at(size)), centreMeshes_.at(size), Assets(surface).centre);
    AddPillarCollider(o);
    return o;
}

engine::GameObject& ModelBuilder::FadingSquare(int size) const {
    return MeshObject(fmt::format("FadingSquare {}", kSizeNames.at(size)), fadingMeshes_.at(size), fading_);
}

engine::GameObject& ModelBuilder::Road(bool forward) const {
    engine::GameObject& o = MeshObject(forward ? "ForwardRoad" : "RightRoad", forward ? roadForward_ : roadRight_, road_);
    // Solid, unlike pillars and coins, so a falling character can land on it. This mask names the
    // character's layer and Car's mask names the road's.
    AddCollider(o, kRoadLayer, Bit(kCharacterLayer), false);
    return o;
}

engine::GameObject& ModelBuilder::Coin() const {
    engine::GameObject& o = MeshObject("Coin", coinMesh_, coin_);
    AddCollider(o, kCoinLayer, Bit(kCharacterLayer), true);
    return o;
}

// Both variants throw their particles in one burst at time 0; only the collect variant takes its
// colour from the table.
engine::GameObject& ModelBuilder::CoinBurst(bool collect) const {
    engine::GameObject& o = engine::GameObject::Create(collect ? "CoinCollectEffect" : "CoinShowEffect", nullptr, false);
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.material = spark_;
    p.startColor = collect ? look_.coin.burst : engine::Color(1.0f);
    p.duration = 0.2f;
    p.startLifetime = 0.5f;
    p.startLifetimeMultiplier = 0.6f;
    p.startSpeed = collect ? 5.0f : 3.0f;
    p.startSize = collect ? 0.22f : 0.15f;
    p.gravity = 8.0f;
    p.spread = 1.0f;
    p.bursts = {{0.0f, collect ? 16 : 10}};
    return o;
}

engine::GameObject& ModelBuilder::Car() const {
    const CarLook& c = look_.car;
    engine::GameObject& o = engine::GameObject::Create("Player", nullptr, false);
    o.SetTag("Player");
    o.AddComponent<engine::MeshFilter>().sharedMesh = carMesh_;
    o.AddComponent<engine::MeshRenderer>().sharedMaterials = carMaterials_;
    // The pillar layer is left out of the mask on purpose of the rule above: the character must
    // fall past pillar tops, not land on them.
    AddCollider(o, kCharacterLayer, Bit(kCoinLayer) | Bit(kRoadLayer), false);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.mass = c.mass;
    // Code moves the car while this is set; mass and gravity matter only once it is switched off.
    body.isKinematic = true;
    for (const char* name : {"LeftTrail", "RightTrail"}) {
        engine::GameObject& anchor = engine::GameObject::Create(name, &o.transform());
        auto& trail = anchor.AddComponent<engine::TrailRenderer>();
        trail.time = c.trailTime;
        trail.startWidth = 0.12f;
        // Both ends share one colour and only alpha runs from 0.8 to 0, which needs the
        // transparent spark_ material to show as a fade.
        trail.startColor = engine::Color(c.trailColor, 0.8f);
        trail.endColor = engine::Color(c.trailColor, 0.0f);
        trail.material = spark_;
    }
    return o;
}

engine::GameObject& ModelBuilder::CleanUpVolume() const {
    engine::GameObject& o = engine::GameObject::Create("ObjectResetter", nullptr, false);
    o.transform().SetPosition(look_.cleanUpVolume.offset);
    auto& box = AddCollider(o, kCleanUpLayer, 0xFFFF, true);
    // With no mesh here, the size comes from the table. A depth of 8 at z offset -20 puts the
    // front face 16 behind the character.
    box.SetBox(glm::vec3(0.0f), look_.cleanUpVolume.size);
    // Pillars, roads and coins are built without a rigid body, so the volume brings one; kinematic
    // and without gravity, it does not fall.
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return o;
}

engine::GameObject& ModelBuilder::CameraRig() const {
    engine::GameObject& rig = engine::GameObject::Create("CameraRoot", nullptr, false);
    engine::GameObject& camera = engine::GameObject::Create("Main Camera", &rig.transform());
    camera.SetTag("MainCamera");
    // Position and angles are local, so turning the rig swings the camera around the rig's origin
    // at an unchanged distance.
    camera.transform().SetLocalPosition(look_.camera.offset);
    camera.transform().SetLocalEulerAngles(look_.camera.angles);
    camera.AddComponent<engine::Camera>().fieldOfView = look_.camera.fieldOfView;
    return rig;
}

engine::GameObject& ModelBuilder::GuideOverlay() const {
    namespace ui = engine::ui;
    ui::Canvas& canvas = ui::Canvas::Create("GreenHandGuide", 50);
    ui::RectTransform& root = *canvas.gameObject().GetComponent<ui::RectTransform>();

    ui::RectTransform& close = ui::RectTransform::Create("GuideClose", root);
    close.Stretch();
    close.gameObject().AddComponent<ui::Image>().color = engine::Color(0, 0, 0, 0.25f);
    close.gameObject().AddComponent<ui::Button>();

    ui::RectTransform& hand = ui::RectTransform::Create("Hand", close);
    hand.SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
    hand.sizeDelta = {150, 150};
    auto& picture = hand.gameObject().AddComponent<ui::Image>();
    picture.sprite = content::Pictures::Get("hand");
    // Hand and hint ignore touches, so these reach the button that fills the screen behind them.
    picture.raycastTarget = false;

    ui::RectTransform& hint = ui::RectTransform::Create("Hint", close);
    hint.SetAnchors({0.1f, 0.4f}, {0.9f, 0.5f});
    // With the anchors apart, size is added to the span between them; zero leaves exactly 80% of
    // the width and 10% of the height.
    hint.sizeDelta = {0, 0};
    auto& text = hint.gameObject().AddComponent<ui::Text>();
    text.SetText("Hold to grow the road\nRelease to lay it down");
    text.SetFontSize(34);
    text.SetBold(true);
    text.SetAlignment(ui::Text::HAlign::Center, ui::Text::VAlign::Middle);
    text.SetShadow(engine::Color(0, 0, 0, 0.6f));
    text.raycastTarget = false;
    return canvas.gameObject();
}

}  // namespace content::round
