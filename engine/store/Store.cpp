/*
 * Serves typed settings from a map in memory and passes each change to a database first, if there
 * is one. A store whose file refused to open for writing still answers reads, but its setters
 * throw StoreError through Refuse before anything changes. The engine's own store lives in a
 * shared Installed service: PlayerPrefs::Use puts one there, and without it the first access
 * creates one in memory. Trouble reaches the game's handler at most once per installed store.
 */
#include "engine/store/Store.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefsDatabase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

// The double written the way the float reads shortest, so that 0.1f prints as 0.1, not 0.100000001.
double ShortestDouble(float value) {
    const std::string text = fmt::format("{}", value);
    // The plain conversion is the fallback, as from_chars leaves its output alone when it cannot
    // read the text.
    double out = value;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// Values live in a map that serves every read; the database, when there is one, is written
// through before the map changes, so memory never shows a value the file lacks.
class CachedStore final : public Store {
public:
    explicit CachedStore(const std::filesystem::path* file) {
        // When the file cannot be written, Open returns null and fills refusal_. That text is what
        // separates this case from a store in memory, which has no database either but accepts
        // writes.
        if (file) database_ = PrefsDatabase::Open(*file, values_, refusal_);
    }

    int GetInt(std::string_view key, int fallback) const override { return Get<int>(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override { return Get<float>(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return Get<std::string>(key, std::string(fallback));
    }

    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    void DeleteKey(std::string_view key) override {
        auto it = values_.find(key);
        // This comes before Refuse, so deleting an unknown key does nothing even in a store that
        // refuses writes.
        if (it == values_.end()) return;
        Refuse("delete", key);
        if (database_) database_->Erase(key);
        // Reached only when the database has dropped the key; if Erase throws, the map still holds
        // it.
        values_.erase(it);
    }

    void DeleteAll() override {
        // Unlike DeleteKey, this throws in a refusing store even if there is nothing to delete.
        Refuse("delete", "every key");
        if (database_) database_->EraseAll();
        values_.clear();
    }

    void Flush() override {
        // Without a database this does nothing, and it does not throw when writes are refused.
        if (database_) database_->Checkpoint();
    }

    nlohmann::json ToJson() const override {
        // Starts as an object so that an empty store gives {} and not null.
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : values_) {
            if (const int* i = std::get_if<int>(&value)) out[key] = *i;
            else if (const float* f = std::get_if<float>(&value)) out[key] = ShortestDouble(*f);
            else out[key] = std::get<std::string>(value);
        }
        return out;
    }

    const std::string& WritesRefused() const override { return refusal_; }

private:
    void Refuse(std::string_view what, std::string_view key) const {
        if (!refusal_.empty()) throw StoreError(fmt::format("store: cannot {} '{}': {}", what, key, refusal_));
    }

    // The stored type must match exactly, with no conversion: after SetInt of 3, GetFloat returns
    // the fallback.
    template <class T>
    T Get(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it != values_.end())
            if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }

    void Set(std::string_view key, PrefValue value) {
        Refuse("write", key);
        // The database gets the value before it is moved into the map, and if Put throws, the map
        // keeps the old one.
        if (database_) database_->Put(key, value);
        // The lookup works on the view itself, so a string for the key is built only when the key
        // is new.
        auto it = values_.find(key);
        if (it != values_.end()) it->second = std::move(value);
        else values_.emplace(std::string(key), std::move(value));
    }

    PrefMap values_;
    std::unique_ptr<PrefsDatabase> database_;
    std::string refusal_;
};

// The engine's store and who hears of its trouble.
struct Installed {
    std::unique_ptr<Store> store;
    PlayerPrefs::TroubleHandler onTrouble;
    bool troubleTold = false;

    void Tell(const std::string& message) {
        if (troubleTold) return;
        // Set before the handler runs, so trouble raised inside it does not call it again. It is
        // set without a handler too, so OnTrouble has to come before Use for a refusal at opening
        // to be heard.
        troubleTold = true;
        if (onTrouble) onTrouble(message);
    }
};

Installed& Shared() { return Engine::Get().services().Get<Installed>(); }

}  // namespace

std::unique_ptr<Store> Store::Open(const std::filesystem::path& file) { return std::make_unique<CachedStore>(&file); }

std::unique_ptr<Store> Store::InMemory() { return std::make_unique<CachedStore>(nullptr); }

Store& Engine::prefs() {
    // A reference, so that the store created below stays installed for later calls.
    auto& store = Shared().store;
    if (!store) store = Store::InMemory();
    return *store;
}

void PlayerPrefs::Use(std::unique_ptr<Store> store) {
    Shared().store = std::move(store);
    // A new store may report its own trouble, even if the previous one already did.
    Shared().troubleTold = false;
    if (const std::string& refusal = Engine::Get().prefs().WritesRefused(); !refusal.empty()) Shared().Tell(refusal);
}

void PlayerPrefs::OnTrouble(TroubleHandler handler) { Shared().onTrouble = std::move(handler); }

void PlayerPrefs::Refused(const std::string& message) {
    // Every refusal is logged, while Tell passes on only the first.
    Log("{}; the game goes on without it", message);
    Shared().Tell(message);
}

}  // namespace engine
