/*
 * Keeps typed values in a SQLite table and decides what happens when the file cannot be used. Open
 * tries the file with TryOpen; a damaged one is renamed by MoveAside and tried again as a new
 * file, while one that fails for another reason, unless it is busy, is read by ReadWithoutWriting.
 * Until then failures travel as an optional OpenError, where an empty result means success. Once a
 * database is open, its three prepared statements are reused for all writes, and failures are
 * thrown as StoreError.
 */
#include "engine/store/PrefsDatabase.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Why a file could not be used. Only a file SQLite itself finds damaged is set aside; a busy,
// read-only or failing one is someone else's trouble and is left as it is.
struct OpenError {
    int code = SQLITE_ERROR;  // primary result code
    bool damaged = false;
    std::string reason;
};

OpenError ErrorOf(sqlite3* db, int rc) {
    // The low byte of an extended result code is the primary one: 266, a failed read, gives 10,
    // SQLITE_IOERR.
    const int code = rc & 0xff;
    return {code, code == SQLITE_CORRUPT || code == SQLITE_NOTADB, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

std::optional<OpenError> Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(db, rc);
    return std::nullopt;
}

// Runs a query whose first row's first column is text, returning that text.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, OpenError& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> text;
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = value ? value : "";
    }
    // A query without a row is a failure too. The error is taken before the statement is
    // finalized, while the connection still holds its message.
    if (!text) error = ErrorOf(db, rc);
    sqlite3_finalize(statement);
    return text;
}

std::optional<OpenError> ReadAll(sqlite3* db, PrefMap& values) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
    // The result code drives the loop: a row enters the body, which sets it back to SQLITE_OK for
    // the next step, and any other result ends the loop and is judged below.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        size_t(sqlite3_column_bytes(statement, 0)));
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 1);
            // SQLite integers have up to 64 bits, so larger ones are held at the limits of int:
            // 3000000000 becomes 2147483647.
            values[key] = int(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
            break;
        }
        case SQLITE_FLOAT: values[key] = float(sqlite3_column_double(statement, 1)); break;
        case SQLITE_TEXT:
            // The byte count is passed along so that text with a zero byte inside is kept whole.
            values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                                      size_t(sqlite3_column_bytes(statement, 1)));
            break;
        default: Log("store: key '{}' holds no int, float or string; ignored", key);
        }
        rc = SQLITE_OK;
    }
    // Only SQLITE_DONE means that every row was read; any other code makes the values incomplete.
    const std::optional<OpenError> error =
        rc == SQLITE_DONE ? std::nullopt : std::optional<OpenError>(ErrorOf(db, rc));
    sqlite3_finalize(statement);
    return error;
}

// Opens the file, checks it and reads it whole; on failure db is closed and values untouched.
std::optional<OpenError> TryOpen(const fs::path& file, sqlite3*& db, PrefMap& values) {
    // SQLite usually hands back a connection even when opening fails, so the error path below
    // closes it in that case too.
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::optional<OpenError> error;
    if (rc != SQLITE_OK) error = ErrorOf(db, rc);
    // Statements wait up to one second for another connection's lock before they report
    // SQLITE_BUSY.
    if (!error) sqlite3_busy_timeout(db, 1000);
    OpenError queryError;
    if (!error) {
        const auto mode = QueryText(db, "PRAGMA journal_mode=WAL", queryError);
        if (!mode) error = queryError;
        else if (*mode != "wal") error = OpenError{SQLITE_READONLY, false, "journal mode stays '" + *mode + "'"};
    }
    // In WAL mode this syncs at checkpoints and not at each commit: a power cut may lose the
    // latest writes but does not corrupt the file.
    if (!error) error = Exec(db, "PRAGMA synchronous=NORMAL");
    if (!error) {
        // The check reports problems as rows of text, with no error code, so any first row other
        // than "ok" is turned into a damage error here.
        const auto check = QueryText(db, "PRAGMA quick_check", queryError);
        if (!check) error = queryError;
        else if (*check != "ok") error = OpenError{SQLITE_CORRUPT, true, *check};
    }
    // The value column has no declared type, so SQLite keeps each value in the form it was bound.
    // ReadAll relies on that: 2.0f is stored as a float and does not come back as an int.
    if (!error) error = Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
    PrefMap read;
    if (!error) error = ReadAll(db, read);
    // A file that reads well may still refuse writes (read-only file, -shm that cannot be
    // written); a writer holding the lock right now is no such refusal.
    if (!error && sqlite3_db_readonly(db, "main") == 1)
        error = OpenError{SQLITE_READONLY, false, "the file is read-only"};
    if (!error) {
        // Takes the write lock without changing anything, so a file that refuses writes is found
        // now and not at the first Put.
        error = Exec(db, "BEGIN IMMEDIATE");
        if (!error) error = Exec(db, "ROLLBACK");
        else if (error->code == SQLITE_BUSY) error.reset();
    }
    if (error) {
        sqlite3_close_v2(db);
        db = nullptr;
        return error;
    }
    values = std::move(read);
    return std::nullopt;
}

