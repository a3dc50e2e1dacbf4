#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace ads {

// The five ad networks of the mediation; None means no network.
enum class AdsPlatform : int32_t {
    Google = 0,
    FaceBook = 1,
    IronSource = 2,
    Unity = 3,
    Pangle = 4,
    None = 5,
};

// Network order of every refresh and draw list.
inline constexpr std::array<AdsPlatform, 5> kAdsPlatforms{
    AdsPlatform::Google, AdsPlatform::FaceBook, AdsPlatform::IronSource,
    AdsPlatform::Unity, AdsPlatform::Pangle};

// The value's name as log lines print it ("FaceBook", capital B).
std::string_view ToString(AdsPlatform platform);

}  // namespace ads
