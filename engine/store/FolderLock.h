#pragma once
#include <filesystem>

namespace engine {

// An exclusive hold on a folder for as long as it lives, so that two processes never keep
// values of one store side by side: a lock file inside the folder, locked with flock.
class FolderLock {
public:
    static constexpr const char* kFileName = "game.lock";

    // Takes the hold, or finds it held by another process. A folder where no lock file can be
    // opened (read-only, missing) is not held (logged): no store can be written there anyway.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool HeldByAnother() const { return heldByAnother_; }

private:
    int fd_ = -1;
    bool heldByAnother_ = false;
};

}  // namespace engine
