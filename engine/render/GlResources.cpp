/*
 * Builds GL programs, buffers and textures from their CPU objects when they are asked for, and
 * keeps them in the objects' gpu() slots. Program and both Upload functions return what the slot
 * holds if it belongs to the current context and, for meshes and textures, has the current
 * version; otherwise they build and store it. Programs, meshes and textures carry the generation
 * they were made in, and both reuse and deletion depend on it matching. Batched meshes share arena
 * buffers, whose space RangeList hands out. BeginContext must come before the first upload, and
 * EndContext while GL calls still work.
 */
#include "engine/render/GlResources.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace engine::gl {
namespace {

std::uint64_t gGeneration = 0;
// Not reset by EndContext, so no generation is given out twice: the first context gets 1, the next
// 2, and an object stamped 1 stays dead even if GL reuses its name.
std::uint64_t gNextGeneration = 1;

// Held by pointer so that an arena keeps its address when the vector grows; GlMesh::arena points
// straight at it.
std::vector<std::unique_ptr<GlArena>>& Arenas() {
    static std::vector<std::unique_ptr<GlArena>> arenas;
    return arenas;
}

// The test against 0 matters when no context is current: gGeneration is 0 then, and an unstamped
// object would otherwise match it.
bool Alive(std::uint64_t generation) {
    return generation != 0 && generation == gGeneration;
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the closing null and is 0 when there is no log, so at least
        // one byte is kept. Formatting through c_str() stops at the first null and leaves the
        // padding out.
        std::string info(static_cast<size_t>(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, info.data());
        log += fmt::format("{} {} stage: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                           info.c_str());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const std::string& source, const std::string& name, std::string& log) {
    const std::string head = "#version 330 core\n";
    GLuint vs = CompileStage(GL_VERTEX_SHADER, head + "#define VERTEX\n#line 1\n" + source, name, log);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + "#define FRAGMENT\n#line 1\n" + source, name, log);
    // Tested only after both stages were compiled, so the log holds the errors of both; the stage
    // that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion, and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log += fmt::format("{} link: {}", name, info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Records the active uniforms and gives each sampler the next texture unit: with two samplers
// among the uniforms, they get units 0 and 1. Units are stored in the program once, so a draw only
// has to bind textures to them. The program stays in use afterwards, since glUniform1i writes to
// the current one.
void ReadUniforms(GlProgram& p) {
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    glUseProgram(p.id);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        std::string n(name, static_cast<size_t>(len));
        // GL reports an array by its first element; "weights[0]" is kept as "weights", so property
        // names and Location need no index.
        if (n.ends_with("[0]")) n.resize(n.size() - 3);
        GlProgram::Uniform u{n, glGetUniformLocation(p.id, name), type, size, -1};
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY) {
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        }
        p.uniforms.push_back(std::move(u));
    }
}

// The CPU textures outlive a context. Going through Upload each time makes the GL copy again when
// the generation has changed.
GlTexture& WhiteTexture(GLenum target) {
    static std::unique_ptr<Texture2D> white2D;
    static std::unique_ptr<Texture2DArray> whiteArray;
    if (target == GL_TEXTURE_2D_ARRAY) {
        if (!whiteArray) whiteArray = std::make_unique<Texture2DArray>(1, 1, 1);
        return Upload(*whiteArray);
    }
    if (!white2D) white2D = std::make_unique<Texture2D>(1, 1);
    return Upload(*white2D);
}

// First of block, material, globals, defaults that has the name.
const ShaderValue* Lookup(const std::string& name, const ShaderProperties* block,
                          const ShaderProperties* material, const Shader& shader) {
    if (block)
        if (auto it = block->values().find(name); it != block->values().end()) return &it->second;
    if (material)
        if (auto it = material->values().find(name); it != material->values().end()) return &it->second;
    const auto& globals = Shader::Globals();
    if (auto it = globals.find(name); it != globals.end()) return &it->second;
    if (auto it = shader.defaults.find(name); it != shader.defaults.end()) return &it->second;
    return nullptr;
}

}  // namespace

