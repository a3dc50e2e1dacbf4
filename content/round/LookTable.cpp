/*
 * Reads the look table from JSON and checks it as it goes. LoadLookTable runs Parse on a local
 * table; Parse takes each section through a Reader, which throws Broken with the entry and field
 * at fault. LoadLookTable turns that, or an error of the JSON library, into one line of text and
 * returns false. The caller's table is assigned only when the whole document has passed.
 */
#include "content/round/LookTable.h"

#include "content/Embedded.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace content::round {
namespace {
using nlohmann::json;

// A broken rule, with where it was found; turned into the one-line message at the top.
struct Broken : std::runtime_error {
    // The rule becomes what(); entry and field travel beside it so that the message can be put
    // together where it is caught.
    Broken(std::string entry, std::string field, std::string rule)
        : std::runtime_error(rule), entry(std::move(entry)), field(std::move(field)) {}
    std::string entry, field;
};

// Reads the fields of one JSON object, naming the entry in every complaint.
class Reader {
public:
    // Keeps a reference to the object, not a copy, so the parsed document must outlive the Reader.
    Reader(const json& object, std::string entry) : object_(object), entry_(std::move(entry)) {
        if (!object_.is_object()) throw Broken(entry_, "-", "must be an object");
    }

    const json& Get(const char* field) const {
        // Tested first so that a missing field is reported with its entry and name, not as a
        // general JSON error.
        if (!object_.contains(field)) throw Broken(entry_, field, "is missing");
        return object_.at(field);
    }
    float Number(const char* field, float min, float max) const {
        const json& v = Get(field);
        if (!v.is_number()) throw Broken(entry_, field, "must be a number");
        const float f = v.get<float>();
        // Both bounds are allowed: with [20, 120], 20 and 120 pass.
        if (f < min || f > max) throw Broken(entry_, field, fmt::format("must lie in [{}, {}]", min, max));
        return f;
    }
    float Positive(const char* field) const {
        const float f = Number(field, 0.0f, 1e6f);
        // Number lets 0 through because its range includes the lower bound, so zero is refused
        // here. The upper limit stays 1000000.
        if (f <= 0) throw Broken(entry_, field, "must be greater than 0");
        return f;
    }
    std::string Text(const char* field) const {
        const json& v = Get(field);
        if (!v.is_string()) throw Broken(entry_, field, "must be a string");
        return v.get<std::string>();
    }
    engine::Color Color(const char* field) const { return ColorOf(Get(field), entry_, field); }
    engine::Color Color(const char* field, engine::Color fallback) const {
        // The fallback covers only an absent field; one that is present but malformed still
        // throws.
        return object_.contains(field) ? Color(field) : fallback;
    }
    // Static and given its names by the caller, so it can also check a colour inside a list, where
    // the field is called "colors[2]", for example.
    static engine::Color ColorOf(const json& v, const std::string& entry, const std::string& field) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            throw Broken(entry, field, "must be a colour [r, g, b] or [r, g, b, a]");
        // Starting from all ones makes alpha 1 when only three components are given: [0.2, 0.4,
        // 0.6] becomes (0.2, 0.4, 0.6, 1).
        engine::Color c(1.0f);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<float>() < 0 || v[i].get<float>() > 1)
                throw Broken(entry, field, "colour components must be numbers in [0, 1]");
            c[int(i)] = v[i].get<float>();
        }
        return c;
    }
    glm::vec3 Vector(const char* field) const {
        const json& v = Get(field);
        // The size and every component are checked before reading; the values themselves have no
        // range limit.
        if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
            throw Broken(entry_, field, "must be a vector [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    Reader Object(const char* field, std::string entry) const { return Reader(Get(field), std::move(entry)); }
    const std::string& Entry() const { return entry_; }

private:
    const json& object_;
    std::string entry_;
};

std::array<float, 5> PerSize(const Reader& r, const char* field) {
    // The field's own name serves as the entry, so an error points to the field and then to the
    // size within it.
    const Reader sizes(r.Get(field), field);
    std::array<float, 5> out{};
    // Every size must be present and positive. The result has five slots, so kSizeNames may hold
    // at most five names. The temporary string lives until Positive returns, which keeps its
    // c_str() valid for the call.
    for (size_t i = 0; i < kSizeNames.size(); ++i) out[i] = sizes.Positive(std::string(kSizeNames[i]).c_str());
    return out;
}

TopPattern Pattern(const Reader& r) {
    const std::string name = r.Text("pattern");
    if (name == "plain") return TopPattern::Plain;
    if (name == "grid") return TopPattern::Grid;
    if (name == "inset") return TopPattern::Inset;
    // An unknown name is an error and not a silent default, so a new pattern needs a branch above
    // and a place in this message.
    throw Broken(r.Entry(), "pattern", "must be one of plain, grid, inset");
}

PillarStyleLook Style(const Reader& r) {
    PillarStyleLook s;
    s.surface = r.Text("surface");
    // Only listed surfaces are accepted here. Parse relies on this, together with its own checks
    // for duplicates and gaps, to end up with exactly one style per surface.
    if (std::find(kSurfaceNames.begin(), kSurfaceNames.end(), s.surface) == kSurfaceNames.end())
        throw Broken(r.Entry(), "surface", fmt::format("unknown surface style '{}'", s.surface));
    s.top = r.Color("top");
    s.band = r.Color("band");
    s.side = r.Color("side");
    s.accent = r.Color("accent");
    s.pattern = Pattern(r);
    s.topThickness = r.Number("topThickness", 0.05f, 2.0f);
    // The one optional field of a style; without it the colour is opaque white.
    s.finishTop = r.Color("finishTop", engine::Color(1.0f));
    s.finishTile = r.Color("finishTile");
    s.centreSquare = r.Color("centreSquare");
    return s;
}

void Parse(const json& root, LookTable& out) {
    const Reader r(root, "root");
    out.pillarHeight = r.Number("pillarHeight", 21.0f, 500.0f);  // a rising pillar starts 20 below its place
    out.pillarWidth = PerSize(r, "pillarWidth");
    out.centreSquareWidth = PerSize(r, "centreSquareWidth");
    // Needs both width lists, so it runs after they are read. Equal widths fail too: a square of 2
    // on a pillar of 2 is refused.
    for (size_t i = 0; i < kSizeNames.size(); ++i)
        if (out.centreSquareWidth[i] >= out.pillarWidth[i])
            throw Broken("centreSquareWidth", std::string(kSizeNames[i]), "must be narrower than the pillar of that size");
    out.fadingSquare = r.Color("fadingSquare");

    const json& styles = r.Get("styles");
    if (!styles.is_array()) throw Broken("root", "styles", "must be a list");
    out.styles.clear();
    for (size_t i = 0; i < styles.size(); ++i) {
        PillarStyleLook s = Style(Reader(styles[i], fmt::format("styles[{}]", i)));
        // Looks among the styles stored so far, so it has to come before push_back; afterwards the
        // new style would find itself.
        if (out.Style(s.surface)) throw Broken(fmt::format("styles[{}]", i), "surface", fmt::format("'{}' is listed twice", s.surface));
        out.styles.push_back(std::move(s));
    }
    // Runs once the list is complete and catches surfaces that no entry described.
    for (std::string_view name : kSurfaceNames)
        if (!out.Style(name)) throw Broken("styles", "surface", fmt::format("no entry for '{}'", name));

    const Reader road = r.Object("road", "road");
    // Values fill the members by position, so their order here must follow the struct. Braces
    // evaluate from left to right, so when several fields are broken the leftmost is reported.
    out.road = {road.Positive("width"), road.Positive("thickness"), road.Positive("baseLength"), road.Color("color")};

    const Reader coin = r.Object("coin", "coin");
    out.coin = {coin.Positive("radius"), coin.Positive("thickness"), coin.Color("color"), coin.Color("burst")};

    const Reader car = r.Object("car", "car");
    out.car.shape = car.Text("shape");
    const json& colors = car.Get("colors");
    // The position in the list decides which part a colour belongs to, so the count must be
    // exactly four.
    if (!colors.is_array() || colors.size() != 4) throw Broken("car", "colors", "must list four colours: body, cabin, wheels, trim");
    for (size_t i = 0; i < 4; ++i) out.car.colors[i] = Reader::ColorOf(colors[i], "car", fmt::format("colors[{}]", i));
    out.car.mass = car.Positive("mass");
    out.car.movingSpeed = car.Positive("movingSpeed");
    out.car.rotatingSpeed = car.Positive("rotatingSpeed");
    // The conversion to vec3 drops alpha: a fourth component is checked for range but has no
    // effect.
    out.car.trailColor = glm::vec3(car.Color("trailColor"));
    out.car.trailTime = car.Positive("trailTime");

    const Reader volume = r.Object("cleanUpVolume", "cleanUpVolume");
    out.cleanUpVolume.offset = volume.Vector("offset");
    out.cleanUpVolume.size = volume.Vector("size");
    // Depends on offset and size together, so both are read first. By the rule in the message,
    // offset z -10 with size z 4 passes, since -10 + 2 = -8.
    if (out.cleanUpVolume.Reach() <= 0)
        throw Broken("cleanUpVolume", "offset", "must trail behind the character (offset z + size z / 2 < 0)");

    const Reader camera = r.Object("camera", "camera");
    out.camera.offset = camera.Vector("offset");
    out.camera.angles = camera.Vector("angles");
    out.camera.fieldOfView = camera.Number("fieldOfView", 20, 120);
}
}  // namespace

// Searches the list in order and returns null when the surface has no entry. The pointer leads
// into styles, so it is valid only until that list is changed or replaced.
const PillarStyleLook* LookTable::Style(std::string_view surface) const {
    for (const PillarStyleLook& s : styles)
        if (s.surface == surface) return &s;
    return nullptr;
}

bool LoadLookTable(std::string_view text, std::string_view fileName, LookTable& out, std::string& error) {
    try {
        // Parsing into a local table leaves out as it was if anything throws halfway.
        LookTable parsed;
        Parse(json::parse(text), parsed);
        out = std::move(parsed);
        return true;
    } catch (const Broken& b) {
        error = fmt::format("{}: {}: {}: {}", fileName, b.entry, b.field, b.what());
    } catch (const json::exception& e) {
        // The dashes stand in for entry and field, so the message keeps the same four parts as for
        // a broken rule.
        error = fmt::format("{}: -: -: not valid JSON ({})", fileName, e.what());
    }
    return false;
}

// When there is no embedded file under this name the fallback text is returned, so absence is not
// reported here.
std::string_view LookTableJson() { return EmbeddedFile(kLookTableFile).value_or(""); }

}  // namespace content::round
