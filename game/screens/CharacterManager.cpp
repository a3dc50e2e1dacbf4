#include "game/screens/CharacterManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "game/progression/CharacterContainer.h"
#include "game/progression/CharacterInforController.h"
#include "game/screens/CharacterViewController.h"
#include "game/screens/ViewManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Varnel {

namespace {
float FrameSeconds() { return engine::Engine::Get().time().deltaTime; }
double Now() { return engine::Engine::Get().time().realtimeSinceStartup; }

CharacterViewController* Screen() {
    return ViewManager::Instance ? ViewManager::Instance->CharacterViewController() : nullptr;
}
}  // namespace

void CharacterManager::OnStart() {
    if (ViewManager::Instance) ViewManager::Instance->OnLoadingSceneDone(engine::Engine::Get().ActiveSceneName());
    SetUp();
}

void CharacterManager::SetUp() {
    ServicesManager* services = ServicesManager::Instance.Get();
    const CharacterContainer* container = services ? services->characterContainer.Get() : nullptr;
    if (!container || container->characterInforControllers.empty()) return;
    const auto& descriptors = container->characterInforControllers;
    const int last = int(descriptors.size()) - 1;
    currentCharacterIndex_ = std::clamp(container->SelectedCharacterIndex(), 0, last);
    for (int i = 0; i <= last; ++i) {
        const CharacterInforController* descriptor = descriptors[size_t(i)].Get();
        if (!descriptor || !descriptor->create) continue;
        CharacterInforController& skin = descriptor->create();  // at the origin, unrotated
        skin.SetSequenceNumber(i);
        skin.SetLocalScale(glm::vec3(1.0f));
        skin.transform().SetPosition({0, 0, characterSpace * float(i - currentCharacterIndex_)});
        skin.gameObject().SetActive(true);
        listCharacterInforController_.push_back(skin);
        if (i == currentCharacterIndex_) currentCharacterInforController_ = skin;
    }
    if (CharacterInforController* current = currentCharacterInforController_.Get()) {
        current->SetLocalScale(glm::vec3(maxCharacterScale));
        current->RotateThisSkin(characterRotatingSpeed);
    }
    if (backMediumPillar) backMediumPillar->transform().SetPosition({0, 0, -characterSpace});
    if (forwardMediumPillar) forwardMediumPillar->transform().SetPosition({0, 0, characterSpace});
    if (CharacterViewController* screen = Screen(); screen && currentCharacterInforController_)
        screen->UpdateUI(*currentCharacterInforController_);
}

void CharacterManager::Rescale(CharacterInforController& skin) const {
    const float d = std::abs(skin.transform().Position().z);
    const float half = characterSpace / 2;
    const float scale = d < half ? glm::mix(1.0f, maxCharacterScale, 1 - d / half) : 1.0f;
    skin.SetLocalScale(glm::vec3(scale));
}

void CharacterManager::MoveRow(float dz) {
    for (const auto& skin : listCharacterInforController_) {
        if (!skin) continue;
        skin->MoveByVector({0, 0, dz});
        Rescale(*skin);
    }
}

void CharacterManager::OnUpdate() {
    if (isSnaping_ || !currentCharacterInforController_) return;
    const engine::Input& input = engine::Engine::Get().input();
    const glm::vec2 pointer = input.PointerPosition();
    if (input.GetPointerDown()) {
        firstTouchPos_ = pointer;
        firstTouchTime_ = Now();
    } else if (input.GetPointerHeld()) {
        const float dx = firstTouchPos_.x - pointer.x;
        const double elapsed = Now() - firstTouchTime_;
        if (std::abs(dx) > swipeThresholdX && elapsed > 0) {
            const float direction = dx < 0 ? 1.0f : -1.0f;
            const float speed = float(std::abs(dx) / elapsed / 10);
            MoveRow(direction * speed * scrollSpeedFactor * FrameSeconds());
            firstTouchPos_ = pointer;
            firstTouchTime_ = Now();
        }
    }
    if (input.GetPointerUp()) {
        // The row is ordered by z: the walk ends on the skin nearest the middle (the one behind on a tie).
        float bound = 1000;
        CharacterInforController* target = nullptr;
        for (const auto& skin : listCharacterInforController_) {
            if (!skin) continue;
            const float z = skin->transform().Position().z;
            if (bound > std::abs(z)) {
                target = skin.Get();
                bound = -z;
            }
        }
        if (target) SnapTo(*target, bound);
        return;
    }
    for (engine::Key key : {engine::Key::Left, engine::Key::Right}) {
        if (!input.GetKeyDown(key)) continue;
        const int neighbour = currentCharacterInforController_->SequenceNumber() + (key == engine::Key::Left ? -1 : 1);
        if (neighbour < 0 || neighbour >= int(listCharacterInforController_.size())) continue;
        if (CharacterInforController* target = listCharacterInforController_[size_t(neighbour)].Get())
            SnapTo(*target, -target->transform().Position().z);
        return;
    }
}

void CharacterManager::SnapTo(CharacterInforController& target, float distance) {
    if (ServicesManager* services = ServicesManager::Instance.Get(); services && services->soundManager)
        services->soundManager->PlayOneSound(services->soundManager->tick);
    isSnaping_ = true;
    if (&target != currentCharacterInforController_.Get()) {
        currentCharacterInforController_->ResetRotation(characterResetRotationSpeed);
        currentCharacterInforController_ = target;
        currentCharacterIndex_ = target.SequenceNumber();
        target.RotateThisSkin(characterRotatingSpeed);
        if (CharacterViewController* screen = Screen()) screen->UpdateUI(target);
    }
    StartRoutine(CRSnaping(distance));
}

engine::Routine CharacterManager::CRSnaping(float distance) {
    const float a = std::abs(distance);
    const float speed = a / snapingCharacterTime;
    const float sign = a > 0 ? distance / a : 0.0f;
    float moved = 0;
    while (std::abs(moved) < a) {
        const float r = std::abs(a - std::abs(moved));
        const float step = std::clamp(sign * speed * FrameSeconds(), -r, r);
        MoveRow(step);
        moved += step;
        if (std::abs(moved) >= a) break;
        co_await engine::NextFrame{};
    }
    isSnaping_ = false;
}

void RegisterCarouselStateField(engine::Engine&) {
    engine::ScriptRunner::SetStateField("carousel", [] {
        const CharacterManager* carousel = engine::Engine::Get().FindObjectOfType<CharacterManager>();
        if (!carousel) return nlohmann::json();
        nlohmann::json z = nlohmann::json::array();
        for (const auto& skin : carousel->Skins()) z.push_back(skin ? nlohmann::json(skin->transform().Position().z) : nlohmann::json());
        return nlohmann::json{{"currentCharacterIndex", carousel->CurrentCharacterIndex()},
                              {"isSnaping", carousel->IsSnaping()},
                              {"z", z}};
    });
}

}  // namespace Varnel