std::uint64_t ContextGeneration() {
    return gGeneration;
}
void BeginContext() {
    gGeneration = gNextGeneration++;
}
// Deletes only what the arenas own. Other meshes, textures and programs are not tracked here; once
// the generation is 0 their destructors make no GL calls.
void EndContext() {
    // Still current: the shared buffers go with it. Meshes that pointed into them see a dead
    // generation and leave them alone.
    for (const auto& arena : Arenas()) {
        glDeleteVertexArrays(1, &arena->vao);
        glDeleteBuffers(1, &arena->vbo);
        glDeleteBuffers(1, &arena->ebo);
    }
    Arenas().clear();
    gGeneration = 0;
}

std::size_t ArenaCount() {
    return Arenas().size();
}

RangeList::RangeList(std::size_t capacity) {
    if (capacity > 0) free_.emplace_back(0, capacity);
}

// Takes from the front of the first run that is long enough, which keeps the list sorted: with
// (0,100) and (200,50) free, a request for 30 returns 0 and leaves (30,70) and (200,50).
std::size_t RangeList::Allocate(std::size_t n) {
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->second < n) continue;
        const std::size_t start = it->first;
        it->first += n;
        it->second -= n;
        // A used-up run is dropped, so the list holds no empty runs.
        if (it->second == 0) free_.erase(it);
        return start;
    }
    return npos;
}

// Expects exactly a range that Allocate gave out; overlap with free runs is not checked. With
// (0,10) and (30,20) free, freeing (10,20) first joins the next run into (10,40), then the
// previous one into (0,50).
void RangeList::Free(std::size_t start, std::size_t n) {
    if (n == 0) return;
    auto it = std::lower_bound(free_.begin(), free_.end(), std::make_pair(start, std::size_t{0}));
    // Inserting may move the storage, so the iterator is taken anew. Joining the next run first
    // keeps it valid, because erasing a later element does not disturb it.
    it = free_.insert(it, {start, n});
    // Join the next run, then the previous one.
    if (auto next = it + 1; next != free_.end() && it->first + it->second == next->first) {
        it->second += next->second;
        free_.erase(next);
    }
    if (it != free_.begin()) {
        auto previous = it - 1;
        if (previous->first + previous->second == it->first) {
            previous->second += it->second;
            free_.erase(it);
        }
    }
}

// A total over all runs, not the longest one: two separate runs of 10 give 20, yet Allocate(15)
// fails.
std::size_t RangeList::freeElements() const {
    std::size_t total = 0;
    for (const auto& [start, length] : free_) total += length;
    return total;
}

GLint GlProgram::Location(std::string_view name) const {
    for (const auto& u : uniforms)
        if (u.name == name) return u.location;
    // GL ignores writes to location -1, so a caller may set a uniform the program does not have.
    return -1;
}

GlProgram::~GlProgram() {
    if (Alive(generation) && id) glDeleteProgram(id);
}

GlMesh::~GlMesh() {
    // Has to come before any use of arena: EndContext destroys the arenas, and the pointer in a
    // mesh that outlived them dangles.
    if (!Alive(generation)) return;
    // The buffer names belong to the arena and serve other meshes too, so only the ranges are
    // given back.
    if (arena != nullptr) {
        arena->vertices.Free(vertexStart, vertexSpan);
        arena->indices.Free(indexStart, indexSpan);
        return;
    }
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
}

GlTexture::~GlTexture() {
    if (Alive(generation) && id) glDeleteTextures(1, &id);
}

