#include "game/scenes/RoundStopgap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/round/IngameManager.h"
#include "game/round/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Varnel {

using Varnel::IngameManager;
using Varnel::IngameState;

namespace {

constexpr int kSortOrder = 40;  // over the round, under the first-run guide and the test ads

// A centred line of shadowed text that lets presses through to the round.
engine::ui::Text& Line(engine::ui::RectTransform& parent, const char* name, float bottom, float top, float size) {
    namespace ui = engine::ui;
    ui::RectTransform& rect = ui::RectTransform::Create(name, parent);
    rect.SetAnchors({0.05f, bottom}, {0.95f, top});
    rect.sizeDelta = {0, 0};
    auto& text = rect.gameObject().AddComponent<ui::Text>();
    text.SetFontSize(size);
    text.SetBold(true);
    text.SetAlignment(ui::Text::HAlign::Center, ui::Text::VAlign::Middle);
    text.SetShadow(engine::Color(0, 0, 0, 0.6f));
    text.raycastTarget = false;
    return text;
}

std::string ReviveTitle(int secondsLeft) { return "Revive offer: " + std::to_string(secondsLeft); }

}  // namespace

void RoundStopgap::OnCreate() {
    namespace ui = engine::ui;
    ui::Canvas& canvas = ui::Canvas::Create("RoundStopgapMessage", kSortOrder);
    ui::RectTransform& root = *canvas.gameObject().GetComponent<ui::RectTransform>();
    ui::RectTransform& shade = ui::RectTransform::Create("Shade", root);
    shade.Stretch();
    auto& dim = shade.gameObject().AddComponent<ui::Image>();
    dim.color = engine::Color(0, 0, 0, 0.3f);
    dim.raycastTarget = false;
    title_ = Line(shade, "Title", 0.5f, 0.62f, 48);
    hint_ = Line(shade, "Hint", 0.43f, 0.5f, 28);
    message_ = canvas.gameObject();
    message_->SetActive(false);
}

void RoundStopgap::OnEnable() {
    listener_ = IngameManager::GameStateChanged.Add([this](IngameState state) { OnStateChanged(state); });
}

void RoundStopgap::OnDisable() { IngameManager::GameStateChanged.Remove(listener_); }

void RoundStopgap::OnDestroy() {
    if (message_) engine::GameObject::Destroy(message_.Get());
}

void RoundStopgap::OnStateChanged(IngameState state) {
    pressedDuringMessage_ = false;
    switch (state) {
        case IngameState::Ingame_Playing:
            if (message_) message_->SetActive(false);
            return;
        case IngameState::Ingame_Revive:
            reviveLeft_ = IngameManager::Instance ? IngameManager::Instance->ReviveWaitTime() : 0;
            reviveSecondsShown_ = ReviveSecondsLeft();
            Show(ReviveTitle(reviveSecondsShown_), "Tap to give up");
            return;
        case IngameState::Ingame_GameOver:
            Show("LEVEL FAILED !", "Tap to play");
            return;
        case IngameState::Ingame_CompletedLevel:
            engine::PlayerPrefs::SetInt(Varnel::PlayerController::GreenHandGuideKey, 0);
            Show("LEVEL COMPLETED !", "Tap to play");
            return;
    }
}

void RoundStopgap::Show(std::string_view title, std::string_view hint) {
    if (!message_) return;
    title_->SetText(title);
    hint_->SetText(hint);
    message_->SetActive(true);
}

int RoundStopgap::ReviveSecondsLeft() const { return int(std::ceil(std::max(reviveLeft_, 0.0f))); }

void RoundStopgap::ShowReviveSecondsLeft() {
    const int seconds = ReviveSecondsLeft();
    if (seconds == reviveSecondsShown_ || !title_) return;
    reviveSecondsShown_ = seconds;
    title_->SetText(ReviveTitle(seconds));
}

void RoundStopgap::OnUpdate() {
    auto& engine = engine::Engine::Get();
    IngameManager* round = IngameManager::Instance.Get();
    if (!round || round->IngameState() == IngameState::Ingame_Playing) return;
    const auto& input = engine.input();
    if (input.GetPointerDown()) pressedDuringMessage_ = true;
    const bool tapped = input.GetPointerUp() && pressedDuringMessage_;

    if (round->IngameState() == IngameState::Ingame_Revive) {
        reviveLeft_ -= engine.time().deltaTime;
        if (tapped || reviveLeft_ <= 0)
            round->GameOver();  // the revive screen's close button, or its countdown running out
        else
            ShowReviveSecondsLeft();
    } else if (tapped) {
        engine.LoadScene("Ingame");
    }
}

}  // namespace Varnel
