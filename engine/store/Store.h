#pragma once
#include "engine/core/Engine.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A write the store could not make durable; the value in memory is left as it was.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value store (player preferences): int, float and string values by key.
// Reads are served from memory; every write is durable when it returns.
class Store {
public:
    virtual ~Store() = default;

    // Opens (or creates) the store file. A file SQLite reports damaged is renamed aside, logged,
    // and replaced by an empty store. Any other trouble (a file held by another process, a
    // read-only file or folder, a full disk) leaves the file alone: the store serves the values
    // it could read and refuses every write (logged; see WritesRefused).
    static std::unique_ptr<Store> Open(const std::filesystem::path& file);
    // A store that lives in memory only (tests).
    static std::unique_ptr<Store> InMemory();

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    // Writing a key replaces whatever it held, of any type; a write that cannot be made
    // durable throws StoreError. Getters give the fallback for a missing key or another type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every write is already durable against the process dying; Flush also survives power loss.
    virtual void Flush() = 0;
    // Every key and its value, as one JSON object; text is as stored, which may not be UTF-8.
    virtual nlohmann::json ToJson() const = 0;
    // Why this store refuses every write; empty while writes are made.
    virtual const std::string& WritesRefused() const = 0;
};

// The engine's store (Engine::Get().prefs()), set by the application at boot (an in-memory
// store until then). Every call of the game goes through here: a write the store refuses is
// logged and handed to the trouble handler, and the game goes on with the value it had.
class PlayerPrefs {
public:
    // Reports the store's refusal of every write at once, when it has one.
    static void Use(std::unique_ptr<Store> store);
    // Called with the first trouble of the store in use (writes refused from the start, or a
    // write that failed), once per store.
    using TroubleHandler = std::function<void(const std::string& message)>;
    static void OnTrouble(TroubleHandler handler);

    static int GetInt(std::string_view key, int fallback = 0) { return Engine::Get().prefs().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) { return Engine::Get().prefs().GetFloat(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Engine::Get().prefs().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Engine::Get().prefs().HasKey(key); }
    static void SetInt(std::string_view key, int value) { Guard([&](Store& s) { s.SetInt(key, value); }); }
    static void SetFloat(std::string_view key, float value) { Guard([&](Store& s) { s.SetFloat(key, value); }); }
    static void SetString(std::string_view key, std::string_view value) {
        Guard([&](Store& s) { s.SetString(key, value); });
    }
    static void DeleteKey(std::string_view key) { Guard([&](Store& s) { s.DeleteKey(key); }); }
    static void DeleteAll() { Guard([](Store& s) { s.DeleteAll(); }); }
    static void Save() { Guard([](Store& s) { s.Flush(); }); }

private:
    template <class Write>
    static void Guard(Write&& write) {
        try {
            write(Engine::Get().prefs());
        } catch (const StoreError& error) {
            Refused(error.what());
        }
    }
    static void Refused(const std::string& message);
};

}  // namespace engine
