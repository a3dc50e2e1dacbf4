/*
 * Sends each log line to stderr, unless muted, and to the registered captures. A LogCapture joins
 * the shared list when constructed and leaves it when destroyed. captures_mutex guards that list
 * and each capture's mutex_ guards its lines; LogLine takes them in that order.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::mutex captures_mutex;
std::vector<LogCapture*> captures;
std::atomic<bool> to_stderr{true};

spdlog::logger& Logger() {
    // Built once, on first use; spdlog refuses a second logger of the same name.
    static auto logger = [] {
        auto l = spdlog::stderr_logger_mt("plankfall");
        l->set_pattern("[%H:%M:%S.%e] %v");
        l->set_level(spdlog::level::debug);
        return l;
    }();
    return *logger;
}

}  // namespace

void SetLogToStderr(bool on) { to_stderr = on; }

void LogLine(std::string_view line) {
    if (to_stderr) Logger().debug("{}", line);
    std::lock_guard lock(captures_mutex);
    for (LogCapture* c : captures) c->Add(line);
}

LogCapture::LogCapture() {
    std::lock_guard lock(captures_mutex);
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a LogLine in progress, so no line is added to a capture being destroyed.
    std::lock_guard lock(captures_mutex);
    std::erase(captures, this);
}

void LogCapture::Add(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line that holds the text twice counts once.
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
