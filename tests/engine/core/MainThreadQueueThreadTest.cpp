/*
 * Has eight threads post to the main thread's queue while the main thread runs frames, which is
 * when the posted jobs are carried out. The plain counter needs no lock as long as every job runs
 * on the main thread.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;

TEST(MainThreadQueueThread, PostsFromManyThreadsRunOnceOnTheMainThread) {
    Engine e;
    const auto mainId = std::this_thread::get_id();
    int ran = 0;  // main thread only: a data race here is what TSan would catch
    bool offMain = false;
    constexpr int kThreads = 8, kPosts = 500;
    // Holds the threads back until all have been created, so that their posts overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, queue = e.mainThreadShared()] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i)
                queue->Post([&] {
                    ++ran;
                    offMain |= std::this_thread::get_id() != mainId;
                });
        });
    go = true;
    while (ran < kThreads * kPosts) e.Frame(1 / 60.f);
    for (auto& t : threads) t.join();
    // An extra frame after the joins gives a job queued twice the chance to run and push the count
    // past 8 * 500 = 4000.
    e.Frame(1 / 60.f);
    EXPECT_EQ(ran, kThreads * kPosts);
    EXPECT_FALSE(offMain);
}
