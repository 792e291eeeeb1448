/*
 * Drives the animation from a timer in Update: once elapsed passes frameTime the frame moves one
 * step, and stepping off the end calls RunFinished to restart, wait or switch off. Start has to
 * run first, because it derives frameTime from the sprite count.
 */
#include "framework/widgets/ReverseSpriteSheet.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace OrvendaFramework {

void ReverseSpriteSheet::Start() {
    frameTime = sprites.empty() ? animationTime : animationTime / static_cast<float>(sprites.size());
    Reset();
}

void ReverseSpriteSheet::Reset() {
    frame = 0;
    state = SheetState::Forward;
    elapsed = 0.0f;
    runs = 0;
    loopDelay = engine::Random::Global().Range(minLoopInterval, maxLoopInterval);
    if (randomiseStart && !sprites.empty())
        frame = engine::Random::Global().NextInt(static_cast<int>(sprites.size()));
}

// Uses the index unchecked, so it must lie within sprites before the call.
void ReverseSpriteSheet::Show(int i) {
    if (spriteRenderer) spriteRenderer->sprite = sprites[static_cast<size_t>(i)];
}

void ReverseSpriteSheet::SetFrame(int i) {
    if (i < 0 || i >= static_cast<int>(sprites.size())) return;
    Show(i);
    frame = i;
}

void ReverseSpriteSheet::NextFrame() {
    if (frame >= static_cast<int>(sprites.size()) - 1) return;
    ++frame;
    Show(frame);
}

void ReverseSpriteSheet::RunFinished() {
    ++runs;
    if (runs < runsBeforeDelay) {
        // Reset zeroes runs, so the count is carried across it. With runsBeforeDelay 3, two runs
        // restart at once and the third goes on to wait or stop.
        const int kept = runs;
        Reset();
        runs = kept;
        return;
    }
    if (!isLooping) {
        SetEnabled(false);
        return;
    }
    state = SheetState::Waiting;
    elapsed = 0.0f;
}

void ReverseSpriteSheet::Update() {
    elapsed += engine::Time::deltaTime;
    if (state == SheetState::Waiting) {
        if (isLooping && elapsed > loopDelay) Reset();
        return;
    }
    if (elapsed <= frameTime || sprites.empty()) return;
    const int count = static_cast<int>(sprites.size());
    // Every step waits its frame time, backwards too.
    elapsed = 0.0f;
    if (state == SheetState::Reverse) {
        if (--frame < 0) {
            RunFinished();
            return;
        }
        SetFrame(frame);
        return;
    }
    if (++frame >= count) {
        if (!canReverse) {
            frame = count - 1;
            RunFinished();
            return;
        }
        state = SheetState::Reverse;
        // The last sprite has had its turn, so the way back starts one before it: four sprites run
        // 0 1 2 3 2 1 0. With one sprite this is -1, and the next step ends the run.
        frame = count - 2;
    }
    if (frame >= 0) Show(frame);
}

}  // namespace OrvendaFramework
