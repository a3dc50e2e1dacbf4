/*
 * Keeps one layer of screens across scene changes and switches its views to match the scene that
 * has opened. CreateObject builds the layer, OnCreate claims the single instance and installs the
 * ScreenHooks callbacks that lead back to it, and OnDestroy removes them. A scene change runs from
 * LoadScene through SceneLoader::targetScene and the "Loading" scene to OnLoadingSceneDone, which
 * shows one view and hides the others. The eased moves, scales and fades are routines that advance
 * once a frame and stop early if their element has gone.
 */
#include "game/screens/ViewManager.h"

#include "ads/driver/AdsBootstrap.h"
#include "content/pictures/Pictures.h"
#include "content/screens/ScreenLayout.h"
#include "engine/core/EasyType.h"
#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/TipsManager.h"
#include "game/round/IngameManager.h"
#include "game/round/PillarController.h"
#include "game/round/ScreenHooks.h"
#include "game/screens/CharacterViewController.h"
#include "game/screens/HomeViewController.h"
#include "game/screens/IngameViewController.h"
#include "game/screens/LoadingViewController.h"
#include "game/screens/PlayingViewController.h"
#include "game/screens/SceneLoader.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Varnel {

// Null until the first OnCreate claims it, so code that may run earlier tests it before use.
engine::Ref<ViewManager> ViewManager::Instance;

namespace {

constexpr int kSortOrder = 100;  // above the round's background, below the test ads

float Frame() { return engine::Engine::Get().time().deltaTime; }

// The screens' easing of a routine's fraction, clamped after easing as the routines require.
float Eased(float elapsed, float duration) {
    // The callers loop only while elapsed is below duration, so a duration of 0 never reaches this
    // division.
    return std::clamp(engine::EasyType::EaseInOutQuart(elapsed / duration), 0.0f, 1.0f);
}

// OnUpdate calls this every frame; the comparison keeps SetActive for real changes, and an empty
// reference is ignored.
void SetActiveIfChanged(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}

// A view filling the layer, inactive until its scene has loaded.
engine::ui::RectTransform& ViewObject(std::string name, engine::ui::RectTransform& parent) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent.transform(), false);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.Stretch();
    return rect;
}

// Outside the round the cover shows the picked environment's picture behind the 3D view; in
// the round the round's background canvas shows it and clears it when the round goes.
class CoverBackground : public engine::Component {
public:
    // Runs when OnUpdate switches the cover on again after a round, which puts the picked picture
    // back behind the 3D view.
    void OnEnable() override {
        if (ViewManager::Instance) engine::Renderer::SetBackground(ViewManager::Instance->bgSprite);
    }
};

// A coin or diamond icon of a burst, built inactive under the layer.
TipsManager::IconFactory Icon(engine::ui::RectTransform& layer, const char* picture) {
    // The factory outlives this call, so it holds a Ref to the layer instead of the C++ reference.
    // The picture name is kept as a bare pointer and must live as long as the factory; the string
    // literals passed below do.
    engine::Ref<engine::ui::RectTransform> parent(layer);
    return [parent, picture]() -> engine::ui::RectTransform& {
        engine::GameObject& o = engine::GameObject::Create(picture, &parent->transform(), false);
        auto& rect = o.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {56, 56};
        auto& image = o.AddComponent<engine::ui::Image>();
        image.sprite = content::Pictures::Get(picture);
        image.raycastTarget = false;
        return rect;
    };
}

// The hint panel and the bursts, on their own object of the layer.
void CreateTipsManager(const content::screens::BuiltScreen& tips, engine::ui::RectTransform& layer) {
    engine::GameObject& o = engine::GameObject::Create("TipsManager", &layer.transform(), false);
    auto& manager = o.AddComponent<TipsManager>();
    manager.TipsPanel = tips.Object("TipsPanel");
    manager.TipsTxt = tips.Text("TipsTxt");
    auto& panel = manager.TipsPanel->AddComponent<TipsPanelView>();
    panel.text = manager.TipsTxt;
    manager.parentOfCurrencyTrans = tips.Rect("currencyLayer");
    manager.coinPrefab = Icon(layer, "coin");
    manager.diaPrefab = Icon(layer, "diamond");
    o.AddComponent<engine::ui::RectTransform>().Stretch();
    // Switched on last, when the panel, text, currency layer and both icon factories are in place.
    o.SetActive(true);
}

}  // namespace

// Background 1 and any number without a case of its own share the blue of the default branch;
// bgIndx 3, for example, gives {185, 122, 192, 255}.
engine::Color32 ViewManager::GetColor() const {
    switch (bgIndx) {
        case 2: return {23, 155, 60, 255};
        case 3: return {185, 122, 192, 255};
        case 4: return {112, 173, 104, 255};
        case 5: return {231, 112, 114, 255};
        case 6: return {219, 135, 0, 255};
        default: return {82, 154, 231, 255};
    }
}

