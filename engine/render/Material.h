#pragma once
#include "engine/render/Color.h"
#include "engine/render/Picture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Surface description. Materials are shared by default (several renderers point at one);
// a renderer's own copy comes from MeshRenderer::Material(), which clones on first use.
struct Material {
    std::string name;
    Color color{1.0f};                     // main colour ("_Color")
    std::map<std::string, Color> colors;   // named colour properties such as "_TintColor"
    PicturePtr texture;                       // optional picture
    bool transparent = false;              // alpha blended, drawn back to front
    bool unlit = false;                    // ignores the light (backgrounds, effects)

    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const Color& c);
    bool HasColor(const std::string& property) const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
