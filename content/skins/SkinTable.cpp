/*
 * Turns the JSON skin table into checked entries, and those entries into car models. LoadSkinTable
 * reads the list in order through ReadSkin, and the first broken rule unwinds as an exception that
 * becomes the error text. EnvironmentNames gathers names from the embedded environment files in
 * the form that LoadSkinTable takes as keys already held. SkinModels prepares one mesh and one set
 * of materials per entry, and Build hangs them on a new object.
 */
#include "content/skins/SkinTable.h"

#include "content/Embedded.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace content::skins {
namespace {
using nlohmann::json;

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets ShapeOf end in this call without returning a value. A message reads like
// "skins[2] (Taxi): price: is missing".
[[noreturn]] void Fail(const std::string& entry, std::string_view field, std::string_view rule) {
    throw Broken(fmt::format("{}: {}: {}", entry, field, rule));
}

// Tests presence only: a field holding null passes, so the caller's type check has to refuse it.
// The result refers into o and must not outlive it.
const json& Need(const json& o, const std::string& entry, const char* field) {
    if (!o.contains(field)) Fail(entry, field, "is missing");
    return o.at(field);
}

// Starting from all ones gives a three-component colour full alpha: [0.5, 0, 0] becomes (0.5, 0,
// 0, 1).
engine::Color ColorOf(const json& v, const std::string& entry, const std::string& field) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(entry, field, "must be a colour [r, g, b] or [r, g, b, a]");
    engine::Color c(1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        // is_number has to come first: get<float> throws its own error on text, and that message
        // would lack the entry and field.
        if (!v[i].is_number() || v[i].get<float>() < 0 || v[i].get<float>() > 1)
            Fail(entry, field, "colour components must be numbers in [0, 1]");
        c[int(i)] = v[i].get<float>();
    }
    return c;
}

