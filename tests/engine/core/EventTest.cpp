/*
 * Pins down what Event does when its handlers change it, raise it again or throw while a raise is
 * running. Handlers run in the order they were added, and each test logs or counts the calls to
 * prove who ran.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, RaiseCallsTheHandlersPresentWhenItStartsAndSkipsOnesRemovedMeanwhile) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the id only
    // once the raise runs.
    Event<int>::Id second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
        event.Add([&](int) { calls.push_back("added"); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    event.Raise(2);
    // The handler added during the first raise runs now; the one added during this raise waits for
    // the next. Removing the same id again does no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
}

TEST(Event, ARaiseFromInsideAHandlerRunsInFullAndTheOuterOneCarriesOn) {
    Event<int> event;
    std::vector<int> calls;
    event.Add([&](int depth) {
        calls.push_back(depth * 10 + 1);
        if (depth == 0) event.Raise(1);
    });
    event.Add([&](int depth) { calls.push_back(depth * 10 + 2); });

    event.Raise(0);
    // The tens digit is the depth and the units digit the handler: the outer first, both nested
    // ones, then the outer second.
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 12, 2}));
    calls.clear();
    event.Raise(1);  // the buffer of the outer raise is left clean for the next one
    EXPECT_EQ(calls, (std::vector<int>{11, 12}));
}

TEST(Event, AHandlerThatThrowsLeavesTheEventUsable) {
    Event<> event;
    int calls = 0;
    const auto id = event.Add([&] {
        ++calls;
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    event.Remove(id);
    event.Add([&] { calls += 10; });
    event.Raise();
    // One call from the handler that threw, plus 10 from its replacement.
    EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace engine
