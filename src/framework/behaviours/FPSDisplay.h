#pragma once
// The frame rate and frame time in the top-left corner, refreshed updateRate times a second:
// "<ms> ms (<fps> fps)" from the frames counted over their own time.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace OrvendaFramework {

class FPSDisplay : public engine::Cloneable<FPSDisplay> {
public:
    engine::Color textColour = engine::Color::white;
    int frameCount = 0;
    double accumulatedTime = 0.0;
    double framesPerSecond = 0.0;
    double updateRate = 4.0;

    void Update() override;
    void OnGUI() override;
    // The text shown, e.g. "20.0 ms (50 fps)".
    std::string Label() const;
};

}  // namespace OrvendaFramework
