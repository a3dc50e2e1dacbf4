/*
 * Lets scripts read the interface and press its buttons by name. Views enter a per-engine list
 * when constructed and record named references to their elements; Active filters and orders them
 * by place on screen. UiState turns that order into JSON, and FindNamedButton follows the same
 * order, so an entry index read from the state can be used in a click. ClickNamed sends a real
 * pointer press through the input, while ClickObject calls the click directly. RegisterUiDriver
 * connects both to the script runner.
 */
#include "engine/ui/ExposedView.h"

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

namespace engine::ui {
namespace {

// The engine's screens that declare fields.
struct ExposedViews {
    std::vector<ExposedView*> all;
};
// Holds every constructed view, active or not; Active does the filtering.
std::vector<ExposedView*>& Live() { return Engine::Get().services().Get<ExposedViews>().all; }

// Where an object sits on screen: its canvas's draw position, then its sibling indices.
std::vector<size_t> HierarchyKey(const GameObject& object) {
    std::vector<size_t> key;
    const Transform* t = &object.transform();
    for (; t->Parent(); t = t->Parent()) {
        const auto& siblings = t->Parent()->Children();
        key.push_back(size_t(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    const auto& canvases = Canvas::All();
    // A root that is not an enabled canvas keeps this value, one past the last index, and so sorts
    // after all canvases.
    size_t root = canvases.size();
    for (size_t i = 0; i < canvases.size(); ++i)
        if (&canvases[i]->transform() == t) root = i;
    key.push_back(root);
    std::reverse(key.begin(), key.end());
    return key;
}

// Keeps just the code points of the parsed characters, so scripts compare text without its markup.
std::string PlainText(const Text& text) {
    std::vector<RichChar> chars;
    ParseRichText(text.GetText(), true, chars);
    std::string out;
    for (const RichChar& c : chars) AppendUtf8(out, c.codePoint);
    return out;
}

// Clamped before scaling, so values above 1 give 255; 0.78 gives 199.
nlohmann::json Bytes(const Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

nlohmann::json UiState() {
    using nlohmann::json;
    // Created as empty containers, so a section with nothing in it is written as [] or {} and not
    // as null.
    json views = json::array(), texts = json::object(), colors = json::object(), fills = json::object(),
         buttons = json::object(), objects = json::object(), scales = json::object();
    // Counts entries per class in Active order. An entry takes its number even if none of its
    // elements is reported, which keeps the numbering in step with FindNamedButton.
    std::map<std::string, int> entries;
    for (ExposedView* view : ExposedView::Active()) {
        const std::string prefix = view->IsIndexed()
                                       ? fmt::format("{}[{}].", view->ClassName(), entries[view->ClassName()]++)
                                       : std::string(view->ClassName()) + ".";
        if (view->IsView()) views.push_back(view->ClassName());
        // Hidden texts are left out, and among views sharing a prefix the first visible text of a
        // name wins. The other sections report hidden elements too, as long as they still exist.
        for (const auto& [name, ref] : view->Texts())
            if (Text* t = ref.Get(); t && t->IsActiveAndEnabled() && !texts.contains(prefix + name)) {
                texts[prefix + name] = PlainText(*t);
                colors[prefix + name] = Bytes(t->color);
            }
        for (const auto& [name, ref] : view->Fills())
            if (Image* i = ref.Get(); i && !fills.contains(prefix + name)) fills[prefix + name] = i->FillAmount();
        for (const auto& [name, ref] : view->Buttons())
            if (Button* b = ref.Get(); b && !buttons.contains(prefix + name))
                buttons[prefix + name] = {{"active", b->gameObject().ActiveInHierarchy()}, {"interactable", b->interactable}};
        // Gives the object's own flag, so it can be true under an inactive parent within the view.
        for (const auto& [name, ref] : view->Objects())
            if (GameObject* o = ref.Get(); o && !objects.contains(prefix + name)) objects[prefix + name] = o->ActiveSelf();
        // Shares the objects section with the loop above; within one view, a name already used
        // there is not overwritten.
        for (const auto& [name, ref] : view->Shown())
            if (Component* c = ref.Get(); c && !objects.contains(prefix + name))
                objects[prefix + name] = c->Enabled() && c->gameObject().ActiveSelf();
        for (const auto& [name, ref] : view->Scales())
            if (Component* c = ref.Get(); c && !scales.contains(prefix + name)) {
                const glm::vec3 s = c->transform().LocalScale();
                scales[prefix + name] = {s.x, s.y, s.z};
            }
    }
    return {{"views", views}, {"texts", texts}, {"colors", colors}, {"fills", fills},
            {"buttons", buttons}, {"objects", objects}, {"scales", scales}};
}

// "Class.Name" or "Class[i].Name": the i-th active button of that name among the class's views
// (for entries of a list, that button of the i-th entry).
Button* FindNamedButton(const std::string& target) {
    // Splits at the first dot, which the caller has made sure is there.
    const size_t dot = target.find('.');
    std::string cls = target.substr(0, dot);
    const std::string name = target.substr(dot + 1);
    long index = 0;
    if (const size_t open = cls.find('['); open != std::string::npos) {
        if (cls.back() != ']') throw ScriptError("bad button name '" + target + "'");
        // Takes the text between the brackets: for "Row[2]" the bracket is at 3 and the length is
        // 6, so one character from position 4 gives 2.
        index = ScriptRunner::Integer(cls.substr(open + 1, cls.size() - open - 2));
        cls = cls.substr(0, open);
    }
    long entry = 0;  // the entries of a list count whether or not their button shows
    for (ExposedView* view : ExposedView::Active()) {
        // For list entries the index picks the view. The counter moves only when the class
        // matches, because the && is not reached otherwise.
        if (cls != view->ClassName() || (view->IsIndexed() && entry++ != index)) continue;
        // For other views the index counts down over matching active buttons, across all views of
        // the class. The decrement must stay last in the condition, so that buttons failing an
        // earlier test use up no index.
        for (const auto& [field, ref] : view->Buttons())
            if (Button* b = ref.Get(); b && field == name && b->gameObject().ActiveInHierarchy() &&
                                       (view->IsIndexed() || index-- == 0))
                return b;
        // The requested entry was found but has no such active button; falling through to another
        // entry would press the wrong one.
        if (view->IsIndexed()) return nullptr;
    }
    return nullptr;
}

// The search starts at the object itself and gives null when neither it nor an ancestor carries a
// view.
ExposedView* NearestExposed(Transform* t) {
    for (; t; t = t->Parent())
        for (ExposedView* view : Live())
            if (&view->gameObject() == &t->gameObject()) return view;
    return nullptr;
}

// What takes a press at a point instead of the button: its view's class, else its object (and
// its object too when it belongs to the button's own view or entry, such as a lock overlay).
std::string CoverName(Graphic& hit, Button& button) {
    if (NearestExposed(&hit.transform()) == NearestExposed(&button.transform())) return hit.gameObject().Name();
    // Walks up again because the nearest exposed view may be one whose IsView is false; an
    // enclosing one that qualifies names the cover better.
    for (Transform* t = &hit.transform(); t; t = t->Parent())
        for (ExposedView* view : Live())
            if (&view->gameObject() == &t->gameObject() && view->IsView()) return view->ClassName();
    return hit.gameObject().Name();
}

// Presses where a player would, at the centre of the button's rectangle, so covers and disabled
// state have their real effect. It reports a press that will not reach the button, and throws only
// when no active button has the name.
void ClickNamed(ScriptContext& ctx, const std::string& target) {
    Button* button = FindNamedButton(target);
    if (!button) throw ScriptError("no active button named '" + target + "'");
    Ref<Button> ref(button);
    // Rectangles may be stale since the last change, so they are refreshed before use, and again
    // after scrolling moves the button.
    UiSystem::LayoutAll();
    const auto* rect = button->gameObject().GetComponent<RectTransform>();
    if (ScrollView* scroll = rect ? button->gameObject().GetComponentInParent<ScrollView>() : nullptr) {
        scroll->ScrollIntoView(*rect);
        UiSystem::LayoutAll();
    }
    const Rect2D area = rect ? rect->ScreenRect() : Rect2D{};
    const glm::vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // An empty rectangle, or a button without one, has no point to press and counts as no hit.
    Graphic* hit = area.width > 0 && area.height > 0 ? UiSystem::HitTest(centre) : nullptr;
    // The topmost graphic is often a child such as a label, so the button that owns it is
    // compared, not the graphic itself.
    Button* taker = hit ? hit->gameObject().GetComponentInParent<Button>() : nullptr;
    const std::string quoted = nlohmann::json(target).dump();
    // Only reports the cover; the press is still sent below and goes to whatever lies on top.
    if (hit && taker != button) {
        ctx.out << "{\"click\":" << quoted << ",\"covered\":" << nlohmann::json(CoverName(*hit, *button)).dump() << "}" << std::endl;
    } else if (!hit || !button->interactable) {
        ctx.out << "{\"click\":" << quoted << ",\"ignored\":true}" << std::endl;
    }
    // Still advances one frame, so time passes in the script even when nothing is pressed.
    if (!hit) {
        ctx.step();
        return;
    }
    Engine& engine = Engine::Get();
    // Press and release fall in separate frames. From here on only the point is used, since a step
    // may destroy the button or the graphic that was hit.
    engine.input().PointerDown(centre);
    ctx.step();
    engine.input().PointerUp(centre);
    ctx.step();
}

// Calls Click without a pointer or hit test, so a covered button still responds. Works for each
// Clickable component and advances one frame, against two for a pointer press.
void ClickObject(ScriptContext& ctx, const std::string& name) {
    GameObject* object = Engine::Get().Find(name);
    if (!object) throw ScriptError("no active object named '" + name + "'");
    Clickable* button = object->GetComponent<Clickable>();
    if (!button) throw ScriptError("'" + name + "' is not a button");
    if (!button->Click()) ctx.out << "{\"click\":" << nlohmann::json(name).dump() << ",\"ignored\":true}" << std::endl;
    ctx.step();
}

}  // namespace

// Registers on construction rather than on enabling, so an inactive view is already known when its
// object is activated. The destructor removes the raw pointer again, so the list never keeps a
// dead one.
ExposedView::ExposedView() { Live().push_back(this); }

ExposedView::~ExposedView() { std::erase(Live(), this); }

// The overload decides what is reported: a Text gives its text and colour, an Image its fill
// amount, a Button its state. Names are not checked for duplicates here; UiState reports the first
// that qualifies.
void ExposedView::Expose(std::string field, Text& text) { texts_.push_back({std::move(field), text}); }
void ExposedView::Expose(std::string field, Image& image) { fills_.push_back({std::move(field), image}); }
void ExposedView::Expose(std::string handler, Button& button) { buttons_.push_back({std::move(handler), button}); }
void ExposedView::ExposeObject(std::string field, GameObject& object) { objects_.push_back({std::move(field), object}); }
void ExposedView::ExposeShown(std::string field, Component& element) { shown_.push_back({std::move(field), element}); }
void ExposedView::ExposeScale(std::string field, Component& element) { scales_.push_back({std::move(field), element}); }

// Returns a fresh list, so callers may go on iterating while views come and go, though the
// pointers are valid only as long as their views.
std::vector<ExposedView*> ExposedView::Active() {
    std::vector<std::pair<std::vector<size_t>, ExposedView*>> keyed;
    for (ExposedView* view : Live())
        if (view->IsAlive() && view->gameObject().ActiveInHierarchy())
            keyed.emplace_back(HierarchyKey(view->gameObject()), view);
    // Compares keys alone and is stable, so two views on one object stay in the order they were
    // constructed.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ExposedView*> out;
    for (auto& [key, view] : keyed) out.push_back(view);
    return out;
}

void RegisterUiDriver(Engine&) {
    engine::ScriptRunner::SetStateField("ui", UiState);
    ScriptRunner::Register("click", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        if (args.size() != 1) throw ScriptError("usage: click NAME | Class.Handler | Class[i].Handler");
        // A dot selects the view form, so a name containing one is never looked up as an object.
        if (args[0].find('.') != std::string::npos) ClickNamed(ctx, args[0]);
        else ClickObject(ctx, args[0]);
    });
}

}  // namespace engine::ui
