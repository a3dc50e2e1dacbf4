/*
 * Runs script lines against two identical panels and checks how clicks find their target by class,
 * index and exposed name. A click goes through the real pointer path, so it can land, be ignored
 * or be caught by something in front, and the text written by the script command tells these
 * apart. The reported UI state is checked against the same panels.
 */
#include "engine/core/Script.h"
#include "engine/ui/ExposedView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace engine::ui::testing {
namespace {

class Panel : public ExposedView {
public:
    // This name is what script lines and the state's keys use to address the view.
    const char* ClassName() const override { return "Panel"; }
};

// Two panels of one class side by side, each with an OK button and a title.
class Exposed : public UiTest {
protected:
    Exposed() {
        RegisterUiDriver(engine);
        for (int i = 0; i < 2; ++i) {
            // The areas span screen x 20 to 260 and 280 to 520, so neither panel can cover the
            // other's button.
            RectTransform& area = Element(i == 0 ? "Left" : "Right", root, {0.5f, 0.5f}, {i == 0 ? -130.0f : 130.0f, 0}, {240, 400});
            Panel& panel = area.gameObject().AddComponent<Panel>();
            Button& ok = MakeButton("OK", area, {0, -100}, {120, 80}, &clicks[i]);
            RectTransform& title = Element("Title", area, {0.5f, 0.5f}, {0, 100}, {200, 60});
            Text& text = title.gameObject().AddComponent<Text>();
            text.SetText("<color=#DD684C>12</color> coins");
            text.color = {1, 0, 0, 1};
            panel.Expose("OkBtn", ok);
            panel.Expose("titleTxt", text);
            panels.push_back(&panel);
            buttons.push_back(&ok);
        }
        engine.Frame(1 / 60.0f);
    }
    // Runs one script line and returns what it wrote. The callback lets the command advance the
    // engine by a frame while it waits for its press to take effect. An empty result means the
    // click had nothing to report.
    std::string Run(const std::string& line) {
        std::ostringstream out;
        ScriptContext ctx{[this] { engine.Frame(1 / 60.0f); }, out};
        ScriptRunner::RunLine(ctx, line, 1);
        return out.str();
    }

    int clicks[2] = {0, 0};
    std::vector<Panel*> panels;
    std::vector<Button*> buttons;
};

TEST_F(Exposed, ClickByClassPressesTheEntryOfThatIndexAtItsCentre) {
    EXPECT_EQ(Run("click Panel[1].OkBtn"), "");
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
    // Without an index the first panel is meant, the same one as Panel[0].
    EXPECT_EQ(Run("click Panel.OkBtn"), "");
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(Exposed, APressThatCannotLandIsIgnoredAndCoveringElementsTakeIt) {
    // Two different reasons give the same reply: the left button is disabled, while the right one
    // is scaled down to nothing.
    buttons[0]->interactable = false;
    buttons[1]->transform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(Run("click Panel[0].OkBtn"), "{\"click\":\"Panel[0].OkBtn\",\"ignored\":true}\n");
    EXPECT_EQ(Run("click Panel[1].OkBtn"), "{\"click\":\"Panel[1].OkBtn\",\"ignored\":true}\n");
    buttons[0]->interactable = true;
    buttons[1]->transform().SetLocalScale(glm::vec3(1.0f));
    // The overlay has a higher order than the panels' canvas and its image fills the 540 x 960
    // screen, so the press meets the curtain first and the reply names it.
    Canvas& overlay = Canvas::Create("Overlay", 5);
    RectTransform& cover = Element("Curtain", *overlay.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {540, 960});
    cover.gameObject().AddComponent<Image>();
    EXPECT_EQ(Run("click Panel.OkBtn"), "{\"click\":\"Panel.OkBtn\",\"covered\":\"Curtain\"}\n");
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 0);
}

TEST_F(Exposed, TheStateListsShownViewsAndTheirFields) {
    panels[1]->gameObject().SetActive(false);
    const nlohmann::json ui = engine::ScriptRunner::State()["ui"];
    EXPECT_EQ(ui["views"], nlohmann::json::array({"Panel"}));
    // The markup is removed from the text, and the colour below is the component's own red scaled
    // to 0...255, not the one in the tag.
    EXPECT_EQ(ui["texts"]["Panel.titleTxt"], "12 coins");
    EXPECT_EQ(ui["colors"]["Panel.titleTxt"], nlohmann::json::array({255, 0, 0, 255}));
    EXPECT_EQ(ui["buttons"]["Panel.OkBtn"], (nlohmann::json{{"active", true}, {"interactable", true}}));
    // A hidden panel cannot be addressed at all, which is an error rather than an ignored click.
    EXPECT_THROW(Run("click Panel[1].OkBtn"), ScriptError);
}

}  // namespace
}  // namespace engine::ui::testing
