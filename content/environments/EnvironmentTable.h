#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content::environments {

// One entry of the environment picker: a surface style with its background picture.
struct EnvironmentEntry {
    std::string environmentName;  // the persisted unlock key
    std::string title;            // shown on the entry
    std::string surface;          // one of content::round::kSurfaceNames
    std::string background;       // a picture named by a decimal integer, the background number
    int unlockPrice = 500;        // 0 = free, never locked
};

// Parses and checks the environment table: every surface style once, names distinct from each
// other, from reservedKeys and from skinNames (both are keys of the store too), backgrounds
// that are generated pictures named by a decimal integer, prices of at least 0. On the first
// broken rule it returns false with "<file>: <entry>: <field>: <rule>" in error.
bool LoadEnvironmentTable(std::string_view text, std::string_view fileName, std::span<const std::string_view> reservedKeys,
                          std::span<const std::string> skinNames, std::vector<EnvironmentEntry>& out, std::string& error);

// The names given to skins in content/skins/*.json, when there are any (their "characterName"
// or "name" fields).
std::vector<std::string> SkinNames();

constexpr std::string_view kEnvironmentFile = "content/environments/environments.json";

}  // namespace content::environments
