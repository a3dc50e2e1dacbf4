/*
 * Keeps the enabled canvases in an engine service and turns each object tree into a flat draw
 * list. Layout works out the canvas scale, then Visit walks the tree depth first, placing each
 * rectangle before its children and passing down the frame, tint and clip. The resulting items
 * hold raw pointers and are rebuilt by each Layout.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
// The engine's enabled canvases.
struct Canvases {
    std::vector<Canvas*> all;
};
std::vector<Canvas*>& Registry() { return Engine::Get().services().Get<Canvases>().all; }

// Graphics under an object, shown or not.
size_t CountGraphics(const GameObject& object) {
    size_t n = 0;
    for (const auto& c : object.Components()) n += dynamic_cast<const Graphic*>(c.get()) != nullptr;
    for (const Transform* child : object.transform().Children()) n += CountGraphics(child->gameObject());
    return n;
}
}  // namespace

Canvas& Canvas::Create(std::string name, int sortOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

// Sorts on each call, so sortOrder may change at any time. The result is the live registry, so
// enabling or disabling a canvas while iterating over it changes the list underfoot.
const std::vector<Canvas*>& Canvas::All() {
    // Insertion sort: stable, allocation-free, and linear when nothing changed.
    auto& all = Registry();
    for (size_t i = 1; i < all.size(); ++i)
        for (size_t j = i; j > 0 && all[j - 1]->sortOrder > all[j]->sortOrder; --j) std::swap(all[j - 1], all[j]);
    return all;
}

void Canvas::OnEnable() {
    UiSystem::Ensure();
    // Joins at the back, so a canvas that is enabled again comes after its equals in sort order.
    Registry().push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::Layout(glm::ivec2 screen) {
    // At least one pixel and one unit each way, so a zero-sized window or reference gives no
    // division by zero or logarithm of zero.
    const glm::vec2 px(std::max(screen.x, 1), std::max(screen.y, 1));
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 540 by 960 reference, a 1080 by 960 screen and match 0.5, this is 0.5 * 1 + 0.5 * 0 =
    // 0.5. The scale is then about 1.41 and the canvas about 764 by 679 units.
    const float logScale = (1 - match) * std::log2(px.x / ref.x) + match * std::log2(px.y / ref.y);
    scale_ = std::exp2(logScale);
    size_ = px / scale_;

    // Canvas units have y up from the bottom-left; screen pixels have y down from the top-left.
    const Frame canvas{glm::mat3(scale_, 0, 0, 0, -scale_, 0, 0, px.y, 1), glm::vec2(0.0f), size_};
    // Clearing keeps the capacity, so the list's memory is reused from one layout to the next.
    items_.clear();
    // Objects built since the last layout may hold graphics that show later: room for every one
    // is made now, while building, so that showing them does not allocate.
    if (const size_t objects = Engine::Get().ObjectCount(); objects != objectsSeen_) {
        objectsSeen_ = objects;
        items_.reserve(CountGraphics(gameObject()));
    }
    Visit(gameObject(), canvas, true, Color(1.0f), std::nullopt);
}

// The tint is a copy, so what hooks do to it reaches this object's graphics and its descendants
// but not its siblings. Graphics of an object without a RectTransform are not listed, though its
// children are still visited.
void Canvas::Visit(GameObject& object, const Frame& parent, bool isRoot, Color tint, std::optional<Rect2D> clip) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Frame frame = parent;  // objects without a RectTransform pass their parent's on
    RectTransform* rect = nullptr;
    for (const auto& c : object.Components())
        if ((rect = dynamic_cast<RectTransform*>(c.get()))) break;
    if (rect) {
        if (isRoot) rect->LayoutAsRoot(parent.toScreen, parent.size);
        else rect->Layout(parent.toScreen, parent.min, parent.size);
        frame = {rect->LocalToScreen(), rect->RectMin(), rect->Size()};
    }

    // Kept apart from clip: an object that clips its children is itself cut only by its ancestors'
    // clips.
    std::optional<Rect2D> childClip = clip;
    const auto apply = [&](const Component& owner, LayoutHooks& hooks) {
        if (!owner.Enabled()) return;
        hooks.AdjustTint(tint);
        if (rect) {
            hooks.ArrangeChildren(*rect);
            if (hooks.ClipsChildren()) childClip = clip ? clip->Intersect(rect->ScreenRect()) : rect->ScreenRect();
        }
    };
    const auto add = [&](Graphic& graphic) {
        if (graphic.Enabled()) items_.push_back({&graphic, rect, tint, clip});
    };
    // Uses the component lists cached on the rectangle when they are complete, and otherwise finds
    // the same parts by casting. Either way all hooks run before the graphics, since the items
    // copy the tint the hooks produce.
    if (const RectTransform::Parts* parts = rect ? &rect->CachedParts() : nullptr; parts && parts->complete) {
        for (size_t i = 0; i < parts->hookCount; ++i) apply(*parts->hookOwners[i], *parts->hooks[i]);
        for (size_t i = 0; i < parts->graphicCount; ++i) add(*parts->graphics[i]);
    } else {
        for (const auto& c : object.Components())
            if (auto* hooks = dynamic_cast<LayoutHooks*>(c.get())) apply(*c, *hooks);
        if (rect)
            for (const auto& c : object.Components())
                if (auto* graphic = dynamic_cast<Graphic*>(c.get())) add(*graphic);
    }

    // Children come after their parent's own graphics and so are drawn over them. ArrangeChildren
    // has already run by now, so they are laid out with its results.
    for (Transform* child : object.transform().Children()) Visit(child->gameObject(), frame, false, tint, childClip);
}

}  // namespace engine::ui