// The file as a URI with a query, every byte outside the plain set percent-escaped.
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    // The bytes are unsigned because isalnum is undefined for negative values. Escaping turns a
    // '?' in a name into %3F, which keeps it from starting the query early.
    for (const unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) uri += char(c);
        else uri += fmt::format("%{:02X}", c);
    }
    return uri + "?" + query;
}

// What a file that cannot be written still holds, read without writing anything beside it.
// A read-only folder has no room for the -shm; reading the main file as unchanging is exact
// only while no log beside it holds writes of its own.
void ReadWithoutWriting(const fs::path& file, PrefMap& values) {
    const auto readAs = [&](const char* query) {
        sqlite3* db = nullptr;
        PrefMap read;
        const int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 1000);
        // ReadAll returns an error or nothing, so the negation means that it succeeded.
        const bool ok = rc == SQLITE_OK && !ReadAll(db, read);
        sqlite3_close_v2(db);
        if (ok) values = std::move(read);
        return ok;
    };
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    // With immutable=1 SQLite ignores the log, and values committed only there would be missing
    // without notice. If the log's size cannot be read, file_size returns its largest value, which
    // counts as holding writes.
    const bool logHoldsWrites = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
    if (!readAs("mode=ro") && !logHoldsWrites) readAs("immutable=1");
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames the file and its log files to "<file>.damaged-<stamp>"; the path used, or nullopt.
std::optional<fs::path> MoveAside(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // existing name.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    fs::path aside = file.string() + ".damaged-" + UtcStamp();
    // A rename would replace a file of the same name, so a second damaged file within one second
    // gets "-2", the next one "-3".
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = file.string() + ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    // A stale log beside a fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, aside.string() + suffix, ec);
        // If the log cannot be renamed it is deleted, since it must not stay under the old name.
        if (ec) fs::remove(side, ec);
    }
    return aside;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw StoreError(std::string("store: ") + sqlite3_errmsg(db));
    return statement;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& file, PrefMap& values, std::string& refusal) {
    std::error_code ec;
    // A failure here is not checked, because TryOpen then cannot open the file and reports the
    // reason.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    std::optional<OpenError> error = TryOpen(file, db, values);
    // If the file cannot be moved, the error stays set and the function ends in the refusal below,
    // with nothing read from the damaged file.
    if (error && error->damaged) {
        if (const std::optional<fs::path> aside = MoveAside(file)) {
            Log("store file '{}' is damaged ({}); moved it to '{}' and started empty", file.string(), error->reason,
                aside->string());
            values.clear();
            // The old name is now free, so this creates an empty file; should that fail as well,
            // the new error becomes the refusal.
            error = TryOpen(file, db, values);
        }
    } else if (error && error->code != SQLITE_BUSY) {
        ReadWithoutWriting(file, values);
    }
    if (error) {
        refusal = fmt::format("store file '{}' cannot be written ({})", file.string(), error->reason);
        Log("{}; left it as it is, running on the {} value(s) read, and this run saves nothing", refusal,
            values.size());
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase());
    // The connection is handed over before the statements are prepared: if Prepare throws, the
    // destructor finalizes those already made and closes it.
    database->db_ = db;
    database->put_ = Prepare(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
    database->erase_ = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    database->eraseAll_ = Prepare(db, "DELETE FROM prefs");
    return database;
}

PrefsDatabase::~PrefsDatabase() {
    // The statements go before their connection, which could not fully close while one of them is
    // left. Finalizing a null statement does nothing.
    for (sqlite3_stmt* statement : {put_, erase_, eraseAll_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

void PrefsDatabase::Check(int rc, std::string_view what) const {
    // Binding ends in SQLITE_OK and a finished write in SQLITE_DONE, so both count as success.
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw StoreError(fmt::format("store: cannot {}: {}", what, sqlite3_errmsg(db_)));
}

void PrefsDatabase::Run(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    // The statement is reset before the result is checked, so that it can be used again even when
    // Check throws.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    Check(rc, what);
}

void PrefsDatabase::Put(std::string_view key, const PrefValue& value) {
    // SQLITE_STATIC means that SQLite does not copy the bytes: key and value must stay alive until
    // Run has stepped the statement and cleared its bindings.
    Check(sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_STATIC), "bind a key");
    int rc = SQLITE_OK;
    if (const int* i = std::get_if<int>(&value)) rc = sqlite3_bind_int(put_, 2, *i);
    else if (const float* f = std::get_if<float>(&value)) rc = sqlite3_bind_double(put_, 2, *f);
    else {
        const std::string& s = std::get<std::string>(value);
        rc = sqlite3_bind_text(put_, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
    Check(rc, "bind a value");
    Run(put_, "write a key");
}

void PrefsDatabase::Erase(std::string_view key) {
    Check(sqlite3_bind_text(erase_, 1, key.data(), int(key.size()), SQLITE_STATIC), "bind a key");
    Run(erase_, "delete a key");
}

void PrefsDatabase::EraseAll() { Run(eraseAll_, "delete every key"); }

void PrefsDatabase::Checkpoint() {
    // TRUNCATE also cuts the log file to zero length after copying it. Another connection that
    // stays in the way beyond the busy timeout makes this throw.
    Check(sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), "flush");
}

}  // namespace engine
