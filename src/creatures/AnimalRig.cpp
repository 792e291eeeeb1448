/*
 * Turns an AnimalTable into the objects the herd manager copies from. Install sets the shared
 * values, then hands over the effect templates and a creature template for each definition. In
 * BuildTemplate, StatesFor makes the animation tracks while BoxMesh and SkinMaterial dress the
 * child boxes; tracks and boxes agree by part name, as both come from the same rig list. Skin
 * materials and particle sprites stay in static maps for the life of the program, shared between
 * templates. Those maps have no lock, so calls must stay on one thread. Where an art file is
 * missing, plain colour takes its place.
 */
#include "creatures/AnimalRig.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "creatures/Animal.h"
#include "creatures/AnimalEffectObject.h"
#include "creatures/ExplodingEnemy.h"
#include "creatures/HerdManager.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Kestrovan {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// A swing between -a and a over one period, smooth at the turns.
AnimationCurve Swing(float period, float amplitude, bool inverted) {
    const float a = inverted ? -amplitude : amplitude;
    // The tangent at each zero crossing is the slope of a straight line to the next peak:
    // amplitude 30 over period 0.8 gives 30 / 0.2 = 150 per second. The last key repeats the value
    // and slope of the first, so a looping state passes its end without a jerk.
    return AnimationCurve(
        {Keyframe(0.0f, 0.0f, a * 4.0f / period, a * 4.0f / period), Keyframe(period * 0.25f, a),
         Keyframe(period * 0.5f, 0.0f, -a * 4.0f / period, -a * 4.0f / period), Keyframe(period * 0.75f, -a),
         Keyframe(period, 0.0f, a * 4.0f / period, a * 4.0f / period)});
}

// A single rise to the peak at half the length and back to zero. A state shorter than the curve
// cuts it off on the way, which the death track below relies on.
AnimationCurve Bump(float length, float peak) {
    return AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(length * 0.5f, peak), Keyframe(length, 0.0f)});
}

// Builds the tracks from each part's role. A part with an empty role gets none and keeps its place
// on the body. Curve lengths have to fit the state they go into: 4 seconds for idle, 0.8 for move,
// 0.4 for attack.
std::vector<engine::AnimationState> StatesFor(const AnimalDefinition& definition) {
    engine::AnimationState idle{"Idle", 4.0f, true, {}};
    engine::AnimationState move{"Move", 0.8f, true, {}};
    engine::AnimationState attack{"Attack", 0.4f, false, {}};
    engine::AnimationState death{"Death", 0.5f, false, {}};
    const glm::vec3 pitch(1.0f, 0.0f, 0.0f);
    const glm::vec3 roll(0.0f, 0.0f, 1.0f);
    for (const AnimalRigPart& part : definition.rig) {
        if (part.role == "head") {
            // Grazing: the head goes down and comes back up.
            idle.tracks.push_back(
                {part.name, pitch,
                 AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 0.0f), Keyframe(1.6f, 30.0f),
                                 Keyframe(3.2f, 30.0f), Keyframe(4.0f, 0.0f)})});
            attack.tracks.push_back({part.name, pitch, Bump(0.4f, 15.0f)});
        } else if (part.role == "legA" || part.role == "legB") {
            const bool sideways = part.size.x > part.size.y;  // a spider's legs reach out
            // legB gets the inverted swing, so it is at -30 when legA is at 30. A leg wider than
            // it is tall turns about the upright axis instead, since pitching would only spin it
            // along its own length.
            move.tracks.push_back({part.name, sideways ? glm::vec3(0.0f, 1.0f, 0.0f) : pitch,
                                   Swing(0.8f, sideways ? 20.0f : 30.0f, part.role == "legB")});
            // The curve is 1 second long but the state lasts 0.5, so it ends right at the peak:
            // the legs finish folded by 60 degrees and do not swing back.
            death.tracks.push_back({part.name, sideways ? roll : pitch, Bump(1.0f, 60.0f)});
        } else if (part.role == "arm") {
            attack.tracks.push_back({part.name, pitch, Bump(0.4f, -50.0f)});
            move.tracks.push_back({part.name, pitch, Swing(0.8f, 8.0f, false)});
        }
    }
    return {idle, move, attack, death};
}

