#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LiveSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/TrailRenderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// The engine's drawing renderer and the picture behind its 3D view.
struct RendererSlot {
    Renderer* renderer = nullptr;
    Texture background;
    uint64_t drawnFrame = 0;  // the engine's frame count when a frame was last drawn
};
RendererSlot& Slot() { return Engine::Get().services().Get<RendererSlot>(); }

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
})";

// Compiled twice: with TEXTURED for materials with a picture, without it for plain colours,
// which then skip the texture fetch (the costliest part of a fragment on a software GPU).
const char* kLitFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 base = uColor * vColor * texture(uTexture, vUv);
#else
    vec4 base = uColor * vColor;
#endif
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 light = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
    fragColor = vec4(base.rgb * light, base.a);
})";

// Pre-coloured geometry: trails, particles, the background and the UI.
const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
})";

// Also compiled with and without TEXTURED.
const char* kFlatFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
})";

std::string FragmentSource(const char* body, bool textured) {
    return std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") + body;
}

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log("shader compile failed: {}", log);
    }
    return shader;
}

GLuint LinkProgram(const char* vertex, const std::string& fragment) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex), fs = CompileShader(GL_FRAGMENT_SHADER, fragment.c_str());
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log("shader link failed: {}", log);
    }
    return program;
}

struct LitProgram {
    GLuint id = 0;
    GLint viewProjection, color, texture, toLight, lightColor, ambient, unlit;
    void Create(bool textured) {
        id = LinkProgram(kLitVertex, FragmentSource(kLitFragment, textured));
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        color = glGetUniformLocation(id, "uColor");
        texture = glGetUniformLocation(id, "uTexture");
        toLight = glGetUniformLocation(id, "uToLight");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        unlit = glGetUniformLocation(id, "uUnlit");
    }
};

struct FlatProgram {
    GLuint id = 0;
    GLint mvp, texture;
    void Create(bool textured) {
        id = LinkProgram(kFlatVertex, FragmentSource(kFlatFragment, textured));
        mvp = glGetUniformLocation(id, "uMvp");
        texture = glGetUniformLocation(id, "uTexture");
    }
};

struct MeshVertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
    glm::vec4 color;
};

struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

void Attribute(GLuint index, int components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<const void*>(offset));
}

// Refills a buffer bound to GL_ARRAY_BUFFER, growing its storage only when it must.
void StreamUpload(size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// A vertex buffer of one layout refilled every frame.
struct StreamBuffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;
    template <class Layout>
    void Create(Layout layout) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        layout();
    }
    void Upload(const void* data, size_t bytes) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        StreamUpload(capacity, data, bytes);
    }
    void Destroy() {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
};

// Per drawn mesh: the model matrix and the matrix for its normals, worked out once here
// instead of for every vertex.
struct Instance {
    glm::mat4 model;
    glm::mat3 normal;
};
constexpr GLuint kModelAttribute = 4;   // a mat4: four vec4 attributes, one step per instance
constexpr GLuint kNormalAttribute = 8;  // a mat3: three vec3 attributes

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    Bounds bounds;  // of the uploaded positions, whether or not the mesh's own are up to date
};

struct GpuTexture {
    std::weak_ptr<Image> source;
    uint32_t version = 0;
    GLuint id = 0;
};

struct DrawItem {
    GLuint vao;
    const Material* material;
    Mesh::SubMesh range;
    glm::mat4 model;
    float depth;
    bool SameBatch(const DrawItem& o) const {
        return vao == o.vao && material == o.material && range.firstIndex == o.range.firstIndex &&
               range.indexCount == o.range.indexCount;
    }
};

glm::vec3 Rgb(const Color& c) { return glm::vec3(c); }

}  // namespace

struct Renderer::Gpu {
    LitProgram lit, litTextured;
    FlatProgram flat, flatTextured;
    StreamBuffer world, screen;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    std::vector<Instance> instances;
    std::vector<DrawItem> opaque;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Image*, GpuTexture> textures;
    std::vector<Camera*> cameras;
    std::vector<DrawItem> transparent;
    std::vector<FlatVertex> effectVertices;
    Material defaultMaterial;
    uint64_t sweepCountdown = 0;

