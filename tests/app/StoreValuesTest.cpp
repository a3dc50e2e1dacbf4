// The real binary with stored values of awkward shapes.
#include "RunBinary.h"
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
namespace fs = std::filesystem;

const std::string kBinary = PLANKFALL_BINARY;

TEST(StoreValues, TextThatIsNotUtf8IsShownReplacedAndNamed) {
    const fs::path dir = FreshDir("utf8"), data = dir / "data";
    {
        // The braces end the store's life before the game opens the same file.
        auto store = engine::Store::Open(data / "prefs.db");
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // letter a is one. The key below needs no split, since a bracket is not a hex digit.
        store->SetString("VARNEL_SAVED_USER_NAME", "Ad\xff" "a");
        // The byte C3 announces a two-byte character, but the bracket cannot be its second byte.
        // So only C3 is replaced and the bracket stays in the key that is shown.
        store->SetInt("bad\xc3(key", 7);
        store->SetString("lastDay", "2026:12:24:10:0:0");
    }
    // A pipeline's exit code is that of its last command, so r.code is the game's and not that of
    // echo. The redirection RunShell appends also belongs to the game.
    const RunResult r = RunShell("echo prefs | " + kBinary + " --headless --scene Smoke --script - --data-dir " +
                                     data.string(), dir / "stderr.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; one bad byte becomes one of
    // these.
    EXPECT_EQ(lines[0]["VARNEL_SAVED_USER_NAME"], "Ad\xef\xbf\xbd" "a");
    EXPECT_EQ(lines[0]["bad\xef\xbf\xbd(key"], 7);
    EXPECT_EQ(lines[0]["lastDay"], "2026:12:24:10:0:0");
    EXPECT_NE(r.err.find("'VARNEL_SAVED_USER_NAME' holds text that is not UTF-8"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("key 'bad\xef\xbf\xbd(key' is not UTF-8"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

// The last level there is plays and completes, and stays the last: no overflow, no wrap.
TEST(StoreValues, LevelsAtTheEndsOfTheRangePlayAndNeverWrap) {
    // The end-of-round screen's own level counter ("LEVELTOPLAY") advances the same way.
    struct Case { int saved; int played; int storedAfter; int toPlay; int toPlayAfter; };
    // A saved level below 1 is played as level 1 and stored as 2, as the rows with INT_MIN and 0
    // show. INT_MAX - 1 moves on to INT_MAX, which then stays where it is. LEVELTOPLAY is not
    // raised to 1 first: it just gains one, from INT_MIN to INT_MIN + 1 and from 0 to 1, and also
    // stops at INT_MAX.
    const Case cases[] = {{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                          {INT_MAX - 1, INT_MAX - 1, INT_MAX, 1, 2},
                          {INT_MIN, 1, 2, INT_MIN, INT_MIN + 1},
                          {0, 1, 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        const fs::path dir = FreshDir("level-ends"), data = dir / "data";
        {
            const auto store = engine::Store::Open(data / "prefs.db");
            store->SetInt("VARNEL_SAVED_LEVEL", c.saved);
            store->SetInt("LEVELTOPLAY", c.toPlay);
        }
        const RunResult r = RunShell(kBinary + " --headless --quiet --autoplay --levels 1 --seed 4 --data-dir " +
                                         data.string(), dir / "stderr.txt");
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[0]["level"], c.played);
        EXPECT_EQ(lines[0]["result"], "completed");
        // A level number at the very end of the range must still give a round with something in
        // it, not an empty one that completes at once.
        EXPECT_GT(lines[0]["pillars"].get<int>(), 0);
        const auto store = engine::Store::Open(data / "prefs.db");
        EXPECT_EQ(store->GetInt("VARNEL_SAVED_LEVEL"), c.storedAfter);
        EXPECT_EQ(store->GetInt("LEVELTOPLAY"), c.toPlayAfter);
        fs::remove_all(dir);
    }
}

}  // namespace
