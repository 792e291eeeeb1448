/*
 * Writes a curve value v into the images, canvas groups and renderers listed by the owning
 * TransitionalObject. One kind blends between two colours, the other scales each item's recorded
 * alpha. The recorded alphas sit in one flat list, renderers first, then images, then canvas
 * groups, which InitialiseAlphaTransition fills, so the order used there and the offsets used here
 * must stay in step.
 */
#include "framework/transitions/ColourTransition.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/transitions/TransitionalObject.h"

namespace TransitionalObjects {
namespace {
// An index outside the recorded list counts as fully opaque, so an item with no record fades
// between 0 and 1.
float Full(const TransitionalObject& o, int index) {
    return index >= 0 && index < static_cast<int>(o.childrenMaxAlpha.size())
               ? o.childrenMaxAlpha[static_cast<size_t>(index)]
               : 1.0f;
}
}  // namespace

void ColourTransition::ApplyValue(float v) {
    if (!parent) return;
    const engine::Color c = TransitionalObject::Lerp(startColour, endColour, v);
    for (auto* g : parent->affectedImages) g->SetColor(c);
    for (auto* g : parent->affectedCanvasGroups) g->SetAlpha(c.a);
    for (auto* r : parent->affectedRenderers) {
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r))
            sprite->color = c;
        else if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(r))
            for (auto& m : mesh->materials())
                if (m) m->SetMainColor(c);
    }
}

void AlphaTransition::ApplyValue(float v) {
    if (!parent) return;
    const TransitionalObject& o = *parent;
    for (size_t i = 0; i < o.affectedImages.size(); ++i) {
        engine::Color c = o.affectedImages[i]->color();
        // Scales the recorded alpha, not the current one, so that repeated frames do not compound:
        // a record of 0.8 at v = 0.5 gives 0.4 however often it is applied.
        c.a = Full(o, o.imageStartIndex + static_cast<int>(i)) * v;
        o.affectedImages[i]->SetColor(c);
    }
    for (size_t i = 0; i < o.affectedCanvasGroups.size(); ++i)
        o.affectedCanvasGroups[i]->SetAlpha(Full(o, o.canvasStartIndex + static_cast<int>(i)) * v);
    for (size_t i = 0; i < o.affectedRenderers.size(); ++i) {
        // Renderers come first in the recorded list, so their index needs no offset.
        const float a = Full(o, static_cast<int>(i)) * v;
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(o.affectedRenderers[i])) {
            sprite->color.a = a;
        } else if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(o.affectedRenderers[i])) {
            for (auto& m : mesh->materials()) {
                if (!m) continue;
                engine::Color c = m->color();
                c.a = a;
                m->SetMainColor(c);
            }
        }
    }
}

void AlphaTransition::Initialise() {
    // Must come before the base call, which with triggerInstantly may already start the
    // transition-in.
    if (startFaded) {
        currentTime = 0.0f;
        Transition();
    }
    BaseTransition::Initialise();
}

}  // namespace TransitionalObjects
