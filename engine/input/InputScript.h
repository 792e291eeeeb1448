#pragma once
// Timed input for unattended runs (`--input FILE`). One event a line, `#` starts a comment:
//   t=1.5 key down w          t=1.6 key up left shift
//   t=2.0 mouse move 10 0     (pixels; y up is positive, like "Mouse Y")
//   t=2.05 mouse at 640 360   (window pixels from the top-left, as in a screenshot; no motion)
//   t=2.08 text World 2       (typed text: the rest of the line, single spaces between words)
//   t=2.1 mouse down 0        t=2.2 mouse up 0
//   t=2.5 wheel 1             t=3 quit
//   t=4 screenshot FILE       (a PNG of that frame; the rest of the line is the path)
// Times are seconds since the script started playing. A bad line is reported with its line
// number and skipped; the rest still plays.
#include "engine/core/Files.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptedInput {
    enum class Kind { KeyDown, KeyUp, MouseMove, MouseAt, MouseDown, MouseUp, Wheel, Text, Quit, Screenshot };
    double time = 0.0;
    Kind kind = Kind::Quit;
    KeyCode key = KeyCode::None;
    int button = 0;
    Vector2 amount{0.0f};  // motion, wheel, or the window point of `mouse at`
    int line = 0;
    std::string path;  // screenshot; the typed text
};

struct InputScript {
    // Longest line read; a longer one is reported by its number and skipped.
    static constexpr size_t MaxLineLength = 4096;

    std::vector<ScriptedInput> events;  // in time order (lines of equal time keep their order)
    std::vector<std::string> errors;    // "line 3: unknown key 'foo'"

    // Pure: no log lines. `Load` logs each error as a warning; a file that cannot be read is a
    // failure (with the reason), not an empty script.
    static InputScript Parse(std::string_view text);
    static Result<InputScript> Load(const std::filesystem::path& path);
};

// Feeds a script into Input as its times come due. Call Update once per frame, after
// Input::NewFrame and before Input::UpdateAxes (the platform backend does).
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Plays every event with time <= `elapsed` that has not played yet, in order, except that a
    // release of a key or button pressed by this same call waits for the next frame (with the
    // events after it); returns how many played.
    int Update(double elapsed);
    bool finished() const { return next_ >= script_.events.size(); }
    // Set once a `quit` event has played (it also asks the application to quit).
    bool quitRequested() const { return quit_; }
    const InputScript& script() const { return script_; }
    // The file of a screenshot that came due, once; the renderer takes it each frame.
    std::optional<std::filesystem::path> TakeScreenshot();

private:
    InputScript script_;
    size_t next_ = 0;
    bool quit_ = false;
    std::optional<std::filesystem::path> screenshot_;
};

}  // namespace engine
