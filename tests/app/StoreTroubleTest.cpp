// The real binary with a store it cannot write and a data folder another game holds.
#include "RunBinary.h"
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

namespace {
namespace fs = std::filesystem;

const std::string kBinary = PLANKFALL_BINARY;

// The opened store is a temporary that ends with this statement, so the game does not start while
// the test still uses it.
void Seed(const fs::path& data, int savedLevel) {
    engine::Store::Open(data / "prefs.db")->SetInt("VARNEL_SAVED_LEVEL", savedLevel);
}

// The store is opened anew, so the level comes from the file and not from anything the test
// remembers.
int StoredLevel(const fs::path& data) { return engine::Store::Open(data / "prefs.db")->GetInt("VARNEL_SAVED_LEVEL"); }

// The game plays a level through and exits normally; what it could not save it says, once.
void ExpectPlaysOnWithoutSaving(const RunResult& r, int level) {
    EXPECT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    // Of the two JSON lines only the first, the level's result, is looked at. A failing ASSERT
    // here leaves this helper but not the test that called it.
    ASSERT_EQ(lines.size(), 2u) << r.out << r.err;
    EXPECT_EQ(lines[0]["level"], level);
    EXPECT_EQ(lines[0]["result"], "completed");
    size_t told = 0;
    // Each search starts one character past the start of the last hit, so a message printed twice
    // counts as 2 and fails the check for exactly one.
    for (size_t at = 0; (at = r.err.find("may not be saved", at)) != std::string::npos; ++at) ++told;
    EXPECT_EQ(told, 1u) << r.err;
}

// BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. Others can still
// read, so the game finds level 3 and plays it, but its own writes are turned away for as long as
// the holder keeps the transaction open.
TEST(StoreTrouble, AStoreLockedByAnotherProcessNeverStopsTheGame) {
    const fs::path dir = FreshDir("locked"), data = dir / "data";
    Seed(data, 3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const RunResult r = RunShell(kBinary + " --headless --quiet --autoplay --levels 1 --seed 4 --data-dir " +
                                     data.string(), dir / "stderr.txt");
    ExpectPlaysOnWithoutSaving(r, 3);
    EXPECT_NE(r.err.find("database is locked"), std::string::npos) << r.err;

    // The lock is given up before the store is read again. The level is still 3 although the round
    // was completed, because that progress could not be written.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(StoredLevel(data), 3);
    fs::remove_all(dir);
}

TEST(StoreTrouble, AReadOnlyStoreIsPlayedFromAndLeftAsItIs) {
    const fs::path dir = FreshDir("read-only"), data = dir / "data";
    Seed(data, 5);
    // Only the file is read-only. The folders are open to everyone, so the game can reach the
    // store as another user, and could also rename it or put new files beside it; the listing
    // after the run checks that it did not.
    fs::permissions(data, fs::perms::all);
    fs::permissions(data / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::all);

    // Root may write to a read-only file, so under root the refusal would never come; the command
    // therefore gives up root first.
    const RunResult r = RunShell(Unprivileged(kBinary + " --headless --quiet --autoplay --levels 1 --seed 4 --data-dir " +
                                              data.string()), dir / "stderr.txt");
    ExpectPlaysOnWithoutSaving(r, 5);
    EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;

    // A store that cannot be written must not be taken for a broken one: prefs.db is still there
    // under its own name, and no file name speaks of damage.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count(left.begin(), left.end(), "prefs.db"), 1) << testing::PrintToString(left);
    for (const std::string& name : left) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    // Write permission comes back before StoredLevel opens the file, so that the reading does not
    // depend on how a read-only store is handled.
    fs::permissions(data / "prefs.db", fs::perms::all);
    EXPECT_EQ(StoredLevel(data), 5);
    fs::remove_all(dir);
}

// The first game keeps the folder from its start until Finish. In between, a second game on the
// same folder is refused, one on another folder runs, and a link is passed on; once the first has
// ended, the folder can be used again.
TEST(StoreTrouble, OneGamePerDataFolder) {
    const fs::path dir = FreshDir("one-game"), data = dir / "data", runtime = dir / "runtime";
    fs::create_directories(runtime);
    // A runtime folder is meant to be open to its owner alone. All the runs here get the same one,
    // so they can find each other but do not meet a game in the user's own session.
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string env = "XDG_RUNTIME_DIR=" + runtime.string() + " ";
    const bool window = HaveVirtualDisplay();
    // A window listens for links; without a display to open one, a headless game holds the folder.
    const std::string first = window ? env + InVirtualDisplay() + kBinary + " --window"
                                     : env + kBinary + " --headless";
    BackgroundGame running(first + " --quiet --scene Smoke --script - --data-dir " + data.string(), dir);
    running.Send("state");
    // The answer to `state` shows that the first game is up. Without this wait the second could
    // start sooner and take the folder itself.
    ASSERT_TRUE(running.WaitFor("\"scene\"")) << running.Err();

    // Each run writes stderr.txt afresh, so r.err holds the messages of that run alone.
    const RunResult second = RunShell(env + kBinary + " --headless --quiet --frames 1 --data-dir " + data.string(),
                                      dir / "stderr.txt");
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.err.find("'" + data.string() + "' is in use by another game"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("--data-dir"), std::string::npos) << second.err;

    const RunResult elsewhere = RunShell(env + kBinary + " --headless --quiet --frames 1 --data-dir " +
                                             (dir / "other").string(), dir / "stderr.txt");
    EXPECT_EQ(elsewhere.code, 0) << elsewhere.err;

    if (window) {
        // A second window started with a link still hands it to the first and ends.
        const RunResult link = RunShell(env + kBinary + " --window --quiet --link plankfall://open?from=test --data-dir " +
                                            data.string(), dir / "stderr.txt");
        EXPECT_EQ(link.code, 0) << link.err;
        EXPECT_EQ(link.err.find("in use"), std::string::npos) << link.err;
    }
    // Finish sends quit and waits for the process to end, so the folder is free by the time the
    // next run asks for it.
    EXPECT_EQ(running.Finish(), 0) << running.Err();

    const RunResult after = RunShell(env + kBinary + " --headless --quiet --frames 1 --data-dir " + data.string(),
                                     dir / "stderr.txt");
    EXPECT_EQ(after.code, 0) << after.err;
    fs::remove_all(dir);
}

}  // namespace
