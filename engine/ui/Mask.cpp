/*
 * Reports enabling and disabling to the nearest canvas as a structure change, not a layout one.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Mask::Changed() const {
    if (Canvas* c = gameObject().GetComponentInParent<Canvas>()) c->MarkStructureDirty();
}

}  // namespace engine
