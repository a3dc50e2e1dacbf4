#pragma once
#include "engine/render/Image.h"

#include <string>

// Drawing code behind content::Pictures, one function per picture or family.
namespace content::pictures {

engine::Texture CirclePicture(const std::string& name);
engine::Texture RingPicture(const std::string& name);
engine::Texture RoundedRectPicture(const std::string& name);
engine::Texture GradientPicture(const std::string& name);
engine::Texture PanelPicture(const std::string& name);
engine::Texture DotPicture(const std::string& name);
engine::Texture ButtonPicture(const std::string& name);  // colour from the name
engine::Texture IconPicture(const std::string& name);    // white icons by name
engine::Texture CoinPicture(const std::string& name);
engine::Texture DiamondPicture(const std::string& name);
engine::Texture LockPicture(const std::string& name);
engine::Texture StarPicture(const std::string& name);
engine::Texture PrizePicture(const std::string& name);  // "prize_N": a pile of N coins
engine::Texture WheelPicture(const std::string& name);
engine::Texture WheelPointerPicture(const std::string& name);
engine::Texture ProgressFramePicture(const std::string& name);
engine::Texture ProgressFillPicture(const std::string& name);
engine::Texture BackgroundPicture(const std::string& name);  // "1" ... "6"

// Clockwise angles from the top of the wheel's six prizes (so that a wheel turned
// counter-clockwise by that angle shows the prize at the top).
inline constexpr float kWheelPrizeAngles[6] = {0, 70, 125, 181, 236, 290};

}  // namespace content::pictures
