/*
 * Turns the environment table's JSON text into checked entries, or into one message naming the
 * first broken rule. ParseEntry checks what an entry can show by itself; LoadEnvironmentTable then
 * compares it with earlier entries, the store's fixed keys and the skin names. A broken rule is
 * thrown as Refused from wherever it is found and becomes an error text in one place. SkinNames
 * gathers the names for that comparison from the embedded skin files, and callers pass them in.
 */
#include "content/environments/EnvironmentTable.h"

#include "content/Embedded.h"
#include "content/pictures/Pictures.h"
#include "content/round/LookTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace content::environments {
namespace {

using nlohmann::json;

// A type of its own, so that the loader's catch turns only broken rules into a message. Other
// exceptions, such as running out of memory, pass through to the caller.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Searches at every depth, since it assumes no layout for the skin files. An object with both keys
// adds both names, and repeated names stay in the list.
void CollectNames(const json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const char* key : {"characterName", "name"})
            if (auto it = node.find(key); it != node.end() && it->is_string()) out.push_back(it->get<std::string>());
        for (const auto& [key, value] : node.items()) CollectNames(value, out);
    } else if (node.is_array()) {
        for (const json& value : node) CollectNames(value, out);
    }
}

// At most nine digits, so the value is no more than 999999999 and fits a 32-bit int. Signs, spaces
// and empty text fail; leading zeros pass.
bool IsDecimal(std::string_view s) {
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

EnvironmentEntry ParseEntry(const json& e, const std::string& where) {
    // Only builds the exception. The callers write the throw, so each exit is visible where it
    // happens.
    auto fail = [&](std::string_view field, std::string_view rule) -> Refused {
        return Refused(fmt::format("{}: {}: {}", where, field, rule));
    };
    if (!e.is_object()) throw fail("-", "must be an object");
    // Missing, not a string and empty are all refused with the same message.
    auto text = [&](const char* field) {
        auto it = e.find(field);
        if (it == e.end() || !it->is_string() || it->get<std::string>().empty()) throw fail(field, "must be non-empty text");
        return it->get<std::string>();
    };
    EnvironmentEntry out;
    out.environmentName = text("environmentName");
    out.title = text("title");
    out.surface = text("surface");
    if (std::find(round::kSurfaceNames.begin(), round::kSurfaceNames.end(), out.surface) == round::kSurfaceNames.end())
        throw fail("surface", fmt::format("'{}' is not a surface style", out.surface));
    out.background = text("background");
    if (!IsDecimal(out.background)) throw fail("background", fmt::format("'{}' is not a decimal integer", out.background));
    // Having the picture is not enough: "panel" is a picture too, but the digit check above has
    // already refused it as a background number.
    if (!Pictures::Has(out.background)) throw fail("background", fmt::format("'{}' is not a generated picture", out.background));
    // The price may be left out, and the entry then keeps its default of 500.
    if (auto it = e.find("unlockPrice"); it != e.end()) {
        // Read as long long and bounded before the narrowing to int below. A number written with a
        // decimal point, even 2.0, is refused.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1'000'000'000)
            throw fail("unlockPrice", "must be a whole number from 0");
        out.unlockPrice = it->get<int>();
    }
    // Refusing unknown fields catches misspellings: "unlockprice" would otherwise be ignored and
    // the entry would silently cost 500.
    for (const auto& [key, value] : e.items())
        if (key != "environmentName" && key != "title" && key != "surface" && key != "background" && key != "unlockPrice")
            throw fail(key, "is not an environment field");
    return out;
}

}  // namespace

std::vector<std::string> SkinNames() {
    std::vector<std::string> names;
    for (std::string_view file : EmbeddedFileNames()) {
        if (!file.starts_with("content/skins/") || !file.ends_with(".json")) continue;
        const std::string_view text = *EmbeddedFile(file);
        // The last argument turns parse exceptions off, so a broken file yields a discarded value
        // and is skipped.
        const json root = json::parse(text.begin(), text.end(), nullptr, false);
        if (!root.is_discarded()) CollectNames(root, names);  // the skins' own loader reports a broken file
    }
    return names;
}

bool LoadEnvironmentTable(std::string_view text, std::string_view fileName, std::span<const std::string_view> reservedKeys,
                          std::span<const std::string> skinNames, std::vector<EnvironmentEntry>& out, std::string& error) {
    try {
        const json root = json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded()) throw Refused("-: -: is not JSON");
        // The order counts: root is const, and indexing a const object with a missing key is not
        // allowed, so contains must come first.
        if (!root.is_object() || !root.contains("environments") || !root["environments"].is_array() ||
            root["environments"].empty())
            throw Refused("-: environments: must be a non-empty list");
        std::vector<EnvironmentEntry> table;
        std::set<std::string> names, surfaces;
        for (size_t i = 0; i < root["environments"].size(); ++i) {
            const std::string where = fmt::format("environments[{}]", i);
            EnvironmentEntry entry = ParseEntry(root["environments"][i], where);
            // Adds the environment's name to the message, which ParseEntry could not rely on yet.
            // It refers to entry, so it must not be used after the move into table.
            auto fail = [&](std::string_view field, std::string_view rule) {
                return Refused(fmt::format("{} ({}): {}: {}", where, entry.environmentName, field, rule));
            };
            if (!names.insert(entry.environmentName).second) throw fail("environmentName", "is used twice");
            if (std::find(reservedKeys.begin(), reservedKeys.end(), entry.environmentName) != reservedKeys.end())
                throw fail("environmentName", "is a fixed key of the store");
            if (std::find(skinNames.begin(), skinNames.end(), entry.environmentName) != skinNames.end())
                throw fail("environmentName", "is a skin's name (both are keys of the store)");
            // A second environment for the same surface is refused, even under another name.
            if (!surfaces.insert(entry.surface).second) throw fail("surface", "has an environment already");
            table.push_back(std::move(entry));
        }
        // The list was checked to be non-empty, so table[0] exists. The rule goes by position:
        // reordering the JSON can break it.
        if (table[0].unlockPrice != 0) throw Refused("environments[0]: unlockPrice: the first environment must be free");
        // out is replaced only after every check has passed, so a failed load leaves the caller's
        // table as it was.
        out = std::move(table);
        return true;
    } catch (const Refused& e) {
        error = fmt::format("{}: {}", fileName, e.what());
        return false;
    }
}

}  // namespace content::environments
