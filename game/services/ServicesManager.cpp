/*
 * Builds the object that holds the run's services and publishes its registry through Instance.
 * CreateObject puts the coin, share, ad and sound components on one root and stores a reference to
 * each; the registry's other references stay unset here.
 */
#include "game/services/ServicesManager.h"

#include "ads/adapters/AdmobController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "game/services/AdManager.h"
#include "game/services/CoinManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

namespace Varnel {

engine::Ref<ServicesManager> ServicesManager::Instance;

void ServicesManager::OnCreate() { ClaimPersistentInstance(Instance, *this); }

ServicesManager& ServicesManager::CreateObject() {
    // Created inactive, so settings can be put on the services before they start.
    auto& root = engine::GameObject::Create("ServicesManager", nullptr, false);
    auto& services = root.AddComponent<ServicesManager>();
    services.coinManager = root.AddComponent<Varnel::CoinManager>();
    services.shareManager = root.AddComponent<Varnel::ShareManager>();
    services.adManager = root.AddComponent<Varnel::AdManager>();
    services.adManager->admobController = root.AddComponent<Varnel::AdmobController>();
    auto& sound = root.AddComponent<Varnel::SoundManager>();
    // Effects and music get separate child sources, so each has its own mute flag and volume.
    sound.soundSource = engine::GameObject::Create("SoundSource", &root.transform()).AddComponent<engine::AudioSource>();
    sound.musicSource = engine::GameObject::Create("MusicSource", &root.transform()).AddComponent<engine::AudioSource>();
    services.soundManager = sound;
    return services;
}

}  // namespace Varnel
