#pragma once
// Holds the frame loop to a target rate. Each frame is due one period after the one before was
// due, so the rounding of single sleeps does not add up into a slower rate; a frame that ran
// more than a period late starts the count again from itself, so a long stall is not followed
// by a burst of frames catching up.
namespace engine {

class FramePacer {
public:
    // Called as a frame ends, at `now` (seconds): how long to wait before the next frame starts.
    // A target of 0 or less waits for nothing.
    double Next(double now, int targetFrameRate) {
        if (targetFrameRate <= 0) {
            lastStart = -1.0;
            return 0.0;
        }
        const double period = 1.0 / targetFrameRate;
        if (lastStart < 0.0 || now > lastStart + 2.0 * period) {
            lastStart = now;
            return 0.0;
        }
        lastStart += period;
        return lastStart > now ? lastStart - now : 0.0;
    }

private:
    double lastStart = -1.0;
};

}  // namespace engine
