// Writes the game's generated sounds into <output dir>/sounds/: one <name>.wav for every clip
// named in assets/sounds.json, and <music>.wav, the music loop. Mono, 16-bit, 22,050 Hz.
//
// Usage: kv_soundgen <sounds.json> <output dir>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "SoundSynth.h"

// Exits with 2 on missing arguments, 1 when the table is unusable or a sound failed, and 0 when
// all were written.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::cerr << "usage: kv_soundgen <sounds.json> <output dir>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    // Exceptions are off, so a missing or malformed file gives a discarded value, which fails the
    // object test below.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains("clips") || !table["clips"].is_object()) {
        std::cerr << "kv_soundgen: " << argv[1] << " must be an object with a \"clips\" object\n";
        return 1;
    }
    const fs::path out = fs::path(argv[2]) / "sounds";
    std::error_code ec;
    // The error code keeps this call from throwing; a folder that could not be made shows up as
    // failed writes below.
    fs::create_directories(out, ec);
    int failures = 0;
    for (const auto& [name, entry] : table["clips"].items()) {
        // The clip's key alone picks the recipe and seeds its noise; an empty result means that no
        // recipe matched.
        const std::vector<float> samples = artgen::SynthesiseSound(name);
        if (samples.empty()) {
            std::cerr << "kv_soundgen: no recipe for the sound " << name << "\n";
            ++failures;
            continue;
        }
        if (!artgen::WriteWav((out / (name + ".wav")).string(), samples)) {
            std::cerr << "kv_soundgen: cannot write " << name << ".wav\n";
            ++failures;
        }
    }
    // The music is written even if clips failed, and under the name "music" when the table gives
    // none.
    const std::string music = table.value("music", std::string("music"));
    if (!artgen::WriteWav((out / (music + ".wav")).string(), artgen::SynthesiseMusic())) {
        std::cerr << "kv_soundgen: cannot write " << music << ".wav\n";
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
