// Cost of the screen UI per frame (layout, hit testing, batch submission) and of its tweens,
// headless, with a full-screen menu: panels, 30 icon buttons, 24 texts, filled bars, a
// scrolling list, a turning wheel and a shaking button. Also the first drawing of every picture.
#include "content/pictures/Pictures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
using namespace engine::ui;
using content::Pictures;

// Both anchors are the same point of the parent, so the element keeps the given size instead of
// stretching with its parent.
RectTransform& Element(const char* name, RectTransform& parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    RectTransform& r = RectTransform::Create(name, parent);
    r.SetAnchors(anchor, anchor);
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
}

// Adds the image to the object that already owns r. The returned reference lets callers go on to
// change the draw type, the colour or the hit testing.
Image& Picture(RectTransform& r, const char* picture) {
    Image& image = r.gameObject().AddComponent<Image>();
    image.sprite = Pictures::Get(picture);
    return image;
}

// The text gets its own child stretched over parent, so the caller sets its place and size through
// the parent's rectangle. It is no raycast target, so it does not take pointer hits from what lies
// beneath it.
Text& Label(RectTransform& parent, const std::string& text, float size) {
    RectTransform& r = RectTransform::Create("Label", parent);
    r.Stretch();
    Text& t = r.gameObject().AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    t.raycastTarget = false;
    return t;
}

// Builds the menu and returns the text that counts coins.
Text& BuildMenu() {
    Canvas& canvas = Canvas::Create("Menu");
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();
    RectTransform& background = RectTransform::Create("Background", root);
    background.Stretch();
    Picture(background, "1");

    RectTransform& panel = Element("Panel", root, {0.5f, 0.5f}, {0, 40}, {480, 640});
    Image& frame = Picture(panel, "panel");
    frame.type = Image::Type::Sliced;
    frame.border = Pictures::SliceBorder("panel");
    Label(Element("Title", panel, {0.5f, 1}, {0, -50}, {400, 70}), "<color=#546072>You Get</color> <color=#DD684C>100</color> Coins", 34)
        .SetShadow({0, 0, 0, 0.4f});

    static const char* icons[] = {"play", "home", "settings", "sound_on", "music_on", "share", "skins", "gift", "back", "close"};
    // Five columns and six rows: i = 7 is column 2, row 1, so it sits at x = -180 + 180 = 0 and y
    // = 180 - 70 = 110.
    for (int i = 0; i < 30; ++i) {
        RectTransform& b = Element("Button", panel, {0.5f, 0.5f}, {-180 + (i % 5) * 90.0f, 180 - (i / 5) * 70.0f}, {80, 60});
        Picture(b, "button_green");
        // Buttons 0, 7, 14, 21 and 28 are disabled, so the menu holds both button states.
        b.gameObject().AddComponent<Button>().interactable = i % 7 != 0;
        // The icon lies over its button's picture, so it opts out of hit testing and leaves the
        // pointer to the button.
        Picture(Element("Icon", b, {0.5f, 0.5f}, {0, 0}, {40, 40}), icons[i % 10]).raycastTarget = false;
    }
    // Four rows of five, counted up from the panel's bottom edge: i = 19 lands at x = 180, y = 40
    // + 3 * 22 = 106.
    for (int i = 0; i < 20; ++i)
        Label(Element("Caption", panel, {0.5f, 0}, {-180 + (i % 5) * 90.0f, 40 + (i / 5) * 22.0f}, {88, 22}), "Level " + std::to_string(i + 1), 14);

    RectTransform& bar = Element("Bar", root, {0.5f, 1}, {0, -40}, {400, 36});
    Picture(bar, "progress_frame");
    Image& fill = Picture(Element("Fill", bar, {0.5f, 0.5f}, {0, 0}, {390, 28}), "progress_fill");
    fill.type = Image::Type::Filled;
    fill.SetFillAmount(0.6f);

    RectTransform& list = Element("List", root, {0.5f, 0}, {0, 110}, {500, 120});
    Picture(list, "rounded_rect").color = {0, 0, 0, 0.2f};
    ScrollView& scroll = list.gameObject().AddComponent<ScrollView>();
    RectTransform& content = RectTransform::Create("Content", list);
    // Anchors and pivot are all the top-left corner, so the content extends right and down from
    // the list's corner. Ten cells of 120 fill its width of 1200, of which the list is 500 wide,
    // leaving 700 to scroll.
    content.SetAnchors({0, 1}, {0, 1});
    content.pivot = {0, 1};
    content.sizeDelta = {1200, 120};
    content.gameObject().AddComponent<GridLayout>().cellSize = {120, 120};
    scroll.content = content;
    for (int i = 0; i < 10; ++i) Picture(RectTransform::Create("Cell", content), i % 2 ? "coin" : "star");

    RectTransform& wheel = Element("Wheel", root, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Picture(wheel, "wheel").raycastTarget = false;
    engine::tween::RotateZ(wheel.transform(), 0, -1e6f, 1e4f);
    RectTransform& go = Element("Go", root, {0.5f, 0}, {0, 260}, {200, 80});
    Picture(go, "button");
    go.gameObject().AddComponent<Button>();
    // A loop count of -1 repeats the shake without end, so tween work is still part of the frames
    // that get measured.
    engine::tween::ShakeScale(go.transform(), 6, 0.15f, 2, 20, true)->SetLoops(-1, engine::tween::LoopType::Yoyo);

    RectTransform& coins = Element("Coins", root, {0, 1}, {120, -100}, {200, 50});
    return Label(coins, "0", 30);
}

// Runs ten frames before the counting starts, so that work done only in a menu's first frames is
// not averaged into allocs/frame.
void Warm(engine::Engine& engine) {
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0f);
}