// Only the generation is checked here, so a linked program serves the shader until its slot is
// emptied or the context ends.
GlProgram& Program(const Shader& shader) {
    auto* existing = dynamic_cast<GlProgram*>(shader.gpu().get());
    if (existing && Alive(existing->generation)) return *existing;
    auto p = std::make_unique<GlProgram>();
    p->generation = gGeneration;
    std::string log;
    p->id = Link(shader.source, shader.name, log);
    if (!p->id) {
        Debug::LogError(fmt::format("Shader {} did not compile; drawing it with the fallback colour. {}",
                                    shader.name, log));
        std::string ignored;
        // The fallback is stored in the shader's slot like any other program, so a broken shader
        // is compiled and reported once per context, not at each draw.
        p->id = Link(std::string(Shader::FallbackSource), "fallback", ignored);
    }
    ReadUniforms(*p);
    shader.gpu() = std::move(p);
    return static_cast<GlProgram&>(*shader.gpu());
}

// Needs the target vertex array and vertex buffer bound: each pointer call records the buffer
// bound at that moment in the vertex array. Colour bytes are normalised, so 255 reaches the shader
// as 1.0.
void SetVertexLayout() {
    auto offset = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv0)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, uv1)));
}

namespace {

// The mesh's channels in the shared vertex layout, positions and normals moved by `world`.
std::vector<Vertex> PackVertices(const Mesh& mesh, const Matrix4x4* world) {
    const size_t n = mesh.vertices().size();
    // Channels of the wrong length are left out rather than read past their end.
    const bool hasNormals = mesh.normals().size() == n, hasColors = mesh.colors().size() == n;
    const bool hasUv0 = mesh.uv0().size() == n, hasUv1 = mesh.uv1().size() == n;
    // Normals take only the 3x3 part of the matrix, so its translation does not shift them.
    const glm::mat3 turn = world ? glm::mat3(*world) : glm::mat3(1.0f);
    std::vector<Vertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        Vector3 p = mesh.vertices()[i];
        if (world) p = Vector3(*world * glm::vec4(p, 1.0f));
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        Vector3 nn = hasNormals ? mesh.normals()[i] : Vector3(0.0f, 1.0f, 0.0f);
        if (world) nn = turn * nn;
        v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
        Color32 c = hasColors ? mesh.colors()[i] : Color32(255, 255, 255, 255);
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        Vector3 t = hasUv0 ? mesh.uv0()[i] : Vector3(0.0f);
        v.uv0[0] = t.x, v.uv0[1] = t.y, v.uv0[2] = t.z;
        // Without a light channel a mesh is fully lit.
        Vector2 l = hasUv1 ? mesh.uv1()[i] : Vector2(1.0f);
        v.uv1[0] = l.x, v.uv1[1] = l.y;
    }
    return vertices;
}

// All sub-meshes' indices one after another; ranges in elements from the first.
std::vector<std::uint32_t> PackIndices(const Mesh& mesh, std::vector<GlMesh::Range>& ranges) {
    const size_t n = mesh.vertices().size();
    std::vector<std::uint32_t> indices;
    // One range per sub-mesh, empty at first. A sub-mesh that is skipped below keeps count 0, and
    // the others keep their numbers.
    ranges.assign(static_cast<size_t>(mesh.subMeshCount()), {});
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // Vertices may have shrunk since the triangles were set.
        if (std::any_of(tris.begin(), tris.end(), [n](std::uint32_t i) { return i >= n; })) {
            Debug::LogError(
                fmt::format("Mesh {}: sub-mesh {} refers past its {} vertices; not drawn", mesh.name, s, n));
            continue;
        }
        // Taken before the indices are appended, so the size so far is the start: sub-meshes of 36
        // and 12 indices give {0,36} and {36,12}. Upload turns these element offsets into bytes.
        ranges[static_cast<size_t>(s)] = {indices.size(), static_cast<GLsizei>(tris.size())};
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    return indices;
}

