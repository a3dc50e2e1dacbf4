#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// The SQLite file behind a store: one table of key and typed value, in WAL mode, so that a
// committed write is in the file before the call returns.
class PrefsDatabase {
public:
    // Opens the file and reads every key into values. A file SQLite finds damaged is moved aside
    // and a fresh one made. Any other trouble leaves the file alone: values holds what could be
    // read, refusal says why nothing can be written, and the result is nullptr (logged).
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefMap& values,
                                               std::string& refusal);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Each throws StoreError when SQLite refuses.
    void Put(std::string_view key, const PrefValue& value);
    void Erase(std::string_view key);
    void EraseAll();
    // Moves the log into the main file with both synced to the disk.
    void Checkpoint();

private:
    PrefsDatabase() = default;
    void Run(sqlite3_stmt* statement, std::string_view what);
    void Check(int rc, std::string_view what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace engine
