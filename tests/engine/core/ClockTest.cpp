// The wall clock: a set start, unscaled advance, script shifts and the ISO form it reads.
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Script.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace engine {
namespace {

TEST(Clock, AdvancesWithUnscaledTimeFromItsStart) {
    Engine engine;
    engine.clock().StartAt({2026, 3, 1, 23, 59, 58});
    engine.SetTimeScale(0.25f);  // game time slowed; the wall clock is not
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f);
    // Three unscaled seconds after 23:59:58 cross midnight to 00:00:01; at the 0.25 scale only
    // 0.75 s would have passed and the date would not change.
    EXPECT_EQ(Clock::FormatIso(engine.clock().Local()), "2026-03-02T00:00:01");
}

TEST(Clock, ScriptShiftsTheClockWithoutAFrame) {
    Engine engine;
    engine.clock().StartAt({2026, 12, 31, 12, 0, 0});
    std::ostringstream out;
    ScriptContext ctx{[&] { engine.Frame(1 / 60.0f); }, out};
    // The shift is in hours: noon plus 12.5 is half past midnight, which here also rolls over the
    // day, month and year.
    ScriptRunner::RunLine(ctx, "clock +12.5", 1);
    ScriptRunner::RunLine(ctx, "state", 2);
    const auto state = nlohmann::json::parse(out.str());
    // Still zero, so neither command ran the frame callback.
    EXPECT_EQ(state["frame"], 0);
    EXPECT_EQ(state["clock"], "2027-01-01T00:30:00");
    ScriptRunner::RunLine(ctx, "clock -48", 3);
    EXPECT_EQ(Clock::FormatIso(engine.clock().Local()), "2026-12-30T00:30:00");
    // Refused in turn: a shift without a sign, one that is no number, none at all, and one
    // argument too many.
    for (const char* bad : {"clock 3", "clock +x", "clock", "clock +1 2"})
        EXPECT_THROW(ScriptRunner::RunLine(ctx, bad, 4), ScriptError) << bad;
}

TEST(Clock, ReadsOnlyWholeValidIsoTimes) {
    EXPECT_TRUE(Clock::ParseIso("2028-02-29T23:59:59"));
    // 2027 is no leap year, unlike 2028 above; the others break the month range, the T separator,
    // the hour range, the two-digit month, the end of the text and the whole layout.
    for (const char* bad : {"", "2027-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01 00:00:00",
                            "2026-01-01T24:00:00", "2026-1-01T00:00:00", "2026-01-01T00:00:00Z", "12/25/2026 6:00:00 AM"})
        EXPECT_FALSE(Clock::ParseIso(bad)) << bad;
    const LocalTime t{2026, 7, 4, 5, 6, 7};
    // Going to a time point and back uses the same time zone both ways, so the hour survives
    // wherever the test runs.
    EXPECT_EQ(Clock::ToLocal(Clock::FromLocal(t)).hour, 5);
    EXPECT_EQ(Clock::FormatIso(*Clock::ParseIso("2026-07-04T05:06:07")), "2026-07-04T05:06:07");
}

}  // namespace
}  // namespace engine
