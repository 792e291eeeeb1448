#pragma once
// A GLSL 330 program from one file of assets/shaders/: "<name>.glsl" holds both stages, the
// vertex stage under `#ifdef VERTEX` and the fragment stage under `#ifdef FRAGMENT`. Lines
// `#pragma queue Geometry|AlphaTest|Transparent|Overlay [offset]`, `#pragma blend alpha`,
// `#pragma zwrite off` and `#pragma cull off` set how the pass draws; `#pragma default _Name
// 1` (or four numbers, a colour) gives a uniform's value when neither the renderer, the
// material nor the globals set it. `#include "other.glsl"` pastes a file of the same folder.
// The backend puts `#version 330 core` and the stage define in front.
// Global values ("_TimeOfDay"...) reach every shader that declares a uniform of that name.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Texture;
using ShaderValue = std::variant<float, int, Color, Vector4, std::shared_ptr<Texture>>;

class Shader {
public:
    std::string name;
    std::string source;  // pragmas removed
    int renderQueue = RenderQueue::Geometry;
    bool blend = false;
    bool zWrite = true;
    bool cullBack = true;
    // True when the file could not be read: the source is then the fallback colour shader.
    bool isFallback = false;
    std::map<std::string, ShaderValue, std::less<>> defaults;

    // The magenta colour shader drawn in place of one that is missing or does not compile.
    static constexpr std::string_view FallbackSource = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 kv_Model;
uniform mat4 kv_ViewProj;
void main() { gl_Position = kv_ViewProj * kv_Model * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

    // Loaded once per name from the shader folder; a missing file logs an error and gives the
    // magenta fallback so the object still shows.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view source);
    static void SetSearchPath(std::filesystem::path folder);
    static const std::filesystem::path& SearchPath();

    // A number per property name, for code written against property ids; the same name
    // always gives the same number within a run.
    static int PropertyToID(std::string_view name);
    // Empty for an id never handed out.
    static const std::string& IDToProperty(int id);

    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalInt(std::string_view name, int v);
    static void SetGlobalColor(std::string_view name, const Color& v);
    static void SetGlobalVector(std::string_view name, const Vector4& v);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t);
    static float GetGlobalFloat(std::string_view name);  // 0 when unset
    static const std::map<std::string, ShaderValue, std::less<>>& Globals();
    static void ClearGlobals();

    // Compiled program of the backend.
    std::unique_ptr<GpuResource>& gpu() const { return gpu_; }

private:
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace engine
