// Kills the headless game at random moments of an autoplay on one data folder: the saved
// level never goes back and the store always opens as it was left.
#include "RunBinary.h"

#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

pid_t StartAutoplay(const std::filesystem::path& data, int levels, int seed) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string levelsText = std::to_string(levels), seedText = std::to_string(seed), dataText = data.string();
        execl(PLANKFALL_BINARY, PLANKFALL_BINARY, "--headless", "--quiet", "--autoplay", "--levels", levelsText.c_str(),
              "--accuracy", "perfect", "--seed", seedText.c_str(), "--data-dir", dataText.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

int SavedLevel(const std::filesystem::path& data) {
    return engine::Store::Open(data / "prefs.db")->GetInt("VARNEL_SAVED_LEVEL", 1);
}

// Files of the store that SQLite itself keeps next to it; anything else named after it was set aside.
std::vector<std::string> SetAside(const std::filesystem::path& data) {
    static const std::set<std::string> own = {"prefs.db", "prefs.db-wal", "prefs.db-shm", "prefs.db-journal"};
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db") && !own.contains(name)) aside.push_back(name);
    }
    return aside;
}

TEST(KillTest, KilledAtRandomMomentsTheSavedLevelNeverGoesBack) {
    const auto dir = FreshDir("kill");
    const auto data = dir / "data";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // One whole run of one level sets the time scale (sanitizers make the game much slower):
    // the kills fall anywhere from the start of the process to past its first level.
    const auto start = std::chrono::steady_clock::now();
    const int first = Wait(StartAutoplay(data, 1, 0));
    ASSERT_TRUE(WIFEXITED(first) && WEXITSTATUS(first) == 0);
    const auto oneLevel = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::uniform_int_distribution<int64_t> delay(0, oneLevel.count() * 3 / 2);

    constexpr int kKills = 30;
    const int before = SavedLevel(data);
    int saved = before;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = StartAutoplay(data, 100000, kill + 1);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(Wait(pid))) << "the game ended by itself before kill " << kill;

        const int level = SavedLevel(data);
        ASSERT_GE(level, saved) << "after kill " << kill;
        saved = level;
        ASSERT_EQ(SetAside(data), std::vector<std::string>{}) << "after kill " << kill;
    }
    EXPECT_GT(saved, before) << "no kill came after a level was completed";
    std::filesystem::remove_all(dir);
}

}  // namespace
