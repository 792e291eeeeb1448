#pragma once
// The creatures in the game scene: the herd manager with the authored templates, the herds the
// decoration asks for, and the report's creature and block-light fields.
namespace Kestrovan {

namespace Generators {
class Decorator;
}

// Builds the herd manager on its own object and hooks the decorator's herd requests to it;
// without `drawn` the creatures and their effects are never drawn.
void BuildCreatures(Generators::Decorator& decorator, bool drawn = true);

}  // namespace Kestrovan
