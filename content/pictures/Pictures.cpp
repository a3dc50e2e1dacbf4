/*
 * Maps picture names to generator functions and keeps what they draw. Get looks in its own cache
 * first, then in the shared table, and draws only on a miss; Has, Names and SliceBorder read the
 * table alone and so never cause drawing.
 */
#include "content/pictures/Pictures.h"

#include "content/pictures/Generators.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <map>

namespace content {
namespace {

struct Entry {
    // Receives the table key, so one generator can serve several names and choose the variant from
    // it.
    std::function<engine::PicturePtr(const std::string&)> draw;
    glm::vec4 border{0.0f};
};

const std::map<std::string, Entry, std::less<>>& Table() {
    using namespace pictures;
    // Built on the first call and constant afterwards, so references and iterators into it stay
    // valid. The std::less<> comparator lets a string_view be looked up without making a string.
    static const std::map<std::string, Entry, std::less<>> table = [] {
        // A border has to contain the rounded corners its generator draws, or stretching distorts
        // them: "rounded_rect" starts 1 pixel in with radius 20, so its corners end at 21, within
        // 24. Change radius and border together.
        std::map<std::string, Entry, std::less<>> t = {
            {"circle", {CirclePicture}},
            {"ring", {RingPicture}},
            {"rounded_rect", {RoundedRectPicture, glm::vec4(24)}},
            {"gradient", {GradientPicture}},
            {"panel", {PanelPicture, glm::vec4(40)}},
            {"dot", {DotPicture}},
            {"coin", {CoinPicture}},
            {"diamond", {DiamondPicture}},
            {"lock", {LockPicture}},
            {"star", {StarPicture}},
            {"wheel", {WheelPicture}},
            {"wheel_pointer", {WheelPointerPicture}},
            {"progress_frame", {ProgressFramePicture, glm::vec4(32, 0, 32, 0)}},
            {"progress_fill", {ProgressFillPicture, glm::vec4(28, 0, 28, 0)}},
        };
        for (const char* b : {"button", "button_green", "button_blue", "button_grey"})
            t[b] = {ButtonPicture, glm::vec4(48)};
        for (const char* i : {"play", "home", "settings", "sound_on", "sound_off", "music_on", "music_off", "share",
                              "skins", "gift", "back", "close", "video", "hand"})
            t[i] = {IconPicture};
        for (int n = 1; n <= 6; ++n) {
            t["prize_" + std::to_string(n)] = {PrizePicture};
            t[std::to_string(n)] = {BackgroundPicture};
        }
        return t;
    }();
    return table;
}

}  // namespace

engine::PicturePtr Pictures::Get(std::string_view name) {
    static std::map<std::string, engine::PicturePtr, std::less<>> drawn;
    if (auto it = drawn.find(name); it != drawn.end()) return it->second;
    const auto& table = Table();
    const auto entry = table.find(name);
    // Failures are not cached, so every request for an unknown name logs again.
    if (entry == table.end()) {
        engine::Log("Pictures: no picture named \"{}\"", name);
        return nullptr;
    }
    engine::PicturePtr picture = entry->second.draw(entry->first);
    // Nothing removes entries, so later calls return this same picture.
    drawn.emplace(entry->first, picture);
    return picture;
}

bool Pictures::Has(std::string_view name) { return Table().count(name) > 0; }

// Names come out in the map's string order, with "1" to "6" ahead of the words.
std::vector<std::string> Pictures::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

glm::vec4 Pictures::SliceBorder(std::string_view name) {
    const auto it = Table().find(name);
    // An unknown name gives the same zero border as an unsliced picture, without a log line.
    return it == Table().end() ? glm::vec4(0.0f) : it->second.border;
}

// Out-of-range segments take the nearest end: -1 reads entry 0 and 9 reads entry 5.
float Pictures::WheelPrizeAngle(int segment) { return pictures::kWheelPrizeAngles[std::clamp(segment, 0, 5)]; }

}  // namespace content