    const GpuMesh& MeshFor(const MeshPtr& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        if (g.vao && g.source.lock() == mesh && g.version == mesh->version) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.source = mesh;
        g.version = mesh->version;
        std::vector<MeshVertex> vertices(mesh->positions.size());
        g.bounds = vertices.empty() ? Bounds{} : Bounds::FromMinMax(mesh->positions[0], mesh->positions[0]);
        for (size_t i = 0; i < vertices.size(); ++i) {
            g.bounds.Encapsulate(mesh->positions[i]);
            vertices[i].position = mesh->positions[i];
            vertices[i].normal = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
            vertices[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0);
            vertices[i].color = i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        Attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
        Attribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        for (GLuint attribute = kModelAttribute; attribute < kNormalAttribute + 3; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribDivisor(attribute, 1);
        }
        return g;
    }

    // The model matrices of every mesh drawn by a camera, uploaded at once before drawing.
    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        StreamUpload(instanceCapacity, instances.data(), instances.size() * sizeof(Instance));
    }

    // Points the bound mesh's instance attributes at the instances starting at `first`.
    void UseInstancesFrom(size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
        for (GLuint column = 0; column < 3; ++column)
            glVertexAttribPointer(kNormalAttribute + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
    }

    void BindTexture(const Texture& picture) {
        const Texture& image = picture && picture->width > 0 && picture->height > 0 ? picture : Batch2D::White();
        GpuTexture& g = textures[image.get()];
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.source.lock() == image && g.version == image->version) return;
        g.source = image;
        g.version = image->version;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Pre-coloured geometry in `mvp` space; plain white pictures draw without a texture fetch.
    void UseFlat(const Texture& picture, const glm::mat4& mvp) {
        const bool textured = picture && picture != Batch2D::White();
        const FlatProgram& program = textured ? flatTextured : flat;
        glUseProgram(program.id);
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        if (textured) {
            glUniform1i(program.texture, 0);
            BindTexture(picture);
        }
    }

    // Frees GPU copies of meshes and pictures nobody holds any more, now and then.
    void SweepReleased() {
        if (sweepCountdown-- > 0) return;
        sweepCountdown = 600;
        std::erase_if(meshes, [](auto& entry) {
            if (!entry.second.source.expired()) return false;
            glDeleteBuffers(1, &entry.second.vbo);
            glDeleteBuffers(1, &entry.second.ibo);
            glDeleteVertexArrays(1, &entry.second.vao);
            return true;
        });
        std::erase_if(textures, [](auto& entry) {
            if (!entry.second.source.expired()) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    }
};

Renderer::Renderer() : gpu_(std::make_unique<Gpu>()) {
    Log("renderer: {}, {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
        reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    gpu_->lit.Create(false);
    gpu_->litTextured.Create(true);
    gpu_->flat.Create(false);
    gpu_->flatTextured.Create(true);
    gpu_->world.Create([] {
        Attribute(0, 3, sizeof(FlatVertex), offsetof(FlatVertex, position));
        Attribute(1, 2, sizeof(FlatVertex), offsetof(FlatVertex, uv));
        Attribute(2, 4, sizeof(FlatVertex), offsetof(FlatVertex, color));
    });
    // The UI's vertices go up as they are; the missing z reads as 0.
    gpu_->screen.Create([] {
        Attribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
        Attribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
        Attribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
    });
    glGenBuffers(1, &gpu_->instanceBuffer);
    gpu_->transparent.reserve(256);
    gpu_->opaque.reserve(1024);
    gpu_->instances.reserve(1024);
    gpu_->effectVertices.reserve(4096);
    gpu_->cameras.reserve(8);
    gpu_->meshes.reserve(256);
    gpu_->textures.reserve(256);
    if (Engine::Exists()) Slot().renderer = this;
}

Renderer::~Renderer() {
    for (auto& [mesh, g] : gpu_->meshes) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        glDeleteVertexArrays(1, &g.vao);
    }
    for (auto& [image, g] : gpu_->textures) glDeleteTextures(1, &g.id);
    gpu_->world.Destroy();
    gpu_->screen.Destroy();
    glDeleteBuffers(1, &gpu_->instanceBuffer);
    glDeleteProgram(gpu_->lit.id);
    glDeleteProgram(gpu_->litTextured.id);
    glDeleteProgram(gpu_->flat.id);
    glDeleteProgram(gpu_->flatTextured.id);
    if (Engine::Exists() && Slot().renderer == this) Slot().renderer = nullptr;
}

Renderer* Engine::renderer() { return Slot().renderer; }
void Renderer::MarkFrameDrawn() { Slot().drawnFrame = Engine::Get().time().frameCount; }
bool Renderer::FrameWasDrawn() { return Slot().drawnFrame != 0 && Slot().drawnFrame == Engine::Get().time().frameCount; }
void Renderer::SetBackground(Texture picture) { Slot().background = std::move(picture); }
const Texture& Renderer::Background() { return Slot().background; }

void Renderer::Draw(glm::ivec2 drawable) {
    drawable_ = drawable;
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);  // on by default; the 8-bit back buffer gains nothing from it
    glDepthMask(GL_TRUE);

    auto& cameras = gpu_->cameras;
    cameras.assign(LiveSet<Camera>::All().begin(), LiveSet<Camera>::All().end());
    // Insertion sort: stable like the cameras' enabling order, and it allocates nothing.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j - 1]->depth > cameras[j]->depth; --j) std::swap(cameras[j - 1], cameras[j]);
    if (cameras.empty()) ClearTo(Color(0, 0, 0, 1), true);
    for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], i == 0, drawable);
    DrawUi(drawable);

