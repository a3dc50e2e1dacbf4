/*
 * Shows timed hints, flies currency icons from a start point to their counter, and steps a number
 * text to a new value. StartPlay records the start point, and its routine passes on to
 * BoombToCollectCurrency, which builds a container and runs CRBoomb. While that runs, ani is set
 * and keeps a second burst out; finshCallback is called when it ends. ShowCoin stops the routines
 * of this object, so it also cuts off a burst in progress.
 */
#include "game/progression/TipsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace Varnel {

engine::Ref<TipsManager> TipsManager::Instance;

namespace {

float Frame() { return engine::Engine::Get().time().deltaTime; }

glm::vec3 ScreenPosition(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) return {rect->ScreenPosition(), 0};
    return object.transform().Position();
}

void Place(engine::ui::RectTransform& rect, glm::vec3 position) { rect.SetScreenPosition(glm::vec2(position)); }

// Draws points in the square until one falls in the circle, which keeps the spread even over the
// disc. For example, (0.9, 0.9) has a squared length of 1.62 and is drawn again.
glm::vec2 InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void TipsManager::OnCreate() {
    if (!Instance) Instance = *this;
}

void TipsManager::ShowHint(std::string_view tips, float delay) {
    // A hint asked for while another one shows is dropped, not queued.
    if (onShow) return;
    onShow = true;
    if (TipsTxt) TipsTxt->SetText(tips);
    if (TipsPanel) TipsPanel->SetActive(true);
    // The callback holds a Ref and tests it when the timer fires, so it does not depend on this
    // object still being there.
    engine::Ref<TipsManager> self(*this);
    engine::tween::Timer(0, 0, delay)->SetTarget(gameObject()).OnComplete([self] {
        if (!self) return;
        if (self->TipsPanel) self->TipsPanel->SetActive(false);
        self->onShow = false;
    });
}

void TipsManager::StartPlay(engine::GameObject& StartPos, int moneyType, int count, Callback callback) {
    // Read now, because the burst starts 0.1 s later and StartPos may have moved or gone by then.
    _startPos = ScreenPosition(StartPos);
    StartRoutine(CRStartPlay(moneyType, count, std::move(callback)));
}

engine::Routine TipsManager::CRStartPlay(int moneyType, int count, Callback callback) {
    // Type 2 flies to the coin target and type 1 to the diamond target; any other value skips the
    // burst.
    if (moneyType == 1 || moneyType == 2) {
        co_await engine::Seconds{0.1};
        const auto& target = moneyType == 2 ? coinTargetTrans : diaTargetTrans;
        if (target) BoombToCollectCurrency(count, {target->ScreenPosition(), 0}, moneyType);
    }
    if (callback) finshCallback = std::move(callback);
}

void TipsManager::BoombToCollectCurrency(int count, glm::vec3 to, int type) {
    if (ani || !parentOfCurrencyTrans) return;
    auto& container = engine::ui::RectTransform::Create("Currency", *parentOfCurrencyTrans);
    container.sizeDelta = {0, 0};
    container.transform().SetParent(&transform(), true);
    parentOfCurrency = container.gameObject();
    // Placed after the change of parent, so the new parent cannot shift the position set here.
    Place(container, _startPos);
    ani = StartRoutine(CRBoomb(count, to, type));
}