// Returns at once while the routine does the work over the next frames. Two moves of the same
// element run side by side and both write its position, so let one end before starting another.
void ViewManager::MoveRect(engine::ui::RectTransform& rect, glm::vec2 startPos, glm::vec2 endPos, float movingTime) {
    StartRoutine(CRMovingRect(rect, startPos, endPos, movingTime));
}

void ViewManager::ScaleRect(engine::ui::RectTransform& rect, glm::vec2 startScale, glm::vec2 endScale, float scalingTime) {
    StartRoutine(CRScalingRect(rect, startScale, endScale, scalingTime));
}

engine::Routine ViewManager::CRMovingRect(engine::Ref<engine::ui::RectTransform> rect, glm::vec2 startPos, glm::vec2 endPos,
                                          float movingTime) {
    // An element already in place does not jump back to the start.
    const glm::vec2 now = rect->anchoredPosition;
    // Only the current position is rounded: an element at (0.2, -69.8) counts as being at the
    // target (0, -70) and stays untouched.
    if (std::round(now.x) == endPos.x && std::round(now.y) == endPos.y) co_return;
    rect->anchoredPosition = startPos;
    float elapsed = 0;
    while (elapsed < movingTime) {
        elapsed += Frame();
        // The element can be destroyed while the routine waits for a frame, so the reference is
        // tested after each wait before it is used.
        if (!rect) co_return;
        // Computed from the fixed start and end, not from the current position, so no error builds
        // up. Moving from (0, 0) to (0, -70) in 0.5 s, an elapsed 0.25 s eases to 0.5 and gives
        // (0, -35).
        rect->anchoredPosition = startPos + (endPos - startPos) * Eased(elapsed, movingTime);
        co_await engine::NextFrame{};
    }
}

engine::Routine ViewManager::CRScalingRect(engine::Ref<engine::ui::RectTransform> rect, glm::vec2 startScale,
                                           glm::vec2 endScale, float scalingTime) {
    // Unlike a move, a scale has no check for being in place already: it jumps to startScale and
    // plays every time.
    rect->transform().SetLocalScale({startScale, 0.0f});
    float elapsed = 0;
    while (elapsed < scalingTime) {
        elapsed += Frame();
        if (!rect) co_return;
        rect->transform().SetLocalScale({glm::mix(startScale, endScale, Eased(elapsed, scalingTime)), 0.0f});
        co_await engine::NextFrame{};
    }
}

// Callers start this routine themselves. Red, green and blue are read once at the start and
// written back each frame with the new alpha, so a colour set on the image during the fade is
// overwritten.
engine::Routine ViewManager::CRFadingImage(engine::Ref<engine::ui::Image> image, float startAlpha, float endAlpha,
                                           float fadingTime) {
    engine::Color start = image->color;
    start.a = startAlpha;
    image->color = start;
    engine::Color target = start;
    target.a = endAlpha;
    float elapsed = 0;
    while (elapsed < fadingTime) {
        elapsed += Frame();
        if (!image) co_return;
        image->color = glm::mix(start, target, Eased(elapsed, fadingTime));
        co_await engine::NextFrame{};
    }
}

void ViewManager::LoadScene(const std::string& sceneName, float delay) { StartRoutine(CRLoadingScene(sceneName, delay)); }

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
engine::Routine ViewManager::CRLoadingScene(std::string sceneName, float delay) {
    co_await engine::Seconds{delay};
    // Set before "Loading" opens, because SceneLoader reads targetScene when its own loading
    // routine runs.
    SceneLoader::targetScene = sceneName;
    engine::Engine::Get().LoadScene("Loading");
}

// Matches the scene name to its view. For "Home" the home view is switched on and plays OnShow,
// then the other three are switched off. A name without a row changes nothing, while a known scene
// whose view is missing still hides the others.
void ViewManager::OnLoadingSceneDone(const std::string& sceneName) {
    struct Row {
        const char* scene;
        ViewController* shown;
    };
    const Row rows[] = {{"Home", homeViewControl.Get()},
                        {"Ingame", ingameViewControl.Get()},
                        {"Character", characterViewControl.Get()},
                        {"Loading", loadingViewControl.Get()}};
    for (const Row& row : rows) {
        if (sceneName != row.scene) continue;
        if (row.shown) {
            // The object must be on before OnShow, which plays the entry animations.
            row.shown->gameObject().SetActive(true);
            row.shown->OnShow();
        }
        for (const Row& other : rows)
            if (other.shown && other.shown != row.shown) other.shown->gameObject().SetActive(false);
        return;
    }
}

void ViewManager::PlayClickButtonSound() {
    if (ServicesManager::Instance)
        if (SoundManager* sound = ServicesManager::Instance->SoundManager()) sound->PlayOneSound(sound->button);
}

// isShow drops further calls while the tip is up, so repeated taps do not stack routines.
void ViewManager::ShowNoAds() {
    if (isShow || !tipNoAds) return;
    isShow = true;
    engine::tween::ScaleTo(tipNoAds->transform(), glm::vec3(1.0f), 0.3f);
    StartRoutine(Back());
}