    framePending_ = true;
    if (captureRequested_) Capture();
    gpu_->SweepReleased();
}

glm::vec4 CoverUv(glm::ivec2 picture, glm::ivec2 screen) {
    if (picture.x <= 0 || picture.y <= 0 || screen.x <= 0 || screen.y <= 0) return {0, 0, 1, 1};
    const float screenAspect = float(screen.x) / float(screen.y);
    const float pictureAspect = float(picture.x) / float(picture.y);
    glm::vec2 half(0.5f);
    if (pictureAspect > screenAspect)
        half.x = 0.5f * screenAspect / pictureAspect;
    else
        half.y = 0.5f * pictureAspect / screenAspect;
    return {0.5f - half.x, 0.5f - half.y, 0.5f + half.x, 0.5f + half.y};
}

void Renderer::Presented() { framePending_ = false; }

void Renderer::Capture() {
    captureRequested_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Image image = ReadPixels(drawable_.x, drawable_.y);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    lastCapture_ = std::move(image);
}

void Renderer::ClearTo(const Color& color, bool toBackground) {
    const Texture& picture = Background();
    if (!toBackground || !picture || picture->width <= 0 || picture->height <= 0 || drawable_.x <= 0 || drawable_.y <= 0) {
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The picture covers every pixel, so clearing the colour first would only be overwritten.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackground(picture);
}

void Renderer::DrawBackground(const Texture& picture) {
    const glm::vec4 shown = CoverUv({picture->width, picture->height}, drawable_);
    const glm::vec2 uv0(shown.x, shown.y), uv1(shown.z, shown.w);
    const glm::vec4 white(1);
    // Clip space corners; the picture's first row is its top.
    const FlatVertex quad[6] = {
        {{-1, 1, 0}, {uv0.x, uv0.y}, white}, {{1, 1, 0}, {uv1.x, uv0.y}, white}, {{1, -1, 0}, {uv1.x, uv1.y}, white},
        {{-1, 1, 0}, {uv0.x, uv0.y}, white}, {{1, -1, 0}, {uv1.x, uv1.y}, white}, {{-1, -1, 0}, {uv0.x, uv1.y}, white},
    };
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    gpu_->UseFlat(picture, glm::mat4(1.0f));
    gpu_->world.Upload(quad, sizeof quad);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void Renderer::DrawCamera(Camera& camera, bool first, glm::ivec2 drawable) {
    if (first) {
        ClearTo(camera.clearColor, camera.clearToBackground);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const float aspect = drawable.y > 0 ? float(drawable.x) / float(drawable.y) : 1.0f;
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();
    const glm::vec3 eye = camera.transform().Position();
    const glm::vec3 forward = camera.transform().Forward();

    const DirectionalLight* light = DirectionalLight::Main();
    const glm::vec3 toLight = light ? -glm::normalize(light->Direction()) : glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f));
    const glm::vec3 lightColor = light ? Rgb(light->color) * light->intensity : glm::vec3(0.8f);
    const glm::vec3 ambient = light ? Rgb(light->ambient) : glm::vec3(0.45f);

    Gpu& gpu = *gpu_;
    for (const LitProgram* program : {&gpu.litTextured, &gpu.lit}) {
        glUseProgram(program->id);
        glUniform3fv(program->toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(program->lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(program->ambient, 1, glm::value_ptr(ambient));
        glUniform1i(program->texture, 0);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
    glActiveTexture(GL_TEXTURE0);
    const LitProgram* bound = &gpu.lit;

    // Draws `count` items that share mesh, submesh and material, their models from `first` on.
    auto drawRun = [&](const DrawItem& item, size_t first, size_t count) {
        const Material& m = *item.material;
        Color color = m.color;
        if (auto tint = m.colors.find("_TintColor"); tint != m.colors.end()) color *= tint->second;
        const LitProgram* program = m.texture ? &gpu.litTextured : &gpu.lit;
        if (program != bound) glUseProgram((bound = program)->id);
        glUniform4fv(program->color, 1, glm::value_ptr(color));
        glUniform1f(program->unlit, m.unlit ? 1.0f : 0.0f);
        if (m.texture) gpu.BindTexture(m.texture);
        glBindVertexArray(item.vao);
        gpu.UseInstancesFrom(first);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(item.range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(size_t(item.range.firstIndex) * sizeof(uint32_t)),
                                GLsizei(count));
    };

    // Meshes are wound clockwise seen from outside, in the engine's left-handed axes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    gpu.opaque.clear();
    gpu.transparent.clear();
    for (MeshRenderer* renderer : LiveSet<MeshRenderer>::All()) {
        if (!renderer->visible) continue;
        const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->indices.empty()) continue;
        const MeshPtr& mesh = filter->sharedMesh;
        const GpuMesh& uploaded = gpu.MeshFor(mesh);
        const glm::mat4 model = renderer->transform().LocalToWorld();
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;  // scaled flat: nothing to see
        // Off-screen meshes would still cost their vertices and triangle setup.
        if (OutsideView(uploaded.bounds, viewProjection * model)) continue;
        const GLuint vao = uploaded.vao;
        const float depth = glm::dot(glm::vec3(model * glm::vec4(mesh->bounds.center, 1.0f)) - eye, forward);
        const auto& materials = renderer->sharedMaterials;
        for (size_t s = 0; s < mesh->SubMeshCount(); ++s) {
            const Material* material = materials.empty() ? nullptr : materials[std::min(s, materials.size() - 1)].get();
            if (!material) material = &gpu.defaultMaterial;
            const DrawItem item{vao, material, mesh->GetSubMesh(s), model, depth};
            (material->transparent ? gpu.transparent : gpu.opaque).push_back(item);
        }
    }

    // Opaque meshes go in runs of the same mesh and material, one instanced draw per run;
    // transparent ones one by one, back to front.
    // Within a run, nearest first: the depth test then skips shading what is hidden.
    std::sort(gpu.opaque.begin(), gpu.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.vao != b.vao) return a.vao < b.vao;
        if (a.material != b.material) return a.material < b.material;
        if (a.range.firstIndex != b.range.firstIndex) return a.range.firstIndex < b.range.firstIndex;
        return a.depth < b.depth;
    });
    std::sort(gpu.transparent.begin(), gpu.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    gpu.instances.clear();
    auto addInstance = [&gpu](const DrawItem& item) {
        gpu.instances.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model)))});
    };
    for (const DrawItem& item : gpu.opaque) addInstance(item);
    for (const DrawItem& item : gpu.transparent) addInstance(item);
    gpu.UploadInstances();

    for (size_t first = 0, end = 0; first < gpu.opaque.size(); first = end) {
        for (end = first + 1; end < gpu.opaque.size() && gpu.opaque[end].SameBatch(gpu.opaque[first]);) ++end;
        drawRun(gpu.opaque[first], first, end - first);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < gpu.transparent.size(); ++i) drawRun(gpu.transparent[i], gpu.opaque.size() + i, 1);

    DrawEffects(viewProjection, camera.View(), eye);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawEffects(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& eye) {
    Gpu& gpu = *gpu_;
    auto& out = gpu.effectVertices;
    auto quad = [&out](const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d) {
        out.push_back(a), out.push_back(b), out.push_back(c);
        out.push_back(a), out.push_back(c), out.push_back(d);
    };
    glDisable(GL_CULL_FACE);
    auto flush = [&](const MaterialPtr& material) {
        if (out.empty()) return;
        gpu.UseFlat(material ? material->texture : nullptr, viewProjection);
        gpu.world.Upload(out.data(), out.size() * sizeof(FlatVertex));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(out.size()));
        out.clear();
    };

    const double now = Engine::Get().time().time;
    for (const TrailRenderer* trail : LiveSet<TrailRenderer>::All()) {
        const auto& points = trail->Points();
        if (points.size() < 2 || trail->time <= 0) continue;
        const Color tint = trail->material ? trail->material->color : Color(1);
        // A ribbon facing the camera: each point is widened across the view direction.
        auto edge = [&](size_t i, glm::vec3& left, glm::vec3& right, Color& color) {
            const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
            glm::vec3 side = glm::cross(along, points[i].position - eye);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : glm::vec3(1, 0, 0);
            const float age = std::clamp(float((now - points[i].born) / trail->time), 0.0f, 1.0f);
            const float width = glm::mix(trail->startWidth, trail->endWidth, age);
            color = glm::mix(trail->startColor, trail->endColor, age) * tint;
            left = points[i].position - side * (width * 0.5f);
            right = points[i].position + side * (width * 0.5f);
        };
        glm::vec3 l0, r0, l1, r1;
        Color c0, c1;
        edge(0, l0, r0, c0);
        for (size_t i = 1; i < points.size(); ++i) {
            edge(i, l1, r1, c1);
            quad({l0, {0, 0}, c0}, {r0, {1, 0}, c0}, {r1, {1, 1}, c1}, {l1, {0, 1}, c1});
            l0 = l1, r0 = r1, c0 = c1;
        }
        flush(trail->material);
    }

    // Particles are camera-facing squares that shrink and fade out over their life.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    for (const ParticleSystem* system : LiveSet<ParticleSystem>::All()) {
        const Color tint = system->material ? system->material->color : Color(1);
        for (const auto& p : system->Particles()) {
            const float life = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
            const float half = 0.5f * p.size * life;
            Color color = p.color * tint;
            color.a *= life;
            const glm::vec3 r = right * half, u = up * half;
            quad({p.position - r + u, {0, 0}, color}, {p.position + r + u, {1, 0}, color},
                 {p.position + r - u, {1, 1}, color}, {p.position - r - u, {0, 1}, color});
        }
        flush(system->material);
    }
}

