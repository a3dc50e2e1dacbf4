/*
 * Builds a canvas with a banner strip and a full-screen panel, then copies the state of
 * TestAdScreen into them every frame. The view keeps no ad state of its own: its buttons call
 * Click and Close on the screen, and the next OnUpdate shows what changed. Ensure must have run
 * once before anything can be seen.
 */
#include "ads/testads/TestAdView.h"

#include "ads/testads/TestAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace ads {
namespace {
using engine::ui::RectTransform;
using engine::ui::Text;

// The live view, or null. Ensure sets it and OnDestroy clears it, so a later Ensure builds a new
// view instead of returning a destroyed one.
TestAdView* current = nullptr;

// The default size and position of zero, with anchors from {0, 0} to {1, 1}, make a rect fill its
// parent; labels and the full-screen panel rely on this.
RectTransform& Rect(const char* name, RectTransform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 size = {0, 0}, glm::vec2 position = {0, 0}) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

engine::ui::Image& Fill(RectTransform& rect, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    image.color = color;
    return image;
}

Text& Label(RectTransform& parent, const char* name, float size, engine::Color color, bool bold = false) {
    RectTransform& rect = Rect(name, parent, {0, 0}, {1, 1});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    text.color = color;
    // The label covers its whole parent, so as a raycast target it would take the presses meant
    // for the button under it.
    text.raycastTarget = false;
    return text;
}

engine::ui::Button& MakeButton(RectTransform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                               glm::vec2 position, engine::Color color) {
    RectTransform& rect = Rect(name, parent, anchor, anchor, size, position);
    Fill(rect, color);
    return rect.gameObject().AddComponent<engine::ui::Button>();
}
}  // namespace

TestAdView& TestAdView::Ensure() {
    if (current) return *current;
    engine::ui::Canvas& canvas = engine::ui::Canvas::Create("TestAdCanvas", kSortOrder);
    // The canvas has to outlive scene changes, since an ad can be up while the game loads another
    // scene.
    canvas.gameObject().DontDestroyOnLoad();
    current = &canvas.gameObject().AddComponent<TestAdView>();
    current->Build();
    return *current;
}

void TestAdView::OnDestroy() {
    if (current == this) current = nullptr;
}

void TestAdView::Build() {
    auto& root = *gameObject().GetComponent<RectTransform>();
    const engine::Color white{1, 1, 1, 1};

    // The banner first: a full-screen ad covers it.
    RectTransform& strip = Rect("TestAdBanner", root, {0, 0}, {1, 0}, {0, 80}, {0, 40});
    Fill(strip, {0.95f, 0.8f, 0.2f, 1});
    strip.gameObject().AddComponent<engine::ui::Button>().AddListener([] { TestAdScreen::Get().Click(); });
    banner_ = &strip.gameObject();
    bannerText_ = &Label(strip, "TestAdBannerText", 24, {0.1f, 0.1f, 0.1f, 1}, true);

    RectTransform& panel = Rect("TestAdFullScreen", root, {0, 0}, {1, 1});
    Fill(panel, {0.08f, 0.09f, 0.12f, 1});  // takes every press: the game stays untouched
    fullScreen_ = &panel.gameObject();
    RectTransform& titleRect = Rect("TestAdTitle", panel, {0.5f, 0.62f}, {0.5f, 0.62f}, {480, 120});
    title_ = &Label(titleRect, "TestAdTitleText", 34, white, true);
    RectTransform& countRect = Rect("TestAdCountdown", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {480, 60});
    countdown_ = &Label(countRect, "TestAdCountdownText", 26, {0.8f, 0.85f, 0.9f, 1});

    auto& learnMore = MakeButton(panel, "TestAdLearnMore", {0.5f, 0.3f}, {260, 70}, {0, 0}, {0.2f, 0.5f, 0.95f, 1});
    Label(*learnMore.gameObject().GetComponent<RectTransform>(), "TestAdLearnMoreText", 26, white, true)
        .SetText("Learn more");
    learnMore.AddListener([] { TestAdScreen::Get().Click(); });

    // Anchored to the top right corner. With a centred pivot the 150 by 56 button keeps 90 - 75 =
    // 15 units to the right edge and 50 - 28 = 22 to the top.
    auto& close = MakeButton(panel, "TestAdClose", {1, 1}, {150, 56}, {-90, -50}, {0.3f, 0.32f, 0.38f, 1});
    closeLabel_ = &Label(*close.gameObject().GetComponent<RectTransform>(), "TestAdCloseText", 22, white);
    close.AddListener([] { TestAdScreen::Get().Close(); });

    // Both parts start hidden, and OnUpdate turns them on when the screen has something to show.
    fullScreen_->SetActive(false);
    banner_->SetActive(false);
}

void TestAdView::OnUpdate() {
    const TestAdScreen& screen = TestAdScreen::Get();
    const auto showing = screen.FullScreen();
    // Switches the panel only when its state differs, not on every frame.
    if (fullScreen_->ActiveSelf() != showing.has_value()) fullScreen_->SetActive(showing.has_value());
    if (showing) {
        title_->SetText(fmt::format("Test ad\n{} {}", ToString(showing->network), ToString(showing->kind)));
        // Rounding up keeps 0 off the countdown while time is left: 4.2 s reads 5 and 0.3 s reads
        // 1.
        if (showing->completed)
            countdown_->SetText(showing->kind == AdKind::Rewarded ? "Reward earned" : "Ad finished");
        else
            countdown_->SetText(fmt::format("Ends in {} s", int(std::ceil(showing->secondsLeft))));
        // The same button serves both cases; the screen passes its completed flag to the closed
        // listener, which can tell a skip from a finished ad.
        closeLabel_->SetText(showing->completed ? "Close" : "Skip");
    }
    const auto banner = screen.Banner();
    if (banner_->ActiveSelf() != banner.has_value()) banner_->SetActive(banner.has_value());
    if (banner) bannerText_->SetText(fmt::format("Test banner  {}", ToString(*banner)));
}

}  // namespace ads
