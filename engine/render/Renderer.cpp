/*
 * Turns collected camera lists and the UI batch into OpenGL ES calls on the default framebuffer,
 * and reads that framebuffer back for captures. Draw drives a frame: it takes the veil from the UI
 * batch first, since everything beneath the UI is shaded with it, then collects and submits each
 * camera through one shared RenderList, and draws the UI last. Gpu holds the programs, the
 * streaming buffers and the caches of uploaded meshes and pictures, which check an object's
 * identity and version on each lookup. A slot in the engine's services carries what the static
 * functions share: the current renderer, the background and the last drawn frame. Presented must
 * follow the swap, because a pending frame is read straight from the back buffer.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"
#include "engine/render/RenderList.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// The engine's drawing renderer and the picture behind its 3D view.
struct RendererSlot {
    // Not owned: the constructor registers itself here and the destructor takes itself out again.
    Renderer* renderer = nullptr;
    // Kept outside the renderer, so it can be set while no renderer exists and it outlasts one
    // that is replaced.
    PicturePtr background;
    // Zero stands for no marked frame, and FrameWasDrawn treats it that way.
    uint64_t drawnFrame = 0;  // the engine's frame count when a frame was last drawn
};
RendererSlot& Slot() { return Engine::Get().services().Get<RendererSlot>(); }

// Lit per vertex: the meshes are flat-shaded boxes whose faces each have one normal, so the
// light is the same at every pixel of a face and the fragment only multiplies colours.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec2 vUv;
out vec4 vColor;
void main() {
    float diffuse = max(dot(normalize(aNormalMatrix * aNormal), uToLight), 0.0);
    vec3 light = mix(uAmbient + uLightColor * diffuse, vec3(1.0), uUnlit);
    vec4 base = uColor * aColor;
    vColor = vec4(base.rgb * light, base.a);
    vUv = aUv;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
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

// Shared by all programs. Compiled with TEXTURED for pictures and without it for plain colours,
// which then skip the texture fetch (the costliest part of a fragment on a software GPU); and
// with VEILED for what lies under the UI. The UI's programs stay as plain as can be, which
// keeps them on llvmpipe's fast path for simple blended quads.
const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
#ifdef VEILED
uniform vec4 uVeil;  // the UI's leading full-screen quads: rgb * a + added, on what the target would keep
#endif
void main() {
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
#ifdef VEILED
    fragColor.rgb = clamp(fragColor.rgb, 0.0, 1.0) * uVeil.a + uVeil.rgb;
#endif
})";

// GLSL wants the version directive before everything else, so the defines are put between it and
// the shared body. That is why kFragment has no version line of its own, unlike the vertex
// shaders.
std::string FragmentSource(bool textured, bool veiled) {
    return std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") + (veiled ? "#define VEILED\n" : "") +
           kFragment;
}

// A failed compile is logged and the handle is returned all the same; linking with it then fails
// too, so one broken shader gives two log messages. Logs are cut to the buffer, 1023 characters
// and the terminator.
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
    // Deleting an attached shader just flags it; GL frees it together with the program, so the
    // program handle is the single thing left to release.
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

// Both variants are built with VEILED because meshes always lie under the UI. In the untextured
// one uTexture does not exist and its location is -1, which glUniform calls silently ignore, so
// Submit can set the same uniforms on both.
struct LitProgram {
    GLuint id = 0;
    GLint viewProjection, color, texture, toLight, lightColor, ambient, unlit, veil;
    void Create(bool textured) {
        id = LinkProgram(kLitVertex, FragmentSource(textured, true));
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        color = glGetUniformLocation(id, "uColor");
        texture = glGetUniformLocation(id, "uTexture");
        toLight = glGetUniformLocation(id, "uToLight");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        unlit = glGetUniformLocation(id, "uUnlit");
        veil = glGetUniformLocation(id, "uVeil");
    }
};

struct FlatProgram {
    GLuint id = 0;
    GLint mvp, texture, veil;  // veil: -1 in the UI's programs
    void Create(bool textured, bool veiled) {
        id = LinkProgram(kFlatVertex, FragmentSource(textured, veiled));
        mvp = glGetUniformLocation(id, "uMvp");
        texture = glGetUniformLocation(id, "uTexture");
        veil = glGetUniformLocation(id, "uVeil");
    }
};

// Interleaved form in which MeshFor uploads a mesh's separate arrays; the attribute offsets are
// taken from it, so a new field here needs a matching Attribute call and shader input.
struct MeshVertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Records the layout in the bound vertex array and ties it to the buffer now bound to
// GL_ARRAY_BUFFER, so both must be bound before the call.
void Attribute(GLuint index, int components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<const void*>(offset));
}

// Refills a buffer bound to GL_ARRAY_BUFFER, growing its storage only when it must.
void StreamUpload(size_t& capacity, const void* data, size_t bytes) {
    // Growth at least doubles, so a slowly rising load reallocates rarely: with 1000 bytes of
    // capacity, a request for 1200 gives 2000, while one for 5000 gives exactly 5000. The capacity
    // does not shrink.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    // The buffer keeps its name when its storage grows, so attribute pointers recorded in vertex
    // arrays stay valid. Older contents beyond the new bytes remain and must not be drawn.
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
        // Runs while the new vertex array and buffer are bound, which is what lets the callback
        // consist of plain Attribute calls.
        layout();
    }
    // Overwrites from the start of the buffer. One buffer may still be filled several times in a
    // frame, as the world buffer is for the background and then for effects, because GL carries
    // out each draw with the data uploaded before it.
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

constexpr GLuint kModelAttribute = 4;   // a mat4: four vec4 attributes, one step per instance
constexpr GLuint kNormalAttribute = 8;  // a mat3: three vec3 attributes

// A cached upload, keyed by the mesh's address. The weak pointer keeps the cache from holding
// meshes alive and also exposes a new mesh that was allocated at a dead one's address, which the
// address alone would mistake for the old one.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
};

// The same scheme for pictures: the address finds the entry, while source and version tell whether
// its pixels are current.
struct GpuTexture {
    std::weak_ptr<Picture> source;
    uint32_t version = 0;
    GLuint id = 0;
};

// The current GL read framebuffer as an RGBA picture, rows top to bottom.
Picture ReadPixels(int width, int height) {
    Picture image("Capture", width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 trade places,
    // and row 2 is already where it belongs.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = image.rgba.data() + size_t(y) * row;
        uint8_t* b = image.rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace

// All GL state that outlives a single call. The list, the camera vector and the streaming buffers
// are members so that their memory is reused from frame to frame.
struct Renderer::Gpu {
    LitProgram lit, litTextured;
    FlatProgram flat, flatTextured;  // under the UI
    FlatProgram ui, uiTextured;
    StreamBuffer world, screen;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Picture*, GpuTexture> textures;
    std::vector<Camera*> cameras;
    RenderList list;
    // Mixing the veil into each fragment gives the same pixel as blending it over the finished
    // scene, even under transparency: with veil v + t * colour, blending two veiled colours by
    // alpha a yields v + t * (their blend by a). For v = 0 and t = 0.4, a scene value of 0.5 lands
    // as 0.2.
    Batch2D::Veil veil;  // of this frame's UI
    uint64_t sweepCountdown = 0;

    // Returns the up-to-date GPU copy, uploading it when it is new, has another version or belongs
    // to a different mesh at the same address; in the last two cases the GL objects are reused. An
    // upload leaves its vertex array and buffers bound, whereas a cache hit binds nothing. The
    // reference survives later insertions, as unordered_map keeps its elements in place, and ends
    // when SweepReleased erases the entry.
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
        // The positions set the vertex count; shorter attribute arrays are filled up with an
        // upward normal, a zero uv and white. White leaves the material's colour unchanged,
        // because the shader multiplies the two.
        for (size_t i = 0; i < vertices.size(); ++i) {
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
        // The index buffer binding is part of the vertex array's state, so this has to come after
        // glBindVertexArray. Binding the vertex array is then enough for an indexed draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        // Enables locations 4 to 10, the columns of both matrices, and lets them advance per
        // instance. Their pointers are left to UseInstancesFrom, which must run before the mesh is
        // drawn.
        for (GLuint attribute = kModelAttribute; attribute < kNormalAttribute + 3; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribDivisor(attribute, 1);
        }
        return g;
    }

    // The model matrices of every mesh drawn by a camera, uploaded at once before drawing.
    void UploadInstances(const std::vector<MeshInstance>& instances) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        StreamUpload(instanceCapacity, instances.data(), instances.size() * sizeof(MeshInstance));
    }

    // Points the bound mesh's instance attributes at the instances starting at `first`.
    void UseInstancesFrom(size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = first * sizeof(MeshInstance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        for (GLuint column = 0; column < 3; ++column)
            glVertexAttribPointer(kNormalAttribute + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<const void*>(base + offsetof(MeshInstance, normal) + column * sizeof(glm::vec3)));
    }

    void BindTexture(const PicturePtr& picture) {
        // A null or empty picture is replaced by the white one, so a textured program still
        // samples something valid and shows its plain colour.
        const PicturePtr& image = picture && picture->width > 0 && picture->height > 0 ? picture : Batch2D::White();
        GpuTexture& g = textures[image.get()];
        if (!g.id) glGenTextures(1, &g.id);
        // Comes before the version check because the caller needs the texture bound whether or not
        // it is uploaded again. It binds to the active unit, which is unit 0 throughout this
        // renderer, matching the sampler uniforms.
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.source.lock() == image && g.version == image->version) return;
        g.source = image;
        g.version = image->version;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        // No mipmaps are uploaded, and GL's default minifying filter expects them; without this
        // line the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // Packed as the fragment shader reads it: rgb is added, alpha scales what lies beneath.
    glm::vec4 VeilUniform() const { return {veil.added, veil.transmittance}; }

    // Pre-coloured geometry in `mvp` space; plain white pictures draw without a texture fetch.
    // Everything under the UI is veiled, the UI itself not.
    void UseFlat(const PicturePtr& picture, const glm::mat4& mvp, bool forUi) {
        // An empty picture still counts as textured here; BindTexture then puts the white one in
        // its place.
        const bool textured = picture && picture != Batch2D::White();
        const FlatProgram& program = forUi ? (textured ? uiTextured : ui) : (textured ? flatTextured : flat);
        glUseProgram(program.id);
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        if (!forUi) glUniform4fv(program.veil, 1, glm::value_ptr(VeilUniform()));
        if (textured) {
            glUniform1i(program.texture, 0);
            BindTexture(picture);
        }
    }

    // Frees GPU copies of meshes and pictures nobody holds any more, now and then.
    void SweepReleased() {
        // Starting from 0, the first call sweeps; after that 600 calls return early and the next
        // one sweeps again. The decrement also happens on the sweeping call, but the assignment
        // below replaces the wrapped value at once.
        if (sweepCountdown-- > 0) return;
        sweepCountdown = 600;
        std::erase_if(meshes, [](auto& entry) {
            // An expired source means the last owner is gone, so no later lookup can match this
            // entry and its GL objects can go.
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

// Needs a current GL context, as every step here creates GL objects. The world buffer takes
// FlatVertex and the screen buffer Vertex2D; both feed the same flat vertex shader through
// locations 0 to 2.
Renderer::Renderer() : gpu_(std::make_unique<Gpu>()) {
    Log("renderer: {}, {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
        reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    gpu_->lit.Create(false);
    gpu_->litTextured.Create(true);
    gpu_->flat.Create(false, true);
    gpu_->flatTextured.Create(true, true);
    gpu_->ui.Create(false, false);
    gpu_->uiTextured.Create(true, false);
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
    gpu_->cameras.reserve(8);
    gpu_->meshes.reserve(256);
    gpu_->textures.reserve(256);
    // The latest renderer to be created takes over the slot.
    if (Engine::Exists()) Slot().renderer = this;
}

// The GL context must still be current, because the names are deleted here and not by any member's
// destructor.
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
    glDeleteProgram(gpu_->ui.id);
    glDeleteProgram(gpu_->uiTextured.id);
    // Checked so that an older renderer going away does not unregister a newer one that has
    // already taken the slot.
    if (Engine::Exists() && Slot().renderer == this) Slot().renderer = nullptr;
}

Renderer* Engine::renderer() { return Slot().renderer; }
void Renderer::MarkFrameDrawn() { Slot().drawnFrame = Engine::Get().time().frameCount; }
// True until the engine's frame count moves past the marked frame. A count of 0 yields false even
// if it was marked.
bool Renderer::FrameWasDrawn() { return Slot().drawnFrame != 0 && Slot().drawnFrame == Engine::Get().time().frameCount; }
void Renderer::SetBackground(PicturePtr picture) { Slot().background = std::move(picture); }
const PicturePtr& Renderer::Background() { return Slot().background; }

void Renderer::Draw(glm::ivec2 drawable) {
    drawable_ = drawable;
    glViewport(0, 0, drawable.x, drawable.y);
    // glClear obeys both the scissor box and the depth mask, so leftovers from earlier GL work
    // could leave part of the screen or the depth buffer uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);  // on by default; the 8-bit back buffer gains nothing from it
    glDepthMask(GL_TRUE);

    const Batch2D* ui = UiToDraw();
    // Has to be known before the first clear, which is already veiled. Without a UI the default
    // veil is used, and DrawUi, which relies on the same value to skip vertices, is not called.
    gpu_->veil = ui ? ui->LeadingVeil(Engine::Get().ScreenSize()) : Batch2D::Veil{};
    auto& cameras = gpu_->cameras;
    RenderList::CamerasInOrder(cameras);
    // With no camera to clear the screen, the background picture, or else black, is drawn so that
    // the UI does not land on stale pixels.
    if (cameras.empty()) ClearTo(Color(0, 0, 0, 1), true);
    for (size_t i = 0; i < cameras.size(); ++i) {
        // The list is refilled for each camera, so it must be submitted before the next one is
        // collected.
        gpu_->list.Collect(*cameras[i], drawable);
        Submit(gpu_->list, i == 0);
    }
    if (ui) DrawUi(*ui, drawable);

    // From here until Presented the back buffer holds a complete frame, UI included, and
    // CaptureLastFrame may read it.
    framePending_ = true;
    if (captureRequested_) Capture();
    gpu_->SweepReleased();
}

// Works on half extents around the centre. A 1000x500 picture on a square screen has aspect 2
// against 1, so half.x is 0.25 and u runs from 0.25 to 0.75 with v whole; a 500x1000 picture crops
// v in the same way. Sizes of zero or less give the whole picture and avoid dividing by zero.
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

// Must run before the frame is presented, as it reads the default framebuffer's current contents.
// It also settles an outstanding request.
void Renderer::Capture() {
    captureRequested_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Picture image = ReadPixels(drawable_.x, drawable_.y);
    // Blending also writes the framebuffer's alpha, which would otherwise make parts of the
    // capture see-through.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    lastCapture_ = std::move(image);
}

void Renderer::ClearTo(const Color& color, bool toBackground) {
    const PicturePtr& picture = Background();
    if (!toBackground || !picture || picture->width <= 0 || picture->height <= 0 || drawable_.x <= 0 || drawable_.y <= 0) {
        // A clear passes through no shader, so the veil is applied to the colour on the CPU to
        // match what the shaders do to drawn pixels.
        const glm::vec3 veiled = gpu_->veil.Apply(glm::vec3(color));
        glClearColor(veiled.r, veiled.g, veiled.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The picture covers every pixel, so clearing the colour first would only be overwritten.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackground(picture);
}

// Draws two triangles given directly in clip space, hence the identity matrix. Being part of what
// lies under the UI, the picture is veiled like the meshes.
void Renderer::DrawBackground(const PicturePtr& picture) {
    const glm::vec4 shown = CoverUv({picture->width, picture->height}, drawable_);
    const glm::vec2 uv0(shown.x, shown.y), uv1(shown.z, shown.w);
    const glm::vec4 white(1);
    // Clip space corners; the picture's first row is its top.
    const FlatVertex quad[6] = {
        {{-1, 1, 0}, {uv0.x, uv0.y}, white}, {{1, 1, 0}, {uv1.x, uv0.y}, white}, {{1, -1, 0}, {uv1.x, uv1.y}, white},
        {{-1, 1, 0}, {uv0.x, uv0.y}, white}, {{1, -1, 0}, {uv1.x, uv1.y}, white}, {{-1, -1, 0}, {uv0.x, uv1.y}, white},
    };
    // Turning the depth test off also stops depth writes, so the depth buffer stays freshly
    // cleared and no mesh can fail against the background.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    gpu_->UseFlat(picture, glm::mat4(1.0f), false);
    gpu_->world.Upload(quad, sizeof quad);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

// Draws in the order that blending needs: opaque meshes, then transparent ones, then effects.
// Expects the depth mask to be on at entry and leaves it on.
void Renderer::Submit(const RenderList& list, bool first) {
    if (first) {
        ClearTo(list.clearColor, list.clearToBackground);
    } else {
        // Colour stays, so this camera's view is layered over the earlier ones, while fresh depth
        // keeps their geometry from hiding it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    Gpu& gpu = *gpu_;
    // The untextured program comes last on purpose: it remains in use after the loop, which is
    // what `bound` assumes below. Swapping the two would make the first plain draw run with the
    // textured program.
    for (const LitProgram* program : {&gpu.litTextured, &gpu.lit}) {
        glUseProgram(program->id);
        glUniform3fv(program->toLight, 1, glm::value_ptr(list.light.toLight));
        glUniform3fv(program->lightColor, 1, glm::value_ptr(list.light.color));
        glUniform3fv(program->ambient, 1, glm::value_ptr(list.light.ambient));
        glUniform1i(program->texture, 0);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
        glUniform4fv(program->veil, 1, glm::value_ptr(gpu.VeilUniform()));
    }
    glActiveTexture(GL_TEXTURE0);
    const LitProgram* bound = &gpu.lit;
    auto draw = [&](const RenderList::MeshDraw& d) {
        const LitProgram* program = d.texture ? &gpu.litTextured : &gpu.lit;
        // Switches programs only on a change; opaque draws and transparent ones share this
        // tracking, as nothing between them selects another program.
        if (program != bound) glUseProgram((bound = program)->id);
        glUniform4fv(program->color, 1, glm::value_ptr(d.color));
        glUniform1f(program->unlit, d.unlit ? 1.0f : 0.0f);
        if (d.texture) gpu.BindTexture(d.texture);
        glBindVertexArray(gpu.MeshFor(d.mesh).vao);
        // Repoints the vertex array bound on the line above, so the order of the two matters. It
        // is done for every draw because draws of one mesh may start at different instances.
        gpu.UseInstancesFrom(d.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(d.range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(size_t(d.range.firstIndex) * sizeof(uint32_t)),
                                GLsizei(d.instanceCount));
    };

    // Meshes are wound clockwise seen from outside, in the engine's left-handed axes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Uploads come first: a mesh's upload binds its own vertex array.
    for (const auto& d : list.opaque) gpu.MeshFor(d.mesh);
    for (const auto& d : list.transparent) gpu.MeshFor(d.mesh);
    gpu.UploadInstances(list.instances);
    for (const auto& d : list.opaque) draw(d);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones through the depth test, but write no
    // depth, so they do not cut out what is blended after them. Effects are drawn with the same
    // blending and depth settings.
    glDepthMask(GL_FALSE);
    for (const auto& d : list.transparent) draw(d);

    if (!list.effects.empty()) {
        // Trails and particles are drawn whichever way their triangles face.
        glDisable(GL_CULL_FACE);
        gpu.world.Upload(list.effectVertices.data(), list.effectVertices.size() * sizeof(FlatVertex));
        for (const RenderList::EffectDraw& e : list.effects) {
            gpu.UseFlat(e.texture, list.viewProjection, false);
            glBindVertexArray(gpu.world.vao);
            glDrawArrays(GL_TRIANGLES, GLint(e.firstVertex), GLsizei(e.vertexCount));
        }
    }
    // The next camera's depth clear would have no effect with the mask off.
    glDepthMask(GL_TRUE);
}

// Also rejects an empty screen, which DrawUi counts on when it divides by the screen size.
const Batch2D* Renderer::UiToDraw() {
    const Batch2D& batch = Engine::Get().services().Get<Batch2D>();
    if (batch.Empty() || !batch.SubmittedThisFrame()) return nullptr;
    const glm::ivec2 screen = Engine::Get().ScreenSize();
    return screen.x > 0 && screen.y > 0 ? &batch : nullptr;
}

void Renderer::DrawUi(const Batch2D& batch, glm::ivec2 drawable) {
    const glm::ivec2 screen = Engine::Get().ScreenSize();
    Gpu& gpu = *gpu_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Top and bottom are swapped compared with GL's habit, which puts y = 0 at the top edge as in
    // the UI's coordinates.
    const glm::mat4 pixels = glm::ortho(0.0f, float(screen.x), float(screen.y), 0.0f, -1.0f, 1.0f);
    gpu.screen.Upload(batch.Vertices().data(), batch.Vertices().size() * sizeof(Vertex2D));
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(screen);
    uint32_t veiled = gpu.veil.vertices;  // already mixed into the pixels under the UI
    for (const Batch2D::Command& command : batch.Commands()) {
        // The veil's vertices are the first ones of the batch and may span commands or end inside
        // one. With 12 veil vertices and commands of 6 and 30, the first is skipped whole and the
        // second starts 6 vertices in and draws 24. Drawing them again would apply the veil twice.
        const uint32_t skip = std::min(veiled, command.vertexCount);
        veiled -= skip;
        if (skip == command.vertexCount) continue;
        if (command.clip) {
            const Rect2D& c = *command.clip;
            glEnable(GL_SCISSOR_TEST);
            // GL measures the scissor box from the bottom left in drawable pixels. On an 800x600
            // screen with a 1600x1200 drawable, a clip at (10, 20) of size 100x50 becomes x = 20,
            // y = 1200 - 70 * 2 = 1060 and size 200x100.
            glScissor(GLint(c.x * scale.x), GLint(drawable.y - (c.y + c.height) * scale.y), GLsizei(c.width * scale.x),
                      GLsizei(c.height * scale.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        gpu.UseFlat(command.texture, pixels, true);
        glBindVertexArray(gpu.screen.vao);
        glDrawArrays(GL_TRIANGLES, GLint(command.firstVertex + skip), GLsizei(command.vertexCount - skip));
    }
    glDisable(GL_SCISSOR_TEST);
}

std::optional<Picture> CaptureLastFrame() {
    Renderer* renderer = Engine::Exists() ? Engine::Get().renderer() : nullptr;
    if (!renderer) return std::nullopt;
    // A pending frame is read again on every call, replacing the stored copy. Once presented, the
    // stored copy is returned as it is, or nullopt if no capture was ever made.
    if (renderer->framePending_) renderer->Capture();
    return renderer->lastCapture_;
}

}  // namespace engine
