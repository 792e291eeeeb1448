#pragma once
// Synthesised sound effects and the music loop, written as mono 16-bit WAV files. Each sound
// follows a recipe picked by its name; every random value comes from an integer hash, so the
// files are byte-identical on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

constexpr int SoundRate = 22050;

// Samples in -1..1 for the named sound; empty for a name with no recipe.
std::vector<float> SynthesiseSound(const std::string& name);
// A seamless loop of a few bars.
std::vector<float> SynthesiseMusic();
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace artgen
