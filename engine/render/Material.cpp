#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// The typed field behind a property name, const or not as the material is; null when unknown.
template <class M>
auto Slot(M& material, const std::string& property) -> decltype(&material.color) {
    if (property == "_Color") return &material.color;
    if (property == "_TintColor") return &material.tintColor;
    return nullptr;
}

}  // namespace

Color Material::GetColor(const std::string& property) const {
    const Color* c = Slot(*this, property);
    return c ? *c : Color(0, 0, 0, 0);
}

bool Material::SetColor(const std::string& property, const Color& c) {
    Color* slot = Slot(*this, property);
    if (!slot) {
        Log("material '{}': no colour property '{}'", name, property);
        return false;
    }
    *slot = c;
    return true;
}

bool Material::HasColor(const std::string& property) const { return Slot(*this, property) != nullptr; }

}  // namespace engine
