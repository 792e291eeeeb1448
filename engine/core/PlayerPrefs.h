#pragma once
// Engine preferences: typed keys kept in "prefs.json" in the data folder. Loaded at first use,
// written by Save (atomically) and when the application quits. A key holds one type; reading it
// as another type gives the default. Thread-safe.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Non-finite values are refused with a warning (the file could not hold them).
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file if anything changed; false (with an error logged) when it could not, or
    // when what lay at the path could not be read at load (it is never written over then).
    static bool Save();
    // Whether the last Save that had something to write failed.
    static bool LastSaveFailed();
    // No more writes in this run: another game owns the files.
    static void KeepFileAsItIs();

    // The file in use: persistentDataPath + "/prefs.json".
    static std::string FilePath();
    // Forgets the loaded keys without saving; the next call reads the file again (the data folder
    // changed, or a test starts over).
    static void Reload();
};

}  // namespace engine
