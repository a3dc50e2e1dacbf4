/*
 * Derives wall time from a fixed starting point plus the engine's unscaled time, and converts
 * between Unix seconds, local calendar fields and ISO text. The system clock is read only at
 * construction, so later changes to it do not affect Now.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Yields 0 without an engine, because Engine::Get would throw.
double EngineSeconds() { return Engine::Exists() ? Engine::Get().time().realtimeSinceStartup : 0.0; }
}  // namespace

Clock::Clock()
    : start_(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count()),
      startReal_(EngineSeconds()) {}

// With start_ 1000, startReal_ 5, a shift of 60 and the engine at 8 seconds, the result is 1063.
double Clock::Now() const { return start_ + shift_ + (EngineSeconds() - startReal_); }

LocalTime Clock::Local() const { return ToLocal(Now()); }

void Clock::StartAt(const LocalTime& local) {
    start_ = FromLocal(local);
    startReal_ = EngineSeconds();
    shift_ = 0;
}

LocalTime Clock::ToLocal(double unixSeconds) {
    // Floor rather than truncation keeps times before the epoch in the right second: -0.5 belongs
    // to second -1, not 0.
    const std::time_t t = std::time_t(std::floor(unixSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double Clock::FromLocal(const LocalTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // the zone's own rule for that date
    return double(std::mktime(&tm));
}

std::optional<LocalTime> Clock::ParseIso(std::string_view text) {
    LocalTime t;
    char tail = 0;
    const std::string s(text);
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
    // The trailing %c must stay unmatched, so exactly six conversions mean that nothing follows
    // the seconds.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    // sscanf also takes signs and leading spaces within a field, such as "+1" for a month, so each
    // digit position is checked by itself.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // The month has to be in range before it is used to index kDays below.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    // The table allows 29 days in February, and the second test takes the last one back in common
    // years: 2000 has it, 1900 does not.
    if (t.day > kDays[t.month - 1] || (t.month == 2 && t.day == 29 && !leap)) return std::nullopt;
    return t;
}

std::string Clock::FormatIso(const LocalTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

Clock& Engine::clock() { return services_.Get<Clock>(); }

}  // namespace engine
