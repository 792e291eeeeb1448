#pragma once
// Typed key/value save store. Two objects live while the game runs: the slot store
// (`Saving::Instance`, the world in the chosen slot) and the global store (`Saving::GlobalData`,
// shared by all slots). Everything stays in memory until `Save` writes the store's text file.
// Main thread only: the tables and the encoding scratch state are not guarded.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Kestrovan {

// First byte of every encoded array value.
enum class SaveValueKind : std::uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
};

std::string_view SaveValueKindName(SaveValueKind kind);

class Saving : public engine::Component {
public:
    // Ordered tables so that a saved file depends only on its content.
    using IntTable = std::map<std::string, std::int32_t, std::less<>>;
    using FloatTable = std::map<std::string, float, std::less<>>;
    using StringTable = std::map<std::string, std::string, std::less<>>;

    static inline Saving* Instance = nullptr;
    static inline Saving* GlobalData = nullptr;

    // Key of the chosen slot in the platform preference store (not a key of this store).
    static constexpr std::string_view CurrentSaveFile = "CurrentSaveFile";
    static constexpr std::string_view LowBits = "_lowBits";
    static constexpr std::string_view highBitsSuffix = "_highBits";
    // Longest element of a string array: its length is stored in one byte.
    static constexpr std::size_t MaxArrayStringLength = 255;

    bool isGlobalData = false;
    IntTable intValues;
    FloatTable floatValues;
    StringTable stringValues;
    bool loaded = false;
    std::string savePath;
    std::string saveFile;

    // What the last load found at the store's path.
    enum class LoadState { Missing, Read, Damaged, Unreadable };
    LoadState loadState = LoadState::Missing;
    std::string loadProblem;  // why, when Damaged or Unreadable
    // Cleared for a slot whose world must not be touched: Save then writes nothing.
    bool writable = true;
    // Set for a session client's slot store: its file is neither read nor written.
    bool inMemory = false;

    Saving() = default;
    ~Saving() override;
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;

    // Registers as Instance or GlobalData and loads the file of the current number.
    void Awake() override;
    // Stores the last play time (global store) and saves.
    void OnDestroy() override;

    // Loads the file of the current number unless it is loaded already.
    void Initialise();

    // Selecting another slot drops unsaved changes; the next use loads that slot's file.
    void saveFileNumber(std::int32_t number);
    std::int32_t saveFileNumber() const { return saveFileNumber_; }

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    // Deletes the store file and empties the tables; writes nothing.
    void DeleteAll();
    // Writes the store file; a store never used since its number was set writes nothing.
    void Save();

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key);  // -1 when absent
    void AddInt(std::string_view key, std::int32_t n);
    bool SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key);
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key);  // -1 when absent
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key);  // empty when absent

    void SetLong(std::string_view key, std::int64_t value);
    std::int64_t GetLong(std::string_view key);
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SplitLong(std::int64_t value, std::int32_t& lowBits, std::int32_t& highBits);

    void SetIndex(std::string_view key, const BlockPosition& index);
    BlockPosition GetIndex(std::string_view key);
    bool HasIndex(std::string_view key);
    void DeleteIndex(std::string_view key);

    bool SetVector2(std::string_view key, const glm::vec2& value);
    bool SetVector3(std::string_view key, const glm::vec3& value);
    bool SetQuaternion(std::string_view key, const glm::quat& value);
    bool SetColor(std::string_view key, const engine::Color& value);
    glm::vec2 GetVector2(std::string_view key);
    glm::vec3 GetVector3(std::string_view key);
    glm::quat GetQuaternion(std::string_view key);
    engine::Color GetColor(std::string_view key);
    glm::vec2 GetVector2(std::string_view key, const glm::vec2& defaultValue);
    glm::vec3 GetVector3(std::string_view key, const glm::vec3& defaultValue);
    glm::quat GetQuaternion(std::string_view key, const glm::quat& defaultValue);
    engine::Color GetColor(std::string_view key, const engine::Color& defaultValue);

    bool SetIntArray(std::string_view key, std::span<const std::int32_t> values);
    bool SetFloatArray(std::string_view key, std::span<const float> values);
    bool SetVector2Array(std::string_view key, std::span<const glm::vec2> values);
    bool SetVector3Array(std::string_view key, std::span<const glm::vec3> values);
    bool SetQuaternionArray(std::string_view key, std::span<const glm::quat> values);
    bool SetColorArray(std::string_view key, std::span<const engine::Color> values);
    bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    bool SetStringArray(std::string_view key, std::span<const std::string> values);

    std::vector<std::int32_t> GetIntArray(std::string_view key);
    std::vector<float> GetFloatArray(std::string_view key);
    std::vector<glm::vec2> GetVector2Array(std::string_view key);
    std::vector<glm::vec3> GetVector3Array(std::string_view key);
    std::vector<glm::quat> GetQuaternionArray(std::string_view key);
    std::vector<engine::Color> GetColorArray(std::string_view key);
    std::vector<bool> GetBoolArray(std::string_view key);
    std::vector<std::string> GetStringArray(std::string_view key);

    // With a default: `count` copies of it when the key is absent.
    std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue, std::size_t count);
    std::vector<float> GetFloatArray(std::string_view key, float defaultValue, std::size_t count);
    std::vector<glm::vec2> GetVector2Array(std::string_view key, const glm::vec2& defaultValue,
                                           std::size_t count);
    std::vector<glm::vec3> GetVector3Array(std::string_view key, const glm::vec3& defaultValue,
                                           std::size_t count);
    std::vector<glm::quat> GetQuaternionArray(std::string_view key, const glm::quat& defaultValue,
                                              std::size_t count);
    std::vector<engine::Color> GetColorArray(std::string_view key, const engine::Color& defaultValue,
                                             std::size_t count);
    std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, std::size_t count);
    std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                            std::size_t count);

    // Logs "<key> is a <kind> array" for an encoded array value.
    void ShowArrayType(std::string_view key);

    // The store folder: the persistent-data folder followed by "//Words".
    static std::string StoreFolder();
    // "Save" + number + ".sav".
    static std::string StoreFileName(std::int32_t number);
    std::string StoreFilePath() const { return savePath + "/" + saveFile; }

    // The file text of the three tables, and the reverse. Exposed for tests and tools; the
    // parser reports bad lines naming `fileName` and returns how many lines it skipped.
    std::string BuildFileText() const;
    std::size_t ParseFileText(std::string_view text, std::string_view fileName);

private:
    void LoadFile();
    // Arrays of 32-bit words (integers, or float bit patterns), `components` words per element.
    bool SetArrayValue(std::string_view key, SaveValueKind kind, int components,
                       std::span<const std::uint32_t> words);
    std::vector<std::uint32_t> GetArrayValue(std::string_view key, SaveValueKind kind, int components);
    // The floats of a single vector stored as `kind` or as a float array.
    std::vector<float> GetVectorComponents(std::string_view key, SaveValueKind kind);

    std::int32_t saveFileNumber_ = -1;
};

}  // namespace Kestrovan
