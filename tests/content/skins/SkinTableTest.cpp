/*
 * Tests the rules of the skin table and the collection of names that skins may not use. Skin
 * builds a valid entry, and the cases change one thing about it or about its place in the row,
 * then compare the full error text. Names taken elsewhere reach the loader as a map from key to
 * owner, which ClaimItemNames fills from environment files.
 */
#include "content/skins/SkinTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Relies on how nlohmann::json reads nested braces: a list made up of pairs that begin with a
// string becomes an object, and other lists become arrays. The last colour has four components, so
// both lengths occur in a valid entry.
json Skin(const char* name, int price, const char* shape = "Sedan") {
    return {{"name", name}, {"price", price}, {"shape", shape},
            {"colors", {{1, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1, 1}}},
            {"leftTrail", {-0.4, 0.2, -1}}, {"rightTrail", {0.4, 0.2, -1}}};
}

TEST(SkinTable, TheShippedTableLoadsAgainstTheTakenKeys) {
    std::vector<content::skins::SkinEntry> skins;
    std::string error;
    ASSERT_TRUE(content::skins::LoadSkinTable(content::skins::SkinTableJson(), content::skins::kSkinTableFile,
                                              content::skins::EnvironmentNames(), skins, error)) << error;
    EXPECT_GE(skins.size(), 10u);
    // Builds the models from the loaded entries, so a shipped skin must be usable and not merely
    // parse.
    const content::skins::SkinModels models(skins);
    EXPECT_EQ(models.Count(), skins.size());
}

TEST(SkinTable, BrokenRulesAreRefusedNamingFileEntryAndField) {
    auto table = [](json list) { return json{{"skins", std::move(list)}}; };
    json noColors = Skin("B", 10);
    noColors["colors"] = {{1, 0, 0}};
    json badTrail = Skin("B", 10);
    badTrail.erase("rightTrail");
    // Where the second entry is the broken one, the first is a free skin "A", so the rule for the
    // first place doesn't fire before the one under test. In the price case the row 0, 200, 100
    // fails at index 2, where the price drops.
    const struct { json table; std::string message; } cases[] = {
        {table(json::array()), "t.json: -: skins: must be a list of at least one skin"},
        {table({Skin("A", 5)}), "t.json: skins[0] (A): price: must be 0: the first skin is every player's own"},
        {table({Skin("A", 0), Skin("B", 0)}), "t.json: skins[1] (B): price: must be above 0: only the first skin is free"},
        {table({Skin("A", 0), Skin("B", 200), Skin("C", 100)}),
         "t.json: skins[2] (C): price: 100 is below the previous skin's 200: prices rise along the row"},
        {table({Skin("A", 0), Skin("A", 100)}),
         "t.json: skins[1] (A): name: is used by another skin (a name is the skin's unlock key)"},
        {table({Skin("A", 0), Skin("goNum", 100)}), "t.json: skins[1] (goNum): name: is already a key of the key table"},
        {table({Skin("A", 0), Skin("FOREST", 100)}), "t.json: skins[1] (FOREST): name: is already a key of an environment"},
        {table({Skin("", 0)}), "t.json: skins[0]: name: must be a non-empty text"},
        {table({Skin("A", 0, "Tank")}), "t.json: skins[0] (A): shape: unknown shape \"Tank\" (one of Sedan, Hatchback, "
                                        "Pickup, Van, Sports, Jeep, Bus, Racer, Taxi, Beetle)"},
        {table({Skin("A", 0), noColors}), "t.json: skins[1] (B): colors: must be four colours: body, cabin, wheels, trim"},
        {table({Skin("A", 0), badTrail}), "t.json: skins[1] (B): rightTrail: is missing"},
    };
    // The value is the owner's description, which the loader puts at the end of its message: "is
    // already a key of the key table".
    const content::skins::TakenKeys taken{{"goNum", "the key table"}, {"FOREST", "an environment"}};
    for (const auto& c : cases) {
        // One entry is put in beforehand, so a cleared vector would show as size 0 and an appended
        // skin as size 2.
        std::vector<content::skins::SkinEntry> skins{{}};
        std::string error;
        EXPECT_FALSE(content::skins::LoadSkinTable(c.table.dump(), "t.json", taken, skins, error)) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(skins.size(), 1u) << "a refused table leaves the output alone";
    }
}

TEST(SkinTable, EnvironmentFilesClaimTheirEntriesNames) {
    content::skins::TakenKeys taken;
    // The name may stand under "environmentName" or "name", and an entry with neither claims
    // nothing.
    content::skins::ClaimItemNames("e.json", R"({"environments": [{"environmentName": "DESERT"}, {"name": "ICE"}, {"price": 3}]})", taken);
    // A bare list is accepted as well as an object holding one. The calls add to the same map, so
    // names from earlier files are kept.
    content::skins::ClaimItemNames("f.json", R"([{"environmentName": "LAVA"}])", taken);
    content::skins::ClaimItemNames("g.json", "not json", taken);
    // Comparing the whole map also proves that the nameless entry and the text that isn't JSON
    // added nothing and raised nothing.
    EXPECT_EQ(taken, (content::skins::TakenKeys{{"DESERT", "an environment in e.json"}, {"ICE", "an environment in e.json"},
                                                {"LAVA", "an environment in f.json"}}));
}

}  // namespace