// First use of every picture (they are kept afterwards, so this runs once, before the menus use them).
void BM_DrawAllPictures(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : Pictures::Names()) benchmark::DoNotOptimize(Pictures::Get(name));
}
// Benchmarks run in the order they are registered, so this one must stay above the menu
// benchmarks. BuildMenu would otherwise have drawn some of the pictures already, and a second
// iteration would time nothing but lookups.
BENCHMARK(BM_DrawAllPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

// The library may call this function several times with growing iteration counts, so each call
// builds a fresh engine and menu. That setup stands before the loop and is not timed.
void BM_UiFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine engine;
    BuildMenu();
    Warm(engine);
    const uint64_t before = bench::Allocations();
    for (auto _ : state) engine.Frame(1 / 60.0f);
    // The counter was read after the warm-up, so the difference covers the loop alone: 120
    // allocations in 60 frames would show as 2.
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(state.iterations());
    // Read once after the loop, so this is what the batch holds after the last frame, not a sum or
    // an average.
    state.counters["vertices"] = double(engine::Engine::Get().services().Get<engine::Batch2D>().Vertices().size());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The coin counter changes every frame: its text is laid out again each time.
void BM_UiFrameWithChangingCounter(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::Engine engine;
    Text& counter = BuildMenu();
    Warm(engine);
    int coins = 1000;
    const uint64_t before = bench::Allocations();
    // Room for any 32-bit int: at most 11 characters with the sign, plus the terminator.
    // Formatting on the stack builds no std::string here, which would blur the count of what the
    // UI itself allocates.
    char digits[16];
    for (auto _ : state) {
        const int n = std::snprintf(digits, sizeof digits, "%d", ++coins);
        // The view takes its length from snprintf, which leaves out the terminator. The first text
        // shown is 1001, since coins is raised before it is printed.
        counter.SetText(std::string_view(digits, size_t(n)));
        engine.Frame(1 / 60.0f);
    }
    state.counters["allocs/frame"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_UiFrameWithChangingCounter)->Unit(benchmark::kMicrosecond);


}  // namespace

BENCHMARK_MAIN();
