/*
 * Turns an ad network value into its log name; a number outside the enum falls past the switch and
 * prints as "None".
 */
#include "ads/testads/AdsPlatform.h"

namespace ads {

std::string_view ToString(AdsPlatform platform) {
    switch (platform) {
        case AdsPlatform::Google: return "Google";
        case AdsPlatform::FaceBook: return "FaceBook";
        case AdsPlatform::IronSource: return "IronSource";
        case AdsPlatform::Unity: return "Unity";
        case AdsPlatform::Pangle: return "Pangle";
        case AdsPlatform::None: return "None";
    }
    return "None";
}

}  // namespace ads
