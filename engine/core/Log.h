#pragma once
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one debug-log call of the project. Lines go to stderr (unless muted) and to every
// live LogCapture.
void LogLine(std::string_view line);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    LogLine(fmt::format(format, std::forward<Args>(args)...));
}

// Mutes or unmutes the stderr sink (captures still see every line).
void SetLogToStderr(bool on);

// Collects every line logged while it lives; safe to use from several threads.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;  // any line containing text
    size_t Count(std::string_view text) const;   // lines containing text
    void Clear();

private:
    friend void LogLine(std::string_view);
    void Add(std::string_view line);
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace engine
