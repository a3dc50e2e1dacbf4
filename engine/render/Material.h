#pragma once
#include "engine/render/Color.h"
#include "engine/render/Picture.h"

#include <memory>
#include <string>

namespace engine {

// Surface description. Materials are shared by default (several renderers point at one);
// a renderer's own copy comes from MeshRenderer::Material(), which clones on first use.
struct Material {
    std::string name;
    Color color{1.0f};      // main colour ("_Color")
    Color tintColor{1.0f};  // multiplies the main colour ("_TintColor")
    PicturePtr texture;     // optional picture
    bool transparent = false;  // alpha blended, drawn back to front
    bool unlit = false;        // ignores the light (backgrounds, effects)

    // The colour drawn: main colour times tint.
    Color Tinted() const { return color * tintColor; }

    // Colour properties by their shader names, "_Color" and "_TintColor". An unknown name reads
    // as transparent black and SetColor refuses it (false) rather than keep a colour nothing draws.
    Color GetColor(const std::string& property) const;
    bool SetColor(const std::string& property, const Color& c);
    bool HasColor(const std::string& property) const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
