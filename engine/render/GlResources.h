#pragma once
// GPU copies of meshes, textures and shader programs for the OpenGL backend. Each lives in the
// CPU object's gpu() slot and is remade when the object's version changes. Resources of an
// earlier context (a backend made again in the same process) are recognised by generation and
// never deleted through the new one.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// 0 while no context is current.
std::uint64_t ContextGeneration();
void BeginContext();
void EndContext();

struct GlProgram final : GpuResource {
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        GLint count = 1;
        int unit = -1;  // samplers
    };
    GLuint id = 0;
    std::uint64_t generation = 0;
    std::vector<Uniform> uniforms;
    std::uint64_t cameraStamp = 0;  // the camera pass whose shared values are set
    GLint Location(std::string_view name) const;
    ~GlProgram() override;
};

struct GlArena;

struct GlMesh final : GpuResource {
    struct Range {
        std::size_t offset = 0;  // bytes into the index buffer
        GLsizei count = 0;
    };
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::uint64_t generation = 0;
    std::vector<Range> subMeshes;
    // A batched mesh lives in an arena's shared buffers (vao, vbo and ebo are the arena's), its
    // positions already moved into world space by `baked`; its indices count from baseVertex.
    GlArena* arena = nullptr;
    GLint baseVertex = 0;
    std::size_t vertexStart = 0, vertexSpan = 0, indexStart = 0, indexSpan = 0;
    Matrix4x4 baked{1.0f};
    ~GlMesh() override;
};

// Free ranges of one store of an arena, in elements; first fit, neighbours joined when freed.
class RangeList {
public:
    explicit RangeList(std::size_t capacity);
    // Start of a free run of n elements, or npos.
    std::size_t Allocate(std::size_t n);
    void Free(std::size_t start, std::size_t n);
    std::size_t freeElements() const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<std::pair<std::size_t, std::size_t>> free_;  // (start, length), by start
};

// Shared vertex and index buffers that hold many batched meshes, drawn together in one call per
// material. Made as needed and kept until the context ends.
struct GlArena {
    static constexpr std::size_t VertexCapacity = std::size_t{1} << 18;
    static constexpr std::size_t IndexCapacity = std::size_t{1} << 19;
    GLuint vao = 0, vbo = 0, ebo = 0;
    RangeList vertices{VertexCapacity}, indices{IndexCapacity};
    int id = 0;
};
// The arenas of the current context (for tests and the frame counters).
std::size_t ArenaCount();

struct GlTexture final : GpuResource {
    GLuint id = 0;
    GLenum target = GL_TEXTURE_2D;
    std::uint64_t generation = 0;
    ~GlTexture() override;
};

// Compiles on first use; a shader that does not compile logs its errors and is drawn with the
// fallback colour program.
GlProgram& Program(const Shader& shader);
// A batched mesh given the matrix of the renderer that draws it goes into an arena, moved into
// world space by that matrix; any other mesh gets buffers of its own.
GlMesh& Upload(const Mesh& mesh, const Matrix4x4* world = nullptr);
GlTexture& Upload(const Texture& texture);

// The vertex layout every program reads (attribute locations 0..4).
struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv0[3];
    float uv1[2];
};
static_assert(sizeof(Vertex) == 48);
void SetVertexLayout();

// Writes one draw's property values into the program: the renderer's block first, then the
// material, the globals and the shader's defaults.
void ApplyProperties(GlProgram& program, const Shader& shader, const ShaderProperties* material,
                     const ShaderProperties* block);

}  // namespace engine::gl
