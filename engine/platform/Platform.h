#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game asks of the operating system: the browser, the clipboard, a file viewer and
// a cache folder: Engine::Get().platform(). The desktop backend puts the real one in place;
// until then (headless, tests) a RecordingPlatform stands in.
class Platform {
public:
    virtual ~Platform() = default;

    // Opens an http or https address in the system browser, without a shell. Any other
    // address is logged and refused (false).
    bool OpenURL(const std::string& url);
    // Shows a local file, such as a picture, in the system's viewer.
    virtual bool OpenFile(const std::string& path) = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    // A private folder for files that may be thrown away; exists when this returns.
    virtual std::string TemporaryCachePath();

protected:
    virtual bool OpenWebPage(const std::string& url) = 0;  // url already checked
};

// True for http:// and https:// addresses with a host and no control characters.
bool IsWebUrl(std::string_view url);
// Control bytes have no place in addresses and links, and would end up in logs and commands.
bool HasControlCharacters(std::string_view text);

// Remembers every request instead of carrying it out.
class RecordingPlatform : public Platform {
public:
    explicit RecordingPlatform(std::string cachePath = {}) : cachePath_(std::move(cachePath)) {}

    bool OpenFile(const std::string& path) override;
    bool SetClipboardText(const std::string& text) override;
    std::string TemporaryCachePath() override;

    std::vector<std::string> openedUrls;
    std::vector<std::string> openedFiles;
    std::vector<std::string> clipboard;

protected:
    bool OpenWebPage(const std::string& url) override;

private:
    std::string cachePath_;
};

}  // namespace engine
