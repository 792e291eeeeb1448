/*
 * Averages the frame rate over short windows of unscaled time and draws the latest average as one
 * line of text on every GUI pass.
 */
#include "framework/behaviours/FPSDisplay.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUILayout.h"

#include <fmt/format.h>
#include <cmath>

namespace OrvendaFramework {

void FPSDisplay::Update() {
    ++frameCount;
    accumulatedTime += engine::Time::unscaledDeltaTime;
    // At the default updateRate of 4 a window closes on the first frame past 0.25 s.
    if (accumulatedTime > 1.0 / updateRate) {
        // The frames over exactly their own time: carrying time without its frames would read low.
        framesPerSecond = frameCount / accumulatedTime;
        frameCount = 0;
        accumulatedTime = 0.0;
    }
}

std::string FPSDisplay::Label() const {
    // Until the first window closes the rate is 0, and the guard gives 0.0 ms instead of dividing
    // by it.
    const double ms = framesPerSecond > 0.0 ? 1000.0 / framesPerSecond : 0.0;
    return fmt::format("{:.1f} ms ({:.0f} fps)", ms, framesPerSecond);
}

void FPSDisplay::OnGUI() {
    // Integer arithmetic: a height of 1080 gives 21.
    const int h = engine::Screen::height * 2 / 100;
    engine::GUIStyle style;
    style.fontSize = h;
    style.textColor = textColour;
    style.alignment = engine::TextAnchor::UpperLeft;
    engine::GUI::Label({0.0f, 0.0f, static_cast<float>(engine::Screen::width), static_cast<float>(h)},
                       Label(), style);
}

}  // namespace OrvendaFramework
