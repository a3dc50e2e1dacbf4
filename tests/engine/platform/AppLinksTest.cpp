/*
 * Checks how a starting game passes its link over a Unix socket to one already running, and how
 * the listener copes with peers that send too much, too slowly or nothing. The tests start the
 * listener through the fixture's links object, then hand links over from further AppLinks objects,
 * a forked child or raw sockets. A link handed over reaches the handler in an engine frame, so a
 * test has to run frames before it looks at received.
 */
#include "TempFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLinks.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

namespace engine {
namespace {

constexpr const char* kLink = "merrow://spin?token=T0k3n";

// A peer that announces a link of 100 bytes and then sends one byte every 200 ms.
class SlowPeer {
public:
    explicit SlowPeer(int fd) : fd_(fd) {
        const uint8_t header[4] = {0, 0, 0, 100};
        EXPECT_EQ(send(fd_, header, 4, MSG_NOSIGNAL), 4);
        thread_ = std::thread([this] {
            for (int i = 0; i < 100 && !stop_; ++i) {
                // Without MSG_NOSIGNAL, sending after the listener has hung up would raise SIGPIPE
                // and end the test program; with it send returns -1 and the thread finishes.
                if (send(fd_, "a", 1, MSG_NOSIGNAL) != 1) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    ~SlowPeer() {
        // Join before closing: the thread could otherwise send on a descriptor number that has
        // been reused.
        Stop();
        close(fd_);
    }
    // May block for up to 200 ms while the thread sleeps. A second call, as from the destructor,
    // finds nothing to join.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // True when the listener closed the connection within ten seconds.
    bool CutOff() const {
        timeval tv{10, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        uint8_t answer;
        // 0 means the other end closed; a timeout gives -1 and an answer byte gives 1, and both
        // count as not cut off.
        return recv(fd_, &answer, 1, 0) == 0;
    }

private:
    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class AppLinksTest : public ::testing::Test {
protected:

    // Frames until a link arrives or a second of frames has passed.
    void FramesUntilLink() {
        // 60 frames are a second of game time but may take little more than 60 ms of real time;
        // the pause lets the listener's thread run.
        for (int i = 0; i < 60 && received.empty(); ++i) {
            engine.Frame(1.0f / 60);
            usleep(1000);
        }
    }

    // The caller owns the descriptor and has to close it.
    int ConnectRaw() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        // The fixture's socket string hides the function of that name, hence the leading colons.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    Engine engine;
    // Declaration order matters: socket is built from temp.path and links from socket, and on the
    // way out links is destroyed before the folder is removed.
    TempFolder temp;
    std::string socket = temp.path + "/run/link.sock";
    AppLinks links{socket};
    std::vector<std::string> received;
};

TEST_F(AppLinksTest, SecondProcessHandsItsLinkToTheRunningGame) {
    links.OnLink([this](std::string url) { received.push_back(std::move(url)); });
    ASSERT_TRUE(links.StartListening());
    struct stat info {};
    ASSERT_EQ(stat(socket.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((temp.path + "/run").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AppLinks second(socket);
        // The exit code carries the result to the parent. _exit skips destructors and exit
        // handlers, so the child does not delete the folder that the parent still uses.
        _exit(second.TryHandOver(kLink) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(received.empty());  // links arrive on the main thread, in a frame
    FramesUntilLink();
    EXPECT_EQ(received, std::vector<std::string>{kLink});
}

TEST_F(AppLinksTest, StartingGameEitherHandsOverOrBecomesTheListener) {
    links.OnLink([this](std::string url) { received.push_back(std::move(url)); });
    // False means nobody took the link: this game listens and keeps it as its launch link, which
    // is not passed to the handler, as the last check shows.
    EXPECT_FALSE(links.HandOverOrListen(kLink));
    EXPECT_EQ(links.LaunchLink(), kLink);
    EXPECT_TRUE(links.Listening());

    AppLinks second(socket);
    EXPECT_TRUE(second.HandOverOrListen("merrow://spin?token=2"));
    EXPECT_FALSE(second.Listening());
    FramesUntilLink();
    EXPECT_EQ(received, std::vector<std::string>{"merrow://spin?token=2"});
}

TEST_F(AppLinksTest, NobodyListeningMeansNoHandOver) {
    EXPECT_FALSE(AppLinks(socket).TryHandOver(kLink));
    ASSERT_TRUE(links.StartListening());
    links.StopListening();
    EXPECT_FALSE(std::filesystem::exists(socket));
    EXPECT_FALSE(AppLinks(socket).TryHandOver(kLink));
}

TEST_F(AppLinksTest, OnlyOneGameListensAndAStaleSocketIsReplaced) {
    std::filesystem::create_directories(temp.path + "/run");
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Closing does not unlink the path, and a plain bind to an existing path fails, so
        // StartListening has to clear it away first.
        close(fd);  // the file stays behind, as after a crash
    }
    ASSERT_TRUE(links.StartListening());
    AppLinks other(socket);
    LogCapture log;
    EXPECT_FALSE(other.StartListening());
    EXPECT_TRUE(log.Contains("already listens"));
    // Succeeds with no handler set and no frame run, so the sender's answer does not wait for the
    // main thread.
    EXPECT_TRUE(other.TryHandOver(kLink));
}

TEST_F(AppLinksTest, OversizedOrControlCharacterLinksAreRefused) {
    links.OnLink([this](std::string url) { received.push_back(std::move(url)); });
    ASSERT_TRUE(links.StartListening());
    EXPECT_FALSE(AppLinks(socket).TryHandOver(std::string(AppLinks::kMaxLinkBytes + 1, 'a')));
    EXPECT_FALSE(AppLinks(socket).TryHandOver("merrow://spin?token=a\nb"));

    // A peer that ignores the limit is turned away by the listener itself.
    const int fd = ConnectRaw();
    // Announces 2147483647 bytes and sends none of them: the listener has to refuse on the header
    // alone. Its answer is the byte 0, and the 0xff below makes sure that the 0 really came from
    // it.
    const uint8_t header[4] = {0x7f, 0xff, 0xff, 0xff};
    ASSERT_EQ(send(fd, header, 4, 0), 4);
    uint8_t answer = 0xff;
    EXPECT_EQ(recv(fd, &answer, 1, 0), 1);
    EXPECT_EQ(answer, 0);
    close(fd);

    // The limit is inclusive: exactly kMaxLinkBytes passes, one more is refused above.
    EXPECT_TRUE(AppLinks(socket).TryHandOver(std::string(AppLinks::kMaxLinkBytes, 'a')));
    FramesUntilLink();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), AppLinks::kMaxLinkBytes);
}

TEST_F(AppLinksTest, SlowOrIdlePeersNeitherHoldUpHandOversNorStayForEver) {
    links.OnLink([this](std::string url) { received.push_back(std::move(url)); });
    ASSERT_TRUE(links.StartListening());
    SlowPeer slow(ConnectRaw());
    std::vector<int> idle;
    for (int i = 0; i < 10; ++i) idle.push_back(ConnectRaw());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    EXPECT_TRUE(AppLinks(socket).TryHandOver(kLink));
    FramesUntilLink();
    EXPECT_EQ(received, std::vector<std::string>{kLink});
    EXPECT_TRUE(slow.CutOff()) << "a message has a deadline as a whole, not per byte";
    for (int fd : idle) close(fd);
}

TEST_F(AppLinksTest, StoppingDoesNotWaitForAPeerInTheMiddleOfAMessage) {
    ASSERT_TRUE(links.StartListening());
    SlowPeer slow(ConnectRaw());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto stopped = std::async(std::launch::async, [this] { links.StopListening(); });
    // Five seconds is well short of the 20 the peer's message takes, so a stop that waits for the
    // whole message shows up as not prompt.
    const bool prompt = stopped.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    slow.Stop();  // lets a listener stuck in the peer's message go, so that the test ends
    stopped.get();
    EXPECT_TRUE(prompt);
    EXPECT_FALSE(links.Listening());
}

TEST_F(AppLinksTest, HandlersCanLeaveAndTheLaunchLinkIsKept) {
    links.SetLaunchLink(kLink);
    EXPECT_EQ(links.LaunchLink(), kLink);
    const size_t first = links.OnLink([this](std::string url) { received.push_back("1:" + url); });
    links.OnLink([this](std::string url) { received.push_back("2:" + url); });
    // Raise calls the handlers at once, in the order they were added; no frame runs here.
    links.Raise("a://b");
    links.RemoveHandler(first);
    links.Raise("c://d");
    EXPECT_EQ(received, (std::vector<std::string>{"1:a://b", "2:a://b", "2:c://d"}));
}

}  // namespace
}  // namespace engine
