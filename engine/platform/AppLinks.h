#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue;

// Links that open the game: the one it was launched with (`--link URL`) and those that
// arrive while it runs. A second game started with a link hands it over to the running one
// through a local socket that only this user can reach, and then exits.
class AppLinks {
public:
    static constexpr size_t kMaxLinkBytes = 4096;

    // The engine's (Engine::Get().appLinks()) listen on DefaultAppLinkSocketPath().
    explicit AppLinks(std::string socketPath);
    ~AppLinks();
    AppLinks(const AppLinks&) = delete;
    AppLinks& operator=(const AppLinks&) = delete;

    void SetLaunchLink(std::string url) { launchLink_ = std::move(url); }
    const std::string& LaunchLink() const { return launchLink_; }

    using Handler = std::function<void(std::string)>;
    // Calls handler on the main thread with every link that arrives from now on.
    size_t OnLink(Handler handler);
    void RemoveHandler(size_t id);
    // Hands url to the handlers, on the main thread.
    void Raise(const std::string& url);

    // The start of a game: hands link to a game that already runs (true: this one should
    // exit now), or else keeps it as the launch link and listens for the links that follow.
    bool HandOverOrListen(const std::string& link);

    // Gives url to a game already listening on this socket; true once that game took it.
    bool TryHandOver(const std::string& url) const;
    // Listens for hand-overs on a background thread that posts each link to the running
    // engine's main-thread queue. False (logged) when another game already listens.
    bool StartListening();
    void StopListening();
    bool Listening() const { return listener_.joinable(); }
    const std::string& SocketPath() const { return socketPath_; }

private:
    struct Handlers;
    void Listen(int socket, int wake, std::shared_ptr<MainThreadQueue> queue);

    std::string socketPath_;
    std::string launchLink_;
    std::shared_ptr<Handlers> handlers_;
    std::thread listener_;
    int listenSocket_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

}  // namespace engine
