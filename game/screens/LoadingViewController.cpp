/*
 * Shows loading progress as a filling bar with a percentage. SetLoadingPrg takes the progress and
 * passes its text on to SetLoadingText, and the setters skip an element that is not set.
 */
#include "game/screens/LoadingViewController.h"

#include "content/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Varnel {

void LoadingViewController::SetLoadingPrg(float fill) {
    // Caps only the top: 1.2 shows as a full bar and 100%, while a negative value is passed on as
    // it is.
    fill = std::min(fill, 1.0f);
    if (imgFill) imgFill->SetFillAmount(fill);
    // The general format: up to 7 significant digits, no trailing zeros (0.95 shows as 95%).
    // Formatted on the stack: the staging sets the text every 0.1 s.
    char text[32];
    const auto written = fmt::format_to_n(text, sizeof text, "{:.7g}%", fill * 100.0f);
    // format_to_n writes no terminator, and its size is the full length the text needed, which may
    // exceed the 32 characters written, so the view's length is capped at the buffer.
    SetLoadingText(std::string_view(text, written.size < sizeof text ? written.size : sizeof text));
}

void LoadingViewController::SetLoadingText(std::string_view text) {
    if (loadingTxt) loadingTxt->SetText(text);
}

void LoadingViewController::SetLoadingSprite(engine::PicturePtr picture) {
    if (loadingImg) loadingImg->sprite = std::move(picture);
}

LoadingViewController& LoadingViewController::Build(engine::ui::RectTransform& view) {
    const content::screens::BuiltScreen screen = content::screens::BuildScreen("content/screens/loading.json", view);
    auto& loading = view.gameObject().AddComponent<LoadingViewController>();
    loading.loadingTxt = screen.Text("loadingTxt");
    loading.loadingImg = screen.Image("loadingImg");
    loading.imgFill = screen.Image("imgFill");
    loading.imgFill->SetFillAmount(0);
    return loading;
}

void LoadingViewController::OnCreate() {
    Expose("loadingTxt", *loadingTxt);
    Expose("imgFill", *imgFill);
}

}  // namespace Varnel
