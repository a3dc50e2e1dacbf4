/*
 * Checks the coin wallet and the registry that hands it out, using a live engine. A test creates
 * and activates a registry, takes the wallet from it and compares its numbers with the stored
 * preferences. Changes to the total are written to the preferences, while the collected count
 * stays out of them and survives only with its registry.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Varnel::CoinManager;
using Varnel::ServicesManager;

class Services : public ::testing::Test {
protected:
    Services() {
    }
    ServicesManager& Create() {
        ServicesManager& services = ServicesManager::CreateObject();
        services.gameObject().SetActive(true);
        return services;
    }
    // GoogleTest builds a new fixture for each test, so no engine is shared between tests.
    engine::Engine engine;
};

TEST_F(Services, TheTotalStartsAtInitialCoinsAndIsStoredOnlyOnChange) {
    CoinManager& wallet = *Create().CoinManager();
    wallet.initialCoins = 50;
    EXPECT_EQ(wallet.TotalCoins(), 50);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TOTALCOINS"));
    wallet.RemoveTotalCoins(20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTALCOINS"), 30);
    wallet.AddTotalCoins(5);
    EXPECT_EQ(wallet.TotalCoins(), 35);
    // Removal has no floor at zero: 35 - 100 leaves -65, and the negative total is stored as it
    // is.
    wallet.RemoveTotalCoins(100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTALCOINS"), -65);
    wallet.SetTotalCoins(7);
    EXPECT_EQ(wallet.TotalCoins(), 7);
}

TEST_F(Services, CollectedCoinsLiveOutsideTheStore) {
    CoinManager& wallet = *Create().CoinManager();
    wallet.AddCollectedCoins(3);
    wallet.RemoveCollectedCoins(1);
    EXPECT_EQ(wallet.CollectedCoins(), 2);
    wallet.SetCollectedCoins(9);
    EXPECT_EQ(wallet.CollectedCoins(), 9);
    wallet.ResetCollectedCoins();
    EXPECT_EQ(wallet.CollectedCoins(), 0);
    EXPECT_EQ(engine::Engine::Get().prefs().ToJson().size(), 0u);
}

TEST_F(Services, ASecondRegistryDestroysItselfAndTheFirstKeepsItsState) {
    ServicesManager& first = Create();
    first.CoinManager()->AddCollectedCoins(4);
    engine.Frame(1 / 60.f);
    // Held as a Ref because this registry is gone after the next frame: a plain reference would
    // dangle, while the Ref turns false.
    const engine::Ref<ServicesManager> second = Create();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(ServicesManager::Instance.Get(), &first);
    EXPECT_TRUE(first.gameObject().IsPersistent());
    EXPECT_FALSE(second);
    EXPECT_EQ(ServicesManager::Instance->CoinManager()->CollectedCoins(), 4);
}

}  // namespace
