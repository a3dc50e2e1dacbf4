/*
 * Works out the cache folder and the socket path from the environment, with the user's home and
 * then the temporary folder as fallbacks. Both go through MakePrivateDirectory, which creates the
 * folder and closes it to others.
 */
#include "engine/platform/Paths.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// An absolute folder from the environment; relative values are ignored, as XDG asks.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    return home;
}

}  // namespace

bool MakePrivateDirectory(const std::string& path) {
    std::error_code ec;
    // The error is not looked at, because the lstat below decides. lstat does not follow a link,
    // so a symbolic link in the folder's place is refused.
    std::filesystem::create_directories(path, ec);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        Log("cannot create the folder {}", path);
        return false;
    }
    if (info.st_uid != getuid()) {
        Log("the folder {} belongs to another user", path);
        return false;
    }
    // Mode 0755 has 055 left under the mask and is cut to 0700; a folder already at 0700 is left
    // alone.
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) {
        Log("cannot make the folder {} private", path);
        return false;
    }
    return true;
}

std::string DefaultCachePath() {
    std::string base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = HomeFolder();
        // The user id keeps players apart in a shared temporary folder: user 1000 gets
        // plankfall-1000.
        base = home.empty() ? std::filesystem::temp_directory_path().string() + "/plankfall-" + std::to_string(getuid())
                            : home + "/.cache";
    }
    const std::string path = base + "/plankfall";
    MakePrivateDirectory(path);
    return path;
}

std::string DefaultAppLinkSocketPath() {
    const std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    const std::string folder = runtime.empty() ? DefaultCachePath() : runtime + "/plankfall";
    // The path is returned even if this fails; AppLinks::StartListening repeats the check and acts
    // on its result.
    MakePrivateDirectory(folder);
    return folder + "/link.sock";
}

}  // namespace engine
