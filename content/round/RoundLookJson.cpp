#include "content/round/RoundLook.h"

namespace content::round {

// Widths leave a clear gap even between two HUGE pillars at the shortest distance (10); centre
// squares are about a tenth of a second of growth wide at the early speeds. Finish tops are white
// unless a style says otherwise. The car turns a right
// angle in 0.6 s, so the camera faces the next gap about when its road accepts touch.
std::string_view RoundLookJson() {
    return R"json({
  "pillarHeight": 40,
  "pillarWidth": { "SMALL": 2.4, "NORMAL": 3.0, "MEDIUM": 3.8, "BIG": 4.6, "HUGE": 5.6 },
  "centreSquareWidth": { "SMALL": 0.5, "NORMAL": 0.6, "MEDIUM": 0.7, "BIG": 0.8, "HUGE": 1.0 },
  "fadingSquare": [1, 1, 1, 0.6],
  "styles": [
    { "surface": "GRASS", "pattern": "plain", "topThickness": 0.5,
      "top": [0.38, 0.72, 0.30], "band": [0.30, 0.55, 0.22], "side": [0.55, 0.40, 0.26], "accent": [0.45, 0.80, 0.35],
      "finishTile": [0.10, 0.10, 0.10], "centreSquare": [1.0, 0.95, 0.30] },
    { "surface": "ROCK", "pattern": "grid", "topThickness": 0.4,
      "top": [0.62, 0.62, 0.64], "band": [0.45, 0.45, 0.48], "side": [0.38, 0.37, 0.40], "accent": [0.54, 0.54, 0.57],
      "finishTile": [0.15, 0.15, 0.17], "centreSquare": [1.0, 0.45, 0.20] },
    { "surface": "SAND", "pattern": "plain", "topThickness": 0.6,
      "top": [0.93, 0.82, 0.55], "band": [0.85, 0.70, 0.45], "side": [0.80, 0.62, 0.40], "accent": [0.96, 0.88, 0.65],
      "finishTile": [0.35, 0.22, 0.12], "centreSquare": [0.95, 0.30, 0.25] },
    { "surface": "ICE", "pattern": "inset", "topThickness": 0.35,
      "top": [0.85, 0.95, 1.00], "band": [0.60, 0.85, 0.95], "side": [0.45, 0.70, 0.88], "accent": [0.96, 1.00, 1.00],
      "finishTile": [0.20, 0.45, 0.70], "centreSquare": [0.20, 0.50, 1.00] },
    { "surface": "SQUARE_CYAN", "pattern": "inset", "topThickness": 0.3,
      "top": [0.20, 0.85, 0.90], "band": [0.95, 0.95, 0.95], "side": [0.15, 0.55, 0.65], "accent": [0.55, 0.95, 1.00],
      "finishTile": [0.05, 0.35, 0.40], "centreSquare": [1, 1, 1] },
    { "surface": "SQUARE_RED", "pattern": "inset", "topThickness": 0.3,
      "top": [0.90, 0.25, 0.25], "band": [0.95, 0.95, 0.95], "side": [0.55, 0.12, 0.15], "accent": [1.00, 0.50, 0.45],
      "finishTile": [0.45, 0.05, 0.08], "centreSquare": [1, 1, 1] }
  ],
  "road": { "width": 1.1, "thickness": 0.3, "baseLength": 0.1, "color": [0.20, 0.20, 0.23] },
  "coin": { "radius": 0.5, "thickness": 0.12, "color": [1.0, 0.80, 0.10], "burst": [1.0, 0.88, 0.25] },
  "car": { "shape": "Sedan", "mass": 1, "movingSpeed": 10, "rotatingSpeed": 150, "trailTime": 0.35, "trailColor": [1, 1, 1],
           "colors": [[0.90, 0.20, 0.20], [0.85, 0.90, 0.95], [0.15, 0.15, 0.15], [1, 1, 1]] },
  "cleanUpVolume": { "offset": [0, -10, -20], "size": [4000, 60, 8] },
  "camera": { "offset": [3, 11, -11], "angles": [30, -8, 0], "fieldOfView": 50 }
})json";
}

}  // namespace content::round
