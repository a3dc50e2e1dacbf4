/*
 * Runs one skin: its unlock flag in PlayerPrefs, the tint of its materials and its turning on the
 * spot. OnCreate records the material colours before the first paint, and a paint then chooses
 * between those and lockedColor. Unlock stores the flag, pays and repaints. The spin and the
 * return to rest are routines that write the same transform, so ResetRotation stops the running
 * ones before it starts its own.
 */
#include "game/progression/CharacterInforController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/store/Store.h"
#include "game/services/CoinManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/SoundManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Varnel {

namespace {
// An index outside the list gives null, so Material() and GetAllMeshMaterials() can ask for
// renderer 0 of a skin that has none.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].Get() : nullptr;
}

float FrameSeconds() { return engine::Engine::Get().time().deltaTime; }
}  // namespace

engine::MaterialPtr CharacterInforController::Material() const {
    const engine::MeshRenderer* body = GetMeshRender(0);
    return body ? body->SharedMaterial() : nullptr;
}

// A name with no stored entry reads as 0, which means locked.
bool CharacterInforController::IsUnlocked() const { return engine::PlayerPrefs::GetInt(characterName, 0) == 1; }

glm::vec3 CharacterInforController::LeftTrailPos() const {
    return leftTrailTrans ? leftTrailTrans->transform().LocalPosition() : glm::vec3(0.0f);
}

glm::vec3 CharacterInforController::RightTrailPos() const {
    return rightTrailTrans ? rightTrailTrans->transform().LocalPosition() : glm::vec3(0.0f);
}

engine::MeshFilter* CharacterInforController::GetMeshFilter(int index) const { return At(meshFilters, index); }

engine::MeshRenderer* CharacterInforController::GetMeshRender(int index) const { return At(meshRenders, index); }

std::vector<engine::MaterialPtr> CharacterInforController::GetAllMeshMaterials() const {
    const engine::MeshRenderer* body = GetMeshRender(0);
    return body ? body->sharedMaterials : std::vector<engine::MaterialPtr>{};
}

void CharacterInforController::OnCreate() {
    // A free skin stores its own unlock before the flag is read for painting below, so it starts
    // in its real colours.
    if (characterPrice == 0) {
        engine::PlayerPrefs::SetInt(characterName, 1);
        engine::PlayerPrefs::Save();
    }
    // The colours have to be recorded before the paint, which overwrites them on these same
    // materials.
    defaultColor.clear();
    for (const auto& renderer : meshRenders)
        if (renderer)
            for (const engine::MaterialPtr& m : renderer->OwnMaterials()) defaultColor.push_back(m->color);
    PaintMaterials(IsUnlocked());
}

// Material j of every renderer takes the j-th recorded colour, as the set-up recorded them.
void CharacterInforController::PaintMaterials(bool unlocked) {
    for (const auto& renderer : meshRenders) {
        if (!renderer) continue;
        std::vector<engine::MaterialPtr>& own = renderer->OwnMaterials();
        // An unlocked material with no recorded colour at its index keeps the colour it has.
        for (size_t j = 0; j < own.size(); ++j)
            own[j]->color = !unlocked ? lockedColor : j < defaultColor.size() ? defaultColor[j] : own[j]->color;
    }
}

void CharacterInforController::Unlock() {
    engine::PlayerPrefs::SetInt(characterName, 1);
    engine::PlayerPrefs::Save();
    if (ServicesManager* services = ServicesManager::Instance.Get()) {
        if (services->soundManager) services->soundManager->PlayOneSound(services->soundManager->unlock);
        if (services->coinManager) services->coinManager->RemoveTotalCoins(characterPrice);
    }
    PaintMaterials(true);
}

void CharacterInforController::RotateThisSkin(float speed) { StartRoutine(CRRotating(speed)); }

engine::Routine CharacterInforController::CRRotating(float speed) {
    for (;;) {
        // Scaling by the frame time makes speed degrees per second: 90 with a 0.02 s frame turns
        // 1.8 degrees. The loop has no end of its own and runs until the routine is stopped.
        const glm::quat turn = glm::angleAxis(glm::radians(speed * FrameSeconds()), glm::vec3(0, 1, 0));
        transform().SetRotation(turn * transform().Rotation());
        co_await engine::NextFrame{};
    }
}

void CharacterInforController::ResetRotation(float speed) {
    StopAllRoutines();
    StartRoutine(CRResettingRotation(speed));
}

engine::Routine CharacterInforController::CRResettingRotation(float speed) {
    const glm::vec3 start = transform().EulerAngles();
    const glm::vec3 end(0.0f);
    // The Y angle alone sets the time, and all three angles share it: 90 degrees at speed 180
    // takes 0.5 s.
    const float duration = std::abs(0.0f - start.y) / speed;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += FrameSeconds();
        // The clamp makes the last step land exactly on zero even when the frame runs past the
        // duration.
        transform().SetEulerAngles(start + (end - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
}

// dir is added as it is, without frame time, so a caller that moves the skin every frame has to
// scale it.
void CharacterInforController::MoveByVector(glm::vec3 dir) { transform().SetPosition(transform().Position() + dir); }

void CharacterInforController::SetLocalScale(glm::vec3 scale) { transform().SetLocalScale(scale); }

}  // namespace Varnel
