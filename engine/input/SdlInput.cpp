/*
 * Translates SDL's keyboard, mouse button, motion and wheel events into the engine's own codes and
 * axes and passes them to Input. HandleEvent picks the event type, and FromSdlKey and EngineButton
 * map the numbers. No state is kept here, so events take effect in the order they are handed in.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {

// Tries the shared numbers first, then the runs of consecutive keys, then single keys. What is
// left, such as F16 or a letter outside ASCII, becomes None.
KeyCode SdlInput::FromSdlKey(int sym) {
    // Printable ASCII and the control keys below 128 share SDL's numbers.
    if (sym > 0 && sym < 128) {
        // Searching the list, rather than casting, makes sure that a number with no engine key
        // gives None and not an unnamed code.
        for (KeyCode k : AllKeyCodes())
            if (static_cast<int>(k) == sym) return k;
        return KeyCode::None;
    }
    // Works by offset, so F1 to F12 must be consecutive in KeyCode too: SDLK_F5 is 4 past SDLK_F1
    // and gives F1 + 4, which is F5. SDL numbers F13 onwards in a separate block, hence the second
    // range.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (sym - SDLK_F13));
    // SDL places keypad 0 after keypad 9, so 0 cannot join this range and has its own case below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        // SDL reports the Command keys of a Mac as GUI keys too, so they arrive as the Windows
        // codes.
        case SDLK_RGUI:
            return KeyCode::RightWindows;
        case SDLK_LGUI:
            return KeyCode::LeftWindows;
        case SDLK_MODE:
            return KeyCode::AltGr;
        case SDLK_HELP:
            return KeyCode::Help;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_SYSREQ:
            return KeyCode::SysReq;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_CLEAR:
            return KeyCode::Clear;
        default:
            return KeyCode::None;
    }
}

namespace {
// SDL numbers buttons 1 left, 2 middle, 3 right; the engine 0 primary, 1 secondary, 2 middle.
int EngineButton(int sdlButton) {
    // Right and middle trade places, so subtracting 1 is correct only for the others.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton - 1;  // X1 -> 3, X2 -> 4
    }
}
}  // namespace

// `windowHeight` must be in the same units as the event's mouse coordinates, or the flipped
// position is off.
bool SdlInput::HandleEvent(const SDL_Event& e, int windowHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat of a held key counts as handled but does not reach Input, so a key goes
            // down once per press.
            if (e.key.repeat) return true;
            Input::SetKey(FromSdlKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Input::SetMouseButton(EngineButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            // SDL's y grows downwards, so the motion is negated and the position is subtracted
            // from the height: y 20 in a window 720 high becomes 700.
            Input::AddMouseMotion({static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
            Input::SetMousePosition(
                {static_cast<float>(e.motion.x), static_cast<float>(windowHeight - e.motion.y)});
            return true;
        case SDL_MOUSEWHEEL: {
            // With a flipped wheel direction SDL delivers the values negated; the sign turns them
            // back.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::AddScroll({sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
