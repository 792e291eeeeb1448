/*
 * Keeps preferences in one process-wide map behind a mutex and stores them as JSON. Getters,
 * setters and deletions take the lock and go through Loaded, which parses the file at first use or
 * when its path has changed. Changes touch only the map and mark it dirty; Save turns the map into
 * JSON and clears the mark once the write succeeded. A file that could not be read blocks saving
 * with an error, while a frozen store skips it quietly.
 */
#include "engine/core/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// File layout: {"version": 1, "keys": {"name": {"int": 3} | {"float": 0.5} | {"string": "x"}}}.
struct Store {
    // Guards the fields below. It is not recursive, so helpers called under the lock, such as
    // Loaded, must not take it again.
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    // The file the values were loaded from, which Save writes to; it can differ from
    // CurrentFilePath until the next access.
    std::string path;
    // The transparent comparator allows lookups by string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
    // What lies at the path could not be read (a folder, a link to nowhere or to itself, no
    // permission): it is not written over in this run.
    bool unreadable = false;
    // Makes Save return true without writing; the map can still change in memory. Only Reload
    // lifts it.
    bool frozen = false;
    bool lastSaveFailed = false;
};

Store& GetStore() {
    static Store store;
    return store;
}

std::string CurrentFilePath() {
    return Application::persistentDataPath() + "/prefs.json";
}

void KeepCorruptFile(const std::string& path, const std::string& reason) {
    const std::string backup = path + ".corrupt";
    // A corrupt file does not block saving, so a later Save replaces it; the copy preserves the
    // old content.
    const Status copied = Files::Copy(path, backup);
    if (copied) {
        Debug::LogError(
            fmt::format("PlayerPrefs: corrupt preference file {} ({}); starting with no "
                        "preferences, the file was kept as {}",
                        path, reason, backup));
    } else {
        Debug::LogError(
            fmt::format("PlayerPrefs: corrupt preference file {} ({}); starting with no "
                        "preferences, the copy failed: {}",
                        path, reason, copied.error()));
    }
}

// An empty map can mean a missing, corrupt, unreadable or empty store; only the flag tells the
// caller that the file must not be replaced.
std::map<std::string, Value, std::less<>> Parse(const std::string& path, bool& unreadable) {
    std::map<std::string, Value, std::less<>> values;
    unreadable = false;
    std::error_code error;
    // Anything at the path counts, a broken link too.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return values;
    auto refuse = [&](const std::string& why) {
        Debug::LogError(
            fmt::format("PlayerPrefs: could not read {} ({}); starting with no preferences, the file "
                        "is not written over in this run",
                        path, why));
        unreadable = true;
        return values;
    };
    // This call follows links, unlike the one above, so a broken link passes the first test and is
    // refused here or by the regular-file test.
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (error) return refuse(error.message());
    if (!std::filesystem::is_regular_file(target)) return refuse("not a regular file");
    auto text = Files::ReadAllText(path);
    if (!text) return refuse(text.error());
    // The false argument turns exceptions off; bad input yields a discarded value instead.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        KeepCorruptFile(path, "not valid JSON");
        return values;
    }
    if (!root.is_object() || !root.contains("keys") || !root["keys"].is_object()) {
        KeepCorruptFile(path, "no \"keys\" object");
        return values;
    }
    for (const auto& [key, entry] : root["keys"].items()) {
        // Each entry is judged alone, so a bad one is skipped with a warning and the others still
        // load.
        bool good = entry.is_object() && entry.size() == 1;
        if (good) {
            const auto first = entry.begin();
            const std::string& type = first.key();
            const nlohmann::json& value = first.value();
            // The range is checked in 64 bits before narrowing: 3000000000 is ignored rather than
            // wrapped.
            if (type == "int" && value.is_number_integer() &&
                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
                values[key] = static_cast<int>(value.get<std::int64_t>());
            } else if (type == "float" && value.is_number() && std::isfinite(value.get<double>())) {
                // Whole numbers are accepted too, so {"float": 2} loads as 2.0.
                values[key] = static_cast<float>(value.get<double>());
            } else if (type == "string" && value.is_string()) {
                values[key] = value.get<std::string>();
            } else {
                good = false;
            }
        }
        if (!good) Debug::LogWarning(fmt::format("PlayerPrefs: ignoring bad entry \"{}\" in {}", key, path));
    }
    return values;
}

