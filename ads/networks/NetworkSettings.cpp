/*
 * Turns JSON into checked settings for the ad networks and holds the set in use for this run. Text
 * from a file or from the embedded default goes through FromText, then ParseNetworkSettings, which
 * builds one Reader per network and has ParseBehaviour read its fields. A broken rule throws
 * AdsContentError, so half-checked settings are never returned. The current set is filled on first
 * use unless one of the Use functions has replaced it.
 */
#include "ads/networks/NetworkSettings.h"

#include "ads/networks/AdsContent.h"
#include "content/Embedded.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>

namespace ads::sim {
namespace {

// Reads one network's object and remembers which fields were asked for, so that leftovers can be
// rejected. It keeps a reference to the JSON, which must outlive it.
class Reader {
public:
    Reader(const nlohmann::json& object, std::string file, std::string network)
        : object_(object), file_(std::move(file)), network_(std::move(network)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& rule) const {
        throw AdsContentError(fmt::format("{}: {}.{}: {}", file_, network_, field, rule));
    }

    // A missing field gives the fallback, which is not range-checked; both limits are allowed
    // values. With limits 0 and 1, a fillRate of 1 passes and 1.5 throws with the given rule.
    double Number(const char* field, double fallback, double min, double max, const char* rule) const {
        seen_.insert(field);
        if (!object_.contains(field)) return fallback;
        const auto& value = object_.at(field);
        if (!value.is_number()) Fail(field, "must be a number");
        const double number = value.get<double>();
        // Written as a negated test so that NaN, which fails every comparison, is refused too.
        if (!(number >= min && number <= max)) Fail(field, rule);
        return number;
    }

    void LoadDelay(NetworkBehaviour& behaviour) const {
        seen_.insert("loadDelay");
        if (!object_.contains("loadDelay")) return;
        const auto& value = object_.at("loadDelay");
        // The size is tested before the elements are touched. [0.5, 1.5] passes, while [1] and 1.5
        // alone are refused.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail("loadDelay", "must be [min, max] in seconds");
        const double min = value[0].get<double>(), max = value[1].get<double>();
        // Equal ends are allowed and give a fixed delay: [2, 2] passes, [3, 2] throws. The
        // behaviour is written only after this, so a bad pair leaves it unchanged.
        if (!(min >= 0 && min <= max)) Fail("loadDelay", "must satisfy 0 <= min <= max");
        behaviour.loadDelayMin = min;
        behaviour.loadDelayMax = max;
    }

    bool Flag(const char* field, bool fallback) const {
        seen_.insert(field);
        if (!object_.contains(field)) return fallback;
        if (!object_.at(field).is_boolean()) Fail(field, "must be true or false");
        return object_.at(field).get<bool>();
    }

    bool EventThread(bool fallback) const {
        seen_.insert("eventThread");
        if (!object_.contains("eventThread")) return fallback;
        const auto& value = object_.at("eventThread");
        // Comparing JSON with a string is false for any other type, so a number or a boolean ends
        // at Fail like a misspelt word.
        if (value == "network") return true;
        if (value == "main") return false;
        Fail("eventThread", "must be \"network\" or \"main\"");
    }