// Reserves the full storage without data, 12 MiB for 2^18 vertices of 48 bytes and 2 MiB for 2^19
// indices of 4 bytes; Upload later fills parts of it.
GlArena& NewArena() {
    auto arena = std::make_unique<GlArena>();
    arena->id = static_cast<int>(Arenas().size());
    glGenVertexArrays(1, &arena->vao);
    glGenBuffers(1, &arena->vbo);
    glGenBuffers(1, &arena->ebo);
    // Bound before the index buffer, because the vertex array remembers the element buffer bound
    // while it is current.
    glBindVertexArray(arena->vao);
    glBindBuffer(GL_ARRAY_BUFFER, arena->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(GlArena::VertexCapacity * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, arena->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(GlArena::IndexCapacity * sizeof(std::uint32_t)), nullptr,
                 GL_DYNAMIC_DRAW);
    SetVertexLayout();
    Arenas().push_back(std::move(arena));
    return *Arenas().back();
}

// Room for the mesh in the arena it is in, else in the first with room, else in a new one.
// False when the mesh is larger than an arena.
bool PlaceInArena(GlMesh& g, std::size_t vertexCount, std::size_t indexCount) {
    // Anything that passes fits into an empty arena, so the last attempt, in a new one, finds
    // room.
    if (vertexCount > GlArena::VertexCapacity || indexCount > GlArena::IndexCapacity) return false;
    if (g.arena != nullptr) {
        // The spans keep their old size when the mesh shrinks: 80 vertices in a span of 100 leave
        // it at 100, and the destructor later returns all 100.
        if (g.vertexSpan >= vertexCount && g.indexSpan >= indexCount) return true;
        // Given back before the search, so a mesh that grew can use its old room again together
        // with free neighbours.
        g.arena->vertices.Free(g.vertexStart, g.vertexSpan);
        g.arena->indices.Free(g.indexStart, g.indexSpan);
        g.arena = nullptr;
    }
    auto tryArena = [&](GlArena& arena) {
        const std::size_t v = arena.vertices.Allocate(vertexCount);
        if (v == RangeList::npos) return false;
        const std::size_t i = arena.indices.Allocate(indexCount);
        if (i == RangeList::npos) {
            // Both ranges must lie in the same arena, so the vertex range is undone when the
            // indices do not fit.
            arena.vertices.Free(v, vertexCount);
            return false;
        }
        g.arena = &arena, g.vertexStart = v, g.vertexSpan = vertexCount, g.indexStart = i,
        g.indexSpan = indexCount;
        return true;
    };
    for (const auto& arena : Arenas())
        if (tryArena(*arena)) return true;
    return tryArena(NewArena());
}

}  // namespace

