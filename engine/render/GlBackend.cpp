/*
 * Turns the frame's cameras, renderers and interface lists into OpenGL calls in one SDL window. A
 * frame runs in the order BeginFrame, Render, EndFrame, Present: the counters are cleared, each
 * camera draws its world, the overlay goes on top, and the buffers are swapped. For one camera,
 * visible meshes become sorted draw items, neighbours that can share a call are joined, and
 * sprites and particles follow through small reused meshes. A stamp raised for each camera tells
 * programs and the light list when their cached values are stale. All of it needs the context that
 * Create makes to be current on the calling thread.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiTextureArray.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One sub-mesh to draw for one camera. The pointers are borrowed and last only for the
// RenderCamera call that builds the list, so nothing may free a renderer, material or GPU mesh
// before the list is drawn.
struct DrawItem {
    MeshRenderer* renderer;
    Mesh* mesh;
    Material* material;
    int subMesh;
    int queue;
    float distance;
    gl::GlMesh* gpu;
    Matrix4x4 model;
    // In an arena, baked for the renderer's place, and without overrides of its own: it can be
    // drawn in one call with its neighbours of the same material and arena.
    bool batchable;
    // Id of the arena whose buffers hold the mesh, or -1 when the mesh has buffers of its own.
    int arena;
};

// Materials are compared by address, so two equal copies of a material still split a batch. Both
// items must be batchable: that is what lets the first item's vertex array, uniforms and identity
// matrix stand for the whole run.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.batchable && b.batchable && a.arena == b.arena && a.material == b.material;
}

// The limit itself counts as opaque: 2500 is sorted with the solid items, 2501 far to near.
bool IsTransparentQueue(int queue) {
    return queue > 2500;
}

}  // namespace

struct GlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Where a script last put the pointer (bottom-left pixels).
    Vector2 scriptedPointer{-1.0f, -1.0f};
    bool vsync = true;
    // A vertex array without attributes. The core profile refuses to draw with none bound, even
    // when the vertex shader reads no vertex data, as in DrawSky.
    GLuint emptyVao = 0;
    Mesh overlayMesh{"overlay"};
    Mesh particleMesh{"particles"};
    Mesh spriteMesh{"sprites"};
    std::shared_ptr<Material> particleMaterial;
    std::shared_ptr<Material> uiMaterial;
    std::shared_ptr<Shader> skyShader;
    // Number of the camera being drawn, raised at the start of RenderCamera. It is 1 for the first
    // camera, so light data stamped 0 is stale from the start.
    std::uint64_t cameraStamp = 0;
    int drawCalls = 0;
    // Total of the last finished frame, copied in EndFrame, so that a reader during the next frame
    // doesn't see a half-grown count.
    int lastDrawCalls = 0;

    // Values every world program shares, for the current camera.
    void SetCameraUniforms(gl::GlProgram& p, const CameraView& view) {
        // The program must be bound before the call, since glUniform writes to the bound one. The
        // values stay in the program, so one upload serves all its draws for this camera. A change
        // to fog, ambient or sun settings halfway through a camera therefore doesn't reach
        // programs already stamped.
        if (p.cameraStamp == cameraStamp) return;
        p.cameraStamp = cameraStamp;
        Matrix4x4 vp = view.worldToClipMatrix();
        glUniformMatrix4fv(p.Location("kv_ViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
        glUniformMatrix4fv(p.Location("kv_InvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(vp)));
        glUniform3f(p.Location("kv_CameraPos"), view.position.x, view.position.y, view.position.z);
        // The fog mode travels in the fourth component, and -1 stands for fog switched off.
        float mode =
            !RenderSettings::fog ? -1.0f : static_cast<float>(static_cast<int>(RenderSettings::fogMode));
        glUniform4f(p.Location("kv_FogParams"), RenderSettings::fogStartDistance,
                    RenderSettings::fogEndDistance, RenderSettings::fogDensity, mode);
        const Color& fc = RenderSettings::fogColor;
        glUniform4f(p.Location("kv_FogColor"), fc.r, fc.g, fc.b, fc.a);
        Color amb = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
        glUniform4f(p.Location("kv_Ambient"), amb.r, amb.g, amb.b, 1.0f);
        // Without a sun the direction still points straight down, a valid unit vector, and the
        // black colour removes its light.
        Vector3 dir(0.0f, -1.0f, 0.0f);
        Color lc = Color::black;
        if (Light* sun = Light::Sun()) {
            dir = sun->transform().forward();
            lc = sun->color * sun->intensity;
        }
        glUniform3f(p.Location("kv_LightDir"), dir.x, dir.y, dir.z);
        glUniform4f(p.Location("kv_LightColor"), lc.r, lc.g, lc.b, 1.0f);
        auto sky = [&](const char* name, const Color& c) {
            glUniform4f(p.Location(name), c.r, c.g, c.b, c.a);
        };
        sky("kv_SkyTop", RenderSettings::skyTopColor);
        sky("kv_SkyHorizon", RenderSettings::skyHorizonColor);
        sky("kv_SkyGround", RenderSettings::skyGroundColor);
        sky("kv_SunColor", RenderSettings::sunColor);
        sky("kv_MoonColor", RenderSettings::moonColor);
        // Sent as a cosine of the angle given in degrees: a size of 60 is sent as 0.5, and a
        // larger size gives a smaller number.
        glUniform1f(p.Location("kv_SunSize"), std::cos(glm::radians(RenderSettings::sunSize)));

        const std::vector<Light*>& points = NearestPointLights(view);
        const int count = static_cast<int>(points.size());
        GLint posLoc = p.Location("kv_PointLightPos"), colLoc = p.Location("kv_PointLightColor");
        for (int i = 0; i < count; ++i) {
            const Light& light = *points[static_cast<size_t>(i)];
            Vector3 lp = light.transform().position();
            Color c = light.color * light.intensity;
            // Elements of a uniform array have consecutive locations, so element i is at posLoc +
            // i. The test is needed because a missing uniform has location -1: GL ignores -1
            // itself, but -1 + 1 is 0, which can belong to another uniform.
            if (posLoc >= 0) glUniform4f(posLoc + i, lp.x, lp.y, lp.z, light.range);
            if (colLoc >= 0) glUniform4f(colLoc + i, c.r, c.g, c.b, 1.0f);
        }
        // Limits how much of the arrays is valid. Elements past the count keep the values of an
        // earlier camera, as they aren't cleared.
        glUniform1i(p.Location("kv_PointLightCount"), count);
    }

    // As many as the shaders take (common.glsl): a torch alone has up to six.
    static constexpr std::size_t MaxPointLights = 16;
    // Borrowed pointers, refilled for each camera that asks. They are good only while the stamp
    // matches, as a light may be gone by the next camera.
    std::vector<Light*> nearestLights;
    std::uint64_t nearestLightsStamp = 0;

    // The point lights nearest the camera whose reach is in view, chosen once per camera and
    // shared by its programs: every pixel of the world pays for each one sent.
    const std::vector<Light*>& NearestPointLights(const CameraView& view) {
        if (nearestLightsStamp == cameraStamp) return nearestLights;
        nearestLightsStamp = cameraStamp;
        const Frustum frustum = view.frustum();
        std::vector<std::pair<float, Light*>> found;
        for (Light* l : Light::All()) {
            // Written as a negated comparison so that a range that is not a number is rejected
            // along with zero and negative ones.
            if (l->type != LightType::Point || l->cullingMask == 0 || !(l->range > 0.0f)) continue;
            const Vector3 at = l->transform().position();
            // Tests a box around the light's reach rather than its centre, so a light just outside
            // the view still counts when it can shine into it. A range of 5 gives a box 10 wide.
            if (!frustum.Intersects(Bounds(at, Vector3(2.0f * l->range)))) continue;
            const Vector3 d = at - view.position;
            // The squared distance sorts in the same order as the distance and saves a square
            // root.
            found.emplace_back(glm::dot(d, d), l);
        }
        const std::size_t kept = std::min(found.size(), MaxPointLights);
        // Only the kept part needs to be in order: with 40 lights found, the nearest 16 are sorted
        // to the front and the other 24 are left as they fall. With fewer than 16 it sorts them
        // all.
        std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
        nearestLights.clear();
        for (std::size_t i = 0; i < kept; ++i) nearestLights.push_back(found[i].second);
        return nearestLights;
    }

    // Sets blending, depth writes and culling every time, in both directions, so no draw depends
    // on what the previous one left. The depth mask also governs glClear, which is why
    // RenderCamera turns it on again before clearing.
    void ApplyPassState(const Shader& s) {
        if (s.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
        if (s.cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }

    // Runs after the clear and before the meshes, so that they cover it. The shader is looked up
    // on first use and then kept.
    void DrawSky(const CameraView& view) {
        if (!skyShader) skyShader = Shader::Find("sky");
        gl::GlProgram& p = gl::Program(*skyShader);
        glUseProgram(p.id);
        SetCameraUniforms(p, view);
        gl::ApplyProperties(p, *skyShader, nullptr, nullptr);
        ApplyPassState(*skyShader);
        // Cleared depth is 1, and GL_LESS would reject a fragment lying exactly there. The usual
        // GL_LESS is put back below because the mesh draws don't set a depth function themselves.
        glDepthFunc(GL_LEQUAL);
        glBindVertexArray(emptyVao);
        // Three vertices with no buffers behind them: the shader has only the vertex number to
        // work from.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthFunc(GL_LESS);
        ++drawCalls;
    }

    // Items [first, last) of one batch, or one item alone.
    void Draw(const DrawItem* first, const DrawItem* last, const CameraView& view) {
        // The first item speaks for the run. SameBatch guarantees the same material and arena, and
        // a batchable item has an empty property block, so there are no overrides of later items
        // to lose.
        const DrawItem& item = *first;
        const Shader* shader = item.material->shader.get();
        if (!shader) return;
        gl::GlMesh& mesh = *item.gpu;
        gl::GlProgram& p = gl::Program(*shader);
        glUseProgram(p.id);
        SetCameraUniforms(p, view);
        const MaterialPropertyBlock& block = item.renderer->propertyBlockRef();
        gl::ApplyProperties(p, *shader, item.material, block.isEmpty() ? nullptr : &block);
        // A batched mesh is in world space already, for the place it was uploaded at.
        Matrix4x4 model = mesh.arena != nullptr ? item.model * glm::inverse(mesh.baked) : item.model;
        // The baked place equals the model here, so the product would be the identity but for
        // rounding. Setting it exactly keeps a batch and a single draw of the same mesh at the
        // same position.
        if (item.batchable) model = Matrix4x4(1.0f);
        glUniformMatrix4fv(p.Location("kv_Model"), 1, GL_FALSE, glm::value_ptr(model));
        ApplyPassState(*shader);
        glBindVertexArray(mesh.vao);
        if (last - first == 1) {
            const auto& range = mesh.subMeshes[static_cast<size_t>(item.subMesh)];
            // The range's offset is in bytes from the start of the index buffer, passed as a
            // pointer as GL expects. The base vertex is added to each index, so meshes sharing an
            // arena can keep indices that start at 0.
            glDrawElementsBaseVertex(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(range.offset), mesh.baseVertex);
        } else {
            batchCounts.clear(), batchOffsets.clear(), batchBases.clear();
            for (const DrawItem* it = first; it != last; ++it) {
                const auto& range = it->gpu->subMeshes[static_cast<size_t>(it->subMesh)];
                batchCounts.push_back(range.count);
                batchOffsets.push_back(reinterpret_cast<const void*>(range.offset));
                batchBases.push_back(it->gpu->baseVertex);
            }
            glMultiDrawElementsBaseVertex(GL_TRIANGLES, batchCounts.data(), GL_UNSIGNED_INT,
                                          batchOffsets.data(), static_cast<GLsizei>(batchCounts.size()),
                                          batchBases.data());
        }
        ++drawCalls;
    }

    // Draws the list in order, joining runs of items that share a batch.
    void DrawAll(const std::vector<DrawItem>& items, const CameraView& view) {
        // With items A, A, B, where the two A share a batch, the first pass draws 0 and 1 together
        // and the next draws B alone. Since j starts at i + 1, an item that can't be batched is
        // still drawn and the loop moves on.
        for (size_t i = 0; i < items.size();) {
            size_t j = i + 1;
            while (j < items.size() && SameBatch(items[i], items[j])) ++j;
            Draw(items.data() + i, items.data() + j, view);
            i = j;
        }
    }

    // Scratch arrays for Draw, kept as members so that their storage is reused from one batch to
    // the next. Entry k in each of the three describes the same item.
    std::vector<GLsizei> batchCounts;
    std::vector<const void*> batchOffsets;
    std::vector<GLint> batchBases;

    // Builds one mesh per particle system and draws it in one call. Quads keep the order of the
    // system's particle list; they aren't sorted by distance here.
    void DrawParticles(const CameraView& view) {
        std::vector<Vector3> pos;
        std::vector<Color32> col;
        std::vector<Vector3> uv;
        std::vector<std::uint32_t> tris;
        // The camera's own right and up axes in world space, from which QuadCorners can turn each
        // quad towards the viewer.
        Vector3 right = view.rotation * Vector3(1, 0, 0), up = view.rotation * Vector3(0, 1, 0);
        for (ParticleSystem* ps : ParticleSystem::All()) {
            pos.clear(), col.clear(), uv.clear(), tris.clear();
            for (const Particle& p : ps->particles()) {
                // Must be read before the corners are added. The third particle has base 8, which
                // gives the triangles 8, 9, 10 and 8, 10, 11.
                auto base = static_cast<std::uint32_t>(pos.size());
                const auto corners =
                    ParticleSystem::QuadCorners(p, ps->lengthScale, right, up, view.position);
                pos.insert(pos.end(), corners.begin(), corners.end());
                Color32 c(p.color);
                col.insert(col.end(), {c, c, c, c});
                // Listed in the order of the corners from QuadCorners; changing one order without
                // the other turns or mirrors the texture.
                uv.insert(uv.end(), {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)});
                tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            if (tris.empty()) continue;
            DrawWorldQuads(particleMesh, pos, col, uv, tris,
                           ps->material ? ps->material.get() : particleMaterial.get(), nullptr, view);
        }
    }

    // Quads already in world space, through a reused dynamic mesh.
    void DrawWorldQuads(Mesh& mesh, const std::vector<Vector3>& pos, const std::vector<Color32>& col,
                        const std::vector<Vector3>& uv, const std::vector<std::uint32_t>& tris, Material* m,
                        const MaterialPropertyBlock* block, const CameraView& view) {
        // A missing material or shader skips the quads without an error, and before the mesh is
        // touched.
        if (m == nullptr || !m->shader) return;
        // The same mesh may be refilled several times in a frame. GL carries out commands in
        // order, so an earlier draw still uses the data it was issued with.
        mesh.Clear();
        mesh.MarkDynamic();
        mesh.SetVertices(pos);
        mesh.SetColors(col);
        mesh.SetUVs(0, std::span<const Vector3>(uv));
        mesh.SetTriangles(std::span<const std::uint32_t>(tris), 0);
        gl::GlMesh& g = gl::Upload(mesh);
        gl::GlProgram& p = gl::Program(*m->shader);
        glUseProgram(p.id);
        SetCameraUniforms(p, view);
        gl::ApplyProperties(p, *m->shader, m, block);
        Matrix4x4 identity(1.0f);
        glUniformMatrix4fv(p.Location("kv_Model"), 1, GL_FALSE, glm::value_ptr(identity));
        ApplyPassState(*m->shader);
        glBindVertexArray(g.vao);
        // Reads from the start of the index buffer with no base vertex, so this mesh must own its
        // buffers and not be placed in an arena.
        glDrawElements(GL_TRIANGLES, g.subMeshes[0].count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }

    // World sprites (held and falling block views, crack overlays): one textured quad each in
    // its object's x-y plane, blended like particles, far to near.
    void DrawSprites(const CameraView& view, const Camera& cam) {
        std::vector<std::pair<float, SpriteRenderer*>> visible;
        for (SpriteRenderer* sr : SpriteRenderer::All()) {
            // A sprite without a texture or on a layer this camera doesn't show is dropped here.
            // There is no frustum test: those outside the view are still drawn and clipped by the
            // GPU.
            if (!sr->sprite.texture || !LayerMask(cam.cullingMask).Contains(sr->gameObject().layer)) continue;
            visible.emplace_back(glm::distance(sr->transform().position(), view.position), sr);
        }
        std::stable_sort(visible.begin(), visible.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [distance, sr] : visible) {
            const Sprite& sprite = sr->sprite;
            // Zero or negative would divide by zero or flip the sprite, so 100 is used in its
            // place.
            const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
            const float w = sprite.rect.width / ppu, h = sprite.rect.height / ppu;
            // The pivot is a fraction of the size and lands on the object's origin. A rect 32 wide
            // at 16 pixels per unit is 2 units wide, and a pivot of 0.5 makes it run from -1 to 1.
            const float x0 = -sprite.pivot.x * w, y0 = -sprite.pivot.y * h;
            const Matrix4x4 model = sr->transform().localToWorldMatrix();
            auto corner = [&](float x, float y) { return Vector3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
            const Rect uvr = sprite.uvRect();
            const Color32 c(sr->color);
            const std::vector<Vector3> pos{corner(x0, y0), corner(x0, y0 + h), corner(x0 + w, y0 + h),
                                           corner(x0 + w, y0)};
            const std::vector<Color32> col{c, c, c, c};
            const std::vector<Vector3> uv{
                Vector3(uvr.xMin(), uvr.yMin(), 0), Vector3(uvr.xMin(), uvr.yMax(), 0),
                Vector3(uvr.xMax(), uvr.yMax(), 0), Vector3(uvr.xMax(), uvr.yMin(), 0)};
            const std::vector<std::uint32_t> tris{0, 1, 2, 0, 2, 3};
            // The texture goes in as an override, so sprites with different textures can share one
            // material without changing it.
            MaterialPropertyBlock block;
            block.SetTexture("_MainTex", sprite.texture);
            DrawWorldQuads(spriteMesh, pos, col, uv, tris,
                           sr->sharedMaterial ? sr->sharedMaterial.get() : particleMaterial.get(), &block,
                           view);
        }
    }

    // Draws the world through one camera. Order matters: the stamp and the clear come first, then
    // the sky, opaque items near-complete in depth before anything blended, and finally sprites
    // and particles.
    void RenderCamera(Camera& cam) {
        ++cameraStamp;
        CameraView view = cam.view();
        const PixelRect& r = view.pixelRect;
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                   static_cast<GLsizei>(r.height));
        // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering
        // half the window would wipe what other cameras drew in the rest.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                  static_cast<GLsizei>(r.height));
        glDepthMask(GL_TRUE);
        GLbitfield clear = GL_DEPTH_BUFFER_BIT;
        if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
            const Color& bg = cam.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        // Nothing keeps depth as well as colour, so the meshes are tested against what is already
        // in the buffer. A value not named in these tests clears depth alone.
        if (cam.clearFlags == CameraClearFlags::Nothing) clear = 0;
        if (clear) glClear(clear);
        glDisable(GL_SCISSOR_TEST);
        if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(view);

        Frustum frustum = view.frustum();
        std::vector<DrawItem> opaque, transparent;
        for (MeshRenderer* mr : MeshRenderer::All()) {
            if (!LayerMask(cam.cullingMask).Contains(mr->gameObject().layer)) continue;
            Mesh* mesh = mr->mesh();
            if (!mesh || mesh->vertexCount() == 0 || mr->sharedMaterials.empty()) continue;
            Bounds b = mr->bounds();
            if (!frustum.Intersects(b)) continue;
            // Set when the bounds touch the view of at least one camera; BeginFrame resets it.
            mr->isVisible = true;
            float distance = glm::distance(b.center, view.position);
            const Matrix4x4 model = mr->transform().localToWorldMatrix();
            // The matrix is handed over so that the mesh can be baked for this place when it goes
            // into an arena. A mesh shared by two renderers has one baked place, and Draw corrects
            // the other.
            gl::GlMesh& gpu = gl::Upload(*mesh, &model);
            // Only after the upload, since the GPU copy is made from this data. The vertex,
            // sub-mesh and index counts are read after it, so a mesh has to go on answering them
            // once its data is gone.
            if (mesh->releasesDataOnUpload()) mesh->ReleaseData();
            // The matrices must be exactly equal. A renderer that has moved since the upload isn't
            // plain and is drawn alone with a correcting matrix.
            const bool plain = gpu.arena != nullptr && gpu.baked == model && mr->propertyBlockRef().isEmpty();
            for (int s = 0; s < mesh->subMeshCount(); ++s) {
                if (mesh->IndexCount(s) == 0) continue;
                if (s >= static_cast<int>(gpu.subMeshes.size()) ||
                    gpu.subMeshes[static_cast<size_t>(s)].count == 0)
                    continue;
                // Spare sub-meshes take the last material: with three sub-meshes and two
                // materials, the indices are 0, 1, 1. The list isn't empty here, so size - 1 can't
                // wrap.
                size_t mi = std::min(static_cast<size_t>(s), mr->sharedMaterials.size() - 1);
                Material* m = mr->sharedMaterials[mi].get();
                if (!m || !m->shader) continue;
                DrawItem item{mr,       mesh, m,     s,     m->renderQueue(),
                              distance, &gpu, model, plain, gpu.arena != nullptr ? gpu.arena->id : -1};
                (IsTransparentQueue(item.queue) ? transparent : opaque).push_back(item);
            }
        }
        // Opaque by queue, then grouped by shader, material and arena to save state changes
        // and join batches; transparent by queue, then far to near (a batch joins only
        // neighbours in that order).
        std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
            if (a.material != b.material) return a.material < b.material;
            if (a.batchable != b.batchable) return a.batchable;
            return a.arena < b.arena;
        });
        std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            return a.distance > b.distance;
        });
        glEnable(GL_DEPTH_TEST);
        DrawAll(opaque, view);
        DrawAll(transparent, view);
        // Sprites and particles are depth tested against the meshes but not sorted among the
        // transparent ones: they are blended after them whatever the distance.
        DrawSprites(view, cam);
        DrawParticles(view);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // The interface GPU buffer of one draw list.
    struct GlUiBuffer final : GpuResource {
        GLuint vao = 0, vbo = 0;
        std::uint64_t generation = 0, version = 0;
        ~GlUiBuffer() override {
            // Object names belong to the context that made them. After a new context has started,
            // the same numbers may name other objects, so they must not be deleted.
            if (generation != gl::ContextGeneration()) return;
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
        }
    };
    UiDrawList immediateList;

    // Draws a list from a GPU buffer stored in the list itself, made on first use and again when
    // the context has changed. Whoever changes the vertices must also change the version, or the
    // old ones are drawn.
    void DrawUiList(const UiDrawList& list) {
        if (list.vertices.empty()) return;
        auto* b = dynamic_cast<GlUiBuffer*>(list.gpu.get());
        if (!b || b->generation != gl::ContextGeneration()) {
            auto fresh = std::make_unique<GlUiBuffer>();
            fresh->generation = gl::ContextGeneration();
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glBindVertexArray(fresh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
            auto at = [](std::size_t o) { return reinterpret_cast<const void*>(o); };
            constexpr GLsizei stride = sizeof(UiDrawVertex);
            // Locations 0, 2, 3 and 5 have to match the inputs of the interface shader. The colour
            // bytes are normalized, so 255 arrives as 1.0.
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiDrawVertex, x)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiDrawVertex, color)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiDrawVertex, u)));
            glEnableVertexAttribArray(5);
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiDrawVertex, clip)));
            list.gpu = std::move(fresh);
            b = static_cast<GlUiBuffer*>(list.gpu.get());
            // Any value other than the current version will do: it forces the upload below, as the
            // new buffer is still empty.
            b->version = list.version - 1;
        }
        glBindVertexArray(b->vao);
        if (b->version != list.version) {
            // The array buffer binding isn't part of the vertex array, so binding that alone would
            // leave glBufferData writing to some other buffer.
            glBindBuffer(GL_ARRAY_BUFFER, b->vbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiDrawVertex)),
                         list.vertices.data(), GL_DYNAMIC_DRAW);
            b->version = list.version;
        }
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.vertices.size()));
        ++drawCalls;
    }

    // The frame's canvas lists (kept, so that taking them allocates nothing once warm).
    std::vector<std::shared_ptr<const UiDrawList>> canvasLists;

    // Every canvas list, then the immediate items: one draw each, all from one texture array.
    void DrawOverlay() {
        std::vector<std::shared_ptr<const UiDrawList>>& canvases = canvasLists;
        Overlay::TakeCanvases(canvases);
        // Drawn lists are not kept alive past the frame; the vector's storage is.
        struct Release {
            std::vector<std::shared_ptr<const UiDrawList>>& lists;
            // A destructor, so that the early return below clears the lists too.
            ~Release() { lists.clear(); }
        } release{canvases};
        // Taken before the early return, so that items are collected every frame.
        auto items = Overlay::TakeItems();
        if (canvases.empty() && items.empty()) return;
        if (!items.empty()) Overlay::BuildImmediateList(items, immediateList);
        // The last camera may have left a smaller viewport, while the interface covers the whole
        // window.
        glViewport(0, 0, Screen::width, Screen::height);
        glDisable(GL_DEPTH_TEST);
        ApplyPassState(*uiMaterial->shader);
        gl::GlProgram& p = gl::Program(*uiMaterial->shader);
        glUseProgram(p.id);
        glUniform2f(p.Location("kv_ScreenSize"), static_cast<float>(Screen::width),
                    static_cast<float>(Screen::height));
        // The texture array is bound by hand to the unit of its sampler, once for all lists, as
        // this path doesn't go through ApplyProperties.
        for (const auto& u : p.uniforms)
            if (u.name == "_MainTex" && u.unit >= 0) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D_ARRAY, gl::Upload(UiTextureArray::Shared().texture()).id);
            }
        for (const auto& list : canvases) DrawUiList(*list);
        if (!items.empty()) DrawUiList(immediateList);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
    }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

namespace {
// Video and the GL driver stay loaded for the rest of the process once started: reloading Mesa
// per window costs time and turns its lifetime caches into leaks of an unloaded module that
// no sanitizer suppression can name.
bool StartVideoOnce(std::string& error) {
    // Set only after both steps have succeeded, so a later call tries again after a failure.
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start video: {}", SDL_GetError());
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = fmt::format("cannot load OpenGL: {}", SDL_GetError());
        // Pairs with the init above, as SDL counts them; a retry would otherwise add to the count.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}
}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(const GraphicsSettings& settings, std::string& error) {
    if (!StartVideoOnce(error)) return nullptr;
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(1, settings.width), h = std::max(1, settings.height);
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = fmt::format("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique. Once the window and context are
    // stored in it, the destructor frees them; up to here each failure has to clean up by hand.
    std::unique_ptr<GlBackend> b(new GlBackend());
    Impl& m = *b->impl_;
    m.window = window;
    m.context = context;
    // SDL has just made the new context current, which this and the GL calls below rely on.
    gl::BeginContext();
    b->SetVsync(settings.vsync);
    glGenVertexArrays(1, &m.emptyVao);
    glEnable(GL_DEPTH_TEST);
    // Meshes follow the classic engine's clockwise front faces.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    m.uiMaterial = std::make_shared<Material>(Shader::Find("ui"));
    m.particleMaterial = std::make_shared<Material>(Shader::Find("particles"));
    int dw = 0, dh = 0;
    // Size in pixels, which on a high-density display exceeds the requested one: a window 1280
    // wide at double scale has 2560.
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    Screen::width = dw, Screen::height = dh;
    Screen::fullScreen = settings.fullScreen;
    Application::fullScreen = settings.fullScreen;
    Debug::Log(fmt::format("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return b;
}

GlBackend::~GlBackend() {
    Impl& m = *impl_;
    // GPU copies owned by the backend's own objects go while the context is still current.
    m.overlayMesh.gpu().reset();
    m.immediateList.gpu.reset();
    m.particleMesh.gpu().reset();
    if (m.emptyVao) glDeleteVertexArrays(1, &m.emptyVao);
    // Teardown goes from the inside out: GL objects, then the gl layer's own state, then the
    // context, and last the window it drew to.
    gl::EndContext();
    if (m.context) SDL_GL_DeleteContext(m.context);
    if (m.window) SDL_DestroyWindow(m.window);
}

// Input events must fall between BeginInput and FinishInput. Cursor state is applied at the end,
// so that a change made by a script since the last call takes effect here.
void GlBackend::PollEvents() {
    Impl& m = *impl_;
    BeginInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Input has first claim; an event it handles never reaches the window cases below.
        if (SdlInput::HandleEvent(e, Screen::height)) continue;
        if (e.type == SDL_QUIT)
            Application::Quit();
        else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocusChanged(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases before the notice goes out, so that no touch control stays held
                    // while the window is in the background.
                    touchControls.ReleaseAll();
                    Application::NotifyFocusChanged(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::NotifyPauseChanged(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Application::NotifyPauseChanged(false);
                    break;
                default:
                    break;
            }
        }
    }
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
    // Asked on every call, which covers resizing, full screen and a move to another display alike.
    // A size of zero is ignored, so later divisions by the screen size keep the last usable one.
    if (dw > 0 && dh > 0) Screen::width = dw, Screen::height = dh;
    FinishInput();
    bool locked = Cursor::lockState == CursorLockMode::Locked;
    // Switches only on a change, comparing with SDL's actual mode and not a remembered one.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != locked)
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    // A script's pointer also moves the window's: otherwise the next motion event of the real
    // pointer (one comes when the cursor is freed) puts it back where the desktop has it.
    if (inputScript() != nullptr && !locked) {
        const Vector3 pointer = Input::mousePosition();
        // Moves the pointer only when the script has moved it, so that it isn't pulled back to the
        // same spot on every poll.
        if (pointer.x != m.scriptedPointer.x || pointer.y != m.scriptedPointer.y) {
            m.scriptedPointer = {pointer.x, pointer.y};
            SDL_WarpMouseInWindow(m.window, static_cast<int>(pointer.x),
                                  static_cast<int>(static_cast<float>(Screen::height) - pointer.y));
        }
    }
    SDL_SetWindowGrab(m.window, Cursor::lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    // A locked cursor is hidden even when the script asks for it to be visible.
    SDL_ShowCursor(Cursor::visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

// Has to run before Render, which only ever sets isVisible to true and adds to the count.
void GlBackend::BeginFrame() {
    impl_->drawCalls = 0;
    for (MeshRenderer* r : MeshRenderer::All()) r->isVisible = false;
}

void GlBackend::Render() {
    UpdateVisibility();
    auto cameras = Camera::allCameras();
    // With no camera nothing else would clear the back buffer, and the overlay would be drawn over
    // old contents.
    if (cameras.empty()) {
        glViewport(0, 0, Screen::width, Screen::height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) impl_->RenderCamera(*c);
    // A mesh that lets its data go once the renderer holds a copy but that no camera drew (out of
    // view) is handed over now, or its lists would stay on the CPU until it comes into view.
    for (MeshRenderer* renderer : MeshRenderer::All()) {
        Mesh* mesh = renderer->mesh();
        if (mesh == nullptr || !mesh->releasesDataOnUpload() || mesh->dataReleased() ||
            mesh->vertexCount() == 0)
            continue;
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        // Uploaded with the renderer's matrix as in RenderCamera, so that it can be batched when
        // it comes into view. The dataReleased test above keeps renderers that share a mesh from
        // handing it over twice.
        gl::Upload(*mesh, &model);
        mesh->ReleaseData();
    }
}

// Touch controls are queued as overlay items, so they must be added before DrawOverlay collects
// them.
void GlBackend::EndFrame() {
    Overlay::DrawTouchControls(touchControls);
    impl_->DrawOverlay();
    impl_->lastDrawCalls = impl_->drawCalls;
}

void GlBackend::Present() {
    Impl& m = *impl_;
    // Read before the swap, since the contents of the back buffer are undefined after it.
    if (captureRequested()) {
        CapturedImage img;
        img.width = Screen::width, img.height = Screen::height;
        std::vector<std::uint8_t> bottomUp(static_cast<size_t>(img.width) * img.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        img.rgba.resize(bottomUp.size());
        const size_t row = static_cast<size_t>(img.width) * 4;
        // GL delivers the bottom row first and the image wants the top one first. At a height of
        // 3, rows 0, 1, 2 are copied from 2, 1, 0.
        for (int y = 0; y < img.height; ++y)
            std::copy_n(bottomUp.data() + static_cast<size_t>(img.height - 1 - y) * row, row,
                        img.rgba.data() + static_cast<size_t>(y) * row);
        for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window has no alpha to show
        DeliverCapture(std::move(img));
    }
    SDL_GL_SwapWindow(m.window);
}

// Remembers what was asked for even when the driver refuses, so vsync() reports the request. A
// refusal is logged only when turning it on. Needs the context to be current.
void GlBackend::SetVsync(bool on) {
    impl_->vsync = on;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Debug::LogWarning(fmt::format("Vsync not available: {}", SDL_GetError()));
}

bool GlBackend::vsync() const {
    return impl_->vsync;
}

// The new drawable size isn't read here; PollEvents picks it up on its next call.
void GlBackend::SetFullScreen(bool on) {
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::fullScreen = on;
    Application::fullScreen = on;
}

bool GlBackend::isFullScreen() const {
    // Asks the window itself. The desktop mode used by SetFullScreen includes this bit, so the
    // test covers it.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

SDL_Window* GlBackend::window() const {
    return impl_->window;
}
int GlBackend::drawCalls() const {
    return impl_->lastDrawCalls;
}

}  // namespace engine
