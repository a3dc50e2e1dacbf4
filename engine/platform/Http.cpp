/*
 * Runs web requests through libcurl on one worker thread. Get queues a job together with the
 * engine's main-thread queue; Work takes jobs in order, performs each without holding the lock and
 * posts the answer to that queue. The mutex guards the job list, while stopping_ is atomic because
 * libcurl's progress callback reads it during a transfer.
 */
#include "engine/platform/Http.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

#include <curl/curl.h>

namespace engine {
namespace {

void Deliver(const std::shared_ptr<MainThreadQueue>& queue, HttpClient::Callback done, HttpResponse response) {
    if (queue && done) queue->Post([done = std::move(done), response = std::move(response)] { done(response); });
}

// libcurl treats any count other than the one it passed in as a write error and aborts, so the
// full size is returned.
size_t Append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// A nonzero result makes libcurl abort the transfer, which lets the destructor join without
// waiting for the 30 s timeout.
int Interrupt(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

HttpClient& Engine::http() {
    return services_.Get<HttpClient>([] { return std::make_shared<CurlHttpClient>(); });
}

CurlHttpClient::CurlHttpClient() {
    // A function-local static makes the global set-up run once, however many clients are created.
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)init;
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::Get(const std::string& url, Callback done) {
    auto queue = Engine::Get().mainThreadShared();
    // A refused address is also answered through the queue, so done never runs inside Get.
    if (!IsWebUrl(url)) {
        Deliver(queue, std::move(done), HttpResponse{0, {}, "unsupported address"});
        return;
    }
    std::lock_guard lock(mutex_);
    jobs_.push_back({url, std::move(done), std::move(queue)});
    // The worker starts with the first accepted request; a client that is never used has no thread
    // to join.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    wake_.notify_one();
}

void CurlHttpClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse response = Perform(job.url);
        if (stopping_) return;  // interrupted: nobody waits for this answer any more
        Deliver(job.queue, std::move(job.done), std::move(response));
    }
}

HttpResponse CurlHttpClient::Perform(const std::string& url) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a request";
        return response;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // IsWebUrl saw only the first address; these two options hold redirects to the same schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "plankfall");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Interrupt);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    const CURLcode code = curl_easy_perform(curl);
    // Read before the cleanup, which frees the handle. A transfer that breaks off midway may have
    // a status of 200 and still an error, so success is judged by error alone.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    // The buffer holds the more detailed text but may be empty. A 404 is a completed transfer for
    // libcurl, so it becomes "HTTP 404" here, with its body kept.
    if (code != CURLE_OK) response.error = message[0] ? message : curl_easy_strerror(code);
    else if (response.status >= 400) response.error = "HTTP " + std::to_string(response.status);
    return response;
}

}  // namespace engine
