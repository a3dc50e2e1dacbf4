#pragma once
#include "engine/core/Engine.h"
#include "engine/platform/Http.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Answers from a table, or holds requests until the test replies.
class FakeHttpClient : public HttpClient {
public:
    void Get(const std::string& url, Callback done) override {
        requested.push_back(url);
        if (auto it = answers_.find(url); it != answers_.end())
            Engine::Get().mainThread().Post([done = std::move(done), response = it->second] { done(response); });
        else
            waiting_.push_back(std::move(done));
    }

    // Every later GET of url is answered with response (posted to the main thread).
    void Answer(const std::string& url, HttpResponse response) { answers_[url] = std::move(response); }
    // Answers the oldest request that had no canned answer, at once; false when none waits.
    bool ReplyNext(HttpResponse response) {
        if (waiting_.empty()) return false;
        Callback done = std::move(waiting_.front());
        waiting_.pop_front();
        if (done) done(std::move(response));
        return true;
    }
    size_t Waiting() const { return waiting_.size(); }

    std::vector<std::string> requested;  // every address asked for, in order

private:
    std::map<std::string, HttpResponse> answers_;
    std::deque<Callback> waiting_;
};

}  // namespace engine
