/*
 * Checks what the game asks of the desktop: opening web addresses, finding its cache folder,
 * sharing a picture and saving the last frame. A recording platform stands in for the real one and
 * notes what would have been opened or copied, while a log capture shows that refusals are
 * reported. Files and environment variables are kept to temporary folders and scopes.
 */
#include "TempFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareSheet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace engine {
namespace {

TEST(PlatformTest, OnlyPlainWebAddressesReachTheBrowser) {
    struct Case { const char* url; bool opens; };
    // The scheme must be http or https in either case, and a host must follow. Blanks inside the
    // address pass, but a leading blank or a line break does not.
    const Case cases[] = {
        {"https://example.com/share?text=Check out my score&lang=en", true},
        {"HTTP://example.com", true},
        {"http://127.0.0.1:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {" https://example.com", false},
        {"https://example.com/\nrm -rf", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A new recorder and log for each case, so that the counts start at zero.
        RecordingPlatform platform;
        LogCapture log;
        EXPECT_EQ(platform.OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(platform.openedUrls.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Contains("refused"), !c.opens) << c.url;
    }
}

TEST(PlatformTest, CacheFolderFollowsXdgAndIsPrivate) {
    TempFolder temp;
    {
        ScopedEnv cache("XDG_CACHE_HOME", temp.path.c_str());
        const std::string path = DefaultCachePath();
        EXPECT_EQ(path, temp.path + "/plankfall");
        struct stat info {};
        // The folder exists right after the call, so DefaultCachePath creates it as well as naming
        // it.
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    {
        ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");  // not absolute: ignored
        ScopedEnv home("HOME", temp.path.c_str());
        // Falls back to .cache under HOME, and creates that parent folder too.
        EXPECT_EQ(RecordingPlatform().TemporaryCachePath(), temp.path + "/.cache/plankfall");
        EXPECT_TRUE(std::filesystem::is_directory(temp.path + "/.cache/plankfall"));
    }
}

TEST(PlatformTest, DesktopShareCopiesTheWordsAndOpensThePicture) {
    TempFolder temp;
    Engine engine;
    auto platform = std::make_shared<RecordingPlatform>();
    // The sheet is handed no platform of its own; it finds this one through the engine's services.
    engine.services().Set<Platform>(platform);
    const std::string picture = temp.path + "/Screenshot.png";
    std::ofstream(picture) << "png";

    DesktopShareSheet sheet;
    sheet.Share({picture, "Share With", "Can you beat my score!!! https://example.com/app"});
    ASSERT_EQ(platform->clipboard.size(), 1u);
    EXPECT_EQ(platform->clipboard[0], "Share With\nCan you beat my score!!! https://example.com/app");
    EXPECT_EQ(platform->openedFiles, std::vector<std::string>{picture});

    LogCapture log;
    // A missing picture does not stop the words from being copied: the clipboard count rises to 2
    // while the opened files stay at 1.
    sheet.Share({temp.path + "/none.png", "Share With", "text"});
    EXPECT_EQ(platform->clipboard.size(), 2u);
    EXPECT_EQ(platform->openedFiles.size(), 1u);
    EXPECT_TRUE(log.Contains("no picture"));
}

TEST(PlatformTest, HeadlessCaptureWritesNothingAndKeepsTheOldPicture) {
    TempFolder temp;
    const std::string path = temp.path + "/Screenshot.png";
    std::ofstream(path) << "old";
    LogCapture log;
    EXPECT_FALSE(SaveLastFrame(path));
    EXPECT_TRUE(log.Contains("no frame"));
    std::string content;
    std::ifstream(path) >> content;
    EXPECT_EQ(content, "old");
    // One entry means that no half-written or temporary file was left beside the old picture.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path), {}), 1);
}

}  // namespace
}  // namespace engine
