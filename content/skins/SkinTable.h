#pragma once
#include "content/meshes/Meshes.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <glm/vec3.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class GameObject; }

namespace content::skins {

// One skin as authored: its name is also its unlock key in the store.
struct SkinEntry {
    std::string name;
    int price = 0;
    CarShape shape = CarShape::Sedan;
    std::array<engine::Color, kCarSubMeshes> colors{};  // body, cabin, wheels, trim
    glm::vec3 leftTrail{0.0f}, rightTrail{0.0f};        // trail anchors within the model
};

// Key texts that other owners already hold, each with who holds it (for the message).
using TakenKeys = std::map<std::string, std::string, std::less<>>;

// Parses and checks the skin table: at least one skin, the first free and the others priced
// and not getting cheaper, names present, distinct and not in `taken`, known shapes, four
// colours and both trail anchors. On the first broken rule it returns false with
// "<file>: <entry>: <field>: <rule>" in error.
bool LoadSkinTable(std::string_view text, std::string_view fileName, const TakenKeys& taken,
                   std::vector<SkinEntry>& out, std::string& error);

// Adds the names a file of named items claims as keys: every "environmentName" or "name" of an
// entry in a list (at the top or in a field of the top object). A file that is not JSON claims
// nothing here; its own loader refuses it.
void ClaimItemNames(std::string_view fileName, std::string_view text, TakenKeys& into);
// The names claimed by the environments' content, content/environments/*.json.
TakenKeys EnvironmentNames();

// The skin table shipped with the game and its name in messages.
constexpr std::string_view kSkinTableFile = "content/skins/skins.json";
std::string_view SkinTableJson();

// A fresh, inactive model of a skin at the origin: a mesh with its four materials and the two
// empty anchors "LeftTrail" and "RightTrail". Models of one entry share mesh and materials.
class SkinModels {
public:
    explicit SkinModels(const std::vector<SkinEntry>& entries);
    engine::GameObject& Build(size_t index) const;
    size_t Count() const { return entries_.size(); }
    const SkinEntry& Entry(size_t index) const { return entries_[index].entry; }

private:
    struct Assets {
        SkinEntry entry;
        engine::MeshPtr mesh;
        std::vector<engine::MaterialPtr> materials;
    };
    std::vector<Assets> entries_;
};

}  // namespace content::skins
