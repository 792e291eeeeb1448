#pragma once
// A shader with named values. Renderers share materials; a renderer's own changes go either to
// its private material copy (MeshRenderer::material) or to a property block, which overrides the
// material's values for that renderer alone without copying it.
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// Named float, int, colour, vector and texture values.
class ShaderProperties {
public:
    void SetFloat(std::string_view name, float v) { Set(name, v); }
    void SetInt(std::string_view name, int v) { Set(name, v); }
    void SetColor(std::string_view name, const Color& v) { Set(name, v); }
    void SetVector(std::string_view name, const Vector4& v) { Set(name, v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }

    // By the number of Shader::PropertyToID.
    void SetFloat(int id, float v) { SetFloat(Shader::IDToProperty(id), v); }
    void SetInt(int id, int v) { SetInt(Shader::IDToProperty(id), v); }
    void SetColor(int id, const Color& v) { SetColor(Shader::IDToProperty(id), v); }
    float GetFloat(int id) const { return GetFloat(Shader::IDToProperty(id)); }

    // Absent names read as 0, clear black, zero, null; an int read as float (and back) converts,
    // since shaders take both through the same uniform kinds.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }
    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

    const std::map<std::string, ShaderValue, std::less<>>& values() const { return values_; }

private:
    template <class T>
    void Set(std::string_view name, T v) {
        auto it = values_.find(name);
        if (it == values_.end())
            values_.emplace(std::string(name), std::move(v));
        else
            it->second = std::move(v);
    }
    std::map<std::string, ShaderValue, std::less<>> values_;
};

class Material : public ShaderProperties {
public:
    explicit Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::shared_ptr<Shader> shader;
    // -1 uses the shader's queue.
    int renderQueueOverride = -1;

    int renderQueue() const {
        return renderQueueOverride >= 0 ? renderQueueOverride
                                        : (shader ? shader->renderQueue : RenderQueue::Geometry);
    }
    // "_Color" and "_MainTex", the values most code asks for.
    Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color::white; }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
};

class MaterialPropertyBlock : public ShaderProperties {};

}  // namespace engine