GlMesh& Upload(const Mesh& mesh, const Matrix4x4* world) {
    auto* g = dynamic_cast<GlMesh*>(mesh.gpu().get());
    // The matrix is not compared: a different world with an unchanged version returns the existing
    // upload, and baked tells which matrix that one was made with.
    if (g && Alive(g->generation) && g->uploadedVersion == mesh.version()) return *g;
    // A released mesh has nothing to upload again; its owner rebuilds it.
    if (mesh.dataReleased() && (!g || !Alive(g->generation)))
        Debug::LogWarning(
            fmt::format("Mesh {}: its data went with an upload the context has lost", mesh.name));
    const bool batched = mesh.isBatched() && world != nullptr;
    std::vector<GlMesh::Range> ranges;
    std::vector<std::uint32_t> indices = PackIndices(mesh, ranges);
    std::vector<Vertex> vertices = PackVertices(mesh, batched ? world : nullptr);

    if (batched) {
        // An upload of its own made earlier (drawn before it was batched) gives way.
        if (g && (!Alive(g->generation) || g->arena == nullptr)) mesh.gpu().reset(), g = nullptr;
        if (!g) {
            auto fresh = std::make_unique<GlMesh>();
            fresh->generation = gGeneration;
            mesh.gpu() = std::move(fresh);
            g = static_cast<GlMesh*>(mesh.gpu().get());
        }
        if (PlaceInArena(*g, vertices.size(), indices.size())) {
            GlArena& arena = *g->arena;
            g->vao = arena.vao, g->vbo = arena.vbo, g->ebo = arena.ebo;
            // Indices are stored as the mesh counts them, and the draw adds this number: with
            // vertexStart 1000, index 5 reads vertex 1005.
            g->baseVertex = static_cast<GLint>(g->vertexStart);
            g->baked = *world;
            g->subMeshes = ranges;
            // From elements within the mesh to bytes within the shared buffer: indexStart 600 and
            // offset 36 give 636 * 4 = 2544.
            for (auto& r : g->subMeshes) r.offset = (g->indexStart + r.offset) * sizeof(std::uint32_t);
            glBindBuffer(GL_ARRAY_BUFFER, arena.vbo);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(g->vertexStart * sizeof(Vertex)),
                            static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
            // Binding the vertex array also makes the arena's index buffer the current element
            // buffer, which the next call writes to.
            glBindVertexArray(arena.vao);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER,
                            static_cast<GLintptr>(g->indexStart * sizeof(std::uint32_t)),
                            static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
            g->uploadedVersion = mesh.version();
            return *g;
        }
        // Larger than an arena: buffers of its own, in its own space.
        mesh.gpu().reset(), g = nullptr;
        vertices = PackVertices(mesh, nullptr);
    }
    // A mesh that is no longer batched has to leave its arena first; glBufferData below would
    // otherwise replace the whole shared buffer and destroy the data of the other meshes in it.
    if (g && Alive(g->generation) && g->arena != nullptr) mesh.gpu().reset(), g = nullptr;
    // A live mesh with buffers of its own keeps their names, and only the contents are replaced
    // below.
    if (!g || !Alive(g->generation)) {
        auto fresh = std::make_unique<GlMesh>();
        fresh->generation = gGeneration;
        glGenVertexArrays(1, &fresh->vao);
        glGenBuffers(1, &fresh->vbo);
        glGenBuffers(1, &fresh->ebo);
        glBindVertexArray(fresh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
        SetVertexLayout();
        mesh.gpu() = std::move(fresh);
        g = static_cast<GlMesh*>(mesh.gpu().get());
    }
    g->subMeshes = ranges;
    for (auto& r : g->subMeshes) r.offset *= sizeof(std::uint32_t);
    GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
    g->uploadedVersion = mesh.version();
    return *g;
}

namespace {
// Enough to clear the moiré of the far ground; every sample costs fill rate on a software renderer.
constexpr float MaxAnisotropy = 4.0f;
}  // namespace

GlTexture& Upload(const Texture& texture) {
    auto* g = dynamic_cast<GlTexture*>(texture.gpu().get());
    if (g && Alive(g->generation) && g->uploadedVersion == texture.version()) return *g;
    if (!g || !Alive(g->generation)) {
        auto fresh = std::make_unique<GlTexture>();
        fresh->generation = gGeneration;
        fresh->target = texture.isArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        glGenTextures(1, &fresh->id);
        // Replacing an entry of an earlier context destroys it without a GL call, since its
        // generation is no longer alive.
        texture.gpu() = std::move(fresh);
        g = static_cast<GlTexture*>(texture.gpu().get());
    }
    const int w = texture.width(), h = texture.height(), layers = texture.layers();
    // Rows are stored top first; GL's t runs from the bottom, so each layer is flipped.
    std::vector<std::uint8_t> flipped(texture.pixels().size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int l = 0; l < layers; ++l)
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = texture.pixels().data() + (static_cast<size_t>(l) * h + y) * row;
            // Flips within the layer only: with h = 16, row 0 of layer 1 is read from row 16 and
            // written to row 31.
            std::copy(src, src + row, flipped.data() + (static_cast<size_t>(l) * h + (h - 1 - y)) * row);
        }
    glBindTexture(g->target, g->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (g->target == GL_TEXTURE_2D_ARRAY)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    bool mips = texture.mipmaps;
    if (mips) glGenerateMipmap(g->target);
    GLint mag = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps the filter must not be a mipmap one: GL would treat a texture larger than
    // one texel as incomplete, having only level 0.
    GLint min = mag;
    // Point textures keep sharp texels up close only: shrunk, a nearest texel of each level
    // shimmers into moiré on distant ground and on walls seen edge-on, so they blend like the
    // trilinear ones.
    if (mips)
        min = texture.filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(g->target, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(g->target, GL_TEXTURE_MAG_FILTER, mag);
    // Surfaces at a grazing angle cover many texels along one screen axis only: anisotropic
    // filtering, where the driver has it, samples along that axis instead of blurring both.
    static const float anisotropy = [] {
        if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
            !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
            return 0.0f;
        // The driver's limit is capped: 16 gives 4, 2 stays 2. Without the extension the result is
        // 0 and the parameter is left unset.
        GLfloat most = 0.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        return std::min(most, MaxAnisotropy);
    }();
    if (mips && anisotropy > 1.0f) glTexParameterf(g->target, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(g->target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(g->target, GL_TEXTURE_WRAP_T, wrap);
    g->uploadedVersion = texture.version();
    return *g;
}

// The program must be in use, since the glUniform calls write to the current one. Uniforms keep
// their values between draws, so a name found nowhere is written as zero; otherwise the previous
// draw's value would show through.
void ApplyProperties(GlProgram& program, const Shader& shader, const ShaderProperties* material,
                     const ShaderProperties* block) {
    for (const auto& u : program.uniforms) {
        // Names with kv_ are not written here and keep what was set for them; gl_ names are GLSL's
        // built-ins.
        if (u.name.starts_with("kv_") || u.name.starts_with("gl_")) continue;
        const ShaderValue* v = Lookup(u.name, block, material, shader);
        switch (u.type) {
            case GL_FLOAT: {
                float f = 0.0f;
                if (v) {
                    if (auto* x = std::get_if<float>(v))
                        f = *x;
                    else if (auto* i = std::get_if<int>(v))
                        f = static_cast<float>(*i);
                }
                glUniform1f(u.location, f);
                break;
            }
            case GL_INT: {
                int i = 0;
                if (v) {
                    if (auto* x = std::get_if<int>(v))
                        i = *x;
                    else if (auto* f = std::get_if<float>(v))
                        i = static_cast<int>(*f);
                }
                glUniform1i(u.location, i);
                break;
            }
            case GL_FLOAT_VEC4: {
                Vector4 c(0.0f);
                if (v) {
                    if (auto* x = std::get_if<Color>(v))
                        c = {x->r, x->g, x->b, x->a};
                    else if (auto* y = std::get_if<Vector4>(v))
                        c = *y;
                }
                glUniform4f(u.location, c.x, c.y, c.z, c.w);
                break;
            }
            case GL_SAMPLER_2D:
            case GL_SAMPLER_2D_ARRAY: {
                GLenum target = u.type == GL_SAMPLER_2D ? GL_TEXTURE_2D : GL_TEXTURE_2D_ARRAY;
                const Texture* t = nullptr;
                if (v)
                    if (auto* x = std::get_if<std::shared_ptr<Texture>>(v)) t = x->get();
                // A texture of the other kind would be an error in GL: white of the right kind.
                GlTexture& g = t && (t->isArray() == (target == GL_TEXTURE_2D_ARRAY)) ? Upload(*t)
                                                                                      : WhiteTexture(target);
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + u.unit));
                glBindTexture(target, g.id);
                glActiveTexture(GL_TEXTURE0);
                break;
            }
            // Uniforms of other types, such as vec3 or matrices, are left as they are, even when a
            // property has their name.
            default:
                break;
        }
    }
}

}  // namespace engine::gl
