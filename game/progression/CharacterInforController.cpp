#include "game/progression/CharacterInforController.h"

namespace Varnel {

namespace {
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].Get() : nullptr;
}
}  // namespace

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

}  // namespace Varnel
