/*
 * Turns the level table's JSON into RoundSettings and refuses it at the first broken rule. Fields
 * reads one object at a time, checking type and range and falling back to defaults, while ReadSlot
 * and ReadConfig add the rules that tie fields together. The Check functions then test the
 * finished list as a whole, against the clean-up reach and the pillar templates. Every broken rule
 * is thrown as Broken and becomes an error text in LoadRoundSettings, so the readers need no error
 * returns.
 */
#include "game/round/LevelTable.h"

#include "content/Embedded.h"
#include "content/round/LookTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Varnel {

namespace {

using nlohmann::json;

// A broken rule, with the entry and field it concerns.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr PillarSurfaceType kSurfaces[] = {PillarSurfaceType::GRASS, PillarSurfaceType::ROCK,
                                           PillarSurfaceType::SAND, PillarSurfaceType::ICE,
                                           PillarSurfaceType::SQUARE_CYAN, PillarSurfaceType::SQUARE_RED};
// The size names a weight may use; an error message lists them in this order.
constexpr PillarSizeType kSizes[] = {PillarSizeType::SMALL, PillarSizeType::NORMAL, PillarSizeType::MEDIUM,
                                     PillarSizeType::BIG, PillarSizeType::HUGE};

// Reads the fields of one JSON object; every message names the entry and the field.
class Fields {
public:
    // Keeps a reference to the object, not a copy, so the parsed document must outlive this
    // reader. The type check here lets Find look up fields without testing again.
    Fields(const json& object, std::string entry) : object_(object), entry_(std::move(entry)) {
        if (!object_.is_object()) throw Broken(entry_ + ": must be an object");
    }
    const std::string& Entry() const { return entry_; }
    [[noreturn]] void Fail(std::string_view field, std::string_view rule) const {
        throw Broken(fmt::format("{}: {}: {}", entry_, field, rule));
    }
    // An explicit null counts as absent, so the caller's fallback applies to both.
    const json* Find(const char* field) const {
        auto it = object_.find(field);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    int Int(const char* field, int fallback, int min, int max) const {
        const json* v = Find(field);
        if (!v) return fallback;
        if (!v->is_number_integer()) Fail(field, "must be a whole number");
        // Read as 64 bits so that the range test comes before the narrowing cast: 3000000000 is
        // reported as out of range instead of wrapping to some other int.
        const auto value = v->get<long long>();
        if (value < min || value > max) Fail(field, fmt::format("{} is outside {}-{}", value, min, max));
        return int(value);
    }
    float Float(const char* field, float fallback, float min, float max) const {
        const json* v = Find(field);
        if (!v) return fallback;
        if (!v->is_number()) Fail(field, "must be a number");
        const float value = v->get<float>();
        // Written as a negated test so that NaN, which fails both comparisons, is refused too.
        if (!(value >= min && value <= max)) Fail(field, fmt::format("{} is outside {}-{}", value, min, max));
        return value;
    }
    template <class E, size_t N>
    E Enum(const char* field, E fallback, const E (&values)[N]) const {
        const json* v = Find(field);
        if (!v) return fallback;
        if (v->is_string())
            for (E value : values)
                if (v->get<std::string>() == Name(value)) return value;
        // Reached by an unknown name and by a value that is not a string alike; dump prints either
        // as it stands in the JSON. Fail never returns, so no value is needed after it.
        std::string known;
        for (E value : values) known += std::string(known.empty() ? "" : ", ") + Name(value);
        Fail(field, fmt::format("unknown name {} (one of {})", v->dump(), known));
    }
    const json& List(const char* field) const {
        // Static because a reference is returned: an absent list still needs an object that
        // outlives the call.
        static const json empty = json::array();
        const json* v = Find(field);
        if (!v) return empty;
        if (!v->is_array()) Fail(field, "must be a list");
        return *v;
    }

private:
    const json& object_;
    std::string entry_;
};

// Other directions are refused as unknown names, even if the enum has more.
constexpr PillarDirection kDirections[] = {PillarDirection::FORWARD, PillarDirection::RIGHT};

PillarConfig ReadSlot(const json& node, const std::string& entry) {
    const Fields f(node, entry);
    PillarConfig slot;
    slot.pillarDirection = f.Enum("pillarDirection", slot.pillarDirection, kDirections);
    slot.minPillarDistance = f.Int("minPillarDistance", slot.minPillarDistance, 10, 30);
    slot.maxPillarDistance = f.Int("maxPillarDistance", slot.maxPillarDistance, 10, 30);
    // Compares the values after defaults are filled in: a slot giving only minPillarDistance 20
    // fails, because its maximum stays 15. Equal values pass.
    if (slot.minPillarDistance > slot.maxPillarDistance)
        f.Fail("minPillarDistance", fmt::format("{} is greater than maxPillarDistance {}", slot.minPillarDistance,
                                                slot.maxPillarDistance));
    return slot;
}

LevelConfig ReadConfig(const json& node, const std::string& entry) {
    const Fields f(node, entry);
    LevelConfig config;
    // The upper bound stops one short of kOpenEndedLevel so that a greater maxLevel exists for
    // every accepted minLevel.
    config.minLevel = f.Int("minLevel", config.minLevel, 0, kOpenEndedLevel - 1);
    config.maxLevel = f.Int("maxLevel", config.maxLevel, 1, kOpenEndedLevel);
    // An empty range is refused as well. Defaults count here: minLevel 10 with no maxLevel fails
    // against the default 10.
    if (config.maxLevel <= config.minLevel)
        f.Fail("maxLevel", fmt::format("{} must be greater than minLevel {}", config.maxLevel, config.minLevel));
    config.maxCoinsOnOneRoad = f.Int("maxCoinsOnOneRoad", config.maxCoinsOnOneRoad, 1, 20);
    config.minRoadPathScalingSpeed = f.Float("minRoadPathScalingSpeed", config.minRoadPathScalingSpeed, 0.01f, 1e6f);
    config.maxRoadPathScalingSpeed = f.Float("maxRoadPathScalingSpeed", config.maxRoadPathScalingSpeed, 0.01f, 1e6f);
    if (config.minRoadPathScalingSpeed > config.maxRoadPathScalingSpeed)
        f.Fail("minRoadPathScalingSpeed", fmt::format("{} is greater than maxRoadPathScalingSpeed {}",
                                                      config.minRoadPathScalingSpeed, config.maxRoadPathScalingSpeed));

    const json& sizes = f.List("listPillarSizeTypeFrequency");
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Fields s(sizes[i], fmt::format("{}.listPillarSizeTypeFrequency[{}]", entry, i));
        // An entry that omits a field keeps the struct's default, SMALL or 0.5.
        PillarSizeTypeFrequency weight;
        weight.pillarSizeType = s.Enum("pillarSizeType", weight.pillarSizeType, kSizes);
        weight.appearanceFrequency = s.Float("appearanceFrequency", weight.appearanceFrequency, 0.1f, 1.0f);
        config.listPillarSizeTypeFrequency.push_back(weight);
    }

