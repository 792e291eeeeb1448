/*
 * Keeps one shared State of keys, pointer, typed text and named axes, and answers the game's
 * queries from it. The feeding calls record what the device did; UpdateAxes then turns held keys
 * and the frame's motion into the axis values that GetAxis reads. Two masks sit between record and
 * answer: suppressed hides single keys until their release, and resetThisFrame blanks keys,
 * motion, text and axes until NewFrame. UpdateAxes has to follow the frame's events, because it
 * reads the sums that NewFrame clears.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <set>

namespace engine {
namespace {

// The virtual value is kept apart from the key-driven ones, so UpdateAxes never overwrites it; it
// lasts across frames until set again or reset.
struct AxisState {
    InputAxis config;
    float value = 0.0f;
    float raw = 0.0f;
    float virtualValue = 0.0f;
};

// Compares by size but returns the signed value: 0.5 and -0.8 give -0.8. A tie goes to the first
// argument.
float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// A suppressed bit is set only for a held key and cleared on release, so suppressed stays a subset
// of held.
struct State {
    std::bitset<kMaxKeyCode> held, down, up, suppressed;
    Vector2 position{0.0f};
    Vector2 motion{0.0f};
    Vector2 scroll{0.0f};
    std::string text;
    std::vector<AxisState> axes;
    std::set<std::string, std::less<>> reportedUnknown;
    bool resetThisFrame = false;

    State() { InstallDefaults(); }

    void InstallDefaults() {
        axes.clear();
        auto keys = [](std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
            InputAxis a;
            a.name = std::move(name);
            a.negative = neg, a.positive = pos, a.altNegative = altNeg, a.altPositive = altPos;
            return AxisState{a};
        };
        axes.push_back(keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D));
        axes.push_back(keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W));
        auto mouse = [](std::string name, int which) {
            InputAxis a;
            a.name = std::move(name);
            a.kind = AxisKind::MouseMovement;
            a.mouseAxis = which;
            a.gravity = 0.0f, a.dead = 0.0f, a.snap = false;
            a.sensitivity = 0.1f;
            return AxisState{a};
        };
        axes.push_back(mouse("Mouse X", 0));
        axes.push_back(mouse("Mouse Y", 1));
        axes.push_back(mouse("Mouse ScrollWheel", 2));
    }

    // The pointer goes into the axes vector, so it must not be kept across SetAxis or Reset. The
    // set of reported names limits the log to one error per unknown name, even when the game asks
    // every frame.
    AxisState* FindAxis(std::string_view name) {
        for (auto& a : axes)
            if (a.config.name == name) return &a;
        if (reportedUnknown.insert(std::string(name)).second)
            Debug::LogError(fmt::format("Input axis {} is not set up", name));
        return nullptr;
    }
};

State& S() {
    static State state;
    return state;
}

// Guards each bitset index. KeyCode::None is 0 and fails here, so an axis's unassigned keys simply
// read as not held.
bool Valid(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kMaxKeyCode;
}
size_t Bit(KeyCode k) {
    return static_cast<size_t>(k);
}

bool Held(KeyCode k) {
    auto& s = S();
    return Valid(k) && !s.resetThisFrame && s.held[Bit(k)] && !s.suppressed[Bit(k)];
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Valid(key) && !S().resetThisFrame && S().down[Bit(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Valid(key) && !S().resetThisFrame && S().up[Bit(key)];
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b <= 6 && GetKey(MouseKey(b));
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b <= 6 && GetKeyDown(MouseKey(b));
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b <= 6 && GetKeyUp(MouseKey(b));
}

bool Input::anyKey() {
    auto& s = S();
    return !s.resetThisFrame && (s.held & ~s.suppressed).any();
}
bool Input::anyKeyDown() {
    return !S().resetThisFrame && S().down.any();
}

// The position is not blanked by ResetInputAxes, unlike motion and scroll: the pointer is still
// somewhere.
Vector3 Input::mousePosition() {
    return {S().position, 0.0f};
}
Vector2 Input::mouseScrollDelta() {
    return S().resetThisFrame ? Vector2(0.0f) : S().scroll;
}
Vector2 Input::mouseDelta() {
    return S().resetThisFrame ? Vector2(0.0f) : S().motion;
}

float Input::GetAxis(std::string_view name) {
    AxisState* a = S().FindAxis(name);
    return a && !S().resetThisFrame ? Stronger(a->value, a->virtualValue) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    AxisState* a = S().FindAxis(name);
    return a && !S().resetThisFrame ? Stronger(a->raw, a->virtualValue) : 0.0f;
}

void Input::ResetInputAxes() {
    auto& s = S();
    for (auto& a : s.axes) a.value = a.raw = a.virtualValue = 0.0f;
    // Keys held now stay hidden after the flag below is cleared by NewFrame, until SetKey sees
    // their release.
    s.suppressed = s.held;
    s.down.reset(), s.up.reset();
    s.motion = s.scroll = Vector2(0.0f);
    s.resetThisFrame = true;
}

void Input::SetVirtualAxis(std::string_view name, float value) {
    if (AxisState* a = S().FindAxis(name)) a->virtualValue = std::clamp(value, -1.0f, 1.0f);
}

void Input::Consume(KeyCode key) {
    if (!Valid(key)) return;
    auto& s = S();
    // Suppressing a key that is not held would break the subset rule and swallow its next press.
    if (s.held[Bit(key)]) s.suppressed[Bit(key)] = true;
    s.down[Bit(key)] = false;
}

bool Input::GetKeyPhysical(KeyCode key) {
    return Valid(key) && S().held[Bit(key)];
}

void Input::SetAxis(const InputAxis& axis) {
    auto& s = S();
    for (auto& a : s.axes)
        if (a.config.name == axis.name) {
            // Only the configuration is replaced; the current value, raw and virtual values carry
            // on, so rebinding does not make the axis jump.
            a.config = axis;
            return;
        }
    s.axes.push_back(AxisState{axis});
    s.reportedUnknown.erase(axis.name);
}

void Input::Reset() {
    S() = State();
}

void Input::NewFrame() {
    auto& s = S();
    // Only per-frame facts are cleared. Held and suppressed keys, the pointer position and axis
    // values carry over.
    s.down.reset(), s.up.reset();
    s.motion = s.scroll = Vector2(0.0f);
    s.text.clear();
    s.resetThisFrame = false;
}

void Input::SetKey(KeyCode key, bool isDown) {
    if (!Valid(key)) return;
    auto& s = S();
    size_t b = Bit(key);
    if (isDown == s.held[b]) return;  // key repeat, or a release we never saw pressed
    s.held[b] = isDown;
    if (isDown)
        s.down[b] = true;
    else {
        // The release of a suppressed key gives no Up, as the game was no longer seeing it held.
        // Lifting the suppression afterwards lets the next press count normally; the two lines
        // must keep this order.
        s.up[b] = !s.suppressed[b];
        s.suppressed[b] = false;
    }
}

void Input::SetMouseButton(int button, bool isDown) {
    if (button < 0 || button > 6) return;
    SetKey(MouseKey(button), isDown);
}

void Input::SetMousePosition(const Vector2& p) {
    S().position = p;
}
void Input::AddMouseMotion(const Vector2& d) {
    S().motion += d;
}
void Input::AddScroll(const Vector2& d) {
    S().scroll += d;
}
void Input::AddText(std::string_view text) {
    S().text += text;
}
const std::string& Input::inputString() {
    // The result is a reference, so the blank answer needs a string that outlives the call.
    static const std::string none;
    return S().resetThisFrame ? none : S().text;
}

void Input::UpdateAxes(float dt) {
    auto& s = S();
    dt = std::max(0.0f, dt);
    for (auto& a : s.axes) {
        const InputAxis& c = a.config;
        float sign = c.invert ? -1.0f : 1.0f;
        if (c.kind == AxisKind::MouseMovement) {
            // Any mouseAxis other than 0 or 1 reads the vertical wheel.
            float m = c.mouseAxis == 0 ? s.motion.x : c.mouseAxis == 1 ? s.motion.y : s.scroll.y;
            a.raw = a.value = m * c.sensitivity * sign;
            continue;
        }
        bool pos = Held(c.positive) || Held(c.altPositive);
        bool neg = Held(c.negative) || Held(c.altNegative);
        float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
        a.raw = target * sign;
        // The stored value already carries the inversion. Multiplying by the sign, 1 or -1, undoes
        // it, so the steps below work in key direction.
        float v = a.value * sign;
        if (target != 0.0f) {
            // With v 0.6, target -1, sensitivity 3 and dt 0.1, snapping restarts from 0 and gives
            // -0.3; without it v would only fall to 0.3.
            if (c.snap && v != 0.0f && (v > 0.0f) != (target > 0.0f)) v = 0.0f;
            v = MoveTowards(v, target, c.sensitivity * dt);
        } else {
            // MoveTowards stops at the target, so a long frame cannot carry the value past 0 to
            // the other side.
            v = MoveTowards(v, 0.0f, c.gravity * dt);
        }
        if (std::fabs(v) < c.dead) v = 0.0f;
        a.value = v * sign;
    }
}

}  // namespace engine