// The 1.5 s count from the start of the growth, so after 0.3 s of growing the tip stands at full
// size for about 1.2 s. isShow is released as the shrinking begins, not when it ends.
engine::Routine ViewManager::Back() {
    co_await engine::Seconds{1.5};
    if (tipNoAds) engine::tween::ScaleTo(tipNoAds->transform(), glm::vec3(0.0f), 0.3f);
    isShow = false;
}

void ViewManager::OnCreate() {
    // A later copy leaves here, before it can replace the hooks and the state field of the first
    // instance.
    if (!engine::ClaimPersistentInstance(Instance, *this)) return;
    ScreenHooks::getColor = [this] { return GetColor(); };
    ScreenHooks::bgSprite = [this] { return bgSprite ? bgSprite->name : std::string(); };
    ScreenHooks::onLoadingSceneDone = [this](const std::string& sceneName) { OnLoadingSceneDone(sceneName); };
    // The progress passes through the in-round view to its playing view; if either is missing, the
    // update is dropped.
    ScreenHooks::updateLevelProgress = [this](float progress, float fillingTime) {
        Varnel::IngameViewController* ingame = IngameViewController();
        if (PlayingViewController* playing = ingame ? ingame->PlayingViewControl() : nullptr)
            playing->UpdateLevelProgress(progress, fillingTime);
    };
    if (coverBG) ExposeObject("coverBG", *coverBG);
    if (carUIShow) ExposeObject("carUIShow", *carUIShow);
    if (tipNoAds) ExposeScale("tipNoAds", *tipNoAds);
    // pillarSurfaceType appears only while a round has a pillar, and roundBackground only while a
    // round runs and a background is set, so readers must expect both keys to be absent.
    engine::ScriptRunner::SetStateField("environment", [this] {
        nlohmann::json out{{"surfaceType", Name(IngameManager::PillarSurfaceType())},
                           {"bgIndx", bgIndx},
                           {"bgSprite", bgSprite ? bgSprite->name : std::string()}};
        // What a round shows of it: the style of its newest pillar and the picture behind it.
        const IngameManager* round = IngameManager::Instance.Get();
        if (const PillarController* pillar = round ? round->GetNewestPillarControl() : nullptr)
            out["pillarSurfaceType"] = Name(pillar->PillarSurfaceType());
        if (round && engine::Renderer::Background()) out["roundBackground"] = engine::Renderer::Background()->name;
        return out;
    });
    glads = &ads::StartAdsFront();  // the ads start once per run, with the first view manager
    // The wheel's Init() comes here once the wheel exists.
}

// The scene name is polled each frame, so the decorations follow any scene change, however it was
// started.
void ViewManager::OnUpdate() {
    const bool outsideRound = engine::Engine::Get().ActiveSceneName() != "Ingame";
    SetActiveIfChanged(coverBG, outsideRound);
    SetActiveIfChanged(carUIShow, outsideRound);
}

void ViewManager::OnDestroy() {
    // A rejected copy is destroyed too and must not clear the hooks of the instance in use. For
    // that instance the clearing is needed, since the callbacks hold a bare this.
    if (Instance.Get() != this) return;
    ScreenHooks::getColor = nullptr;
    ScreenHooks::bgSprite = nullptr;
    ScreenHooks::onLoadingSceneDone = nullptr;
    ScreenHooks::updateLevelProgress = nullptr;
    engine::ScriptRunner::RemoveStateField("environment");
}

ViewManager& ViewManager::CreateObject() {
    // The root stays inactive until all fields are assigned; OnCreate exposes coverBG, carUIShow
    // and tipNoAds only if they are set by then.
    engine::GameObject& root = engine::GameObject::Create("ViewManager", nullptr, false);
    auto& layer = root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().sortOrder = kSortOrder;
    auto& view = root.AddComponent<ViewManager>();
    view.bgSprite = content::Pictures::Get("1");
    // Number and picture name describe the same background, so change bgIndx and bgSprite
    // together.
    view.bgIndx = 1;

    const content::screens::BuiltScreen decorations = content::screens::BuildScreen("content/screens/views.json", layer);
    view.coverBG = decorations.Object("coverBG");
    view.coverBG->AddComponent<CoverBackground>();
    view.carUIShow = decorations.Object("carUIShow");

    view.homeViewControl = HomeViewController::Build(ViewObject("HomeView", layer));
    view.loadingViewControl = LoadingViewController::Build(ViewObject("LoadingView", layer));
    view.ingameViewControl = IngameViewController::Build(ViewObject("IngameView", layer));
    view.characterViewControl = CharacterViewController::Build(ViewObject("CharacterView", layer));

    const content::screens::BuiltScreen tips = content::screens::BuildScreen("content/screens/tips.json", layer);
    view.tipNoAds = tips.Rect("tipNoAds");
    CreateTipsManager(tips, layer);
    root.SetActive(true);
    return view;
}

}  // namespace Varnel
