#pragma once
#include <string>
#include <string_view>

namespace Varnel {

// The settings of the run's services, read from content.
struct ServicesSettings {
    int initialCoins = 0;
};
bool LoadServicesSettings(std::string_view text, std::string_view fileName, ServicesSettings& out, std::string& error);

// Creates the objects that live for the whole run (the service registry with its services and
// the skins of content/skins, and the view layer) unless they already exist.
void EnsurePersistentObjects();

}  // namespace Varnel
