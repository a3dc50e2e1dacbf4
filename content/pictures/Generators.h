#pragma once
#include "engine/render/Picture.h"

#include <string>

// Drawing code behind content::Pictures, one function per picture or family.
namespace content::pictures {

engine::PicturePtr CirclePicture(const std::string& name);
engine::PicturePtr RingPicture(const std::string& name);
engine::PicturePtr RoundedRectPicture(const std::string& name);
engine::PicturePtr GradientPicture(const std::string& name);
engine::PicturePtr PanelPicture(const std::string& name);
engine::PicturePtr DotPicture(const std::string& name);
engine::PicturePtr ButtonPicture(const std::string& name);  // colour from the name
engine::PicturePtr IconPicture(const std::string& name);    // white icons by name
engine::PicturePtr CoinPicture(const std::string& name);
engine::PicturePtr DiamondPicture(const std::string& name);
engine::PicturePtr LockPicture(const std::string& name);
engine::PicturePtr StarPicture(const std::string& name);
engine::PicturePtr PrizePicture(const std::string& name);  // "prize_N": a pile of N coins
engine::PicturePtr WheelPicture(const std::string& name);
engine::PicturePtr WheelPointerPicture(const std::string& name);
engine::PicturePtr ProgressFramePicture(const std::string& name);
engine::PicturePtr ProgressFillPicture(const std::string& name);
engine::PicturePtr BackgroundPicture(const std::string& name);  // "1" ... "6"

// Clockwise angles from the top of the wheel's six prizes (so that a wheel turned
// counter-clockwise by that angle shows the prize at the top).
inline constexpr float kWheelPrizeAngles[6] = {0, 70, 125, 181, 236, 290};

}  // namespace content::pictures
