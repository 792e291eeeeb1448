/*
 * Pins the numeric values of KeyCode and the conversion between codes and names. The first test
 * fixes the numbers, the second sends the codes from AllKeyCodes through both spellings and back,
 * and the third covers loose spelling and rejected names.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

// These numbers are stored in key-binding settings; a change would rebind players' keys.
TEST(KeyCode, NumbersMatchTheStoredBindings) {
    struct Case {
        KeyCode key;
        int number;
    };
    // Runs such as Keypad0 to Keypad9 (256 to 265) and F1 to F15 (282 to 296) are checked at both
    // ends, so a code inserted inside a run would shift its end and fail.
    const Case cases[] = {
        {KeyCode::A, 'a'},
        {KeyCode::W, 'w'},
        {KeyCode::Z, 'z'},
        {KeyCode::Space, 32},
        {KeyCode::Escape, 27},
        {KeyCode::Return, 13},
        {KeyCode::Backspace, 8},
        {KeyCode::Tab, 9},
        {KeyCode::Delete, 127},
        {KeyCode::Alpha0, '0'},
        {KeyCode::Alpha9, '9'},
        {KeyCode::Keypad0, 256},
        {KeyCode::Keypad9, 265},
        {KeyCode::KeypadMinus, 269},
        {KeyCode::KeypadPlus, 270},
        {KeyCode::KeypadEnter, 271},
        {KeyCode::UpArrow, 273},
        {KeyCode::DownArrow, 274},
        {KeyCode::RightArrow, 275},
        {KeyCode::LeftArrow, 276},
        {KeyCode::F1, 282},
        {KeyCode::F15, 296},
        {KeyCode::RightShift, 303},
        {KeyCode::LeftShift, 304},
        {KeyCode::RightControl, 305},
        {KeyCode::LeftControl, 306},
        {KeyCode::RightAlt, 307},
        {KeyCode::LeftAlt, 308},
        {KeyCode::Mouse0, 323},
        {KeyCode::Mouse6, 329},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.key), c.number) << KeyCodeIdentifier(c.key);
}

TEST(KeyCode, EveryCodeHasAUniqueNameThatParsesBack) {
    std::set<std::string> names;
    for (KeyCode k : AllKeyCodes()) {
        std::string name(KeyCodeName(k));
        EXPECT_NE(name, "None") << static_cast<int>(k);
        // Two codes sharing a name could not both parse back, since a name yields one code.
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(KeyCodeFromName(name), k) << name;
        EXPECT_EQ(KeyCodeFromName(KeyCodeIdentifier(k)), k) << KeyCodeIdentifier(k);
    }
    // A number without a key gets "None", which is why the loop above treats that name as a
    // missing entry.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(400)), "None");
}

TEST(KeyCode, NamesReadLooselyAndRejectUnknown) {
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "Left Shift");
    EXPECT_EQ(KeyCodeName(KeyCode::KeypadPlus), "Keypad +");
    EXPECT_EQ(KeyCodeFromName("w"), KeyCode::W);
    // Case is ignored and an underscore counts as a space.
    EXPECT_EQ(KeyCodeFromName("LEFT_SHIFT"), KeyCode::LeftShift);
    EXPECT_EQ(KeyCodeFromName("left shift"), KeyCode::LeftShift);
    // Ambiguous names go to the main keyboard: "1" is not a keypad key, and "enter" is Return
    // rather than KeypadEnter.
    EXPECT_EQ(KeyCodeFromName("1"), KeyCode::Alpha1);
    EXPECT_EQ(KeyCodeFromName("enter"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("mouse 1"), KeyCode::Mouse1);
    EXPECT_FALSE(KeyCodeFromName("").has_value());
    // "None" marks a missing name, so it does not parse back into a key.
    EXPECT_FALSE(KeyCodeFromName("none").has_value());
    EXPECT_FALSE(KeyCodeFromName("hyperspace").has_value());
}

}  // namespace
}  // namespace engine
