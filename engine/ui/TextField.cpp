/*
 * While focused, Update gathers the frame's keys into a string for Type. Type and SetText both end
 * in Changed, which updates the text component before listeners hear of the new value. Focus is
 * given up through DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/TextField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace engine {

void TextField::SetText(std::string_view t) {
    std::string v(t);
    // The limit counts bytes, and a longer text is cut rather than refused.
    if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit)
        v.resize(static_cast<size_t>(characterLimit));
    if (v == value) return;
    value = std::move(v);
    Changed();
}

void TextField::Changed() {
    if (textComponent) textComponent->SetText(value);
    onValueChanged.Invoke(value);
}

void TextField::Type(std::string_view characters) {
    // Editing a copy lets input that cancels out, such as a letter followed by a backspace, raise
    // no event.
    std::string v = value;
    for (char c : characters) {
        if (c == '\b') {
            if (!v.empty()) v.pop_back();
        } else if (std::isprint(static_cast<unsigned char>(c)) &&
                   (characterLimit <= 0 || static_cast<int>(v.size()) < characterLimit)) {
            v.push_back(c);
        }
    }
    if (v == value) return;
    value = std::move(v);
    Changed();
}

void TextField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a listener that calls this again does not raise it twice.
    focused = false;
    onEndEdit.Invoke(value);
}

void TextField::Update() {
    if (!focused) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        DeactivateInputField();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        bool over = false;
        // Walks up from the hovered object, so a click on a child of the field counts as inside;
        // with nothing hovered it counts as outside.
        for (Transform* t = EventSystem::hovered() ? &EventSystem::hovered()->transform() : nullptr; t;
             t = t->parent())
            if (&t->gameObject() == &gameObject()) over = true;
        if (!over) {
            DeactivateInputField();
            return;
        }
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    std::string typed;
    // Backspace goes first: pressed in the same frame as a letter, it removes the old last
    // character and keeps the new letter.
    if (Input::GetKeyDown(KeyCode::Backspace)) typed.push_back('\b');
    // Relies on these KeyCode values being equal to the printable ASCII codes.
    for (int code = 32; code < 127; ++code) {
        if (!Input::GetKeyDown(static_cast<KeyCode>(code))) continue;
        char c = static_cast<char>(code);
        if (shift && std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(c));
        typed.push_back(c);
    }
    typed += Input::inputString();
    if (!typed.empty()) Type(typed);
}

void TextField::OnCloned(const CloneMap& map) {
    textComponent = map.Map(textComponent);
}

}  // namespace engine