engine::Routine TipsManager::CRBoomb(int count, glm::vec3 to, int type) {
    const IconFactory& prefab = type == 1 ? diaPrefab : coinPrefab;
    std::vector<engine::Ref<engine::ui::RectTransform>> icons;
    auto* container = parentOfCurrency->GetComponent<engine::ui::RectTransform>();
    // The count is capped: with maxCount at 18, a count of 50 makes 18 icons. Without a factory no
    // icon is made, yet the routine still runs through its phases to the callback.
    for (int i = 0; i < std::min(count, maxCount) && prefab; ++i) {
        engine::ui::RectTransform& icon = prefab();
        icon.transform().SetParent(&container->transform(), false);
        icon.SetLocalScale(glm::vec2(1.0f / float(SizeNum)));
        icon.anchoredPosition = {0, 0};
        icon.gameObject().SetActive(true);
        icons.emplace_back(icon);
    }
    std::vector<glm::vec3> from, targets;
    for (size_t i = 0; i < icons.size(); ++i) {
        const glm::vec2 p = InsideUnitCircle();
        // range is the radius of the scatter: p = (0.5, -0.5) with a range of 100 puts the target
        // at (50, -50) from the start.
        targets.push_back(_startPos + glm::vec3(p.x * range, p.y * range, 0));
    }
    float timer = 0;
    while (timer < timeToBoom) {
        timer += Frame();
        const float f = std::clamp(timer / timeToBoom, 0.0f, 1.0f);
        // Mixes from where the icon is now, not from where it began, so the icons shoot out and
        // slow down. The last step has f = 1 and lands on the target.
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i]) Place(*icons[i], glm::mix(glm::vec3(icons[i]->ScreenPosition(), 0), targets[i], f));
        co_await engine::NextFrame{};
    }
    co_await engine::Seconds{timeToStop};
    // The flight to the counter mixes from these fixed places and so runs at an even pace. An icon
    // that is gone still gets an entry, which keeps both lists matched by index.
    for (auto& icon : icons) from.push_back(icon ? glm::vec3(icon->ScreenPosition(), 0) : to);
    timer = 0;
    while (timer < timeToCollect) {
        timer += Frame();
        const float f = std::clamp(timer / timeToCollect, 0.0f, 1.0f);
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i]) Place(*icons[i], glm::mix(from[i], to, f));
        co_await engine::NextFrame{};
    }
    if (parentOfCurrency) engine::GameObject::Destroy(parentOfCurrency.Get());
    if (finshCallback) {
        // Moved out and cleared before the call, so a new finshCallback set from inside the
        // callback is not wiped afterwards.
        Callback done = std::move(finshCallback);
        finshCallback = nullptr;
        done();
    }
    // Cleared last, so isPlaying() stays true while the callback runs.
    ani = {};
}

void TipsManager::ShowCoin(engine::ui::Text* coinText, int coinValue, int changeCount, float spaceTime) {
    // Also ends an earlier count, which would otherwise go on writing beside the new one.
    StopAllRoutines();
    // A burst stopped half-way would otherwise hold every later burst off and stay on screen.
    if (ani && parentOfCurrency) engine::GameObject::Destroy(parentOfCurrency.Get());
    ani = {};
    if (!coinText)
        if (engine::GameObject* tagged = engine::Engine::Get().FindWithTag("CoinsTxt"))
            coinText = tagged->GetComponent<engine::ui::Text>();
    if (!coinText) {
        engine::Log("ShowCoin: no text to count on");
        return;
    }
    StartRoutine(CRShowCoin(*coinText, coinValue, changeCount, spaceTime));
}

engine::Routine TipsManager::CRShowCoin(engine::Ref<engine::ui::Text> coinText, int coinValue, int changeCount,
                                        float spaceTime) {
    const std::string& shown = coinText->GetText();
    int parsed = 0;
    if (!shown.empty()) {
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), parsed);
        // The whole text has to be a number: "120" is accepted, while "1,200" stops at the comma
        // and counts from 0. An empty text starts at 0 without a log line.
        if (error != std::errc() || end != shown.data() + shown.size()) {
            engine::Log("ShowCoin: \"{}\" is not a number; counting from 0", shown);
            parsed = 0;
        }
    }
    float last = float(parsed);
    // From 100 to 150 in 4 changes the step is 12.5, and the text shows 112, 125, 137 and 150.
    const float step = float(coinValue - parsed) / float(changeCount);
    for (int i = 0; i < changeCount; ++i) {
        last += step;
        // The text can go away during the wait, so it is tested again before each write.
        if (!coinText) co_return;
        coinText->SetText(std::to_string(int(last)));
        co_await engine::Seconds{spaceTime};
    }
    // Adding up float steps can end just below the target and be cut to one less, so the exact
    // value is written last.
    if (coinText) coinText->SetText(std::to_string(coinValue));
}

void TipsPanelView::OnCreate() {
    if (text) Expose("TipsTxt", *text);
}

}  // namespace Varnel