    const json& slots = f.List("listPillarConfig");
    for (size_t i = 0; i < slots.size(); ++i)
        config.listPillarConfig.push_back(ReadSlot(slots[i], fmt::format("{}.listPillarConfig[{}]", entry, i)));
    // Looks at the course slots alone; a FORWARD finishedPillarConfig does not satisfy the rule.
    const bool anyForward = std::any_of(config.listPillarConfig.begin(), config.listPillarConfig.end(),
                                        [](const PillarConfig& s) { return s.pillarDirection == PillarDirection::FORWARD; });
    if (!anyForward) f.Fail("listPillarConfig", "needs at least one FORWARD slot (the first pillar always lies forward)");
    if (const json* finish = f.Find("finishedPillarConfig"))
        config.finishedPillarConfig = ReadSlot(*finish, entry + ".finishedPillarConfig");

    if (const json* colour = f.Find("backgroundColor")) {
        // The order of the tests matters: is_array comes before the elements are visited, and
        // is_number before get, which would otherwise throw a JSON exception and lose the entry
        // and field from the message.
        if (!colour->is_array() || colour->size() != 4 ||
            !std::all_of(colour->begin(), colour->end(),
                         [](const json& c) { return c.is_number() && c.get<float>() >= 0 && c.get<float>() <= 1; }))
            f.Fail("backgroundColor", "must be four numbers r, g, b, a in 0-1");
        for (int c = 0; c < 4; ++c) config.backgroundColor[c] = (*colour)[size_t(c)].get<float>();
    }
    return config;
}

// Names an entry by its place in the table plus its levels. maxLevel is exclusive, so 10 and 20
// read as "levels 10-19".
std::string Describe(const LevelConfig& config, size_t index) {
    if (config.maxLevel == kOpenEndedLevel) return fmt::format("listLevelConfig[{}] (levels {} up)", index, config.minLevel);
    return fmt::format("listLevelConfig[{}] (levels {}-{})", index, config.minLevel, config.maxLevel - 1);
}

