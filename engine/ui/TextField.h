#pragma once
// A one-line text the player types into: a click focuses it, printable keys append (shift for
// capitals), Backspace removes the last character, Return or a click elsewhere ends the edit
// (onEndEdit). characterLimit 0 means no limit. Changes raise onValueChanged.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine {

class Text;

class TextField : public Cloneable<TextField>, public IPointerClickHandler {
public:
    TextField() = default;
    TextField(const TextField&) = default;

    Text* textComponent = nullptr;
    int characterLimit = 0;
    bool interactable = true;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    void SetText(std::string_view t);
    bool isFocused() const { return focused; }
    void ActivateInputField() { focused = interactable; }
    void DeactivateInputField();
    // Typed characters (what Update reads from the keys).
    void Type(std::string_view characters);

    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
    void Update() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Changed();
    std::string value;
    bool focused = false;
};

}  // namespace engine