// One material per skin name, made on first use. The name alone is the key, so a later call with
// the same name gets the first material back. A null skin is filed under "None" and ends up white
// if no such picture exists.
std::shared_ptr<engine::Material> SkinMaterial(const AnimalSkin* skin) {
    static std::map<std::string, std::shared_ptr<engine::Material>> made;
    const std::string name = skin != nullptr ? skin->name : std::string("None");
    if (auto found = made.find(name); found != made.end()) return found->second;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("standard"));
    material->name = "Skin " + name;
    const std::filesystem::path file = AnimalRig::SkinFolder() / (name + ".png");
    std::shared_ptr<engine::Texture2D> texture;
    std::error_code ignored;
    // The error_code overload does not throw: a folder that cannot be read counts as a missing
    // file and leads to the plain colour below.
    if (std::filesystem::exists(file, ignored)) texture = engine::Texture2D::Load(file);
    if (texture) {
        texture->filterMode = engine::FilterMode::Point;
        material->SetMainTexture(texture);
        material->SetMainColor(engine::Color::white);
    } else {
        // Without the generated art the box keeps the skin's colour.
        material->SetMainTexture(engine::Texture2D::White());
        material->SetMainColor(skin != nullptr ? skin->colour : engine::Color::white);
    }
    made.emplace(name, material);
    return material;
}

// Reaches only the children attached at the time of the call, so it has to run after the whole rig
// is in place.
void SetLayer(engine::GameObject& object, std::int32_t layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

// The generated sprite of a kind of particle, shared by every effect that draws it.
std::shared_ptr<engine::Texture2D> Sprite(const std::string& sprite) {
    static std::map<std::string, std::shared_ptr<engine::Texture2D>> made;
    if (auto found = made.find(sprite); found != made.end()) return found->second;
    const std::filesystem::path file = AnimalRig::SkinFolder() / ("particle_" + sprite + ".png");
    std::shared_ptr<engine::Texture2D> texture;
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) texture = engine::Texture2D::Load(file);
    if (texture) {
        texture->filterMode = engine::FilterMode::Bilinear;
        texture->wrapMode = engine::TextureWrapMode::Clamp;
    } else {
        // Without the generated art the particles are plain squares of the effect's colour.
        texture = engine::Texture2D::White();
    }
    // The white fallback is remembered too, so the disk is asked once per sprite name and art
    // generated later shows only after a restart.
    made.emplace(sprite, texture);
    return texture;
}

// Makes one effect's template. The particle limit covers the burst plus one and a half times the
// steady count, which is rate times lifetime: a rate of 10, a lifetime of 2 and a burst of 5 give
// 5 + 30 + 1 = 36. The material belongs to this effect alone; only its sprite is shared.
engine::GameObject& EffectTemplate(const char* name, const AnimalEffect& look, bool drawn) {
    engine::GameObject& object = engine::GameObject::CreateTemplate(name);
    object.AddComponent<AnimalEffectObject>().burst = look.burst;
    // The particles' cone is round the object's forward: straight up.
    object.transform().SetLocalEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.startColor = look.colour;
    particles.startSize = look.size;
    particles.rateOverTime = look.rate;
    particles.startLifetime = look.lifetime;
    particles.startSpeed = look.speed;
    particles.coneAngle = look.spread;
    particles.gravityModifier = look.gravity;
    particles.emitBoxExtents = look.box;
    // Enough for a second and a half of its rate and its burst; none when nothing is drawn.
    particles.maxParticles = drawn ? look.burst + static_cast<int>(look.rate * look.lifetime * 1.5f) + 1 : 0;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("particles"));
    material->name = name;
    material->SetMainTexture(Sprite(look.sprite));
    particles.material = material;
    return object;
}

}  // namespace

std::filesystem::path AnimalRig::SkinFolder() {
    return std::filesystem::path(KV_BUILD_DIR) / "art" / "skins";
}

