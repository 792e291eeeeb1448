/*
 * Builds sounds as arrays of float samples and saves them as WAV files. A recipe first sizes a
 * silent buffer, then layers tones and filtered noise into it by addition, and finally Normalise
 * scales the mix to a fixed peak. Gains inside a recipe therefore only set the balance between its
 * layers. Noise is seeded from the sound's name, so the same name gives the same random sequence
 * on each run. Rain and music are treated at their ends so that they can loop.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace artgen {
namespace {

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

// Deterministic white noise in -1..1.
struct Noise {
    std::uint32_t state;
    // The + 1 gives seed 0 a non-zero state; from state 0 the shifts below would yield 0 for ever
    // and Next a constant -1.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::uint32_t Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

int Samples(float seconds) {
    // Cuts off the fraction: 0.15 s at 22,050 Hz is 3307.5, giving 3307 samples.
    return static_cast<int>(seconds * SoundRate);
}

// Attack then exponential decay.
float Envelope(float t, float attack, float decay) {
    // With an attack of 0 this branch is never taken for t >= 0, so nothing is divided by zero.
    // After the attack the level falls to about 0.37 in each further decay seconds.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Filtered noise burst: cutoff in Hz, a one-pole low-pass.
void AddNoise(std::vector<float>& out, float start, float seconds, float cutoff, float gain, float attack,
              float decay, std::uint32_t seed) {
    Noise noise(seed);
    // Share of the gap to the new noise value that is closed per sample. At 22,050 Hz a cutoff of
    // 700 gives about 0.18, a dull sound, and 3500 gives about 0.63, a brighter one.
    const float a = 1.0f - std::exp(-Tau * cutoff / SoundRate);
    float low = 0.0f;
    const int first = Samples(start);
    // Stops at the buffer's end and never grows it, so the caller must size the buffer first; what
    // does not fit is dropped.
    for (int i = 0; i < Samples(seconds) && first + i < static_cast<int>(out.size()); ++i) {
        low += a * (noise.Next() - low);
        out[first + i] += low * gain * Envelope(i / float(SoundRate), attack, decay);
    }
}

enum class Wave { Sine, Saw, Square };

// A tone gliding from one frequency to another, with optional vibrato.
void AddTone(std::vector<float>& out, float start, float seconds, float from, float to, Wave wave, float gain,
             float attack, float decay, float vibrato = 0.0f) {
    float phase = 0.0f;
    const int first = Samples(start);
    const int count = Samples(seconds);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const float t = i / float(SoundRate);
        // The pitch moves in a straight line over the whole tone, halfway between from and to at
        // its middle. A vibrato of 0.04 sways it by 4 percent either way, 5.5 times a second.
        const float f =
            (from + (to - from) * (i / float(count))) * (1.0f + vibrato * std::sin(Tau * 5.5f * t));
        // Phase is counted in turns and summed sample by sample, so the wave stays continuous
        // while the pitch changes. Dropping whole turns keeps it in 0..1, which the saw and square
        // formulas need.
        phase += f / SoundRate;
        phase -= std::floor(phase);
        float v = 0.0f;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(Tau * phase);
                break;
            case Wave::Saw:
                v = 2.0f * phase - 1.0f;
                break;
            case Wave::Square:
                v = phase < 0.5f ? 0.6f : -0.6f;
                break;
        }
        out[first + i] += v * gain * Envelope(t, attack, decay);
    }
}

bool Has(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// A long noise bed whose end fades into its start, so it loops without a click.
std::vector<float> RainLoop(float cutoff, std::uint32_t seed) {
    const int length = Samples(4.0f);
    const int fade = Samples(0.5f);
    // The bed is half a second longer than the loop; the extra part is the material for the
    // crossfade.
    std::vector<float> bed(length + fade, 0.0f);
    // The huge decay time keeps the envelope practically flat, so the rain does not fade over the
    // loop.
    AddNoise(bed, 0.0f, 4.5f, cutoff, 0.5f, 0.001f, 1e9f, seed);
    Noise drops(seed + 7);
    for (int d = 0; d < 60; ++d) {
        // Maps the noise from -1..1 to a start within 0..4.3 s, so a drop of 0.03 s ends before
        // the bed does at 4.5 s.
        const float at = (drops.Next() * 0.5f + 0.5f) * 4.3f;
        AddNoise(bed, at, 0.03f, cutoff * 2.0f, 0.4f, 0.001f, 0.01f, seed + d);
    }
    std::vector<float> out(bed.begin(), bed.begin() + length);
    for (int i = 0; i < fade; ++i) {
        const float w = i / float(fade);
        // At i = 0 the weight is 0 and the output is bed[length], the very sample that follows the
        // loop's last one, so the jump back is seamless. The weight then moves over to the bed's
        // own start across the half second.
        out[i] = out[i] * w + bed[length + i] * (1.0f - w);
    }
    return out;
}

void Normalise(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // A silent or empty buffer is left alone, since the scale below would divide by zero.
    if (largest <= 0.0f) return;
    for (float& s : samples) s *= peak / largest;
}

}  // namespace

// The first matching branch wins, and several test only for a part of the name, so their order
// matters: a name with both "Hit" and "Zombie" gets the hit sound. A new recipe must stand before
// any broader test that would catch its name.
std::vector<float> SynthesiseSound(const std::string& name) {
    const std::uint32_t seed = Hash(name);
    std::vector<float> out;
    // Has to run before AddNoise or AddTone in a branch, as these write nothing into an empty
    // buffer. The rain branch gets its buffer from RainLoop instead.
    auto length = [&](float seconds) { out.assign(Samples(seconds), 0.0f); };
    if (Has(name, "Raining")) {
        out = RainLoop(Has(name, "Inside") ? 500.0f : 2500.0f, seed);
    } else if (Has(name, "Hit")) {
        length(0.2f);
        // The material sets how bright the knock is; names with neither Stone nor Wood get the
        // dullest cutoff, 700.
        const float cutoff = Has(name, "Stone") ? 3500.0f : Has(name, "Wood") ? 1400.0f : 700.0f;
        AddNoise(out, 0.0f, 0.2f, cutoff, 1.0f, 0.002f, 0.04f, seed);
        if (Has(name, "Wood")) AddTone(out, 0.0f, 0.2f, 320.0f, 300.0f, Wave::Sine, 0.5f, 0.002f, 0.05f);
        if (Has(name, "Stone")) AddTone(out, 0.0f, 0.2f, 900.0f, 850.0f, Wave::Sine, 0.25f, 0.001f, 0.03f);
    } else if (Has(name, "WalkOn")) {
        const float seconds = Has(name, "Long") ? 0.35f : 0.15f;
        length(seconds);
        const float cutoff = Has(name, "Stone")  ? 2500.0f
                             : Has(name, "Wood") ? 900.0f
                             : Has(name, "Snow") ? 1800.0f
                             : Has(name, "Sand") ? 3000.0f
                                                 : 1200.0f;
        // The decay scales with the step: 0.35 s gives 0.0875 and 0.15 s gives 0.0375, so both
        // fade by the same share.
        AddNoise(out, 0.0f, seconds, cutoff, 1.0f, 0.01f, seconds / 4.0f, seed);
        if (Has(name, "Wood")) AddTone(out, 0.0f, seconds, 180.0f, 160.0f, Wave::Sine, 0.4f, 0.003f, 0.04f);
    } else if (name == "GenericPlace" || name == "GenericDestroy") {
        length(0.3f);
        AddTone(out, 0.0f, 0.3f, 140.0f, 90.0f, Wave::Sine, 1.0f, 0.003f, 0.08f);
        AddNoise(out, 0.0f, 0.3f, name == "GenericDestroy" ? 2000.0f : 900.0f, 0.6f, 0.002f, 0.06f, seed);
    } else if (name == "GenericPickUp") {
        length(0.15f);
        AddTone(out, 0.0f, 0.15f, 880.0f, 1320.0f, Wave::Sine, 1.0f, 0.005f, 0.05f);
    } else if (name == "PlayerTookDamage") {
        length(0.3f);
        AddTone(out, 0.0f, 0.3f, 420.0f, 200.0f, Wave::Saw, 0.7f, 0.005f, 0.1f);
        AddNoise(out, 0.0f, 0.3f, 1500.0f, 0.4f, 0.002f, 0.05f, seed);
    } else if (Has(name, "Zombie")) {
        const float seconds = Has(name, "Dying") ? 1.4f : Has(name, "TakeDamage") ? 0.4f : 1.0f;
        length(seconds);
        const float base = Has(name, "Soft") ? 70.0f : Has(name, "TakeDamage") ? 140.0f : 90.0f;
        // Dying slides a full octave down, for example from 90 to 45 Hz; the other cries drop by a
        // tenth.
        AddTone(out, 0.0f, seconds, base, Has(name, "Dying") ? base * 0.5f : base * 0.9f, Wave::Saw, 0.8f,
                0.08f, seconds / 2.5f, 0.04f);
        AddNoise(out, 0.0f, seconds, 400.0f, 0.5f, 0.05f, seconds / 3.0f, seed);
    } else if (name == "HordeAttackTriggered") {
        length(1.6f);
        AddTone(out, 0.0f, 1.6f, 220.0f, 210.0f, Wave::Saw, 0.6f, 0.1f, 0.8f);
        AddTone(out, 0.0f, 1.6f, 330.0f, 315.0f, Wave::Saw, 0.4f, 0.1f, 0.8f);
    } else if (name == "EarnedExperience") {
        length(0.2f);
        AddTone(out, 0.0f, 0.2f, 1320.0f, 1320.0f, Wave::Sine, 1.0f, 0.002f, 0.06f);
        AddTone(out, 0.0f, 0.2f, 1980.0f, 1980.0f, Wave::Sine, 0.4f, 0.002f, 0.04f);
    } else if (name == "LevelUp") {
        length(0.8f);
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        // Notes start 0.12 s apart and each lasts to the buffer's end, so they ring over one
        // another: the last starts at 0.36 s and has 0.44 s left.
        for (int n = 0; n < 4; ++n)
            AddTone(out, n * 0.12f, 0.8f - n * 0.12f, notes[n], notes[n], Wave::Square, 0.5f, 0.005f, 0.15f);
    } else if (name == "Drowning") {
        length(0.8f);
        Noise pick(seed);
        for (int b = 0; b < 8; ++b) {
            // Each bubble starts at a random pitch between 300 and 800 Hz and rises to 1.6 times
            // that.
            const float f = 300.0f + (pick.Next() * 0.5f + 0.5f) * 500.0f;
            AddTone(out, b * 0.09f, 0.08f, f, f * 1.6f, Wave::Sine, 0.7f, 0.003f, 0.02f);
        }
    } else if (name == "EnterWater") {
        length(0.6f);
        AddNoise(out, 0.0f, 0.6f, 1800.0f, 1.0f, 0.005f, 0.15f, seed);
        AddTone(out, 0.0f, 0.3f, 500.0f, 200.0f, Wave::Sine, 0.4f, 0.005f, 0.08f);
    } else if (name == "UIClick") {
        length(0.06f);
        AddTone(out, 0.0f, 0.06f, 2000.0f, 2000.0f, Wave::Sine, 1.0f, 0.001f, 0.012f);
    } else if (name == "UIBack") {
        length(0.1f);
        AddTone(out, 0.0f, 0.1f, 1400.0f, 900.0f, Wave::Sine, 1.0f, 0.001f, 0.025f);
    } else if (name == "ExplodingEnemy") {
        length(1.6f);
        // A hiss swells for 0.6 s and dies away until the blast at 0.9 s. The blast uses seed + 1
        // so that it does not repeat the hiss's noise.
        AddNoise(out, 0.0f, 0.9f, 5000.0f, 0.3f, 0.6f, 0.2f, seed);
        AddNoise(out, 0.9f, 0.7f, 300.0f, 1.0f, 0.005f, 0.25f, seed + 1);
        AddTone(out, 0.9f, 0.7f, 80.0f, 40.0f, Wave::Sine, 0.8f, 0.005f, 0.2f);
    } else if (name == "Cow") {
        length(1.1f);
        AddTone(out, 0.0f, 1.1f, 120.0f, 100.0f, Wave::Saw, 0.7f, 0.15f, 0.5f, 0.01f);
        AddTone(out, 0.0f, 1.1f, 240.0f, 200.0f, Wave::Sine, 0.3f, 0.15f, 0.5f);
    } else if (name == "Sheep") {
        length(0.7f);
        AddTone(out, 0.0f, 0.7f, 320.0f, 300.0f, Wave::Saw, 0.6f, 0.05f, 0.3f, 0.06f);
    } else {
        return {};
    }
    Normalise(out, 0.8f);
    return out;
}

std::vector<float> SynthesiseMusic() {
    // Four bars of four beats at 80 beats a minute: a soft pad under a plucked line.
    constexpr float Beat = 0.75f;
    const int length = Samples(16 * Beat);
    // The loop is 16 * 0.75 = 12 s; the 2 s beyond it catch notes that ring on. The last chord
    // ends at 12.5 s and the last plucked note at 12.375 s, so both fit.
    std::vector<float> out(length + Samples(2.0f), 0.0f);
    const float chords[4][3] = {{220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {196.0f, 246.94f, 293.66f},
                                {164.81f, 207.65f, 246.94f}};
    const float melody[16] = {659.25f, 587.33f, 523.25f, 587.33f, 523.25f, 440.0f, 392.0f, 440.0f,
                              493.88f, 523.25f, 587.33f, 493.88f, 440.0f,  415.3f, 440.0f, 493.88f};
    for (int bar = 0; bar < 4; ++bar)
        for (float f : chords[bar])
            AddTone(out, bar * 4 * Beat, 4 * Beat + 0.5f, f, f, Wave::Sine, 0.12f, 0.4f, 2.5f);
    for (int n = 0; n < 16; ++n)
        AddTone(out, n * Beat, Beat * 1.5f, melody[n], melody[n], Wave::Square, 0.08f, 0.01f, 0.3f);
    // The tail past the loop's end folds back onto its start.
    for (std::size_t i = length; i < out.size(); ++i) out[i - length] += out[i];
    out.resize(length);
    Normalise(out, 0.5f);
    return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    auto put32 = [&](std::uint32_t v) {
        // Bytes are split off by hand, lowest first, because WAV is little-endian; the file is
        // then the same whatever the host's byte order.
        const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        file.write(bytes, 4);
    };
    auto put16 = [&](std::uint16_t v) {
        const char bytes[2] = {char(v), char(v >> 8)};
        file.write(bytes, 2);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // The size counts what follows this field: 36 bytes of remaining header plus the samples, so
    // two samples give 40.
    put32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(SoundRate);
    // Bytes per second: one channel of two bytes per sample. This, the 2 and the 16 below must
    // change together with the sample format.
    put32(SoundRate * 2);
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(dataBytes);
    for (float s : samples)
        put16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(file);
}

}  // namespace artgen
