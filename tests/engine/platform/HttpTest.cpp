/*
 * Tests the HTTP client against a real server on the loopback address, and the fake client that
 * other tests can use in its place. The server runs on its own threads while the test thread runs
 * engine frames, in which the answers are delivered. Gates shared between the two sides hold the
 * slow page back, so that a client can be destroyed while its request is still under way.
 */
#include "engine/core/Engine.h"
#include "FakeHttpClient.h"
#include "engine/platform/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A flag one thread raises and others wait for.
class Gate {
public:
    // A gate stays open once opened, so a thread that comes late to WaitFor returns at once.
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    bool WaitFor(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // Returns the state of the flag: false if the limit passed with the gate still shut.
        // Checking the flag also guards against spurious wake-ups.
        return opened_.wait_for(lock, limit, [this] { return open_; });
    }
    bool IsOpen() {
        std::lock_guard lock(mutex_);
        return open_;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A web server on 127.0.0.1 with a text page, a missing one and one that answers only when let.
class LocalServer {
public:
    // Declared before the server and its thread so that they outlive both; the handler for the
    // slow page uses them.
    Gate slowArrived, slowReleased, slowAnswered;

    LocalServer() {
        server_.Get("/lb/public/pipe", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Ann|12|x\nBob|30|x\n", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowArrived.Open();
            // The limit keeps a handler from hanging if a test fails before it opens the gate.
            slowReleased.WaitFor(5s);
            res.set_content("late", "text/plain");
            slowAnswered.Open();
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/lb/public/pipe"); });
        // The system picks a free port. Binding here, before the thread starts, means port_ is
        // known when Url is first called, and the loop below waits until the server really runs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // Open the gate first, or stopping would have to wait for a handler still held at it. The
        // thread must be joined before its object is destroyed.
        slowReleased.Open();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Runs frames until the answer arrives (or a few seconds pass) and says on which thread it came.
struct Answer {
    // Empty when no answer came before Fetch gave up.
    std::optional<HttpResponse> response;
    std::thread::id thread;
};

Answer Fetch(Engine& engine, HttpClient& client, const std::string& url) {
    Answer answer;
    client.Get(url, [&](HttpResponse r) {
        answer.response = std::move(r);
        answer.thread = std::this_thread::get_id();
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!answer.response && std::chrono::steady_clock::now() < deadline) {
        // The callback runs inside Frame, so a loop that merely slept would wait in vain.
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    return answer;
}

TEST(HttpTest, GetAnswersOnTheMainThreadWithTheText) {
    Engine engine;
    LocalServer server;
    CurlHttpClient client;
    // The second path redirects to the first; status 200 and the same text show that the client
    // follows it.
    for (const std::string path : {"/lb/public/pipe", "/moved"}) {
        const Answer a = Fetch(engine, client, server.Url(path));
        ASSERT_TRUE(a.response) << path;
        EXPECT_TRUE(a.response->Ok()) << a.response->error;
        EXPECT_EQ(a.response->status, 200);
        EXPECT_EQ(a.response->body, "Ann|12|x\nBob|30|x\n");
        EXPECT_EQ(a.thread, std::this_thread::get_id());
    }
}

TEST(HttpTest, FailuresComeBackAsErrors) {
    Engine engine;
    LocalServer server;
    CurlHttpClient client;
    const Answer missing = Fetch(engine, client, server.Url("/nothing"));
    ASSERT_TRUE(missing.response);
    EXPECT_EQ(missing.response->status, 404);
    EXPECT_EQ(missing.response->error, "HTTP 404");

    const Answer refused = Fetch(engine, client, "http://127.0.0.1:1/");
    ASSERT_TRUE(refused.response);
    EXPECT_FALSE(refused.response->Ok());
    // Status 0 means that no HTTP answer came at all, unlike the 404 above, which keeps its status
    // and is still an error.
    EXPECT_EQ(refused.response->status, 0);

    // Other schemes are refused, and no file content may turn up in the body.
    const Answer local = Fetch(engine, client, "file:///etc/passwd");
    ASSERT_TRUE(local.response);
    EXPECT_FALSE(local.response->Ok());
    EXPECT_TRUE(local.response->body.empty());
}

TEST(HttpTest, ClientGoingAwayAbandonsItsRequestsWithoutAnswering) {
    Engine engine;
    LocalServer server;
    // Outlives the client, whose callbacks hold a reference to it.
    int answers = 0;
    {
        CurlHttpClient client;
        for (int i = 0; i < 3; ++i) client.Get(server.Url("/slow"), [&](HttpResponse) { ++answers; });
        ASSERT_TRUE(server.slowArrived.WaitFor(5s));  // the first one is under way
    }
    // Gone while the server still holds its answer back: the client did not wait for it.
    EXPECT_FALSE(server.slowAnswered.IsOpen());
    server.slowReleased.Open();
    // Gives an answer that was queued in spite of everything the chance to show itself.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(answers, 0);
}

TEST(HttpTest, FakeAnswersInALaterFrameOrWhenTold) {
    Engine engine;
    FakeHttpClient fake;
    fake.Answer("http://lb/pipe", {200, "Cy|3", ""});
    std::vector<std::string> got;
    fake.Get("http://lb/pipe", [&](HttpResponse r) { got.push_back(r.body); });
    // No answer was set for this address, so the request stays waiting, through the frame too,
    // until ReplyNext.
    fake.Get("http://lb/other", [&](HttpResponse r) { got.push_back(r.error); });
    EXPECT_TRUE(got.empty());
    engine.Frame(1.0f / 60);
    EXPECT_EQ(got, std::vector<std::string>{"Cy|3"});
    EXPECT_EQ(fake.Waiting(), 1u);
    // Calls the waiting callback straight away, without a frame; with nothing left to answer it
    // returns false.
    EXPECT_TRUE(fake.ReplyNext({0, "", "offline"}));
    EXPECT_FALSE(fake.ReplyNext({}));
    EXPECT_EQ(got, (std::vector<std::string>{"Cy|3", "offline"}));
    EXPECT_EQ(fake.requested, (std::vector<std::string>{"http://lb/pipe", "http://lb/other"}));
}

}  // namespace
}  // namespace engine