// Makes 24 vertices, four per face, because a corner shared by three faces needs a different
// normal and skin position on each. The two edge directions of a face must give its normal as
// their cross product, or its triangles would face inward.
std::shared_ptr<engine::Mesh> AnimalRig::BoxMesh(const glm::vec3& size, const glm::vec3& offset) {
    struct Face {
        glm::vec3 normal, u, v;
    };
    // Each face: its normal and the two edge directions that span it, counter-clockwise seen
    // from outside.
    constexpr std::array<Face, 6> faces{{
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    }};
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    const glm::vec3 half = size * 0.5f;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const Face& face = faces[f];
        const auto base = static_cast<std::uint32_t>(vertices.size());
        // The step of 0.25 below spreads a face over half the picture's width: u runs from 0.5 to
        // 1 on the first face and from 0 to 0.5 on the other five.
        const float u0 = f == 0 ? 0.5f : 0.0f;
        const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const glm::vec2& c : corners) {
            // The product goes axis by axis. For size (2, 4, 6) the first corner of the front face
            // is (-1, -1, 1) * (1, 2, 3) = (-1, -2, 3), then moved by the offset.
            vertices.push_back(offset + (face.normal + face.u * c.x + face.v * c.y) * half);
            normals.push_back(face.normal);
            uvs.emplace_back(u0 + (c.x + 1.0f) * 0.25f, (c.y + 1.0f) * 0.5f);
        }
        // Two triangles along the diagonal from corner 0 to corner 2. The indices count from base,
        // which was taken before this face's corners were added.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>("Creature Box");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(0, uvs);
    const std::vector<engine::Color> colours(vertices.size(), engine::Color::white);
    mesh->SetColors(colours);
    mesh->SetTriangles(std::span<const std::uint32_t>(indices), 0);
    mesh->RecalculateBounds();
    return mesh;
}

Animal& AnimalRig::BuildTemplate(const AnimalDefinition& definition, const AnimalTable& table,
                                 std::int32_t layer, bool drawn) {
    const std::string name(AnimalTypeNames.ToString(definition.settings.animalType));
    engine::GameObject& object = engine::GameObject::CreateTemplate(name);
    Animal& animal = definition.settings.animalType == AnimalType::ExplodingEnemy
                         ? static_cast<Animal&>(object.AddComponent<ExplodingEnemy>())
                         : object.AddComponent<Animal>();
    // Assigns only the settings part of the animal and leaves its other fields alone. Health is
    // not among the settings, so it is filled from maxHealth separately.
    static_cast<AnimalSettings&>(animal) = definition.settings;
    animal.health = definition.settings.maxHealth;
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetFreezeRotation(true);
    body.SetMass(1.0f);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(definition.colliderSize);
    box.SetCenter(definition.colliderCenter);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.states = StatesFor(definition);
    animal.rigidbody = &body;
    animal.animator = &animator;
    for (const AnimalRigPart& part : definition.rig) {
        engine::GameObject& piece = engine::GameObject::Create(part.name, &object.transform());
        piece.transform().SetLocalPosition(part.position);
        piece.AddComponent<engine::MeshFilter>().sharedMesh = BoxMesh(part.size, part.offset);
        auto& renderer = piece.AddComponent<engine::MeshRenderer>();
        // Parse refuses boxes whose skin it does not know, so a null skin arises only with a table
        // filled in some other way.
        renderer.SetSharedMaterial(SkinMaterial(table.Skin(part.skin)));
        renderer.SetEnabled(drawn);
    }
    SetLayer(object, layer);
    return animal;
}

// A table that failed to load has no creatures but still carries defaults, so the shared values
// and effects are set and no creature template is.
void AnimalRig::Install(const AnimalTable& table, HerdManager& manager, std::int32_t layer, bool drawn) {
    manager.HerdSeed = table.herdSeed;
    manager.burningTickTime = table.burningTickTime;
    manager.burningDamagePerTick = table.burningDamagePerTick;
    manager.matingParticleEffect = &EffectTemplate("Mating Effect", table.matingEffect, drawn);
    manager.dayTimeBurningEffect = &EffectTemplate("Burning Effect", table.burningEffect, drawn);
    manager.explosionEffect = &EffectTemplate("Explosion Effect", table.explosionEffect, drawn);
    for (const AnimalDefinition& definition : table.creatures)
        manager.SetTemplate(definition.settings.animalType, &BuildTemplate(definition, table, layer, drawn));
}

}  // namespace Kestrovan
