#pragma once
#include "engine/render/Color.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content::round {

// Size and style names as authored, in the order of their numbers.
constexpr std::array<std::string_view, 5> kSizeNames{"SMALL", "NORMAL", "MEDIUM", "BIG", "HUGE"};
constexpr std::array<std::string_view, 6> kSurfaceNames{"GRASS", "ROCK", "SAND", "ICE", "SQUARE_CYAN", "SQUARE_RED"};

// How the top face of a style's pillars is laid out.
enum class TopPattern { Plain, Grid, Inset };

// The look of one surface style's pillars and of its finish pillar.
struct PillarStyleLook {
    std::string surface;        // one of kSurfaceNames
    engine::Color top{1.0f};    // top slab
    engine::Color band{1.0f};   // the band under the top slab
    engine::Color side{1.0f};   // the column
    engine::Color accent{1.0f}; // grid tiles or the inset square
    TopPattern pattern = TopPattern::Plain;
    float topThickness = 0.4f;
    engine::Color finishTop{1.0f};   // the finish pillar's chequered top; white when left out
    engine::Color finishTile{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color centreSquare{1.0f};  // colour of the centre marker
};

struct RoadLook {
    float width = 1.1f;
    float thickness = 0.3f;
    float baseLength = 0.1f;  // length at scale 1: the growth speed is in these units
    engine::Color color{1.0f};
};

struct CoinLook {
    float radius = 0.4f;
    float thickness = 0.12f;
    engine::Color color{1.0f, 0.8f, 0.1f, 1.0f};
    engine::Color burst{1.0f, 0.85f, 0.2f, 1.0f};
};

struct CarLook {
    std::string shape = "Sedan";
    std::array<engine::Color, 4> colors{};  // body, cabin, wheels, trim
    float mass = 1.0f;
    float movingSpeed = 10;    // units per second over a road
    float rotatingSpeed = 30;  // degrees per second when turning towards the next pillar
    glm::vec3 trailColor{1.0f};
    float trailTime = 0.35f;
};

// A trigger box trailing behind the character: offset from the character, full size.
struct CleanUpVolumeLook {
    glm::vec3 offset{0, -10, -34};
    glm::vec3 size{4000, 60, 8};

    // How far behind the character its front face lies: a road starting nearer stays on.
    float Reach() const { return -(offset.z + size.z * 0.5f); }
};

// The camera on its rig: local offset and angles, vertical field of view.
struct CameraLook {
    glm::vec3 offset{0, 15, -13};
    glm::vec3 angles{38, 0, 0};
    float fieldOfView = 55;
};

// Every authored value of the round's templates.
struct LookTable {
    float pillarHeight = 40;
    std::array<float, 5> pillarWidth{};        // square footprint per size
    std::array<float, 5> centreSquareWidth{};  // per size
    engine::Color fadingSquare{1.0f, 1.0f, 1.0f, 0.6f};
    std::vector<PillarStyleLook> styles;       // one per surface style, any order
    RoadLook road;
    CoinLook coin;
    CarLook car;
    CleanUpVolumeLook cleanUpVolume;
    CameraLook camera;

    const PillarStyleLook* Style(std::string_view surface) const;
};

// Parses and checks the look table: every style once with every colour (but finishTop), every size with a
// positive width, a centre square narrower than its pillar. On the first broken rule it returns
// false with "<file>: <entry>: <field>: <rule>" in error.
bool LoadLookTable(std::string_view text, std::string_view fileName, LookTable& out, std::string& error);

// The look table shipped with the game and its name in messages. Its widths leave a clear gap
// even between two HUGE pillars at the shortest distance (10); centre squares are about a tenth
// of a second of growth wide at the early speeds. The car turns a right angle in 0.6 s, so the
// camera faces the next gap about when its road accepts touch.
std::string_view LookTableJson();
constexpr std::string_view kLookTableFile = "content/round/look.json";

}  // namespace content::round
