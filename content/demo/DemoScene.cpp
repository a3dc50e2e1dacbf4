/*
 * Builds a small animated scene entirely in code and registers it with the engine under a name.
 * BuildDemo creates the objects through Shape and Paint, then attaches the components that move
 * them. Spin, Orbit and Road each work from the frame's delta time, so their speeds do not depend
 * on the frame rate. Road alone reads the pointer, and it also fires the particle burst. BuildDemo
 * gives it that particle system only after both objects exist.
 */
#include "content/demo/DemoScene.h"

#include "content/meshes/Meshes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// Each call makes a new material. Objects that should share one must be given the same pointer, as
// the coins are with gold.
engine::MaterialPtr Paint(const Color& color, bool transparent = false) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    m->transparent = transparent;
    return m;
}

// Takes a list of materials because a mesh may need several: the cars below pass four, the pillars
// one. Mesh and list are moved into the components, so a caller that reuses a mesh passes a copy
// of its shared pointer.
GameObject& Shape(const std::string& name, engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials,
                  const glm::vec3& position) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().sharedMaterials = std::move(materials);
    return o;
}

// A vertical gradient, top colour first.
engine::PicturePtr Sky() {
    auto sky = std::make_shared<engine::Picture>("DemoSky", 36, 64);  // portrait 9:16, shown whole
    const Color top = kDemoSkyTop.ToColor(), bottom(0.55f, 0.75f, 0.95f, 1.0f);
    for (int y = 0; y < sky->height; ++y) {
        // The top rows stay flat so that the corner of the screen shows the exact colour.
        const float t = std::clamp((float(y) / float(sky->height - 1) - 0.15f) / 0.85f, 0.0f, 1.0f);
        // With 64 rows, y from 0 to 9 gives t = 0, the exact top colour. Row 10 gives about 0.01,
        // and row 63 gives 1, the bottom colour.
        const Color c = glm::mix(top, bottom, t);
        for (int x = 0; x < sky->width; ++x) {
            uint8_t* p = sky->Pixel(x, y);
            // Rounding matters here: a channel of 40 / 255 times 255 may come out just under 40,
            // and plain truncation would store 39, no longer the colour that kDemoSkyTop promises.
            p[0] = uint8_t(std::lround(c.r * 255)), p[1] = uint8_t(std::lround(c.g * 255));
            p[2] = uint8_t(std::lround(c.b * 255)), p[3] = 255;
        }
    }
    return sky;
}

class Spin : public engine::Component {
public:
    float degreesPerSecond = 180;
    void OnUpdate() override {
        // The new turn is multiplied on the left of the current rotation, so it goes round the
        // world's vertical axis even if the object is tilted. At 60 frames per second, 180 degrees
        // per second is 3 degrees a frame.
        transform().SetRotation(engine::math::Euler(0, degreesPerSecond * engine::Engine::Get().time().deltaTime, 0) *
                                transform().Rotation());
    }
};

// Drives round a circle on the far pillar, so that its trail shows.
class Orbit : public engine::Component {
public:
    glm::vec3 center{0.0f};
    float radius = 1.2f;
    float degreesPerSecond = 90;
    // Position and heading are both set afresh from angle_, so rounding errors cannot pull the
    // object off its circle, and the position it was created with is overwritten. At angle 0 it
    // sits at -x of the center and moves along +z; at 90 it sits at +z and moves along +x. The yaw
    // equals the angle, which keeps the nose on the direction of travel. At 90 degrees per second
    // a lap takes 4 seconds.
    void OnUpdate() override {
        angle_ += degreesPerSecond * engine::Engine::Get().time().deltaTime;
        const float a = angle_ * engine::math::kDeg2Rad;
        transform().SetPosition(center + glm::vec3(-std::cos(a), 0, std::sin(a)) * radius);  // heading along +z at yaw 0
        transform().SetRotation(engine::math::Euler(0, angle_, 0));
    }

private:
    float angle_ = 0;
};

// The road: grows upright while the pointer is held, tips forward on release, then resets.
class Road : public engine::Component {
public:
    float growSpeed = 4;
    // May be left unset: OnUpdate tests it before use, and the road then works without particles.
    engine::Ref<engine::ParticleSystem> burst;

