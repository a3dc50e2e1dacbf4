#pragma once
#include "engine/core/Object.h"
#include "engine/ui/ExposedView.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Varnel {

// Short text hints, and coin or diamond bursts that scatter from a point and fly to their
// counter. Lives for the whole run; the first one created is Instance. Positions are screen
// pixels of the view layer (a scene object without a screen rectangle gives its position).
class TipsManager : public engine::Component {
public:
    static engine::Ref<TipsManager> Instance;
    using Callback = std::function<void()>;
    using IconFactory = std::function<engine::ui::RectTransform&()>;

    engine::Ref<engine::GameObject> TipsPanel;
    engine::Ref<engine::ui::Text> TipsTxt;
    bool onShow = false;
    int maxCount = 18;
    float range = 0;
    float timeToBoom = 0.3f;
    float timeToStop = 0.3f;
    float timeToCollect = 0.3f;
    engine::Ref<engine::ui::RectTransform> diaTargetTrans, coinTargetTrans;
    IconFactory diaPrefab, coinPrefab;
    engine::Ref<engine::GameObject> parentOfCurrency;
    engine::Ref<engine::ui::RectTransform> parentOfCurrencyTrans;
    int SizeNum = 1;
    Callback finshCallback;

    glm::vec3 startPos() const { return _startPos; }
    void startPos(glm::vec3 position) { _startPos = position; }
    bool isPlaying() const { return bool(ani); }

    void ShowHint(std::string_view tips, float delay);
    void StartPlay(engine::GameObject& StartPos, int moneyType, int count, Callback callback);
    void BoombToCollectCurrency(int count, glm::vec3 to, int type);
    // Steps the number coinText shows to coinValue; without a text, the one tagged "CoinsTxt".
    void ShowCoin(engine::ui::Text* coinText, int coinValue, int changeCount, float spaceTime);

    void OnCreate() override;

private:
    engine::Routine CRStartPlay(int moneyType, int count, Callback callback);
    engine::Routine CRBoomb(int count, glm::vec3 to, int type);
    engine::Routine CRShowCoin(engine::Ref<engine::ui::Text> coinText, int coinValue, int changeCount, float spaceTime);

    glm::vec3 _startPos{0.0f};
    engine::RoutineHandle ani;
};

// The hint panel as the drivers see it ("TipsManager.TipsTxt" while it shows).
class TipsPanelView : public engine::ui::ExposedView {
public:
    engine::Ref<engine::ui::Text> text;
    const char* ClassName() const override { return "TipsManager"; }
    void OnCreate() override;
};

}  // namespace Varnel
