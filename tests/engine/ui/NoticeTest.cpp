/*
 * Follows a timed notice through a tap, a scene change, a replacement and its expiry. The notice
 * is looked up by its object name each time, because showing another one or running out of time
 * can remove the object.
 */
#include "UiFixture.h"

#include "engine/ui/Notice.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

class NoticeTest : public testing::UiTest {
protected:
    GameObject* Shown() const { return engine.Find(kNoticeObjectName); }
    // Gives an empty string both when no notice exists and when it has no text.
    std::string ShownText() const {
        const Text* text = Shown() ? Shown()->GetComponentInChildren<Text>() : nullptr;
        return text ? text->GetText() : "";
    }
};

TEST_F(NoticeTest, ShowsAboveEverythingAcrossScenesUntilItsTimeIsUp) {
    int clicks = 0;
    MakeButton("Under", root, {0, 460}, {540, 40}, &clicks);
    engine.RegisterScene("Next", [] {});
    ShowNotice("Progress is not being saved", 2.0);
    engine.Frame(1 / 60.0f);
    Tap({270, 20});  // presses go through the banner to what lies under it
    EXPECT_EQ(clicks, 1);
    engine.LoadScene("Next");
    engine.Frame(1 / 60.0f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(ShownText(), "Progress is not being saved");
    EXPECT_EQ(Canvas::All().back(), Shown()->GetComponent<Canvas>());

    ShowNotice("Second", 2.0);  // replaces, never stacks
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(ShownText(), "Second");
    size_t notices = 0;
    for (const Canvas* canvas : Canvas::All()) notices += canvas->gameObject().Name() == kNoticeObjectName;
    EXPECT_EQ(notices, 1u);

    // Two seconds are 120 frames. The second notice has had 1 + 105 = 106 frames here and is still
    // up; 20 more make 126, past its time.
    for (int i = 0; i < 105; ++i) engine.Frame(1 / 60.0f);
    EXPECT_TRUE(Shown());
    for (int i = 0; i < 20; ++i) engine.Frame(1 / 60.0f);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace engine::ui
