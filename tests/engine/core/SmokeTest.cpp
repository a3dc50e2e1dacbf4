/*
 * Constructs an engine, runs one frame and expects frameCount 1.
 */
#include "engine/core/Engine.h"
#include <gtest/gtest.h>
TEST(Smoke, Frame) { engine::Engine e; e.Frame(1/60.f); EXPECT_EQ(e.time().frameCount, 1u); }
