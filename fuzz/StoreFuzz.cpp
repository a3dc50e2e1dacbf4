// The store opening a file of random bytes: it opens (setting a damaged file aside), reads
// and writes, and never crashes.
#include "engine/core/Log.h"
#include "engine/store/Store.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process; the process id keeps parallel fuzzers out of each other's files.
    static const auto dir = [] {
        engine::SetLogToStderr(false);
        auto d = std::filesystem::temp_directory_path() / ("plankfall-fuzz-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    // Clears what earlier inputs left, so that each run depends on its own bytes alone.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    const auto file = dir / "prefs.db";
    // The temporary stream closes at the end of the statement, before the store opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    const auto store = engine::Store::Open(file);
    (void)store->ToJson();
    (void)store->GetInt("VARNEL_SAVED_LEVEL");
    (void)store->GetString("VARNEL_SAVED_LEVEL");
    // Only the writes may throw StoreError; one from opening or reading ends the run as a failure.
    try {
        store->SetInt("VARNEL_SAVED_LEVEL", store->GetInt("VARNEL_SAVED_LEVEL") + 1);
        store->DeleteKey("TOTALCOINS");
    } catch (const engine::StoreError&) {
    }
    return 0;
}
