#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ShareRequest {
    std::string picturePath;
    std::string subject;
    std::string text;
};

// The system's share sheet for a picture with a subject and a text.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Share(const ShareRequest& request) = 0;
};

// The desktop has no share sheet: subject and text go to the clipboard and the picture is
// opened in the viewer, so that the player can share them by hand. Uses the engine's platform.
class DesktopShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override;
};

class RecordingShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { shared.push_back(request); }
    std::vector<ShareRequest> shared;
};

}  // namespace engine
