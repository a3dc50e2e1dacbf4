#pragma once
#include "content/Embedded.h"

#include <string_view>

namespace content::round {

// Settings of the run's services: the wallet's starting coins.
constexpr std::string_view kServicesFile = "content/round/services.json";
inline std::string_view ServicesJson() { return EmbeddedFile(kServicesFile).value_or(""); }

}  // namespace content::round
