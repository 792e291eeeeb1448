/*
 * Names keys in two directions and lists them for callers that walk through every key. One table
 * gives each code an identifier and a display text. Lookups from code to text search it by binary
 * search, so they depend on its order. Lookups from text to code fold the input and both names of
 * a row to one spelling, try a few aliases and then scan the table from the top. A second table
 * holds the codes alone and leaves out None. Everything here is constant data, so no call depends
 * on an earlier one.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// One row of the name table. The identifier is a single word such as "LeftControl", while the
// display text is meant for people, such as "Left Ctrl" or "#". Both views point at string
// literals, so they stay valid for the whole run and can be handed out without a copy.
struct KeyName {
    KeyCode code;
    std::string_view identifier;
    std::string_view display;
};

// Sorted by code, so lookups by code are a binary search.
constexpr KeyName kNames[] = {
    {KeyCode::None, "None", "None"},
    {KeyCode::Backspace, "Backspace", "Backspace"},
    {KeyCode::Tab, "Tab", "Tab"},
    {KeyCode::Clear, "Clear", "Clear"},
    {KeyCode::Return, "Return", "Return"},
    {KeyCode::Pause, "Pause", "Pause"},
    {KeyCode::Escape, "Escape", "Escape"},
    {KeyCode::Space, "Space", "Space"},
    {KeyCode::Exclaim, "Exclaim", "!"},
    {KeyCode::DoubleQuote, "DoubleQuote", "\""},
    {KeyCode::Hash, "Hash", "#"},
    {KeyCode::Dollar, "Dollar", "$"},
    {KeyCode::Percent, "Percent", "%"},
    {KeyCode::Ampersand, "Ampersand", "&"},
    {KeyCode::Quote, "Quote", "'"},
    {KeyCode::LeftParen, "LeftParen", "("},
    {KeyCode::RightParen, "RightParen", ")"},
    {KeyCode::Asterisk, "Asterisk", "*"},
    {KeyCode::Plus, "Plus", "+"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Alpha0, "Alpha0", "0"},
    {KeyCode::Alpha1, "Alpha1", "1"},
    {KeyCode::Alpha2, "Alpha2", "2"},
    {KeyCode::Alpha3, "Alpha3", "3"},
    {KeyCode::Alpha4, "Alpha4", "4"},
    {KeyCode::Alpha5, "Alpha5", "5"},
    {KeyCode::Alpha6, "Alpha6", "6"},
    {KeyCode::Alpha7, "Alpha7", "7"},
    {KeyCode::Alpha8, "Alpha8", "8"},
    {KeyCode::Alpha9, "Alpha9", "9"},
    {KeyCode::Colon, "Colon", ":"},
    {KeyCode::Semicolon, "Semicolon", ";"},
    {KeyCode::Less, "Less", "<"},
    {KeyCode::Equals, "Equals", "="},
    {KeyCode::Greater, "Greater", ">"},
    {KeyCode::Question, "Question", "?"},
    {KeyCode::At, "At", "@"},
    {KeyCode::LeftBracket, "LeftBracket", "["},
    {KeyCode::Backslash, "Backslash", "\\"},
    {KeyCode::RightBracket, "RightBracket", "]"},
    {KeyCode::Caret, "Caret", "^"},
    {KeyCode::Underscore, "Underscore", "_"},
    {KeyCode::BackQuote, "BackQuote", "`"},
    {KeyCode::A, "A", "A"},
    {KeyCode::B, "B", "B"},
    {KeyCode::C, "C", "C"},
    {KeyCode::D, "D", "D"},
    {KeyCode::E, "E", "E"},
    {KeyCode::F, "F", "F"},
    {KeyCode::G, "G", "G"},
    {KeyCode::H, "H", "H"},
    {KeyCode::I, "I", "I"},
    {KeyCode::J, "J", "J"},
    {KeyCode::K, "K", "K"},
    {KeyCode::L, "L", "L"},
    {KeyCode::M, "M", "M"},
    {KeyCode::N, "N", "N"},
    {KeyCode::O, "O", "O"},
    {KeyCode::P, "P", "P"},
    {KeyCode::Q, "Q", "Q"},
    {KeyCode::R, "R", "R"},
    {KeyCode::S, "S", "S"},
    {KeyCode::T, "T", "T"},
    {KeyCode::U, "U", "U"},
    {KeyCode::V, "V", "V"},
    {KeyCode::W, "W", "W"},
    {KeyCode::X, "X", "X"},
    {KeyCode::Y, "Y", "Y"},
    {KeyCode::Z, "Z", "Z"},
    {KeyCode::LeftCurlyBracket, "LeftCurlyBracket", "{"},
    {KeyCode::Pipe, "Pipe", "|"},
    {KeyCode::RightCurlyBracket, "RightCurlyBracket", "}"},
    {KeyCode::Tilde, "Tilde", "~"},
    {KeyCode::Delete, "Delete", "Delete"},
    {KeyCode::Keypad0, "Keypad0", "Keypad 0"},
    {KeyCode::Keypad1, "Keypad1", "Keypad 1"},
    {KeyCode::Keypad2, "Keypad2", "Keypad 2"},
    {KeyCode::Keypad3, "Keypad3", "Keypad 3"},
    {KeyCode::Keypad4, "Keypad4", "Keypad 4"},
    {KeyCode::Keypad5, "Keypad5", "Keypad 5"},
    {KeyCode::Keypad6, "Keypad6", "Keypad 6"},
    {KeyCode::Keypad7, "Keypad7", "Keypad 7"},
    {KeyCode::Keypad8, "Keypad8", "Keypad 8"},
    {KeyCode::Keypad9, "Keypad9", "Keypad 9"},
    {KeyCode::KeypadPeriod, "KeypadPeriod", "Keypad ."},
    {KeyCode::KeypadDivide, "KeypadDivide", "Keypad /"},
    {KeyCode::KeypadMultiply, "KeypadMultiply", "Keypad *"},
    {KeyCode::KeypadMinus, "KeypadMinus", "Keypad -"},
    {KeyCode::KeypadPlus, "KeypadPlus", "Keypad +"},
    {KeyCode::KeypadEnter, "KeypadEnter", "Keypad Enter"},
    {KeyCode::KeypadEquals, "KeypadEquals", "Keypad ="},
    {KeyCode::UpArrow, "UpArrow", "Up Arrow"},
    {KeyCode::DownArrow, "DownArrow", "Down Arrow"},
    {KeyCode::RightArrow, "RightArrow", "Right Arrow"},
    {KeyCode::LeftArrow, "LeftArrow", "Left Arrow"},
    {KeyCode::Insert, "Insert", "Insert"},
    {KeyCode::Home, "Home", "Home"},
    {KeyCode::End, "End", "End"},
    {KeyCode::PageUp, "PageUp", "Page Up"},
    {KeyCode::PageDown, "PageDown", "Page Down"},
    {KeyCode::F1, "F1", "F1"},
    {KeyCode::F2, "F2", "F2"},
    {KeyCode::F3, "F3", "F3"},
    {KeyCode::F4, "F4", "F4"},
    {KeyCode::F5, "F5", "F5"},
    {KeyCode::F6, "F6", "F6"},
    {KeyCode::F7, "F7", "F7"},
    {KeyCode::F8, "F8", "F8"},
    {KeyCode::F9, "F9", "F9"},
    {KeyCode::F10, "F10", "F10"},
    {KeyCode::F11, "F11", "F11"},
    {KeyCode::F12, "F12", "F12"},
    {KeyCode::F13, "F13", "F13"},
    {KeyCode::F14, "F14", "F14"},
    {KeyCode::F15, "F15", "F15"},
    {KeyCode::Numlock, "Numlock", "Num Lock"},
    {KeyCode::CapsLock, "CapsLock", "Caps Lock"},
    {KeyCode::ScrollLock, "ScrollLock", "Scroll Lock"},
    {KeyCode::RightShift, "RightShift", "Right Shift"},
    {KeyCode::LeftShift, "LeftShift", "Left Shift"},
    {KeyCode::RightControl, "RightControl", "Right Ctrl"},
    {KeyCode::LeftControl, "LeftControl", "Left Ctrl"},
    {KeyCode::RightAlt, "RightAlt", "Right Alt"},
    {KeyCode::LeftAlt, "LeftAlt", "Left Alt"},
    {KeyCode::RightCommand, "RightCommand", "Right Command"},
    {KeyCode::LeftCommand, "LeftCommand", "Left Command"},
    {KeyCode::LeftWindows, "LeftWindows", "Left Windows"},
    {KeyCode::RightWindows, "RightWindows", "Right Windows"},
    {KeyCode::AltGr, "AltGr", "Alt Gr"},
    {KeyCode::Help, "Help", "Help"},
    {KeyCode::Print, "Print", "Print Screen"},
    {KeyCode::SysReq, "SysReq", "Sys Req"},
    {KeyCode::Break, "Break", "Break"},
    {KeyCode::Menu, "Menu", "Menu"},
    {KeyCode::Mouse0, "Mouse0", "Mouse 0"},
    {KeyCode::Mouse1, "Mouse1", "Mouse 1"},
    {KeyCode::Mouse2, "Mouse2", "Mouse 2"},
    {KeyCode::Mouse3, "Mouse3", "Mouse 3"},
    {KeyCode::Mouse4, "Mouse4", "Mouse 4"},
    {KeyCode::Mouse5, "Mouse5", "Mouse 5"},
    {KeyCode::Mouse6, "Mouse6", "Mouse 6"},
};

// The codes of kNames in the same order but without None, so a loop over them meets only real
// keys, mouse buttons included. The two tables are kept in step by hand: a new key needs a row in
// both. If it is missing here, AllKeyCodes does not report it, and SdlInput::FromSdlKey cannot
// find it when its number is below 128. If it is missing in kNames, it has no name and cannot be
// read from text.
constexpr KeyCode kCodes[] = {
    KeyCode::Backspace,
    KeyCode::Tab,
    KeyCode::Clear,
    KeyCode::Return,
    KeyCode::Pause,
    KeyCode::Escape,
    KeyCode::Space,
    KeyCode::Exclaim,
    KeyCode::DoubleQuote,
    KeyCode::Hash,
    KeyCode::Dollar,
    KeyCode::Percent,
    KeyCode::Ampersand,
    KeyCode::Quote,
    KeyCode::LeftParen,
    KeyCode::RightParen,
    KeyCode::Asterisk,
    KeyCode::Plus,
    KeyCode::Comma,
    KeyCode::Minus,
    KeyCode::Period,
    KeyCode::Slash,
    KeyCode::Alpha0,
    KeyCode::Alpha1,
    KeyCode::Alpha2,
    KeyCode::Alpha3,
    KeyCode::Alpha4,
    KeyCode::Alpha5,
    KeyCode::Alpha6,
    KeyCode::Alpha7,
    KeyCode::Alpha8,
    KeyCode::Alpha9,
    KeyCode::Colon,
    KeyCode::Semicolon,
    KeyCode::Less,
    KeyCode::Equals,
    KeyCode::Greater,
    KeyCode::Question,
    KeyCode::At,
    KeyCode::LeftBracket,
    KeyCode::Backslash,
    KeyCode::RightBracket,
    KeyCode::Caret,
    KeyCode::Underscore,
    KeyCode::BackQuote,
    KeyCode::A,
    KeyCode::B,
    KeyCode::C,
    KeyCode::D,
    KeyCode::E,
    KeyCode::F,
    KeyCode::G,
    KeyCode::H,
    KeyCode::I,
    KeyCode::J,
    KeyCode::K,
    KeyCode::L,
    KeyCode::M,
    KeyCode::N,
    KeyCode::O,
    KeyCode::P,
    KeyCode::Q,
    KeyCode::R,
    KeyCode::S,
    KeyCode::T,
    KeyCode::U,
    KeyCode::V,
    KeyCode::W,
    KeyCode::X,
    KeyCode::Y,
    KeyCode::Z,
    KeyCode::LeftCurlyBracket,
    KeyCode::Pipe,
    KeyCode::RightCurlyBracket,
    KeyCode::Tilde,
    KeyCode::Delete,
    KeyCode::Keypad0,
    KeyCode::Keypad1,
    KeyCode::Keypad2,
    KeyCode::Keypad3,
    KeyCode::Keypad4,
    KeyCode::Keypad5,
    KeyCode::Keypad6,
    KeyCode::Keypad7,
    KeyCode::Keypad8,
    KeyCode::Keypad9,
    KeyCode::KeypadPeriod,
    KeyCode::KeypadDivide,
    KeyCode::KeypadMultiply,
    KeyCode::KeypadMinus,
    KeyCode::KeypadPlus,
    KeyCode::KeypadEnter,
    KeyCode::KeypadEquals,
    KeyCode::UpArrow,
    KeyCode::DownArrow,
    KeyCode::RightArrow,
    KeyCode::LeftArrow,
    KeyCode::Insert,
    KeyCode::Home,
    KeyCode::End,
    KeyCode::PageUp,
    KeyCode::PageDown,
    KeyCode::F1,
    KeyCode::F2,
    KeyCode::F3,
    KeyCode::F4,
    KeyCode::F5,
    KeyCode::F6,
    KeyCode::F7,
    KeyCode::F8,
    KeyCode::F9,
    KeyCode::F10,
    KeyCode::F11,
    KeyCode::F12,
    KeyCode::F13,
    KeyCode::F14,
    KeyCode::F15,
    KeyCode::Numlock,
    KeyCode::CapsLock,
    KeyCode::ScrollLock,
    KeyCode::RightShift,
    KeyCode::LeftShift,
    KeyCode::RightControl,
    KeyCode::LeftControl,
    KeyCode::RightAlt,
    KeyCode::LeftAlt,
    KeyCode::RightCommand,
    KeyCode::LeftCommand,
    KeyCode::LeftWindows,
    KeyCode::RightWindows,
    KeyCode::AltGr,
    KeyCode::Help,
    KeyCode::Print,
    KeyCode::SysReq,
    KeyCode::Break,
    KeyCode::Menu,
    KeyCode::Mouse0,
    KeyCode::Mouse1,
    KeyCode::Mouse2,
    KeyCode::Mouse3,
    KeyCode::Mouse4,
    KeyCode::Mouse5,
    KeyCode::Mouse6,
};

// Returns the row for a code, or nullptr when the table has none, for instance for a number cast
// to KeyCode that matches no key. The pointer refers to the constant table and must not be freed.
const KeyName* Find(KeyCode key) {
    // The search is right only while kNames is in ascending order of code. A row in the wrong
    // place can make its own lookup, or that of its neighbours, miss.
    auto it = std::lower_bound(std::begin(kNames), std::end(kNames), key,
                               [](const KeyName& n, KeyCode k) { return n.code < k; });
    // lower_bound stops at the first row whose code is not less than the key. For a code that
    // falls in a gap this is the next larger key, hence the comparison before the row is used.
    return it != std::end(kNames) && it->code == key ? &*it : nullptr;
}

// Lower case without spaces and underscores; a lone "_" stays itself (it is a key).
std::string Fold(std::string_view s) {
    // The length test looks at the input, not at what has been kept so far. So "_" stays "_" and
    // finds the underscore key, while "Page Up", "page_up" and "PageUp" all become "pageup". A
    // longer text made only of spaces and underscores, such as "__", becomes empty. The cast to
    // unsigned char is needed because tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    std::string out;
    for (char c : s)
        if (s.size() == 1 || (c != ' ' && c != '_'))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const KeyCode> AllKeyCodes() {
    return kCodes;
}

// Gives the text to show to a player. A code without a row reads "None", the same as KeyCode::None
// itself, so the result cannot tell the two apart.
std::string_view KeyCodeName(KeyCode key) {
    const KeyName* n = Find(key);
    return n ? n->display : "None";
}

// Gives the one-word form, with the same "None" fallback as KeyCodeName. KeyCodeFromName accepts
// the result of either function and returns the same key, except for "None".
std::string_view KeyCodeIdentifier(KeyCode key) {
    const KeyName* n = Find(key);
    return n ? n->identifier : "None";
}

// Accepts an alias, an identifier or a display text, whatever its case, spaces or underscores.
// "Left Shift", "left_shift" and "LSHIFT" all give LeftShift, and "#" gives Hash through its
// display text. Each call folds both names of every row it passes, so keep the result instead of
// parsing the same name each frame.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string folded = Fold(name);
    // Covers the empty text and also input such as "__" that folding has emptied.
    if (folded.empty()) return std::nullopt;
    // Short aliases that scripts and settings files use.
    if (folded == "enter") return KeyCode::Return;
    // Aliases are compared after folding, so a new one must be written in lower case without
    // spaces or underscores, or it can never match.
    if (folded == "esc") return KeyCode::Escape;
    if (folded == "lshift") return KeyCode::LeftShift;
    if (folded == "rshift") return KeyCode::RightShift;
    // "leftctrl" is also what the display text "Left Ctrl" folds to, so this alias agrees with the
    // table.
    if (folded == "lctrl" || folded == "leftctrl") return KeyCode::LeftControl;
    if (folded == "rctrl" || folded == "rightctrl") return KeyCode::RightControl;
    // The bare directions need aliases because the table knows the arrows only as "uparrow",
    // "downarrow" and so on, and the scan below compares whole names, not prefixes.
    if (folded == "up") return KeyCode::UpArrow;
    if (folded == "down") return KeyCode::DownArrow;
    if (folded == "left") return KeyCode::LeftArrow;
    if (folded == "right") return KeyCode::RightArrow;
    for (const auto& n : kNames) {
        // The text "None" therefore gives nullopt, not KeyCode::None, and a caller that gets a
        // value has a real key.
        if (n.code == KeyCode::None) continue;
        // The first matching row wins, so a new name must not fold to the same text as an earlier
        // one.
        if (folded == Fold(n.identifier) || folded == Fold(n.display)) return n.code;
    }
    return std::nullopt;
}

}  // namespace engine
