/*
 * Checks the loader of the environment table from both sides: the shipped table must load and keep
 * its order of prices and pictures, and small tables with one fault each must be refused with an
 * exact message. Two helpers build the faulty tables as JSON text around a good first entry. The
 * loader reports through its return value and the error string, and fills the table only on
 * success.
 */
#include "content/Embedded.h"
#include "content/environments/EnvironmentTable.h"

#include <gtest/gtest.h>

#include <array>

namespace content::environments {
namespace {

// Environment names share the store's keys with these fixed names and with the skins, so a clash
// with either has to be refused. The lists are short because one name of each kind is enough to
// try the rule.
constexpr std::array<std::string_view, 2> kReserved{"TOTALCOINS", "goNum"};
const std::vector<std::string> kSkins{"SKIN_TAXI"};

// The price goes in without quotes and so becomes a JSON number, while the background is a string
// even when it holds digits. No text is escaped, so the arguments must not contain quotes or
// backslashes.
std::string Entry(std::string_view name, std::string_view surface, std::string_view background, std::string_view price) {
    return "{\"environmentName\": \"" + std::string(name) + "\", \"title\": \"T\", \"surface\": \"" + std::string(surface) +
           "\", \"background\": \"" + std::string(background) + "\", \"unlockPrice\": " + std::string(price) + "}";
}

// The first entry is valid and free, so a fault in the second is reported at environments[1].
std::string Table(const std::string& second) {
    return "{\"environments\": [" + Entry("ENV_A", "GRASS", "1", "0") + ", " + second + "]}";
}

TEST(EnvironmentTable, TheShippedTableHasEveryStyleOnceTheFirstFreeTheRestRising) {
    std::vector<EnvironmentEntry> table;
    std::string error;
    ASSERT_TRUE(LoadEnvironmentTable(*EmbeddedFile(kEnvironmentFile), kEnvironmentFile, kReserved, SkinNames(), table, error))
        << error;
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0].unlockPrice, 0);
    for (size_t i = 0; i < table.size(); ++i) {
        // Pictures are numbered from 1 and indexes from 0, so the six entries must name "1" to "6"
        // in this order.
        EXPECT_EQ(table[i].background, std::to_string(i + 1));
        if (i > 0) {
            EXPECT_GT(table[i].unlockPrice, table[i - 1].unlockPrice);
        }
    }
}

TEST(EnvironmentTable, BrokenEntriesAreRefusedNamingFileEntryFieldAndRule) {
    // The messages are compared in full. Faults in a single field give only the index, as in
    // environments[1], while clashes over a name or a surface add the entry's name in brackets.
    // Where no entry or field can be named, a dash takes its place.
    const struct { std::string text; std::string message; } cases[] = {
        {Table(Entry("ENV_B", "ROCK", "x2", "300")), "env.json: environments[1]: background: 'x2' is not a decimal integer"},
        {Table(Entry("ENV_B", "ROCK", "-2", "300")), "env.json: environments[1]: background: '-2' is not a decimal integer"},
        {Table(Entry("ENV_B", "ROCK", "7", "300")), "env.json: environments[1]: background: '7' is not a generated picture"},
        {Table(Entry("ENV_B", "LAVA", "2", "300")), "env.json: environments[1]: surface: 'LAVA' is not a surface style"},
        {Table(Entry("ENV_B", "ROCK", "2", "-1")), "env.json: environments[1]: unlockPrice: must be a whole number from 0"},
        {Table(Entry("ENV_A", "ROCK", "2", "300")), "env.json: environments[1] (ENV_A): environmentName: is used twice"},
        {Table(Entry("goNum", "ROCK", "2", "300")), "env.json: environments[1] (goNum): environmentName: is a fixed key of the store"},
        {Table(Entry("SKIN_TAXI", "ROCK", "2", "300")),
         "env.json: environments[1] (SKIN_TAXI): environmentName: is a skin's name (both are keys of the store)"},
        {Table(Entry("ENV_B", "GRASS", "2", "300")), "env.json: environments[1] (ENV_B): surface: has an environment already"},
        {"{\"environments\": [" + Entry("ENV_A", "GRASS", "1", "100") + "]}",
         "env.json: environments[0]: unlockPrice: the first environment must be free"},
        {"{\"environments\": []}", "env.json: -: environments: must be a non-empty list"},
        {"{", "env.json: -: -: is not JSON"},
    };
    for (const auto& c : cases) {
        // The table starts with one entry so that the size check can show a change: the empty list
        // would leave 0 if the table were cleared, and adding the good first entry to it would
        // leave 2.
        std::vector<EnvironmentEntry> table{EnvironmentEntry{}};
        std::string error;
        EXPECT_FALSE(LoadEnvironmentTable(c.text, "env.json", kReserved, kSkins, table, error)) << c.text;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(table.size(), 1u);  // a refused table leaves what was there
    }
}

}  // namespace
}  // namespace content::environments
