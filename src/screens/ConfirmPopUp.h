#pragma once
// A yes-or-no question over the screen: Show remembers what confirming does; a full-screen
// layer catches the clicks meant for what lies below while it is up. Confirming runs the action
// once: a second click (or a click after the pop-up has gone) finds nothing to run.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Kestrovan::Screens {

class ConfirmPopUp : public engine::Component {
public:
    using ConfirmAction = std::function<void()>;

    static inline ConfirmPopUp* Instance = nullptr;

    ConfirmAction onConfirm;
    engine::Image* fadeLayer = nullptr;
    engine::Text* titleLabel = nullptr;
    engine::Text* mainLabel = nullptr;

    ~ConfirmPopUp() override;
    void Awake() override;
    void OnDestroy() override;

    void Show(ConfirmAction action);
    void HitConfirm();
    void HitCancel();
    bool isShown() const { return shown; }

private:
    void Close();
    bool shown = false;
};

}  // namespace Kestrovan::Screens
