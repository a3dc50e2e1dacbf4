/*
 * Passes a link from a newly started game to one already running, over a Unix stream socket. The
 * sender connects, checks that the listener runs under the same user, writes a length and the
 * link, and waits for one answer byte. In the running game a background thread polls the listening
 * socket, a wake pipe and the connected peers, and posts each accepted link to the main-thread
 * queue, where the handlers run. Stopping writes to the pipe and joins the thread before the
 * descriptors are closed.
 */
#include "engine/platform/AppLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {
namespace {

// The one-byte answers on the wire. The sender starts from kRefused, so a missing answer counts as
// a refusal.
constexpr uint8_t kTaken = 1;
constexpr uint8_t kRefused = 0;
constexpr int kPeerTimeoutMs = 2000;
// Hand-overs read at once; a new one beyond them pushes out the one that has waited longest.
constexpr size_t kMaxPeers = 16;

// Closes its descriptor on every early return. Release leaves -1 behind, so the destructor then
// closes nothing; copying is deleted because two owners would close the same number twice.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() { if (fd >= 0) close(fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release() { return std::exchange(fd, -1); }
};

bool Address(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating zero has to fit as well: with a 108-byte sun_path the longest path is 107
    // bytes.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) {
        Log("app links: the socket path is too long ({} bytes)", path.size());
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A socket connected to the listener at address, or -1.
int Connect(const sockaddr_un& address) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// Bounds each blocking send and recv of the sending side; 2000 ms becomes 2 s and 0 us. Without
// it, a game that accepts but never answers would hang the start of this one.
void SetTimeouts(int fd) {
    timeval tv{kPeerTimeoutMs / 1000, (kPeerTimeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// The kernel reports who is at the other end, not the peer itself. A failed query counts as
// another user.
bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// A stream socket may return fewer bytes than asked for, hence the loop. End of stream and a
// timeout both give false, possibly with part of data filled.
bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE could end
        // the game.
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Messages are a 4-byte big-endian length and that many bytes of link.
std::array<uint8_t, 4> Header(uint32_t n) { return {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)}; }

using SteadyClock = std::chrono::steady_clock;

// One peer's hand-over being read: a 4-byte big-endian length, then that many bytes of link.
// The whole message must arrive before the deadline, so a slow peer cannot hold the listener.
struct Peer {
    // Peer does not close this itself, since the vector copies entries around; drop() in Listen
    // does.
    int fd = -1;
    SteadyClock::time_point deadline;
    std::string bytes;

    // Reads what has arrived. True when the peer is done with: its answer given, or gone.
    bool Read(std::string& link) {
        // A message may arrive in pieces over several polls, so each pass asks only for what the
        // header or the body still lacks. With a length of 10 and 7 bytes present, that is 4 + 10
        // - 7 = 7.
        for (;;) {
            const size_t want = Wanted();
            const size_t had = bytes.size();
            bytes.resize(had + want);
            const ssize_t n = recv(fd, bytes.data() + had, want, 0);
            bytes.resize(had + size_t(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR) continue;
            // Nothing more for now: the partial message stays in bytes until the next poll.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
            if (n <= 0) return true;
            // Checked as soon as the header is complete, so a huge length never reaches the resize
            // above. Zero must be caught here too, because a recv of 0 bytes would look like a
            // closed peer.
            if (bytes.size() == 4 && (Length() == 0 || Length() > AppLinks::kMaxLinkBytes)) {
                Log("app links: refused a link of {} bytes", Length());
                return Answer(kRefused);
            }
            if (bytes.size() > 4 && Wanted() == 0) {
                link = bytes.substr(4);
                if (HasControlCharacters(link)) {
                    Log("app links: refused a link with control characters");
                    link.clear();
                }
                return Answer(link.empty() ? kRefused : kTaken);
            }
        }
    }
    // Needs at least 4 bytes in the buffer; 00 00 01 02 gives 258.
    uint32_t Length() const {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    }
    size_t Wanted() const { return bytes.size() < 4 ? 4 - bytes.size() : 4 + Length() - bytes.size(); }
    // The peer waits for nothing else, so one byte always fits its socket's empty buffer.
    bool Answer(uint8_t answer) const {
        (void)!send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        return true;
    }
};

}  // namespace

struct AppLinks::Handlers {
    size_t nextId = 1;
    std::vector<std::pair<size_t, Handler>> list;

    // Because of the copy, a handler removed during the round is still called once more, and one
    // added during it waits for the next link.
    void Call(const std::string& url) const {
        const auto handlers = list;  // a handler may subscribe or leave while we call
        for (const auto& [id, handler] : handlers)
            if (handler) handler(url);
    }
};

AppLinks& Engine::appLinks() {
    return services_.Get<AppLinks>([] { return std::make_shared<AppLinks>(DefaultAppLinkSocketPath()); });
}

AppLinks::AppLinks(std::string socketPath) : socketPath_(std::move(socketPath)), handlers_(std::make_shared<Handlers>()) {}

AppLinks::~AppLinks() { StopListening(); }

size_t AppLinks::OnLink(Handler handler) {
    const size_t id = handlers_->nextId++;
    handlers_->list.emplace_back(id, std::move(handler));
    return id;
}

void AppLinks::RemoveHandler(size_t id) {
    std::erase_if(handlers_->list, [id](const auto& h) { return h.first == id; });
}

void AppLinks::Raise(const std::string& url) { handlers_->Call(url); }

// Any failed hand-over falls through to listening, so the link is kept. False only says that this
// game goes on, not that listening succeeded.
bool AppLinks::HandOverOrListen(const std::string& link) {
    if (!link.empty() && TryHandOver(link)) return true;
    SetLaunchLink(link);
    StartListening();
    return false;
}

// Applies the listener's own limits first, so a link it would refuse costs no connection. True
// means accepted, not handled: the answer is sent before the link is posted.
bool AppLinks::TryHandOver(const std::string& url) const {
    if (url.empty() || url.size() > kMaxLinkBytes || HasControlCharacters(url)) {
        Log("app links: not a link that can be handed over");
        return false;
    }
    sockaddr_un address;
    if (!Address(socketPath_, address)) return false;
    Fd fd(Connect(address));
    if (fd.fd < 0) return false;
    if (!SameUser(fd.fd)) {
        Log("app links: the game listening at {} belongs to another user", socketPath_);
        return false;
    }
    SetTimeouts(fd.fd);
    const auto header = Header(uint32_t(url.size()));
    uint8_t answer = kRefused;
    return WriteAll(fd.fd, header.data(), header.size()) && WriteAll(fd.fd, url.data(), url.size()) &&
           ReadAll(fd.fd, &answer, 1) && answer == kTaken;
}

bool AppLinks::StartListening() {
    if (Listening()) return true;
    if (!Engine::Exists()) {
        Log("app links: cannot listen without a running engine");
        return false;
    }
    sockaddr_un address;
    if (!Address(socketPath_, address)) return false;
    const size_t slash = socketPath_.rfind('/');
    // "link.sock" and "/link.sock" name no folder of their own, so neither has one to create or
    // check.
    if (slash != std::string::npos && slash > 0 && !MakePrivateDirectory(socketPath_.substr(0, slash))) return false;

    Fd listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listening.fd < 0) return false;
    auto bindSocket = [&] { return bind(listening.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
    bool bound = bindSocket();
    // bind also fails when only the file is left. A connection tells the two cases apart, and as
    // the probe closes without sending, the other game's Peer::Read just sees a peer that is gone.
    if (!bound && errno == EADDRINUSE) {
        if (Fd probe(Connect(address)); probe.fd >= 0) {
            Log("app links: another game already listens at {}", socketPath_);
            return false;
        }
        unlink(socketPath_.c_str());  // left behind by a game that did not end cleanly
        bound = bindSocket();
    }
    if (!bound) {
        Log("app links: cannot listen at {} ({})", socketPath_, std::strerror(errno));
        return false;
    }
    // From here on the socket file exists, and Fd closes only the descriptor, so each failure has
    // to unlink the file itself.
    if (chmod(socketPath_.c_str(), 0600) != 0 || listen(listening.fd, 8) != 0) {
        unlink(socketPath_.c_str());
        return false;
    }
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0) {
        unlink(socketPath_.c_str());
        return false;
    }
    // The thread gets copies of the descriptors and so never reads these members.
    listenSocket_ = listening.Release();
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    listener_ = std::thread([this, s = listenSocket_, w = wakeRead_, q = Engine::Get().mainThreadShared()] { Listen(s, w, q); });
    return true;
}

void AppLinks::Listen(int socket, int wake, std::shared_ptr<MainThreadQueue> queue) {
    // A posted link may run after this AppLinks is gone; the weak reference then finds nothing and
    // the link is dropped.
    const std::weak_ptr<Handlers> handlers = handlers_;
    std::vector<Peer> peers;
    auto drop = [&peers](size_t i) {
        close(peers[i].fd);
        peers.erase(peers.begin() + std::ptrdiff_t(i));
    };
    for (;;) {
        // Fixed places: 0 is the listening socket, 1 the pipe, 2 + i peer i. New peers are
        // therefore added only after the loop over peers below.
        std::vector<pollfd> fds = {{socket, POLLIN, 0}, {wake, POLLIN, 0}};
        for (const Peer& p : peers) fds.push_back({p.fd, POLLIN, 0});
        // Peers are kept in the order they came, so the first one's deadline is the nearest.
        const int timeoutMs =
            peers.empty() ? -1
                          : int(std::clamp<int64_t>(
                                std::chrono::ceil<std::chrono::milliseconds>(peers.front().deadline - SteadyClock::now()).count(),
                                0, kPeerTimeoutMs));
        // With no peers the timeout is -1, a wait without limit that the pipe can end. Rounding up
        // matters: 0.4 ms cut to 0 would make the loop spin until the deadline.
        if (poll(fds.data(), nfds_t(fds.size()), timeoutMs) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) break;

        // Peers first, from the back, so that dropping one leaves the earlier indices valid.
        for (size_t i = peers.size(); i-- > 0;) {
            // Only a peer with nothing to read is timed out, so a message that arrives just at its
            // deadline is still taken.
            if (fds[2 + i].revents == 0) {
                if (SteadyClock::now() >= peers[i].deadline) {
                    Log("app links: a hand-over took too long and was dropped");
                    drop(i);
                }
                continue;
            }
            std::string link;
            if (!peers[i].Read(link)) continue;
            if (!link.empty())
                queue->Post([handlers, link = std::move(link)] {
                    if (auto alive = handlers.lock()) alive->Call(link);
                });
            drop(i);
        }

        if ((fds[0].revents & POLLIN) == 0) continue;
        // Non-blocking, so that Read can return on a partial message instead of stalling the other
        // peers.
        const int fd = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        if (!SameUser(fd)) {
            Log("app links: ignored a hand-over from another user");
            close(fd);
            continue;
        }
        if (peers.size() == kMaxPeers) drop(0);
        peers.push_back({fd, SteadyClock::now() + std::chrono::milliseconds(kPeerTimeoutMs), {}});
    }
    for (size_t i = peers.size(); i-- > 0;) drop(i);
}

void AppLinks::StopListening() {
    if (!Listening()) return;
    const uint8_t stop = 1;
    (void)!write(wakeWrite_, &stop, 1);
    // Joined before closing, because the thread still polls these descriptors and a closed number
    // could be reused for another file.
    listener_.join();
    close(listenSocket_);
    close(wakeRead_);
    close(wakeWrite_);
    listenSocket_ = wakeRead_ = wakeWrite_ = -1;
    unlink(socketPath_.c_str());
}

}  // namespace engine
