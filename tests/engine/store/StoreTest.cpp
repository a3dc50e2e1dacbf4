/*
 * Exercises the key-value store on real SQLite files, and PlayerPrefs on top of it. Most tests
 * write through one store, close it and open the same file again, so that they see what reached
 * the disk and not what was in memory. The later ones bring trouble and separate two outcomes: a
 * damaged file is moved aside and replaced, while a file that is merely locked or unwritable is
 * left alone and writes to it are refused. Store reports a failed write by throwing, and
 * PlayerPrefs turns that into a log line and a message.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Gives each test a folder of its own, removed afterwards.
class StoreFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's files.
        dir_ = fs::temp_directory_path() / ("plankfall-store-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
    }
    fs::path File() const { return dir_ / "prefs.db"; }
    // Lists the damaged files that were moved away. The -wal and -shm companions are skipped, so
    // one damaged database counts as one entry.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with("prefs.db.damaged-") &&
                !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
                out.push_back(entry.path());
        return out;
    }
    // Replaces the whole content. The stream is a temporary, so the bytes are written and the file
    // closed when the statement ends.
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir_;
};

TEST_F(StoreFile, ValuesSurviveReopening) {
    {
        auto store = Store::Open(File());
        store->SetInt("TOTALCOINS", 250);
        store->SetFloat("volume", 0.75f);
        store->SetString("VARNEL_SAVED_USER_NAME", "Ada");
        store->SetString("gone", "soon");
        store->DeleteKey("gone");
        store->SetInt("negative", -7);
    }
    // The first store was closed at the end of its block, so these values come from the file.
    auto store = Store::Open(File());
    EXPECT_EQ(store->GetInt("TOTALCOINS"), 250);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("VARNEL_SAVED_USER_NAME"), "Ada");
    EXPECT_EQ(store->GetInt("negative"), -7);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
}

TEST_F(StoreFile, AKeyHoldsOneTypeAtATime) {
    {
        auto store = Store::Open(File());
        store->SetString("k", "text");
        store->SetInt("k", 5);
        // Reading with the getter of another type gives the fallback; nothing is converted.
        EXPECT_EQ(store->GetString("k", "fallback"), "fallback");
        EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
    }
    auto store = Store::Open(File());
    EXPECT_EQ(store->GetInt("k"), 5);
    EXPECT_EQ(store->GetString("k", "fallback"), "fallback");
    // Exactly one entry is left, so the integer replaced the string in the file instead of being
    // stored next to it.
    EXPECT_EQ(store->ToJson(), nlohmann::json({{"k", 5}}));
}

TEST_F(StoreFile, DeleteAllIsDurable) {
    {
        auto store = Store::Open(File());
        store->SetInt("a", 1);
        store->SetString("b", "x");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        // Written after the wipe, so the reopened file shows both that the old keys are gone and
        // that the store still accepts writes.
        store->SetInt("c", 3);
    }
    EXPECT_EQ(Store::Open(File())->ToJson(), nlohmann::json({{"c", 3}}));
}

TEST_F(StoreFile, KeysAreDataNotSql) {
    const std::string keys[] = {"it's", "'); DROP TABLE prefs; --", "with\nnewline", "ünïcode", ""};
    {
        auto store = Store::Open(File());
        int i = 0;
        // Each key gets a different number, so two keys that were confused, or one that was cut
        // short, would read back the wrong value.
        for (const std::string& key : keys) store->SetInt(key, ++i);
        store->SetString("value", "'); DELETE FROM prefs; --");
    }
    auto store = Store::Open(File());
    int i = 0;
    for (const std::string& key : keys) EXPECT_EQ(store->GetInt(key), ++i) << key;
    EXPECT_EQ(store->GetString("value"), "'); DELETE FROM prefs; --");
}

// The child writes, tells the parent, and is killed before it can close anything.
TEST_F(StoreFile, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // The child uses this pipe to say that its writes have returned.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, so the connection belongs to the child alone. SQLite connections
        // must not be carried across a fork.
        auto store = Store::Open(File());
        store->SetInt("TOTALCOINS", 1234);
        store->SetString("lastDay", "2026:12:24:10:0:0");
        char done = 1;
        (void)!write(ready[1], &done, 1);
        // Keeps the store open until the signal comes; leaving the block would close it and tidy
        // up the file.
        pause();
        _exit(0);
    }
    char done = 0;
    // Blocks until the byte arrives, so the kill cannot come before both values were written.
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    // SIGKILL cannot be caught, so no destructor or exit handler runs in the child.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the child died by the signal and did not end by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    auto store = Store::Open(File());
    EXPECT_EQ(store->GetInt("TOTALCOINS"), 1234);
    EXPECT_EQ(store->GetString("lastDay"), "2026:12:24:10:0:0");
}

TEST_F(StoreFile, FlushFoldsTheLogIntoTheMainFile) {
    auto store = Store::Open(File());
    store->SetInt("VARNEL_CURRENT_CHARACTER_INDEX", 3);
    store->Flush();
    // An empty log means that its content was moved into the main file and the log was cut to
    // nothing.
    EXPECT_EQ(fs::file_size(File().string() + "-wal"), 0u);
    // The main file alone, without its log, already holds the value.
    const fs::path copy = dir_ / "copy.db";
    // The copy is taken while the store is still open. That works only because the flush left
    // nothing in the log.
    fs::copy_file(File(), copy);
    EXPECT_EQ(Store::Open(copy)->GetInt("VARNEL_CURRENT_CHARACTER_INDEX"), 3);
}

TEST_F(StoreFile, DamagedFileIsSetAsideAndReplacedByAnEmptyStore) {
    struct Damage {
        const char* name;
        // Receives the database path and leaves a damaged file there.
        std::function<void(const fs::path&)> make;
    };
    const Damage cases[] = {
        {"garbage", [](const fs::path& f) { Write(f, std::string(5000, 'x') + "not a database"); }},
        {"corrupted pages",
         [](const fs::path& f) {
             {
                 auto store = Store::Open(f);
                 // 2000 values of 100 characters make well over 200,000 bytes, so there is plenty
                 // of file behind the part left intact below.
                 for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 // Brings the data into the main file, which is the one damaged next.
                 store->Flush();
             }
             std::string bytes = Read(f);
             // The first 4096 bytes stay as they are, SQLite's header among them, so the file
             // still looks like a database and the damage shows only further in. Every seventh
             // byte after that is overwritten.
             for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = char(i * 31);
             Write(f, bytes);
         }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Starts each case in an empty folder; otherwise the file set aside by the previous case
        // would be counted too.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        damage.make(File());
        const std::string before = Read(File());

        // Must exist before Open, which is where the damage is noticed and logged.
        LogCapture log;
        auto store = Store::Open(File());
        EXPECT_TRUE(log.Contains("damaged")) << damage.name;
        EXPECT_EQ(store->ToJson(), nlohmann::json::object());
        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(aside[0].string()));
        // The damaged file is kept byte for byte, so whatever is still in it can be recovered by
        // hand.
        EXPECT_EQ(Read(aside[0]), before);

        store->SetInt("TOTALCOINS", 9);
        // Closes the replacement before it is opened again, so that the value is read from the
        // file.
        store.reset();
        EXPECT_EQ(Store::Open(File())->GetInt("TOTALCOINS"), 9);
    }
}

TEST_F(StoreFile, AFileHeldByAnotherProcessIsLeftAlone) {
    Store::Open(File())->SetInt("TOTALCOINS", 77);
    // The holder is a second SQLite connection in this same process. Its exclusive transaction
    // shuts out the store's connection for reading and writing alike.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    LogCapture log;
    auto store = Store::Open(File());
    EXPECT_TRUE(log.Contains("cannot be written (database is locked)"));
    EXPECT_TRUE(SetAside().empty());
    // The refusal is a text giving the reason.
    EXPECT_NE(store->WritesRefused(), "");
    EXPECT_THROW(store->SetInt("TOTALCOINS", 5), StoreError);
    // The stored 77 could not be read under the lock, and the refused 5 was not kept in memory
    // either.
    EXPECT_FALSE(store->HasKey("TOTALCOINS"));

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The lock is released first and this store closed next, so the fresh one opens the file
    // undisturbed. Finding 77 shows that the refused write left no trace.
    store.reset();
    EXPECT_EQ(Store::Open(File())->GetInt("TOTALCOINS"), 77);
}

// What Store::Open gave a process that holds no power over permissions: the test's own user,
// or nobody when the tests run as root.
nlohmann::json OpenWithoutPrivilege(const fs::path& file) {
    int out[2];
    if (pipe(out) != 0) return {};
    // Rights are given up in a child because a process cannot take them back after setuid, and the
    // parent still needs its own to restore the permissions.
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The order matters: once the user id has changed, the process may no longer change its
        // groups. On failure the child exits without writing, and the caller gets a null value.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        LogCapture log;
        auto store = Store::Open(file);
        nlohmann::json seen = {{"values", store->ToJson()}, {"refusal", store->WritesRefused()}, {"log", log.Lines()}};
        try {
            store->SetInt("TOTALCOINS", 1);
            seen["written"] = true;
        } catch (const StoreError&) {
            seen["written"] = false;
        }
        // The fallback of -1 tells a refused value from one that was kept in memory only.
        seen["afterWrite"] = store->GetInt("TOTALCOINS", -1);
        const std::string text = seen.dump();
        (void)!write(out[1], text.data(), text.size());
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent.
        _exit(0);
    }
    // The parent must close its write end, or the loop below would never see the end of the pipe.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a text larger than the
    // pipe holds would leave both waiting for each other.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

// Trouble that is not damage: the file is left exactly as it was, the values it holds are
// served, and writes are refused rather than lost.
TEST_F(StoreFile, AStoreThatCannotBeWrittenIsLeftAloneAndServesWhatItHolds) {
    using fs::perms;
    // One way to make the store unwritable. The readable flag says whether its values can still be
    // served.
    struct Trouble {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> make;
        bool readable = true;
    };
    const Trouble cases[] = {
        {"read-only file", [](const fs::path& dir, const fs::path& f) {
             fs::permissions(dir, perms::all);
             fs::permissions(f, perms::owner_read | perms::group_read | perms::others_read);
         }},
        {"read-only folder, no -shm and no room for one", [](const fs::path& dir, const fs::path& f) {
             fs::permissions(f, perms::all);
             // The owner bits count when the child runs as the same user, the others bits when it
             // has become nobody.
             fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
         }},
        {"read-only folder and file", [](const fs::path& dir, const fs::path&) {
             fs::permissions(dir, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
         }},
        {"-shm that cannot be written", [](const fs::path& dir, const fs::path& f) {
             fs::permissions(dir, perms::all);
             fs::permissions(f, perms::all);
             Write(f.string() + "-shm", std::string(32768, '\0'));
             // The companion file exists but can only be read, although the folder and the
             // database are open to all.
             fs::permissions(f.string() + "-shm", perms::owner_read | perms::others_read);
         }},
        {"-shm on a full device", [](const fs::path& dir, const fs::path& f) {
             fs::permissions(dir, perms::all);
             fs::permissions(f, perms::all);
             // On Linux every write to /dev/full fails for lack of space, so opening the -shm
             // succeeds and filling it does not.
             fs::create_symlink("/dev/full", f.string() + "-shm");
         }},
        {"a folder in its place", [](const fs::path& dir, const fs::path& f) {
             fs::permissions(dir, perms::all);
             fs::remove(f);
             // With something inside, the folder cannot be removed as an empty one could. No
             // values are left to read, hence the false below.
             fs::create_directories(f / "inside");
         }, false},
    };
    for (const Trouble& trouble : cases) {
        SCOPED_TRACE(trouble.name);
        // The previous case may have left the folder read-only, and its files cannot be deleted
        // until it is writable again.
        fs::permissions(dir_, perms::all);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            auto store = Store::Open(File());
            store->SetInt("VARNEL_SAVED_LEVEL", 12);
            store->SetString("VARNEL_SAVED_USER_NAME", "Ada");
        }
        trouble.make(dir_, File());
        // The folder case has no file content to compare.
        const std::string before = fs::is_regular_file(File()) ? Read(File()) : "";

        const nlohmann::json seen = OpenWithoutPrivilege(File());
        // A null value here means that the child could not give up its rights or sent nothing.
        ASSERT_TRUE(seen.is_object());
        const nlohmann::json held = {{"VARNEL_SAVED_LEVEL", 12}, {"VARNEL_SAVED_USER_NAME", "Ada"}};
        EXPECT_EQ(seen["values"], trouble.readable ? held : nlohmann::json::object());
        EXPECT_NE(seen["refusal"], "");
        EXPECT_EQ(seen["written"], false);
        // Neither the new value nor an older one: the key was never stored.
        EXPECT_EQ(seen["afterWrite"], -1);
        EXPECT_NE(seen["log"].dump().find("left it as it is"), std::string::npos) << seen["log"];

        fs::permissions(dir_, perms::all);
        EXPECT_TRUE(SetAside().empty());
        if (!trouble.readable) continue;
        EXPECT_EQ(Read(File()), before);
        // Takes away the unusable companion, if there is one, so that the database can be opened
        // normally. For the symlink, only the link is removed.
        fs::remove(File().string() + "-shm");
        fs::permissions(File(), perms::all);
        EXPECT_EQ(Store::Open(File())->ToJson(), held);
    }
    // Lets TearDown delete the folder.
    fs::permissions(dir_, perms::all);
}

TEST_F(StoreFile, AFailedWriteThrowsAndKeepsTheOldValue) {
    auto store = Store::Open(File());
    store->SetInt("TOTALCOINS", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Pulls the table away behind the open store's back, so its next write fails.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_THROW(store->SetInt("TOTALCOINS", 20), StoreError);
    // The table is gone, so the old value can only come from memory. Memory must therefore change
    // only once the write has succeeded.
    EXPECT_EQ(store->GetInt("TOTALCOINS"), 10);
    EXPECT_THROW(store->SetString("fresh", "x"), StoreError);
    EXPECT_FALSE(store->HasKey("fresh"));
}

TEST_F(StoreFile, MissingFoldersAreCreated) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    // The store is a temporary, closed at the end of the statement, so the next line opens the
    // file anew.
    Store::Open(nested)->SetInt("x", 1);
    EXPECT_EQ(Store::Open(nested)->GetInt("x"), 1);
}

TEST(Store, ToJsonKeepsEachType) {
    auto store = Store::InMemory();
    store->SetInt("coins", 12);
    store->SetFloat("ratio", 0.1f);
    store->SetString("name", "Bo");
    const nlohmann::json json = store->ToJson();
    EXPECT_TRUE(json["coins"].is_number_integer());
    EXPECT_TRUE(json["ratio"].is_number_float());
    // A float widened to double would print as 0.10000000149011612, so the store has to hand over
    // the short form. The JSON object sorts its keys, which is why name comes before ratio.
    EXPECT_EQ(json.dump(), R"({"coins":12,"name":"Bo","ratio":0.1})");
    EXPECT_EQ(Store::InMemory()->ToJson().dump(), "{}");
}

TEST(PlayerPrefs, InMemoryUntilAStoreIsUsed) {
    Engine engine;
    PlayerPrefs::SetInt("SOUND_KEY", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY"), 1);

    auto store = Store::InMemory();
    // Use takes the ownership, so this pointer is good only while PlayerPrefs keeps the store.
    Store* raw = store.get();
    PlayerPrefs::Use(std::move(store));
    // Changing the store carries nothing over from the one used before.
    EXPECT_FALSE(PlayerPrefs::HasKey("SOUND_KEY"));
    PlayerPrefs::SetString("lastDay", "d");
    EXPECT_EQ(raw->GetString("lastDay"), "d");
    EXPECT_EQ(&Engine::Get().prefs(), raw);

    // Null goes back to a store without these values, not to the one just used.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("lastDay"));
}

// The game's writes go through PlayerPrefs: a refusal is logged and told once, never thrown.
TEST_F(StoreFile, PlayerPrefsTurnsARefusedWriteIntoOneToldTrouble) {
    Engine engine;
    std::vector<std::string> told;
    // Registered before any store is used, because Use itself can report trouble.
    PlayerPrefs::OnTrouble([&](const std::string& message) { told.push_back(message); });
    PlayerPrefs::Use(Store::Open(File()));
    PlayerPrefs::SetInt("SOUND_KEY", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Every later write through the store now fails, while the value already loaded stays
    // readable.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    LogCapture log;
    EXPECT_NO_THROW(PlayerPrefs::SetInt("SOUND_KEY", 0));
    EXPECT_NO_THROW(PlayerPrefs::SetString("VARNEL_SAVED_USER_NAME", "Bo"));
    EXPECT_NO_THROW(PlayerPrefs::DeleteAll());
    EXPECT_NO_THROW(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_KEY"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("VARNEL_SAVED_USER_NAME"));
    // Four calls leave three such lines in the log, but the handler hears only of the first
    // failure.
    EXPECT_EQ(log.Count("the game goes on without it"), 3u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot write a key"), std::string::npos) << told[0];

    // A store that refuses every write says so as soon as it is used.
    fs::remove_all(dir_);
    // A folder where the database should be gives a store that refuses writes from the start.
    fs::create_directories(dir_ / "prefs.db");
    PlayerPrefs::Use(Store::Open(File()));
    // The second message comes from Use alone, before any write; the write after it adds no third.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("cannot be written"), std::string::npos) << told[1];
    PlayerPrefs::SetInt("SOUND_KEY", 1);
    EXPECT_EQ(told.size(), 2u);
}

}  // namespace
}  // namespace engine
