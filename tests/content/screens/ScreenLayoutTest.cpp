/*
 * Tests the parser of screen layouts, first on the shipped layouts and then on small broken ones.
 * Each broken text must make ParseScreenLayout throw a LayoutError whose message matches to the
 * letter, so rewording a rule means changing the case here too.
 */
#include "content/screens/ScreenLayout.h"

#include <gtest/gtest.h>

namespace content::screens {
namespace {

TEST(ScreenLayout, TheShippedLayoutsAreValid) { EXPECT_NO_THROW(CheckShippedLayouts()); }

TEST(ScreenLayout, ABrokenLayoutIsRefusedNamingFileElementFieldAndRule) {
    // An element is named by its name, by its index when it has none, as in elements[0], and by a
    // dash when the fault is in the document itself. The case with a child called "a" shows that
    // names must differ across nesting levels, not just among siblings.
    const struct { const char* text; const char* message; } cases[] = {
        {R"({"elements": [{"name": "a", "picture": "nope"}]})", "x.json: a: picture: 'nope' is not a generated picture"},
        {R"({"elements": [{"name": "a", "text": "hi", "fontSize": 12}]})", "x.json: a: fontSize: must be at least 20"},
        {R"({"elements": [{"name": "a", "button": true, "size": [40, 40]}]})", "x.json: a: size: a button must be at least 72 × 72"},
        {R"({"elements": [{"name": "a", "color": "red"}]})", "x.json: a: color: must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"elements": [{"name": "a", "children": [{"name": "a"}]}]})", "x.json: a: name: is used twice"},
        {R"({"elements": [{"name": "a", "colour": "#FFFFFF"}]})", "x.json: a: colour: is not a layout field"},
        {R"({"elements": [{"pos": [1, 2]}]})", "x.json: elements[0]: name: is missing"},
        {R"({"elements": [{"name": "a", "size": [-4, 10]}]})",
         "x.json: a: size: must not be negative (only a stretched element is inset by a negative size)"},
        {R"({"elements": {}})", "x.json: -: elements: must be a list of elements"},
    };
    for (const auto& c : cases) {
        try {
            ParseScreenLayout(c.text, "x.json");
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace content::screens
