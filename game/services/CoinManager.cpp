/*
 * Keeps the coin total in the player preferences without caching it; until a first write, reads
 * give initialCoins, so 50 plus 10 stores 60.
 */
#include "game/services/CoinManager.h"

#include "engine/store/Store.h"

namespace Varnel {

int CoinManager::TotalCoins() const { return engine::PlayerPrefs::GetInt(PPK_TOTALCOINS, initialCoins); }

void CoinManager::SetTotalCoins(int amount) { engine::PlayerPrefs::SetInt(PPK_TOTALCOINS, amount); }

void CoinManager::AddTotalCoins(int amount) { SetTotalCoins(TotalCoins() + amount); }

void CoinManager::RemoveTotalCoins(int amount) { SetTotalCoins(TotalCoins() - amount); }

}  // namespace Varnel