// Caller holds the lock.
Store& Loaded() {
    Store& store = GetStore();
    const std::string path = CurrentFilePath();
    // A changed data folder replaces the whole map and clears the dirty mark, so changes not saved
    // before the switch are dropped.
    if (!store.loaded || store.path != path) {
        store.values = Parse(path, store.unreadable);
        store.path = path;
        store.loaded = true;
        store.dirty = false;
    }
    return store;
}

// Null stands for a missing key and for a value of another type alike, which is why getters fall
// back to the default in both cases. The pointer leads into the map, so use it only while holding
// the lock.
template <class T>
const T* Find(Store& store, std::string_view key) {
    const auto it = store.values.find(key);
    if (it == store.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    // The new value replaces the old one along with its type, so SetInt on a string key makes it
    // an int key.
    Loaded().values.insert_or_assign(std::string(key), std::move(value));
    // Must follow Loaded, which resets the mark when it parses the file.
    store.dirty = true;
}

}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    return Loaded().values.contains(key);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const int* value = Find<int>(Loaded(), key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const float* value = Find<float>(Loaded(), key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Debug::LogWarning(fmt::format("PlayerPrefs: refusing a non-finite value for \"{}\"", key));
        // The key keeps the value it had before, if any.
        return;
    }
    Put(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const std::string* value = Find<std::string>(Loaded(), key);
    // The string is copied while the lock is still held.
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    auto& values = Loaded().values;
    if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
        store.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    // Loading first looks pointless before a clear, but it sets the path and finds out whether the
    // file may be replaced. Without it the next access would read the old keys back in.
    Loaded().values.clear();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    // Nothing loaded or changed counts as success. Frozen is tested before unreadable, so a frozen
    // store logs no error and leaves lastSaveFailed alone.
    if (!store.loaded || !store.dirty || store.frozen) return true;
    if (store.unreadable) {
        Debug::LogError(
            fmt::format("PlayerPrefs: {} not saved: it could not be read at the start", store.path));
        store.lastSaveFailed = true;
        return false;
    }
    nlohmann::json keys = nlohmann::json::object();
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value)) keys[key] = {{"int", *i}};
        // The float is widened to double, so 0.1f appears with extra digits in the file but reads
        // back as the same float.
        if (const float* f = std::get_if<float>(&value)) keys[key] = {{"float", *f}};
        if (const std::string* s = std::get_if<std::string>(&value)) keys[key] = {{"string", *s}};
    }
    const nlohmann::json root = {{"version", 1}, {"keys", keys}};
    // Replacement of bad UTF-8 keeps a stray byte in a string from failing the whole save.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    const Status written = Files::WriteAllText(store.path, text);
    store.lastSaveFailed = !written.ok();
    // On failure the dirty mark stays set, so the next Save tries again.
    if (!written) {
        Debug::LogError(fmt::format("PlayerPrefs: could not save {}", written.error()));
        return false;
    }
    store.dirty = false;
    return true;
}

bool PlayerPrefs::LastSaveFailed() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    return store.lastSaveFailed;
}

void PlayerPrefs::KeepFileAsItIs() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.frozen = true;
}

std::string PlayerPrefs::FilePath() {
    // Needs no lock, since it reads nothing from the store.
    return CurrentFilePath();
}

void PlayerPrefs::Reload() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    // Enough to make the next access parse again, whatever path is still stored. Clearing the
    // flags below also allows saving again after KeepFileAsItIs.
    store.loaded = false;
    store.dirty = false;
    store.values.clear();
    store.unreadable = false;
    store.frozen = false;
    store.lastSaveFailed = false;
}

}  // namespace engine