// Every level from 1 up must have a configuration.
void CheckCoverage(const std::vector<LevelConfig>& configs) {
    if (configs.empty()) throw Broken("listLevelConfig: is empty (every level from 1 up needs a configuration)");
    // Sorts indices instead of the configurations: the table keeps its order, which decides which
    // of two overlapping ranges is found first, and messages can name the original index.
    std::vector<size_t> byStart(configs.size());
    for (size_t i = 0; i < byStart.size(); ++i) byStart[i] = i;
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](size_t a, size_t b) { return configs[a].minLevel < configs[b].minLevel; });
    long long covered = 1;  // every level below this is covered
    for (size_t i : byStart) {
        // Sorted by start, no later range can fill a hole found here. With ranges 0-10 and 15-20,
        // covered is 10 when 15 comes up, so levels 10-14 are reported. Level 0 may stay
        // uncovered, since counting starts at 1.
        if (configs[i].minLevel > covered) {
            const long long last = configs[i].minLevel - 1;
            const std::string gap = last == covered ? fmt::format("level {} is", covered)
                                                    : fmt::format("levels {}-{} are", covered, last);
            throw Broken(fmt::format("{}: minLevel: {} covered by no configuration", Describe(configs[i], i), gap));
        }
        // The maximum keeps a range nested in an earlier one from lowering the mark: 0-50 followed
        // by 10-20 leaves it at 50.
        covered = std::max<long long>(covered, configs[i].maxLevel);
    }
    // Reached without a gap, so what is left is an open end: some range has to run to
    // kOpenEndedLevel.
    if (covered < kOpenEndedLevel)
        throw Broken(fmt::format("listLevelConfig: maxLevel: levels from {} up are covered by no configuration "
                                 "(the last range may give maxLevel {})", covered, kOpenEndedLevel));
}

// A road starting farther behind the character than the clean-up volume's reach would be
// switched off under it.
void CheckCleanUpReach(const std::vector<LevelConfig>& configs) {
    // A gap equal to the reach already fails. The comparison uses the longest distance a slot can
    // draw, so a maximum of 15 above a minimum of 10 is tested as 14.
    const float reach = BuiltInCleanUpReach();
    for (size_t i = 0; i < configs.size(); ++i)
        for (size_t s = 0; s < configs[i].listPillarConfig.size(); ++s)
            if (const int gap = LongestDistance(configs[i].listPillarConfig[s]); float(gap) >= reach)
                throw Broken(fmt::format("{}.listPillarConfig[{}]: maxPillarDistance: a gap of {} is not shorter "
                                         "than the clean-up volume's reach {}",
                                         Describe(configs[i], i), s, gap, reach));
}

// A template counts only if it has a factory and its own style matches the entry it is listed
// under; one filed under another style is treated as absent.
bool HasSize(const PillarTypeData& data, PillarSizeType size) {
    return std::any_of(data.pillarControls.begin(), data.pillarControls.end(), [&](const PillarTemplate& t) {
        return t.pillarSizeType == size && t.pillarSurfaceType == data.pillarSurfaceType && t.create;
    });
}

// The styles every round may be played in, each with its finish pillar, NORMAL (the first
// pillar) and MEDIUM (the finish pillar's centre square, the home and skin scenes).
void CheckStyles(const std::vector<PillarTypeData>& templates) {
    for (PillarSurfaceType surface : kSurfaces) {
        const auto count = std::count_if(templates.begin(), templates.end(),
                                         [&](const PillarTypeData& d) { return d.pillarSurfaceType == surface; });
        // Having exactly one entry is what allows the lookup result below to be dereferenced, and
        // it rules out a duplicate that the lookup might hide.
        if (count != 1)
            throw Broken(fmt::format("pillar templates: {}: needs exactly one entry, found {}", Name(surface), count));
        const PillarTypeData& data = *FindPillarTypeData(templates, surface);
        if (!data.finishedPillarControl.create)
            throw Broken(fmt::format("pillar templates: {}: finishedPillarControl: is missing", Name(surface)));
        for (PillarSizeType size : {PillarSizeType::NORMAL, PillarSizeType::MEDIUM})
            if (!HasSize(data, size))
                throw Broken(fmt::format("pillar templates: {}: pillarControls: has no {} template", Name(surface),
                                         Name(size)));
    }
}

