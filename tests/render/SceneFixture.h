/*
 * Builds the whole test world in code. Scene::Build sets the global render settings, then creates
 * the camera, the sun and a floor of CubeMesh cubes sharing one material, and hands back just the
 * camera and the tile texture. Tests reuse that texture and CubeMesh for objects of their own.
 * Once frames run, FlyCamera turns input axes into camera movement.
 */
#pragma once
// A small world for the drawing tests: textured, lit, fogged cubes under a sky, seen by a camera
// that an input script can fly.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <vector>
#include "BuildPaths.h"

namespace rendertest {

// Unit cube centred on the origin, every face with the given tile layer; clockwise seen from
// outside, as the game's meshes are.
inline std::shared_ptr<engine::Mesh> CubeMesh(int layer) {
    using engine::Vector3;
    std::vector<Vector3> vertices, normals, uvs;
    std::vector<engine::Vector2> light;
    std::vector<std::uint32_t> tris;
    const Vector3 faces[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : faces) {
        Vector3 forward = -n;
        // The top and bottom faces need another up: with +y it would be parallel to the normal and
        // the cross product below would be zero.
        Vector3 up = std::abs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Vector3 right = glm::cross(up, forward);
        // Faces share no corners, since normals and uvs differ, giving 24 vertices. The second
        // face starts at base 4 and adds triangles 4,5,6 and 4,6,7.
        auto base = static_cast<std::uint32_t>(vertices.size());
        for (auto [u, v] : {std::pair{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}}) {
            // For the -z face right is +x, so the corners run (-0.5, -0.5), (-0.5, 0.5), (0.5,
            // 0.5), (0.5, -0.5) in x and y: clockwise from outside.
            vertices.push_back(n * 0.5f + right * (u - 0.5f) + up * (v - 0.5f));
            normals.push_back(n);
            uvs.push_back({u, v, static_cast<float>(layer)});
            light.push_back({1.0f, 1.0f});
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>("cube");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, std::span<const Vector3>(uvs));
    mesh->SetUVs(1, std::span<const engine::Vector2>(light));
    mesh->SetTriangles(std::span<const std::uint32_t>(tris), 0);
    return mesh;
}

// Moves along its forward by "Vertical" and turns by "Mouse X".
class FlyCamera : public engine::Cloneable<FlyCamera> {
public:
    float speed = 4.0f;
    void Update() override {
        auto& t = transform();
        // At full axis and a 0.02 s frame this moves 4 * 0.02 = 0.08 units. A camera pitched down
        // also sinks as it flies.
        t.SetPosition(t.position() +
                      t.forward() * (engine::Input::GetAxis("Vertical") * speed * engine::Time::deltaTime));
        // Multiplying on the left turns about the world's y axis, so the pitch is kept and no roll
        // creeps in.
        t.SetRotation(engine::Quat::Euler(0.0f, engine::Input::GetAxis("Mouse X") * 10.0f, 0.0f) *
                      t.rotation());
    }
};

struct Scene {
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture2DArray> tiles;

    // Call with an engine alive.
    static Scene Build() {
        using namespace engine;
        Scene s;
        // The settings are static and tests change them, so the reset comes first; after the lines
        // below it would undo them.
        RenderSettings::Reset();
        RenderSettings::fog = true;
        RenderSettings::fogColor = {0.75f, 0.8f, 0.9f, 1.0f};
        RenderSettings::fogStartDistance = 6.0f;
        RenderSettings::fogEndDistance = 30.0f;
        RenderSettings::skyTopColor = {0.1f, 0.3f, 0.9f, 1.0f};

        auto& camObject = GameObject::Create("Main Camera");
        camObject.transform().SetPosition({0.0f, 3.0f, -3.0f});
        camObject.transform().SetRotation(Quat::Euler(25.0f, 0.0f, 0.0f));
        s.camera = &camObject.AddComponent<Camera>();
        s.camera->clearFlags = CameraClearFlags::Skybox;
        camObject.AddComponent<FlyCamera>();

        auto& sunObject = GameObject::Create("Sun");
        sunObject.transform().SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));
        auto& sun = sunObject.AddComponent<Light>();
        sun.type = LightType::Directional;

        s.tiles = Texture2DArray::LoadStrip(std::filesystem::path(KV_BUILD_DIR) / "art" / "blocks.png");
        auto material = std::make_shared<Material>(Shader::Find("blocks"));
        material->SetMainTexture(s.tiles);
        // A floor of cubes in front of the camera, each with another tile.
        int layer = 0;
        for (int z = 0; z < 12; ++z)
            for (int x = -5; x <= 5; ++x) {
                auto& cube = GameObject::Create("cube");
                cube.transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
                // Layers wrap round: with 16 tiles, cube 16 shows tile 0 again. The strip must
                // hold at least one layer.
                cube.AddComponent<MeshFilter>().sharedMesh = CubeMesh(layer++ % s.tiles->layers());
                // One material for all 132 cubes, so a float set through any one renderer's shared
                // material changes the whole floor.
                cube.AddComponent<MeshRenderer>().SetSharedMaterial(material);
            }
        return s;
    }
};

}  // namespace rendertest
