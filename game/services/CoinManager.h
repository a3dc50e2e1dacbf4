#pragma once
#include "engine/core/Component.h"

#include <string_view>

namespace Varnel {

// The coin wallet: the persisted total and the coins picked up in the current round.
class CoinManager : public engine::Component {
public:
    static constexpr std::string_view PPK_TOTALCOINS = "TOTALCOINS";

    int initialCoins = 0;  // the total of a player for whom nothing was ever stored

    // Read straight from the store (nothing is written by a read).
    int TotalCoins() const;
    void AddTotalCoins(int amount);
    void RemoveTotalCoins(int amount);
    void SetTotalCoins(int amount);

    int CollectedCoins() const { return collectedCoins_; }
    void AddCollectedCoins(int amount) { collectedCoins_ += amount; }
    void RemoveCollectedCoins(int amount) { collectedCoins_ -= amount; }
    void SetCollectedCoins(int amount) { collectedCoins_ = amount; }
    void ResetCollectedCoins() { collectedCoins_ = 0; }

private:
    int collectedCoins_ = 0;
};

}  // namespace Varnel
