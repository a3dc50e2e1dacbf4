#pragma once
#include "engine/core/Component.h"

namespace Varnel {

// Rolls the wallet's counters to a new value over half a second instead of jumping, so the
// screens that show the wallet every frame count up or down. Each call runs its own routine
// on the persistent service object, so a count carries on across scene changes.
class RewardCoinManager : public engine::Component {
public:
    static constexpr float kCountingTime = 0.5f;

    void RewardTotalCoins(int amount, float delay);
    void RewardCollectedCoins(int amount, float delay);
    void RemoveCollectedCoins(float delay);
    engine::Routine CRRewardingTotalCoins(int amount, float delay);

private:
    enum class Counter { Total, Collected };
    // Counts `counter` by `amount` after `delay`; a removal counts it to 0 instead.
    engine::Routine CRCounting(Counter counter, int amount, float delay, bool remove);
};

}  // namespace Varnel