    // Must run after all the reads, because a field not yet asked for counts as unknown. This is
    // what catches a misspelt key, which would otherwise silently leave the default in force.
    void RejectUnknown() const {
        for (const auto& [key, value] : object_.items())
            if (!seen_.count(key)) Fail(key, "is not a known setting");
    }

private:
    const nlohmann::json& object_;
    std::string file_, network_;
    // Mutable because the reading methods are const yet must record the field names.
    mutable std::set<std::string> seen_;
};

// Upper limit for fields that only need to be 0 or more, so they can share Number's range check.
constexpr double kForever = 1e9;

// The fallbacks come from a fresh NetworkBehaviour, so the defaults are written once, in the
// struct. A new setting has to be read here before RejectUnknown, or files that use it are
// refused.
NetworkBehaviour ParseBehaviour(const Reader& in) {
    NetworkBehaviour b;
    b.startDelay = in.Number("startDelay", b.startDelay, 0, kForever, "must be seconds, 0 or more");
    in.LoadDelay(b);
    b.fillRate = in.Number("fillRate", b.fillRate, 0, 1, "must be between 0 and 1");
    b.showFailRate = in.Number("showFailRate", b.showFailRate, 0, 1, "must be between 0 and 1");
    b.startFailRate = in.Number("startFailRate", b.startFailRate, 0, 1, "must be between 0 and 1");
    b.rewardFailRate = in.Number("rewardFailRate", b.rewardFailRate, 0, 1, "must be between 0 and 1");
    b.videoLength = in.Number("videoLength", b.videoLength, 0, kForever, "must be seconds, 0 or more");
    b.networkThread = in.EventThread(b.networkThread);
    b.lockstep = in.Flag("lockstep", b.lockstep);
    in.RejectUnknown();
    return b;
}

NetworkSettings FromText(const std::optional<std::string_view>& text, const std::string& file) {
    if (!text) throw AdsContentError(fmt::format("{}: (file): cannot be read", file));
    // The last argument turns parse exceptions off; bad text then gives a discarded value, which
    // the next line reports as an AdsContentError.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) throw AdsContentError(fmt::format("{}: (file): is not valid JSON", file));
    return ParseNetworkSettings(json, file);
}

// A function-local static is built on first call, so it is ready even for code that runs during
// static initialisation.
std::optional<NetworkSettings>& Current() {
    static std::optional<NetworkSettings> current;
    return current;
}

}  // namespace

NetworkSettings ParseNetworkSettings(const nlohmann::json& json, const std::string& file) {
    if (!json.is_object()) throw AdsContentError(fmt::format("{}: (root): must be an object", file));
    NetworkSettings settings;
    // Unknown names are looked for before missing ones, so a misspelt network is reported by the
    // name in the file and not as an absence.
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (AdsPlatform p : kAdsPlatforms) known = known || key == ToString(p);
        if (!known) throw AdsContentError(fmt::format("{}: {}: is not an ad network", file, key));
    }
    // Every network must be present, though its object may be empty and so take all the defaults.
    for (AdsPlatform platform : kAdsPlatforms) {
        const std::string name(ToString(platform));
        if (!json.contains(name)) throw AdsContentError(fmt::format("{}: {}: is missing", file, name));
        const auto& object = json.at(name);
        if (!object.is_object()) throw AdsContentError(fmt::format("{}: {}: must be an object", file, name));
        settings.For(platform) = ParseBehaviour(Reader(object, file, name));
    }
    return settings;
}

NetworkSettings LoadNetworkSettings(const std::string& path) { return FromText(ReadAdsFile(path), path); }

// Loads the embedded file on the first call and reuses it after that. If parsing throws, nothing
// is stored and the next call tries again. Do not keep the reference across
// UseDefaultNetworkSettings, which destroys the object it refers to.
const NetworkSettings& CurrentNetworkSettings() {
    if (!Current()) Current() = FromText(content::EmbeddedFile(kNetworksFile), std::string(kNetworksFile));
    return *Current();
}

void UseNetworkSettings(const NetworkSettings& settings) { Current() = settings; }

// The file is fully checked before the assignment, so a throw leaves the earlier settings in use.
void UseNetworkSettingsFile(const std::string& path) { Current() = LoadNetworkSettings(path); }

// Only clears the current set; the embedded file is parsed again at the next
// CurrentNetworkSettings call.
void UseDefaultNetworkSettings() { Current().reset(); }

NetworkSettings NetworkSettings::Uniform(const NetworkBehaviour& behaviour) {
    NetworkSettings settings;
    settings.networks.fill(behaviour);
    return settings;
}

}  // namespace ads::sim
