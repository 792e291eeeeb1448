#pragma once
// Picks the first scene: the consent screen ("GDPR") while a provider that needs consent has
// no stored answer, else the scene the game starts with. A provider that needs no consent
// (the desktop's null one) never shows the screen.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Kestrovan {

class loading : public engine::Component {
public:
    static constexpr std::string_view ConsentSceneName = "GDPR";

    std::string nextScene = "Menu Scene";

    static std::string FirstScene(std::string_view next);

    void Start() override;
};

// Registers the "GDPR" scene: the consent screen and its two panels, going on to `nextScene`.
void RegisterConsentScene(std::string nextScene);

}  // namespace Kestrovan
