/*
 * Supplies the whole level configuration as JSON text built into the program; nothing is parsed or
 * checked here. Four general values come first, followed by eight level bands in rising order.
 * Each band sets a coin limit, a range of road growing speeds, weights for the pillar sizes and a
 * list of pillars. Each band's minLevel repeats the maxLevel of the band before it (4, 7, 11, 16,
 * 26, 41, 61), so moving one boundary means editing two numbers. The last band has no maxLevel and
 * is open-ended.
 */
#include "content/levels/LevelsJson.h"

namespace content::levels {

// Levels grow longer, gaps widen, pillars shrink and the road grows faster. The size draw
// takes the weight farthest from a random point, so two weights share the draw evenly.
std::string_view LevelsJson() {
    // The raw string ends only at )json", so quotes and line breaks need no escaping, but a note
    // written inside would become part of the JSON. The literal lives as long as the program, so
    // the returned view stays valid. From first band to last, pillars go from 3 to 10, distances
    // from 10-12 to 18-30, and growing speeds from 55-65 to 110-135. Within a band the pillar
    // entries share one distance range, so change them together. Every pillar list starts and ends
    // with FORWARD.
    return R"json({
  "testingLevel": 0,
  "reviveWaitTime": 5,
  "roadPlacingSpeed": 300,
  "platformMovingUpSpeed": 50,
  "listLevelConfig": [
    {
      "minLevel": 1,
      "maxLevel": 4,
      "maxCoinsOnOneRoad": 3,
      "minRoadPathScalingSpeed": 55,
      "maxRoadPathScalingSpeed": 65,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "HUGE",
          "appearanceFrequency": 0.9
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 10,
          "maxPillarDistance": 12
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 10,
          "maxPillarDistance": 12
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 10,
          "maxPillarDistance": 12
        }
      ]
    },
    {
      "minLevel": 4,
      "maxLevel": 7,
      "maxCoinsOnOneRoad": 3,
      "minRoadPathScalingSpeed": 60,
      "maxRoadPathScalingSpeed": 75,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "BIG",
          "appearanceFrequency": 0.6
        },
        {
          "pillarSizeType": "HUGE",
          "appearanceFrequency": 0.9
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 10,
          "maxPillarDistance": 14
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 10,
          "maxPillarDistance": 14
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 10,
          "maxPillarDistance": 14
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 10,
          "maxPillarDistance": 14
        }
      ]
    },
    {
      "minLevel": 7,
      "maxLevel": 11,
      "maxCoinsOnOneRoad": 4,
      "minRoadPathScalingSpeed": 65,
      "maxRoadPathScalingSpeed": 85,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "MEDIUM",
          "appearanceFrequency": 0.5
        },
        {
          "pillarSizeType": "BIG",
          "appearanceFrequency": 0.8
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 11,
          "maxPillarDistance": 16
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 11,
          "maxPillarDistance": 16
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 11,
          "maxPillarDistance": 16
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 11,
          "maxPillarDistance": 16
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 11,
          "maxPillarDistance": 16
        }
      ]
    },
    {
      "minLevel": 11,
      "maxLevel": 16,
      "maxCoinsOnOneRoad": 4,
      "minRoadPathScalingSpeed": 75,
      "maxRoadPathScalingSpeed": 95,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "MEDIUM",
          "appearanceFrequency": 0.6
        },
        {
          "pillarSizeType": "BIG",
          "appearanceFrequency": 0.7
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 12,
          "maxPillarDistance": 18
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 12,
          "maxPillarDistance": 18
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 12,
          "maxPillarDistance": 18
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 12,
          "maxPillarDistance": 18
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 12,
          "maxPillarDistance": 18
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 12,
          "maxPillarDistance": 18
        }
      ]
    },
    {
      "minLevel": 16,
      "maxLevel": 26,
      "maxCoinsOnOneRoad": 4,
      "minRoadPathScalingSpeed": 80,
      "maxRoadPathScalingSpeed": 105,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "NORMAL",
          "appearanceFrequency": 0.5
        },
        {
          "pillarSizeType": "MEDIUM",
          "appearanceFrequency": 0.8
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 13,
          "maxPillarDistance": 20
        }
      ]
    },
    {
      "minLevel": 26,
      "maxLevel": 41,
      "maxCoinsOnOneRoad": 5,
      "minRoadPathScalingSpeed": 90,
      "maxRoadPathScalingSpeed": 115,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "SMALL",
          "appearanceFrequency": 0.4
        },
        {
          "pillarSizeType": "NORMAL",
          "appearanceFrequency": 0.8
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 14,
          "maxPillarDistance": 24
        }
      ]
    },
    {
      "minLevel": 41,
      "maxLevel": 61,
      "maxCoinsOnOneRoad": 5,
      "minRoadPathScalingSpeed": 100,
      "maxRoadPathScalingSpeed": 125,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "SMALL",
          "appearanceFrequency": 0.6
        },
        {
          "pillarSizeType": "NORMAL",
          "appearanceFrequency": 0.7
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 16,
          "maxPillarDistance": 27
        }
      ]
    },
    {
      "minLevel": 61,
      "maxCoinsOnOneRoad": 5,
      "minRoadPathScalingSpeed": 110,
      "maxRoadPathScalingSpeed": 135,
      "listPillarSizeTypeFrequency": [
        {
          "pillarSizeType": "SMALL",
          "appearanceFrequency": 1.0
        }
      ],
      "listPillarConfig": [
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "RIGHT",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        },
        {
          "pillarDirection": "FORWARD",
          "minPillarDistance": 18,
          "maxPillarDistance": 30
        }
      ]
    }
  ]
})json";
}

}  // namespace content::levels
