#include "engine/store/FolderLock.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::string file = (folder / kFileName).string();
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access, so a lock file that exists still works in a read-only folder.
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        Log("data folder: cannot open the lock file '{}' ({}); running without it", file, std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    heldByAnother_ = errno == EWOULDBLOCK;
    if (!heldByAnother_) Log("data folder: cannot lock '{}' ({}); running without it", file, std::strerror(errno));
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
