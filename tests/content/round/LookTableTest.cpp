/*
 * Tests the look table and the models built from it. The shipped JSON is loaded as it stands, then
 * copies of it are broken in one place each to pin down the exact refusal message. The last test
 * hands the loaded table to ModelBuilder and measures the pieces against the same table, so
 * changing a width in the JSON does not need a change here. Engine must exist while those pieces
 * are made.
 */
#include "content/round/LookTable.h"
#include "content/round/ModelBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace content::round {
namespace {

// Parses the text anew on each call, so a test may edit its copy without touching another's.
nlohmann::json BuiltIn() { return nlohmann::json::parse(LookTableJson()); }

LookTable LoadBuiltIn() {
    LookTable look;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the caller still receives the table, in whatever state
    // loading left it.
    EXPECT_TRUE(LoadLookTable(LookTableJson(), kLookTableFile, look, error)) << error;
    return look;
}

TEST(LookTable, ShippedTableCoversEveryStyleAndSize) {
    const LookTable look = LoadBuiltIn();
    EXPECT_EQ(look.styles.size(), kSurfaceNames.size());
    for (std::string_view surface : kSurfaceNames) EXPECT_NE(look.Style(surface), nullptr) << surface;
    // Starts at 1 to compare each size with the one before it, so the widths must rise strictly in
    // the order of kSizeNames.
    for (size_t i = 1; i < kSizeNames.size(); ++i) EXPECT_GT(look.pillarWidth[i], look.pillarWidth[i - 1]);
    std::set<std::tuple<float, float, float>> tops;
    for (const PillarStyleLook& s : look.styles) tops.insert({s.top.r, s.top.g, s.top.b});
    EXPECT_EQ(tops.size(), look.styles.size());  // every style looks its own
}

TEST(LookTable, FinishTopIsWhiteUnlessAuthored) {
    nlohmann::json j = BuiltIn();
    // Only three components are given; the comparison below expects the alpha to be filled in as
    // 1.
    j["styles"][1]["finishTop"] = {0.5, 0.25, 0};
    LookTable look;
    std::string error;
    ASSERT_TRUE(LoadLookTable(j.dump(), kLookTableFile, look, error)) << error;
    EXPECT_EQ(look.styles[0].finishTop, engine::Color(1.0f));
    EXPECT_EQ(look.styles[1].finishTop, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    // The valid edit of styles[1] is still in the document, so an error naming styles[2] also
    // shows that the earlier entry passes.
    j["styles"][2]["finishTop"] = "white";
    EXPECT_FALSE(LoadLookTable(j.dump(), kLookTableFile, look, error));
    EXPECT_EQ(error, "content/round/look.json: styles[2]: finishTop: must be a colour [r, g, b] or [r, g, b, a]");
}

TEST(LookTable, BrokenTablesAreRefusedNamingEntryFieldAndRule) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        const char* message;
    };
    // Messages are compared whole, in the form file, entry, field, rule. Erasing styles[5] moves
    // the later entries down, so that refusal names the missing surface instead of an index. The
    // volume case sets offset z to 2, which can't satisfy offset z + size z / 2 < 0 with a size of
    // zero or more.
    const Case cases[] = {
        {"unknown style", [](auto& j) { j["styles"][2]["surface"] = "LAVA"; },
         "content/round/look.json: styles[2]: surface: unknown surface style 'LAVA'"},
        {"missing style", [](auto& j) { j["styles"].erase(5); }, "content/round/look.json: styles: surface: no entry for 'SQUARE_RED'"},
        {"style twice", [](auto& j) { j["styles"][1]["surface"] = "GRASS"; },
         "content/round/look.json: styles[1]: surface: 'GRASS' is listed twice"},
        {"missing size", [](auto& j) { j["pillarWidth"].erase("BIG"); }, "content/round/look.json: pillarWidth: BIG: is missing"},
        {"zero width", [](auto& j) { j["pillarWidth"]["SMALL"] = 0; },
         "content/round/look.json: pillarWidth: SMALL: must be greater than 0"},
        {"centre as wide as its pillar", [](auto& j) { j["centreSquareWidth"]["HUGE"] = 5.6; },
         "content/round/look.json: centreSquareWidth: HUGE: must be narrower than the pillar of that size"},
        {"bad colour", [](auto& j) { j["styles"][0]["top"] = {1.2, 0, 0}; },
         "content/round/look.json: styles[0]: top: colour components must be numbers in [0, 1]"},
        {"bad pattern", [](auto& j) { j["styles"][3]["pattern"] = "dots"; },
         "content/round/look.json: styles[3]: pattern: must be one of plain, grid, inset"},
        {"volume ahead of the character", [](auto& j) { j["cleanUpVolume"]["offset"] = {0, -10, 2}; },
         "content/round/look.json: cleanUpVolume: offset: must trail behind the character (offset z + size z / 2 < 0)"},
        {"low pillars", [](auto& j) { j["pillarHeight"] = 10; }, "content/round/look.json: root: pillarHeight: must lie in [21, 500]"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one broken field from hiding the next.
        nlohmann::json j = BuiltIn();
        c.breakIt(j);
        LookTable look;
        std::string error;
        EXPECT_FALSE(LoadLookTable(j.dump(), kLookTableFile, look, error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
    LookTable look;
    std::string error;
    EXPECT_FALSE(LoadLookTable("{ nope", kLookTableFile, look, error));
    // Looks only for the beginning of the message, so the text after it may vary, such as the
    // parser's own detail.
    EXPECT_NE(error.find("content/round/look.json: -: -: not valid JSON"), std::string::npos) << error;
}

TEST(ModelBuilder, PiecesHaveTheirAuthoredSizesAndPivots) {
    // Declared before the builder, so it is destroyed after it.
    engine::Engine engine;
    const ModelBuilder models(LoadBuiltIn());
    const LookTable& look = models.Look();
    // Dereferences the renderer and its bounds unchecked, so it fits only pieces that carry a
    // MeshRenderer on their root object.
    auto box = [](engine::GameObject& o) { return *o.GetComponent<engine::MeshRenderer>()->LocalBounds(); };

    // The number is the index of the size, so the pillar must match pillarWidth[3]. It is handed
    // over inactive.
    engine::GameObject& pillar = models.Pillar("ICE", 3);
    EXPECT_FALSE(pillar.ActiveSelf());
    EXPECT_NEAR(box(pillar).Size().x, look.pillarWidth[3], 1e-5f);
    EXPECT_NEAR(box(pillar).Size().z, look.pillarWidth[3], 1e-5f);
    // The tolerance is wider than for the widths: the top may lie up to 0.02 from the pivot.
    EXPECT_NEAR(box(pillar).Max().y, 0.0f, 0.02f);  // pivot at the top face
    // No size is passed for a finish pillar; its width must be that of size index 2.
    EXPECT_NEAR(box(models.FinishPillar("ROCK")).Size().x, look.pillarWidth[2], 1e-5f);
    // Same size but different styles must not end up sharing one mesh.
    EXPECT_NE(models.Pillar("ICE", 3).GetComponent<engine::MeshFilter>()->sharedMesh,
              models.Pillar("SAND", 3).GetComponent<engine::MeshFilter>()->sharedMesh);

    const engine::Bounds road = box(models.Road(true));
    EXPECT_EQ(road.Min().z, 0.0f);  // grows away from where it stands
    EXPECT_NEAR(road.Size().z, look.road.baseLength, 1e-6f);
    // The flag picks the axis: true lays the base length along z, as checked above, and false lays
    // it along x.
    EXPECT_NEAR(box(models.Road(false)).Size().x, look.road.baseLength, 1e-6f);
    EXPECT_NEAR(box(models.CentreSquare("GRASS", 0)).Size().x, look.centreSquareWidth[0], 1e-5f);
    EXPECT_GE(box(models.CentreSquare("GRASS", 0)).Min().y, 0.0f);  // rests on the top face

    engine::GameObject& car = models.Car();
    EXPECT_EQ(car.Tag(), "Player");
    EXPECT_NE(car.transform().Find("LeftTrail"), nullptr);
}

}  // namespace
}  // namespace content::round
