#pragma once
// The consent scene ("GDPR") with clickable panels: the privacy terms (policy, terms, accept),
// then the advertising question (allow, refuse); its keys work as well. Goes on to `nextScene`.
#include <string>

namespace Kestrovan {

void RegisterConsentScreen(std::string nextScene);

}  // namespace Kestrovan
