#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

// Every test starts quiet and from the same seed, whatever ran before it.
class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::Random::Seed(engine::Random::kStartSeed);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
