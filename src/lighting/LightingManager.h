#pragma once
// Sky light of the loaded chunks: a column estimate per chunk, then a breadth-first fill that
// pulls light over the chunk's borders, and the smooth per-vertex light that meshes carry.
//
// Threads: CalculateLight runs on the "Lighting" worker and, for instant rebuilds, on the main
// thread; lightingLock makes calculations run one at a time, each side with its own queue.
// PopulateInitialLightLevels also runs unlocked on the terrain worker, so its scratch arrays
// are per thread. PopulateLightList runs on the mesh worker and the main thread, lock-free.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "lighting/VertexCorner.h"

namespace engine {
class Camera;
class Light;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Chunk;

class LightingManager : public engine::Component {
public:
    inline static LightingManager* Instance = nullptr;

    // Scene settings; Initialise copies them into the statics that the algorithms read.
    bool disableAllLighting = false;
    std::int32_t maxLight = 100;
    std::int32_t minLight = 6;
    std::int32_t transparentLightLoss = 16;
    std::int32_t airLightLoss = 30;

    // The most a block's light value may be (it is stored in a byte).
    static constexpr std::int32_t MaxStoredLight = 255;
    inline static std::int32_t MaxLight = 100;
    inline static std::int32_t MinLight = 6;
    inline static std::int32_t TransparentLightLoss = 16;
    inline static std::int32_t AirLightLoss = 30;

    LightingManager();
    ~LightingManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Initialise();
    // The save-everything step of the lighting: the time of day ("TimeOfDay", "IsDayTime" in
    // the slot store). Light values are rebuilt from the blocks when a chunk loads.
    void SaveData();

    // --- Day and night (LightingDayNight.cpp). Scene values; durations in seconds. ---

    engine::Light* mainDirectionalLight = nullptr;
    engine::Color nightBackgroundColour{0.02f, 0.03f, 0.07f, 1.0f};
    engine::Color fogColourNight{0.03f, 0.04f, 0.08f, 1.0f};
    float minSunAngle = 0.0f;
    float maxSunAngle = 180.0f;
    float dayTimeDuration = 600.0f;
    float nightTimeDuration = 300.0f;
    engine::AnimationCurve dayTimeIntensityCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    engine::AnimationCurve dayTimeShadowCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve nightTimeShadowCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float minimumLight = 0.2f;
    // Seconds into the current day or night.
    float startingTime = 0.0f;
    float dayTimeFogDepth = 60.0f;
    float nightTimeFogDepth = 30.0f;
    float dayTimeFogDistance = 0.9f;
    float nightTimeFogDistance = 0.5f;
    bool isDayTime = true;

    // The day's sky colour: the player camera's background when the component started.
    engine::Color dayBackgroundColour{0.19f, 0.3f, 0.47f, 1.0f};
    engine::Transform* sunTransform = nullptr;
    // t of the last frame, and the phase changes since start (for the run report).
    float intensity = 1.0f;
    std::int32_t nightsStarted = 0;
    std::int32_t daysEnded = 0;

    // Moves the time of day on by dt seconds and applies it.
    void AdvanceTime(float dt);
    // Pushes brightness t (0..1) into the sky, "_TimeOfDay", the sun, ambient light and fog.
    void ApplyTimeOfDay(float t);
    void JumpToDayTime();
    void JumpToNightTime();
    // The night's spawning starts (nightStarted).
    void StartNight();
    // What the layers above do at the phase changes, set where the scene is built: the night's
    // spawners start at nightfall (also a jump to night or a restored night), the player's skill
    // rises when a night ends. Unset, the change is only counted.
    std::function<void()> nightStarted;
    std::function<void()> nightEnded;
    // True while the running instance has lighting switched off.
    static bool LightingDisabled() { return Instance != nullptr && Instance->disableAllLighting; }

    // Full light of one chunk: column estimate when it was lit before, then the fill.
    // A failure is logged (chunk index, then the failure) and passed on.
    void CalculateLight(Chunk& chunk, bool onMainThread);
    // Column-wise first estimate and the visibility of the chunk's vertical mesh sections.
    void PopulateInitialLightLevels(Chunk& chunk);
    // Refreshes the chunk's table of the 26 chunks around it.
    static void PopulateNeighbourChunks(Chunk& chunk);

    static float LightValueToIntensity(float light);
    // A block's light (local to chunk, inside it) as an intensity, twice.
    static glm::vec2 GetLightIntensityAtPosition(const Chunk& chunk, std::int32_t x, std::int32_t y,
                                                 std::int32_t z);
    static void UpdateLight(BlockType type, Chunk& chunk, std::int32_t blockIndex, float intensity);
    static void UpdateLight(BlockType type, Chunk& chunk, std::int32_t blockIndex, std::int32_t x,
                            std::int32_t y, std::int32_t z, float intensity);

    // Light carried into a block of the given type by incoming light.
    static std::int32_t GetTransmittedLight(BlockType target, std::int32_t incoming, bool downward);

    // --- Smooth vertex light. ---

    // Appends one (v, v) per vertex; the positions are only counted.
    static void PopulateLightList(const std::vector<glm::vec3>& positions,
                                  const std::vector<FaceDirection>& faces,
                                  const std::vector<std::int32_t>& blockIndexes,
                                  const std::vector<VertexCorner>& corners, std::vector<glm::vec2>& lights,
                                  Chunk& chunk);
    static float CalculateVertexLight(FaceDirection face, std::int32_t blockIndex, VertexCorner corner,
                                      Chunk& chunk);
    // Samples one block (at most one block outside the chunk); true when it is opaque.
    static bool SampleVertexLight(std::int32_t x, std::int32_t y, std::int32_t z, float& sum,
                                  std::int32_t& lit, std::int32_t& dark, Chunk& chunk);

    // Built with the class so that workers never see it change; Initialise restores it if a
    // scene cleared it, before any worker runs.
    inline static engine::AnimationCurve lightCurve =
        engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

private:
    // FIFO of block indexes, reused between calculations so the fill never allocates per block.
    struct LightQueue {
        std::vector<std::int32_t> items;
        std::size_t head = 0;
        bool Empty() const { return head == items.size(); }
        void Push(std::int32_t index) { items.push_back(index); }
        std::int32_t Pop() { return items[head++]; }
        void Clear() {
            items.clear();
            head = 0;
        }
    };

    static void SeedLightQueue(LightQueue& queue, Chunk& chunk);
    static void FillLight(LightQueue& queue, Chunk& chunk);
    static void PullLightAcrossBorder(Chunk& chunk, std::int32_t layer, std::int32_t slot, std::int32_t index,
                                      std::int32_t neighbourIndex, bool downward);

    std::mutex lightingLock;
    LightQueue workerLightQueue;
    LightQueue mainThreadLightQueue;
};

}  // namespace Kestrovan
