/*
 * Reads named shader values back as the type the caller asks for. Each getter looks the name up,
 * tries its own type, then a related one if there is any; a value of an unrelated type reads like
 * an absent name, without an error.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

float ShaderProperties::GetFloat(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return 0.0f;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return 0.0f;
}

int ShaderProperties::GetInt(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // Truncates toward zero, so a stored 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
    return 0;
}

Color ShaderProperties::GetColor(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return Color::clear;
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
    // Colours and vectors convert by position, x to r through w to a, with no clamping here.
    if (auto* v = std::get_if<Vector4>(&it->second)) return {v->x, v->y, v->z, v->w};
    return Color::clear;
}

Vector4 ShaderProperties::GetVector(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return Vector4(0.0f);
    if (auto* v = std::get_if<Vector4>(&it->second)) return *v;
    if (auto* c = std::get_if<Color>(&it->second)) return {c->r, c->g, c->b, c->a};
    return Vector4(0.0f);
}

std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return nullptr;
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
    return nullptr;
}

}  // namespace engine
