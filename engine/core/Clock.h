#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar moment, in the system's time zone.
struct LocalTime {
    int year = 1970, month = 1, day = 1;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
};

// The wall clock of the running engine (Engine::Get().clock()). It starts at the system time,
// or at a given local time, and from there advances with the engine's unscaled time, so a
// headless run that starts at a given time repeats exactly. Shift moves it without a frame.
class Clock {
public:
    Clock();

    // Seconds since the Unix epoch.
    double Now() const;
    LocalTime Local() const;
    // Restarts the clock at this local time from the current frame on.
    void StartAt(const LocalTime& local);
    // Moves the clock by so many seconds (negative: back); game time is unaffected.
    void Shift(double seconds) { shift_ += seconds; }

    static LocalTime ToLocal(double unixSeconds);
    static double FromLocal(const LocalTime& local);
    // "YYYY-MM-DDTHH:MM:SS"; nullopt for anything else or a date that does not exist.
    static std::optional<LocalTime> ParseIso(std::string_view text);
    static std::string FormatIso(const LocalTime& local);

private:
    double start_ = 0;      // the clock's reading at startReal_
    double startReal_ = 0;  // the engine's unscaled seconds when it was started
    double shift_ = 0;
};

}  // namespace engine
