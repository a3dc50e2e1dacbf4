/*
 * Counts a wallet counter to a new value through one shared routine, CRCounting. The public calls
 * only choose the counter, the amount and the direction. The routine waits out the delay, then
 * writes an eased value to the wallet each frame until the counting time is used up.
 */
#include "game/progression/RewardCoinManager.h"

#include "engine/core/Engine.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace Varnel {
namespace {

CoinManager* Wallet() { return ServicesManager::Instance ? ServicesManager::Instance->CoinManager() : nullptr; }

}  // namespace

void RewardCoinManager::RewardTotalCoins(int amount, float delay) { StartRoutine(CRRewardingTotalCoins(amount, delay)); }

void RewardCoinManager::RewardCollectedCoins(int amount, float delay) {
    StartRoutine(CRCounting(Counter::Collected, amount, delay, false));
}

void RewardCoinManager::RemoveCollectedCoins(float delay) { StartRoutine(CRCounting(Counter::Collected, 0, delay, true)); }

engine::Routine RewardCoinManager::CRRewardingTotalCoins(int amount, float delay) {
    return CRCounting(Counter::Total, amount, delay, false);
}

engine::Routine RewardCoinManager::CRCounting(Counter counter, int amount, float delay, bool remove) {
    // The sound plays at once, ahead of the delay, and a removal is silent.
    if (!remove && ServicesManager::Instance)
        if (SoundManager* sound = ServicesManager::Instance->SoundManager()) sound->PlayOneSound(sound->rewarded);
    co_await engine::Seconds{delay};
    // The wallet and its start value are read after the wait, so coins that arrived during the
    // delay are counted in.
    CoinManager* wallet = Wallet();
    if (!wallet) co_return;
    const auto read = [&] { return counter == Counter::Total ? wallet->TotalCoins() : wallet->CollectedCoins(); };
    const float start = float(read());
    const float end = remove ? 0.0f : start + float(amount);
    // The ease-out is not clamped, so a last step past the end leaves the count a hair short.
    float t = 0;
    while (t < kCountingTime) {
        t += engine::Engine::Get().time().deltaTime;
        const float x = t / kCountingTime;
        const float e = x * (2.0f - x);
        // From 100 to 200, half the time gives e = 0.5 * 1.5 = 0.75 and shows 175, so the count
        // starts fast and slows down.
        const int value = int(start + (end - start) * std::clamp(e, 0.0f, 1.0f));
        if (counter == Counter::Total) wallet->SetTotalCoins(value);
        else wallet->SetCollectedCoins(value);
        co_await engine::NextFrame{};
    }
}

}  // namespace Varnel