    void OnUpdate() override {
        const engine::Input& input = engine::Engine::Get().input();
        const float dt = engine::Engine::Get().time().deltaTime;
        // Stands before the tipping branch and its early return, so a press makes a burst even
        // while the road is falling or lying down.
        if (input.GetPointerDown() && burst) {
            burst->transform().SetPosition(transform().Position() + glm::vec3(0, 0.2f, 0));
            burst->Play();
        }
        // A value of 0 or more means the road has been released, and counts the seconds since
        // then.
        if (tipping_ >= 0) {
            tipping_ += dt;
            const float t = std::min(tipping_ / 0.4f, 1.0f);
            // The pitch goes from 270 (upright) to 360 (flat) with the cube of t, so the fall
            // starts slowly and speeds up: after 0.2 s t is 0.5 and the pitch is 281.25. From 0.4
            // s on t stays at 1, and the road lies still until the reset after 2 s.
            transform().SetLocalEulerAngles({270.0f + 90.0f * t * t * t, 0, 0});
            if (tipping_ > 2.0f) Reset();
            // Skips the growing code, so holding the pointer cannot lengthen a road that is
            // already falling.
            return;
        }
        glm::vec3 scale = transform().LocalScale();
        if (input.GetPointerHeld()) {
            // Growth stops at 12, which takes 3 seconds at the default speed.
            transform().SetLocalScale({1, 1, std::min(scale.z + growSpeed * dt, 12.0f)});
        } else if (input.GetPointerUp() && scale.z > 0) {
            // Reached only for a road with some length, so a release at zero length leaves it
            // standing and ready to grow.
            tipping_ = 0;
        }
    }
    // BuildDemo leaves the road lying flat at scale 1; this stands it up with no length before the
    // player can grow it.
    void OnStart() override { Reset(); }

private:
    void Reset() {
        tipping_ = -1;
        transform().SetLocalScale({1, 1, 0});
        transform().SetLocalEulerAngles({270, 0, 0});
    }
    // Negative while the road stands or grows, otherwise the seconds since release.
    float tipping_ = -1;
};

void AddTitle() {
    engine::ui::Canvas& canvas = engine::ui::Canvas::Create("DemoCanvas");
    auto* root = canvas.gameObject().GetComponent<engine::ui::RectTransform>();
    auto& rect = engine::ui::RectTransform::Create("Title", *root);
    // Anchored so that its share of the screen is kDemoTitleRect whatever the window size.
    rect.SetAnchors({kDemoTitleRect[0], 1.0f - kDemoTitleRect[1] - kDemoTitleRect[3]},
                    {kDemoTitleRect[0] + kDemoTitleRect[2], 1.0f - kDemoTitleRect[1]});
    // kDemoTitleRect counts y from the top, the anchors from the bottom: 1 - 0.06 - 0.08 = 0.86 up
    // to 1 - 0.06 = 0.94. With no extra size the rectangle is exactly the area between the
    // anchors.
    rect.sizeDelta = {0, 0};
    auto& text = rect.gameObject().AddComponent<engine::ui::Text>();
    text.SetText("PLANKFALL");
    text.SetFontSize(56);
    text.SetBold(true);
    text.SetAlignment(engine::ui::Text::HAlign::Center, engine::ui::Text::VAlign::Middle);
    text.color = kDemoTitleColor.ToColor();
}

