// A store file from untrusted text: parse it, read every value through every array getter, then
// check that writing and reading again gives the same tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "saving/Saving.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kestrovan;
    static const bool quiet = (engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Saving store;
    store.loaded = true;  // tables only: no file is read or written
    store.ParseFileText(text, "fuzz.sav");
    std::vector<std::string> keys;
    for (const auto& entry : store.stringValues) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        (void)store.GetIntArray(key);
        (void)store.GetFloatArray(key);
        (void)store.GetVector3Array(key);
        (void)store.GetColorArray(key);
        (void)store.GetBoolArray(key);
        (void)store.GetStringArray(key);
        (void)store.GetVector3(key);
        store.ShowArrayType(key);
    }
    Saving again;
    again.loaded = true;
    again.ParseFileText(store.BuildFileText(), "again.sav");
    if (again.intValues != store.intValues || again.stringValues != store.stringValues ||
        again.floatValues.size() != store.floatValues.size())
        __builtin_trap();
    return 0;
}
