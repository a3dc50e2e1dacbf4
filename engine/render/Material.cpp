#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr const char* kMainColor = "_Color";
}

Color Material::GetColor(const std::string& property) const {
    if (property == kMainColor) return color;
    auto it = colors.find(property);
    return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
}

void Material::SetColor(const std::string& property, const Color& c) {
    if (property == kMainColor)
        color = c;
    else
        colors[property] = c;
}

bool Material::HasColor(const std::string& property) const {
    return property == kMainColor || colors.count(property) > 0;
}

}  // namespace engine