glm::vec3 VectorOf(const json& v, const std::string& entry, const char* field) {
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
        Fail(entry, field, "must be a vector [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Collects the names it passes over, so that when nothing matches the message can list every
// shape. A value that is not text matches nothing and ends in the same message.
CarShape ShapeOf(const json& v, const std::string& entry) {
    std::string known;
    for (int i = 0; i < kCarShapeCount; ++i) {
        if (v.is_string() && v.get<std::string>() == CarShapeName(CarShape(i))) return CarShape(i);
        known += fmt::format("{}{}", known.empty() ? "" : ", ", CarShapeName(CarShape(i)));
    }
    Fail(entry, "shape", fmt::format("unknown shape {} (one of {})", v.dump(), known));
}

// Depends on being called in list order: names carries the names of the earlier skins from call to
// call, and previousPrice is the price of the skin just before.
SkinEntry ReadSkin(const json& o, size_t index, int previousPrice, const TakenKeys& taken,
                   std::set<std::string, std::less<>>& names) {
    std::string entry = fmt::format("skins[{}]", index);
    if (!o.is_object()) Fail(entry, "-", "must be an object");
    SkinEntry skin;
    const json& name = Need(o, entry, "name");
    if (!name.is_string() || name.get<std::string>().empty()) Fail(entry, "name", "must be a non-empty text");
    skin.name = name.get<std::string>();
    entry += " (" + skin.name + ")";
    if (!names.insert(skin.name).second) Fail(entry, "name", "is used by another skin (a name is the skin's unlock key)");
    if (auto it = taken.find(skin.name); it != taken.end())
        Fail(entry, "name", fmt::format("is already a key of {}", it->second));
    const json& price = Need(o, entry, "price");
    // Compared as long long so that a number too large for int is refused here instead of being
    // cut down by the conversion below. A price written as 5.0 is refused too, because the parser
    // stores it as floating point.
    if (!price.is_number_integer() || price.get<long long>() < 0 || price.get<long long>() > 1'000'000)
        Fail(entry, "price", "must be a whole number in 0-1000000");
    skin.price = price.get<int>();
    if (index == 0 && skin.price != 0) Fail(entry, "price", "must be 0: the first skin is every player's own");
    if (index > 0 && skin.price == 0) Fail(entry, "price", "must be above 0: only the first skin is free");
    // Equal neighbours pass: 0, 100, 100 is accepted, while 0, 100, 50 stops at skins[2].
    if (index > 0 && skin.price < previousPrice)
        Fail(entry, "price", fmt::format("{} is below the previous skin's {}: prices rise along the row", skin.price, previousPrice));
    skin.shape = ShapeOf(Need(o, entry, "shape"), entry);
    const json& colors = Need(o, entry, "colors");
    if (!colors.is_array() || colors.size() != kCarSubMeshes) Fail(entry, "colors", "must be four colours: body, cabin, wheels, trim");
    for (size_t i = 0; i < colors.size(); ++i) skin.colors[i] = ColorOf(colors[i], entry, fmt::format("colors[{}]", i));
    skin.leftTrail = VectorOf(Need(o, entry, "leftTrail"), entry, "leftTrail");
    skin.rightTrail = VectorOf(Need(o, entry, "rightTrail"), entry, "rightTrail");
    return skin;
}

}  // namespace

bool LoadSkinTable(std::string_view text, std::string_view fileName, const TakenKeys& taken,
                   std::vector<SkinEntry>& out, std::string& error) {
    try {
        const json root = json::parse(text.begin(), text.end());
        if (!root.is_object()) Fail("-", "-", "must be an object");
        const json& list = Need(root, "-", "skins");
        if (!list.is_array() || list.empty()) Fail("-", "skins", "must be a list of at least one skin");
        std::vector<SkinEntry> skins;
        std::set<std::string, std::less<>> names;
        for (size_t i = 0; i < list.size(); ++i)
            skins.push_back(ReadSkin(list[i], i, skins.empty() ? 0 : skins.back().price, taken, names));
        // Replaced only after the whole list has passed, so a failed load leaves the caller's
        // entries as they were.
        out = std::move(skins);
        return true;
    } catch (const std::exception& e) {
        // Syntax errors from the JSON parser arrive here as well, so they also come back as a
        // message with the file name.
        error = fmt::format("{}: {}", fileName, e.what());
        return false;
    }
}

void ClaimItemNames(std::string_view fileName, std::string_view text, TakenKeys& into) {
    // With exceptions turned off, bad text gives a discarded value that is neither array nor
    // object, so nothing below claims anything.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    // The contains test must stay ahead of entry[field], because operator[] on a const object
    // requires the key to exist. emplace keeps the first holder when a name turns up again.
    auto claim = [&](const json& list) {
        if (!list.is_array()) return;
        for (const json& entry : list)
            for (const char* field : {"environmentName", "name"})
                if (entry.is_object() && entry.contains(field) && entry[field].is_string())
                    into.emplace(entry[field].get<std::string>(), fmt::format("an environment in {}", fileName));
    };
    // Looks one level deep: {"a": [{"name": "X"}]} claims X, but a list nested further down is not
    // visited.
    claim(root);
    if (root.is_object())
        for (const auto& [key, value] : root.items()) claim(value);
}

TakenKeys EnvironmentNames() {
    TakenKeys names;
    for (std::string_view file : EmbeddedFileNames())
        if (file.starts_with("content/environments/")) ClaimItemNames(file, *EmbeddedFile(file), names);
    return names;
}

std::string_view SkinTableJson() { return EmbeddedFile(kSkinTableFile).value_or(""); }

SkinModels::SkinModels(const std::vector<SkinEntry>& entries) {
    for (const SkinEntry& entry : entries) {
        Assets assets{entry, Car(entry.shape), {}};
        // Material i takes colour i, so the order body, cabin, wheels, trim carries over to the
        // renderer's material list.
        for (size_t i = 0; i < entry.colors.size(); ++i) {
            auto m = std::make_shared<engine::Material>();
            m->name = fmt::format("{} {}", entry.name, i);
            m->color = entry.colors[i];
            assets.materials.push_back(std::move(m));
        }
        entries_.push_back(std::move(assets));
    }
}

// An index past the end throws std::out_of_range from at() before any object is created.
engine::GameObject& SkinModels::Build(size_t index) const {
    const Assets& a = entries_.at(index);
    engine::GameObject& o = engine::GameObject::Create(a.entry.name, nullptr, false);
    o.AddComponent<engine::MeshFilter>().sharedMesh = a.mesh;
    o.AddComponent<engine::MeshRenderer>().sharedMaterials = a.materials;
    // The anchors are children of the model, so the trail offsets move and turn with it.
    engine::GameObject::Create("LeftTrail", &o.transform()).transform().SetLocalPosition(a.entry.leftTrail);
    engine::GameObject::Create("RightTrail", &o.transform()).transform().SetLocalPosition(a.entry.rightTrail);
    return o;
}

}  // namespace content::skins