void BuildDemo() {
    engine::Renderer::SetBackground(Sky());

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({4.5f, 9.0f, -7.5f});
    cameraObject.transform().SetRotation(engine::math::Euler(38, -22, 0));
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;

    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetRotation(engine::math::Euler(50, -30, 0));
    sun.AddComponent<engine::DirectionalLight>();

    // One mesh serves all three pillars, and only their paint differs. Their positions have y = 0
    // and the objects on them are placed at or just above that, so the mesh's origin has to be its
    // top.
    const auto pillarMesh = TopPivotBox({3, 12, 3});
    const Color pillarColors[] = {{0.95f, 0.55f, 0.35f, 1}, {0.45f, 0.75f, 0.55f, 1}, {0.55f, 0.6f, 0.9f, 1}};
    const glm::vec3 pillars[] = {{0, 0, 0}, {0, 0, 7}, {-1, 0, 14}};
    for (int i = 0; i < 3; ++i) Shape("Pillar" + std::to_string(i), pillarMesh, {Paint(pillarColors[i])}, pillars[i]);
    // Raised by 0.02 so that its face does not coincide with the pillar's top, where the two would
    // flicker. An alpha of 0.6 needs the transparent flag.
    Shape("CenterSquare", TopPivotBox({0.8f, 0.02f, 0.8f}), {Paint({1, 1, 1, 0.6f}, true)}, {0, 0.02f, 7});

    // The plank is made 1 unit long, so the z scale that Road sets is its length. It starts at z =
    // 1.5, the front edge of a pillar 3 deep; the next pillar begins at 5.5, a gap of 4.
    GameObject& road = Shape("Road", Plank(0.6f, 0.2f, 1.0f), {Paint({0.35f, 0.25f, 0.2f, 1})}, {0, 0, 1.5f});
    Road& roadControl = road.AddComponent<Road>();

    const auto coinMesh = Coin(0.35f);
    const auto gold = Paint({1.0f, 0.8f, 0.15f, 1});
    for (int i = 0; i < 5; ++i) {
        // The coins run diagonally over the second pillar, from x = -1, z = 5.5 to x = 1, z = 7.9.
        GameObject& coin = Shape("Coin" + std::to_string(i), coinMesh, {gold}, {-1.0f + 0.5f * i, 0.3f, 5.5f + 0.6f * i});
        coin.AddComponent<Spin>().degreesPerSecond = 120.0f + 40.0f * i;
    }

    Shape("Car", Car(CarShape::Sports),
          {Paint({0.85f, 0.15f, 0.2f, 1}), Paint({0.2f, 0.25f, 0.3f, 1}), Paint({0.15f, 0.15f, 0.15f, 1}), Paint(Color(1))},
          {0, 0, -0.6f});

    GameObject& driver = Shape("Driver", Car(CarShape::Taxi),
                               {Paint({1.0f, 0.8f, 0.1f, 1}), Paint({0.2f, 0.25f, 0.3f, 1}), Paint({0.15f, 0.15f, 0.15f, 1}),
                                Paint(Color(1))},
                               pillars[2]);
    driver.transform().SetLocalScale(glm::vec3(0.6f));
    // A radius of 1.2 keeps the path within the pillar's half width of 1.5.
    driver.AddComponent<Orbit>().center = pillars[2] + glm::vec3(0, 0.05f, 0);
    // The trail hangs behind the car's roof, clear of the pillar's top.
    GameObject& exhaust = GameObject::Create("Exhaust", &driver.transform());
    // A child of the driver, so the offset is scaled by 0.6 as well: about 0.48 up and 0.72 behind
    // in world units.
    exhaust.transform().SetLocalPosition({0, 0.8f, -1.2f});
    engine::TrailRenderer& trail = exhaust.AddComponent<engine::TrailRenderer>();
    trail.time = 0.8f;
    trail.startWidth = 0.4f;
    trail.startColor = {1.0f, 0.35f, 0.25f, 0.95f};
    trail.endColor = {1.0f, 0.8f, 0.3f, 0};

    GameObject& sparks = GameObject::Create("Sparks");
    engine::ParticleSystem& particles = sparks.AddComponent<engine::ParticleSystem>();
    particles.bursts = {{0, 30}};
    particles.startSpeed = 6;
    particles.startSize = 0.3f;
    particles.startLifetime = 0.8f;
    particles.startColor = {1.0f, 0.9f, 0.4f, 1};
    particles.material = Paint(Color(1), true);
    // Until this line the road has no particle system to play.
    roadControl.burst = particles;

    AddTitle();
}

}  // namespace

// Hands over BuildDemo without calling it, so registering creates no objects.
void RegisterDemoScene(engine::Engine& engine) { engine.RegisterScene("Demo", BuildDemo); }

}  // namespace content
