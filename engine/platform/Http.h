#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue;

struct HttpResponse {
    long status = 0;    // HTTP status; 0 when no answer came
    std::string body;
    std::string error;  // empty when the request succeeded (no network error, status below 400)
    bool Ok() const { return error.empty(); }
};

// Plain HTTP GET requests with a text answer. The answer is delivered on the main thread in a
// later frame. Addresses may carry secrets, so implementations never log them.
class HttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;
    virtual ~HttpClient() = default;

    // Needs a running engine: done is posted to its main-thread queue.
    virtual void Get(const std::string& url, Callback done) = 0;
};

// libcurl on one worker thread; requests run one after another.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;  // abandons queued requests and interrupts the running one

    void Get(const std::string& url, Callback done) override;

private:
    struct Job {
        std::string url;
        Callback done;
        std::shared_ptr<MainThreadQueue> queue;
    };
    void Work();
    HttpResponse Perform(const std::string& url);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
