/*
 * Checks text entry, from focusing a field by tapping it to reporting the finished text. Typed
 * input goes through static functions that pass it to the focused field, so a test has to tap the
 * box before feeding text. Submitting, tapping elsewhere and hiding the field each end the edit,
 * and the fixture's listener collects the text reported each time.
 */
#include "UiFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

class InputFieldTest : public testing::UiTest {
protected:
    InputFieldTest() {
        RectTransform& box = Element("Name", root, {0.5f, 0.5f}, {0, 0}, {300, 60});
        box.gameObject().AddComponent<Image>();
        field = &box.gameObject().AddComponent<InputField>();
        field->textComponent = RectTransform::Create("Text", box).gameObject().AddComponent<Text>();
        field->placeholder = RectTransform::Create("Hint", box).gameObject().AddComponent<Text>();
        field->placeholder->SetText("Enter a name");
        field->AddEndEditListener([this](const std::string& text) { ended.push_back(text); });
        engine.Frame(1 / 60.0f);
    }
    // The engine outlives `ended`: finish any edit while the handler can still record it.
    ~InputFieldTest() override { field->EndEdit(); }
    // Its box is 300 x 60 around the screen centre, which is why the tests tap (270, 480) to focus
    // it.
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextGoesToTheField) {
    InputField::FeedText("ignored");  // nothing focused yet
    EXPECT_EQ(field->GetText(), "");
    Tap({270, 480});
    ASSERT_EQ(InputField::Focused(), field);
    InputField::FeedText("Zoë");
    InputField::FeedText("\t<b>\n");  // control characters are dropped, tags are plain text
    EXPECT_EQ(field->GetText(), "Zoë<b>");
    // Four backspaces on "Zoë<b>" remove ">", "b", "<" and "ë".
    InputField::FeedBackspace();
    InputField::FeedBackspace();
    InputField::FeedBackspace();
    InputField::FeedBackspace();
    EXPECT_EQ(field->GetText(), "Zo");  // the two-byte ë went as one character
    EXPECT_FALSE(field->placeholder->gameObject().ActiveSelf());
    InputField::FeedSubmit();
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
    EXPECT_EQ(field->textComponent->GetText(), "Zo");
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->characterLimit = 3;
    field->SetText("执行点击");
    // The limit of 3 keeps three of the four characters, although each takes three bytes in UTF-8.
    // Text set by code is cut just like typed text.
    EXPECT_EQ(field->GetText(), "执行点");
    Tap({270, 480});
    InputField::FeedText("x");
    EXPECT_EQ(field->GetText(), "执行点");
}

TEST_F(InputFieldTest, TappingElsewhereOrHidingEndsTheEdit) {
    Tap({270, 480});
    InputField::FeedText("Al");
    Tap({270, 100});
    EXPECT_EQ(ended, (std::vector<std::string>{"Al"}));
    EXPECT_EQ(InputField::Focused(), nullptr);

    Tap({270, 480});
    field->gameObject().SetActive(false);
    // Hiding ends the edit at once, without waiting for a frame, and it is reported even though
    // nothing was typed this time.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(InputField::Focused(), nullptr);
    field->gameObject().SetActive(true);
    field->SetText("");
    // The hint comes back once the text is empty and a frame has passed.
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(field->placeholder->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace engine::ui