// A configuration draws the sizes of its weights, and SMALL when it has none.
void CheckDrawableSizes(const LevelConfig& config, size_t index, const std::vector<PillarTypeData>& templates) {
    const auto& weights = config.listPillarSizeTypeFrequency;
    // Each size travels with the text that names its source, so the message can point at the
    // weight, or at the missing weights when SMALL is implied.
    std::vector<std::pair<PillarSizeType, std::string>> drawn;
    if (weights.empty()) drawn.emplace_back(PillarSizeType::SMALL, "listPillarSizeTypeFrequency: SMALL (drawn without weights)");
    for (size_t w = 0; w < weights.size(); ++w)
        drawn.emplace_back(weights[w].pillarSizeType, fmt::format("listPillarSizeTypeFrequency[{}].pillarSizeType: {}", w,
                                                                  Name(weights[w].pillarSizeType)));
    for (const auto& [size, field] : drawn)
        for (PillarSurfaceType surface : kSurfaces)
            if (!HasSize(*FindPillarTypeData(templates, surface), size))
                throw Broken(fmt::format("{}: {} has no pillar template in style {}", Describe(config, index), field,
                                         Name(surface)));
}

}  // namespace

bool LoadRoundSettings(std::string_view text, std::string_view fileName, const std::vector<PillarTypeData>& templates,
                       RoundSettings& out, std::string& error) {
    try {
        // The last two arguments make the parser throw on bad input and refuse comments in the
        // JSON.
        const json root = json::parse(text.begin(), text.end(), nullptr, true, false);
        const Fields f(root, "settings");
        // Filled as a local and moved to out only after all checks, so a failed load leaves the
        // caller's settings untouched.
        RoundSettings settings;
        settings.testingLevel = f.Int("testingLevel", 0, 0, kOpenEndedLevel);
        settings.reviveWaitTime = f.Float("reviveWaitTime", settings.reviveWaitTime, 0.0f, 3600.0f);
        settings.roadPlacingSpeed = f.Float("roadPlacingSpeed", settings.roadPlacingSpeed, 1.0f, 1e6f);
        settings.platformMovingUpSpeed = f.Float("platformMovingUpSpeed", settings.platformMovingUpSpeed, 1.0f, 1e6f);
        const json& configs = f.List("listLevelConfig");
        for (size_t i = 0; i < configs.size(); ++i)
            settings.listLevelConfig.push_back(ReadConfig(configs[i], fmt::format("listLevelConfig[{}]", i)));
        CheckCoverage(settings.listLevelConfig);
        CheckCleanUpReach(settings.listLevelConfig);
        CheckStyles(templates);
        for (size_t i = 0; i < settings.listLevelConfig.size(); ++i)
            CheckDrawableSizes(settings.listLevelConfig[i], i, templates);
        out = std::move(settings);
        return true;
    } catch (const json::exception& e) {
        error = fmt::format("{}: not valid JSON: {}", fileName, e.what());
    } catch (const Broken& e) {
        error = fmt::format("{}: {}", fileName, e.what());
    }
    return false;
}

// The maximum is exclusive only when it exceeds the minimum: 10 and 15 give 14, while 12 and 12
// give 12, where subtracting one would fall below the minimum.
int LongestDistance(const PillarConfig& slot) {
    return slot.maxPillarDistance > slot.minPillarDistance ? slot.maxPillarDistance - 1 : slot.minPillarDistance;
}

// Gives 0 when there are no slots. finishedPillarConfig is not counted.
int LongestDistance(const std::vector<LevelConfig>& configs) {
    int longest = 0;
    for (const LevelConfig& config : configs)
        for (const PillarConfig& slot : config.listPillarConfig) longest = std::max(longest, LongestDistance(slot));
    return longest;
}

float BuiltInCleanUpReach() {
    // Worked out on the first call and kept for the rest of the run. If the look table does not
    // load, the reach of a default CleanUpVolumeLook is used, so callers get a number either way.
    static const float reach = [] {
        content::round::LookTable look;
        std::string error;
        return content::round::LoadLookTable(content::round::LookTableJson(), content::round::kLookTableFile, look, error)
                   ? look.cleanUpVolume.Reach()
                   : content::round::CleanUpVolumeLook{}.Reach();
    }();
    return reach;
}

// Returns raw text; it still has to pass through LoadRoundSettings.
std::string_view BuiltInLevelTable() { return content::EmbeddedFile(kLevelTableFile).value_or(""); }

}  // namespace Varnel