void Renderer::DrawUi(glm::ivec2 drawable) {
    const Batch2D& batch = Engine::Get().services().Get<Batch2D>();
    if (batch.Empty() || !batch.SubmittedThisFrame()) return;
    const glm::ivec2 screen = Engine::Get().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    Gpu& gpu = *gpu_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 pixels = glm::ortho(0.0f, float(screen.x), float(screen.y), 0.0f, -1.0f, 1.0f);
    gpu.screen.Upload(batch.Vertices().data(), batch.Vertices().size() * sizeof(Vertex2D));
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(screen);
    for (const Batch2D::Command& command : batch.Commands()) {
        if (command.clip) {
            const Rect2D& c = *command.clip;
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(c.x * scale.x), GLint(drawable.y - (c.y + c.height) * scale.y), GLsizei(c.width * scale.x),
                      GLsizei(c.height * scale.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        gpu.UseFlat(command.texture, pixels);
        glBindVertexArray(gpu.screen.vao);
        glDrawArrays(GL_TRIANGLES, GLint(command.firstVertex), GLsizei(command.vertexCount));
    }
    glDisable(GL_SCISSOR_TEST);
}

std::optional<Image> CaptureLastFrame() {
    Renderer* renderer = Engine::Exists() ? Engine::Get().renderer() : nullptr;
    if (!renderer) return std::nullopt;
    if (renderer->framePending_) renderer->Capture();
    return renderer->lastCapture_;
}

}  // namespace engine
