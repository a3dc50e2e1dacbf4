/*
 * Pins down how ParseRichText turns marked-up text into RichChars, one per visible code point,
 * with a colour or none. The tests parse short literals, flatten the result with Visible to see
 * which characters survived, then check the colour of single entries. The flag decides whether
 * tags are read (true) or shown as text (false).
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::ui {
namespace {

// Narrows code points to char, so the result is comparable only for ASCII text; the UTF-8 test
// looks at codePoint instead.
std::string Visible(const std::vector<RichChar>& chars) {
    std::string out;
    for (const RichChar& c : chars) out += char(c.codePoint);
    return out;
}

TEST(RichText, ColourSpansColourTheirCharacters) {
    std::vector<RichChar> chars;
    ParseRichText("<color=#546072>You Get</color> <color=#DD684C>5</color>", true, chars);
    ASSERT_EQ(Visible(chars), "You Get 5");
    // "You Get" fills indexes 0 to 6, which puts the space at 7 and the 5 at 8.
    ASSERT_TRUE(chars[0].color);
    EXPECT_NEAR(chars[0].color->r, 0x54 / 255.0f, 1e-6);
    EXPECT_NEAR(chars[0].color->b, 0x72 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(chars[0].color->a, 1);
    EXPECT_FALSE(chars[7].color);  // the space between the spans
    ASSERT_TRUE(chars[8].color);
    EXPECT_NEAR(chars[8].color->r, 0xDD / 255.0f, 1e-6);
}

TEST(RichText, NestedSpansAndAlpha) {
    std::vector<RichChar> chars;
    // Eight digits end in alpha (80 is 128 of 255), six mean opaque, and the inner close hands c
    // back to the outer red.
    ParseRichText("<color=#FF0000>a<color=#00FF0080>b</color>c</color>", true, chars);
    ASSERT_EQ(Visible(chars), "abc");
    EXPECT_EQ(*chars[0].color, Color(1, 0, 0, 1));
    EXPECT_NEAR(chars[1].color->g, 1, 1e-6);
    EXPECT_NEAR(chars[1].color->a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(*chars[2].color, Color(1, 0, 0, 1));
}

TEST(RichText, MalformedTagsStayVisibleAsText) {
    struct Case { const char* input; const char* visible; };
    const Case cases[] = {
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},    // five digits
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},  // not hex
        {"<color=#FF0000>open", "<color=#FF0000>open"},            // never closed
        {"stray</color>", "stray</color>"},                        // nothing to close
        {"<color=#FF0000", "<color=#FF0000"},                      // cut off
        {"<b>bold</b>", "<b>bold</b>"},                            // not a tag we know
        {"a < b > c", "a < b > c"},
        {"<color=#FF0000>in</color></color>", "in</color>"},       // one close too many
        {"<", "<"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::vector<RichChar> chars;
        ParseRichText(c.input, true, chars);
        EXPECT_EQ(Visible(chars), c.visible) << c.input;
    }
}

TEST(RichText, UnclosedOuterSpanKeepsTheInnerPair) {
    std::vector<RichChar> chars;
    // The single close pairs with the nearest opener, so the outer tag turns back into uncoloured
    // text.
    ParseRichText("<color=#FF0000>a<color=#00FF00>b</color>", true, chars);
    ASSERT_EQ(Visible(chars), "<color=#FF0000>ab");
    EXPECT_FALSE(chars[0].color);
    EXPECT_EQ(*chars.back().color, Color(0, 1, 0, 1));
}

TEST(RichText, OffShowsTagsAndDecodesUtf8) {
    std::vector<RichChar> chars;
    ParseRichText("<color=#FF0000>é</color>", false, chars);
    // 15 characters of opening tag, one é and 8 of closing tag; counting bytes would give 25.
    EXPECT_EQ(chars.size(), 24u);
    ParseRichText("<color=#FF0000>é执</color>", true, chars);
    // 2 rather than 26 shows that a parse replaces what the vector held.
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].codePoint, U'é');
    EXPECT_EQ(chars[1].codePoint, U'执');
    // The literal is split because the hex escape would otherwise take the a as another digit.
    ParseRichText("\xFF" "a", true, chars);  // a bad byte reads as a replacement character
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].codePoint, 0xFFFDu);
}

}  // namespace
}  // namespace engine::ui
