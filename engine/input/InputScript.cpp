/*
 * Turns a text script into a time-ordered list of events and plays them into Input as they come
 * due. Parse splits the text into lines, Words cuts each into views, and ParseLine fills one event
 * or returns an error text, so one bad line costs only itself. The player walks the sorted list
 * with a single index and stops at the first event not yet due. It may also stop early, so that a
 * press stays visible for a frame or a screenshot gets a frame to itself; whatever is left plays
 * on a later Update.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// The words are views into the line and own nothing, so they must not outlive the script text.
// Counting the carriage return as a blank lets files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Whole word as a finite number; from_chars has no locale, so "1.5" reads the same everywhere.
bool Number(std::string_view w, double& out) {
    // from_chars does not accept a leading plus, so "+3" is passed on as "3".
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    // The end check refuses trailing characters, as in "1.5x". The finite check is needed because
    // from_chars also reads "inf" and "nan".
    return ec == std::errc() && end == w.data() + w.size() && std::isfinite(out);
}

bool Button(std::string_view w, int& out) {
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size() && out >= 0 && out <= 6;
}

// Rebuilds names, paths and typed text that contain blanks. Runs of blanks come out as one space:
// "left   shift" becomes "left shift". The copy also lets the event outlive the script text.
std::string Join(const std::vector<std::string_view>& words, size_t from) {
    std::string s;
    for (size_t i = from; i < words.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += words[i];
    }
    return s;
}

// Parses one non-empty, comment-free line; returns the error text or empty on success.
std::string ParseLine(const std::vector<std::string_view>& w, ScriptedInput& ev) {
    // The caller must pass at least one word. On an error the event may be half filled, for
    // example with its time already set, so it has to be dropped.
    if (w[0].substr(0, 2) != "t=") return "expected t=<seconds> first";
    if (!Number(w[0].substr(2), ev.time) || ev.time < 0.0) return fmt::format("bad time '{}'", w[0]);
    if (w.size() < 2) return "missing event after the time";
    std::string_view what = w[1];
    using K = ScriptedInput::Kind;
    if (what == "quit") {
        if (w.size() != 2) return "quit takes nothing after it";
        ev.kind = K::Quit;
        return {};
    }
    if (what == "key") {
        // Four words is a minimum, not an exact count, since a key name may itself be several
        // words.
        if (w.size() < 4 || (w[2] != "down" && w[2] != "up")) return "expected: key down|up <key>";
        std::string name = Join(w, 3);
        auto key = KeyCodeFromName(name);
        if (!key) return fmt::format("unknown key '{}'", name);
        ev.kind = w[2] == "down" ? K::KeyDown : K::KeyUp;
        ev.key = *key;
        return {};
    }
    if (what == "mouse") {
        if (w.size() == 5 && w[2] == "move") {
            double dx = 0, dy = 0;
            if (!Number(w[3], dx) || !Number(w[4], dy)) return "expected: mouse move <dx> <dy>";
            ev.kind = K::MouseMove;
            ev.amount = {static_cast<float>(dx), static_cast<float>(dy)};
            return {};
        }
        if (w.size() == 5 && w[2] == "at") {
            double x = 0, y = 0;
            if (!Number(w[3], x) || !Number(w[4], y) || x < 0 || y < 0)
                return "expected: mouse at <x> <y> (window pixels, not negative)";
            ev.kind = K::MouseAt;
            ev.amount = {static_cast<float>(x), static_cast<float>(y)};
            return {};
        }
        if (w.size() == 4 && (w[2] == "down" || w[2] == "up")) {
            if (!Button(w[3], ev.button)) return fmt::format("bad mouse button '{}' (0..6)", w[3]);
            ev.kind = w[2] == "down" ? K::MouseDown : K::MouseUp;
            return {};
        }
        return "expected: mouse move <dx> <dy> | mouse at <x> <y> | mouse down|up <button>";
    }
    if (what == "screenshot") {
        if (w.size() < 3) return "expected: screenshot <file>";
        ev.kind = K::Screenshot;
        ev.path = Join(w, 2);
        return {};
    }
    if (what == "text") {
        if (w.size() < 3) return "expected: text <words>";
        ev.kind = K::Text;
        // Typed text shares the path field with screenshots; the kind tells which of the two it
        // holds.
        ev.path = Join(w, 2);
        return {};
    }
    if (what == "wheel") {
        double d = 0;
        if (w.size() != 3 || !Number(w[2], d)) return "expected: wheel <steps>";
        ev.kind = K::Wheel;
        // Steps go into y, the component that the wheel axis reads.
        ev.amount = {0.0f, static_cast<float>(d)};
        return {};
    }
    return fmt::format("unknown event '{}'", what);
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    // The "<=" admits a last line without a newline; an empty text passes through once and yields
    // no events.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Checked before the comment is cut off, so a long comment counts toward the limit too.
        if (line.size() > InputScript::MaxLineLength) {
            // Reported by number only: echoing it would put megabytes into the log.
            script.errors.push_back(fmt::format("line {}: longer than {} bytes ({} bytes)", lineNumber,
                                                InputScript::MaxLineLength, line.size()));
            if (end == text.size()) break;
            continue;
        }
        // The cut comes before the split into words, so a "#" ends typed text and file paths as
        // well.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptedInput ev;
        // The line number is stored because sorting by time can move events away from their order
        // in the file.
        ev.line = lineNumber;
        std::string error = ParseLine(words, ev);
        if (error.empty())
            script.events.push_back(ev);
        else
            script.errors.push_back(fmt::format("line {}: {}", lineNumber, error));
        if (end == text.size()) break;
    }
    // Update depends on this order. Stability matters for a press and release with equal times:
    // swapped, the release would be ignored and the key would stay held.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    return script;
}

Result<InputScript> InputScript::Load(const std::filesystem::path& path) {
    auto text = Files::ReadAllText(path);
    // Only an unreadable file fails the load; bad lines are logged below and the remaining events
    // are still returned.
    if (!text) return Result<InputScript>::Failure(text.error());
    InputScript script = Parse(text.value());
    for (const auto& e : script.errors)
        Debug::LogWarning(fmt::format("Input script {} {}; line skipped", path.string(), e));
    return script;
}

std::optional<std::filesystem::path> InputScriptPlayer::TakeScreenshot() {
    auto taken = std::move(screenshot_);
    // Moving from an optional leaves it engaged, so without the reset the next call would report a
    // screenshot again.
    screenshot_.reset();
    return taken;
}

int InputScriptPlayer::Update(double elapsed) {
    int played = 0;
    using K = ScriptedInput::Kind;
    // Keys and buttons pressed by this call: on a slow frame a press and its release can both be
    // due, and the release then waits a frame so that the game sees the key held at least once.
    std::vector<KeyCode> pressedKeys;
    // Both lists are local, so the next call starts empty and lets the waiting release through.
    std::vector<int> pressedButtons;
    auto contains = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    while (next_ < script_.events.size() && script_.events[next_].time <= elapsed) {
        const ScriptedInput& due = script_.events[next_];
        // Example: "w" goes down at 1.00 and up at 1.01, and elapsed is 1.05. This call plays the
        // press and returns 1; the next plays the release. Leaving the loop instead of skipping
        // the event keeps everything after it in order.
        if ((due.kind == K::KeyUp && contains(pressedKeys, due.key)) ||
            (due.kind == K::MouseUp && contains(pressedButtons, due.button))) {
            break;
        }
        if (due.kind == K::KeyDown) pressedKeys.push_back(due.key);
        if (due.kind == K::MouseDown) pressedButtons.push_back(due.button);
        const ScriptedInput& e = script_.events[next_++];
        ++played;
        switch (e.kind) {
            case K::KeyDown:
                Input::SetKey(e.key, true);
                break;
            case K::KeyUp:
                Input::SetKey(e.key, false);
                break;
            case K::MouseMove:
                // Motion and position are fed separately: the first drives the mouse axes, the
                // second moves the pointer by the same amount.
                Input::AddMouseMotion(e.amount);
                Input::SetMousePosition(Vector2(Input::mousePosition()) + e.amount);
                break;
            // With a screen height of 720, a scripted y of 100 becomes 620. The height is read
            // when the event plays, not when the script is parsed.
            case K::MouseAt:
                // Window rows count down from the top; the input's count up from the bottom.
                Input::SetMousePosition({e.amount.x, static_cast<float>(Screen::height) - e.amount.y});
                break;
            case K::Text:
                Input::AddText(e.path);
                break;
            case K::MouseDown:
                Input::SetMouseButton(e.button, true);
                break;
            case K::MouseUp:
                Input::SetMouseButton(e.button, false);
                break;
            case K::Wheel:
                Input::AddScroll(e.amount);
                break;
            // The loop goes on after a quit, so later events already due still play in this call.
            case K::Quit:
                quit_ = true;
                Application::Quit();
                break;
            case K::Screenshot:
                // One picture a frame: a second one due in the same frame waits for the next.
                screenshot_ = e.path;
                break;
        }
        // Events after the screenshot wait as well, even at the same time, so they cannot affect
        // that frame. There is one slot: a path not taken before the next screenshot plays is
        // replaced.
        if (e.kind == K::Screenshot) break;
    }
    return played;
}

}  // namespace engine
