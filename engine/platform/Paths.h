#pragma once
#include <string>

namespace engine {

// $XDG_CACHE_HOME/plankfall, else ~/.cache/plankfall; created owner-only when missing.
std::string DefaultCachePath();
// Where a running game listens for app links: $XDG_RUNTIME_DIR/plankfall/link.sock, else
// link.sock in the cache folder. Its folder is created owner-only.
std::string DefaultAppLinkSocketPath();
// Creates the folder (and its parents) when missing and makes sure that it is ours and closed
// to everybody else; false (logged) when it cannot be made so.
bool MakePrivateDirectory(const std::string& path);

}  // namespace engine
