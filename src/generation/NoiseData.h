#pragma once
// Settings of one fractal noise field (octave sum, then shifted and scaled).

namespace Kestrovan {

struct NoiseData {
    double frequency = 0.0;
    double amplitude = 0.0;
    double persistence = 0.0;
    int octaves = 0;
    float scale = 0.0f;
    float givenMax = 0.0f;
};

}  // namespace Kestrovan
