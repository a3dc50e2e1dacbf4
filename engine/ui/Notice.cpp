/*
 * Builds a short-lived banner from scratch on each call: a canvas object of its own, a shaded band
 * along the top edge and a text line inside the band. The object's fixed name is what links one
 * call to the next, since a later call finds the earlier banner by it. A component on the canvas
 * object runs a routine that destroys that object when the time is up.
 */
#include "engine/ui/Notice.h"

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::ui {
namespace {

constexpr int kAboveEverything = 1 << 20;

// Takes the notice away once its time is up.
class NoticeTimer : public Component {
public:
    double seconds = 0;
    void OnStart() override { StartRoutine(Expire()); }

private:
    Routine Expire() {
        co_await RealSeconds{seconds};
        GameObject::Destroy(&gameObject());
    }
};

}  // namespace

void ShowNotice(std::string_view text, double seconds) {
    // Inactive objects are searched too, so a notice that was switched off is replaced as well.
    if (GameObject* shown = Engine::Get().FindIncludingInactive(kNoticeObjectName)) GameObject::Destroy(shown);

    Canvas& canvas = Canvas::Create(std::string(kNoticeObjectName), kAboveEverything);
    canvas.gameObject().DontDestroyOnLoad();
    canvas.gameObject().AddComponent<NoticeTimer>().seconds = seconds;
    auto& root = *canvas.gameObject().GetComponent<RectTransform>();

    RectTransform& band = RectTransform::Create("NoticeBand", root);
    band.SetAnchors({0, 1}, {1, 1});
    band.pivot = {0.5f, 1};
    // With both anchors on the top edge, the width is the parent's plus 0 and the height is 0 plus
    // 56; the top pivot makes the band hang down from the edge.
    band.sizeDelta = {0, 56};
    Image& shade = band.gameObject().AddComponent<Image>();
    shade.color = {0.1f, 0.1f, 0.1f, 0.85f};
    shade.raycastTarget = false;

    RectTransform& line = RectTransform::Create("NoticeText", band);
    line.Stretch();
    // Must follow Stretch, which resets the size delta; leaves 12 units free on either side.
    line.sizeDelta = {-24, 0};
    Text& label = line.gameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetRichText(false);
    label.SetWrap(false);
    label.SetFontSize(22);
    // With wrapping off, a long text shrinks from 22 in steps of one, down to 10, until the line
    // fits the width.
    label.SetBestFit(true, 10);
    label.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    label.color = {1, 0.85f, 0.4f, 1};
    label.raycastTarget = false;
}

}  // namespace engine::ui
