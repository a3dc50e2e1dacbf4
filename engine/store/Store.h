#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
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

    // Opens (or creates) the store file. A damaged or unreadable file is renamed aside,
    // logged, and replaced by an empty store. A file held by another process, or a folder
    // where no file can be made, gives an in-memory store (logged).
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
    // Every key and its value, as one JSON object.
    virtual nlohmann::json ToJson() const = 0;
};

// The store the game uses; set by the application at boot (an in-memory store until then).
class PlayerPrefs {
public:
    static Store& Current();
    static void Use(std::unique_ptr<Store> store);

    static int GetInt(std::string_view key, int fallback = 0) { return Current().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) { return Current().GetFloat(key, fallback); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Current().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static void Save() { Current().Flush(); }
};

}  // namespace engine
