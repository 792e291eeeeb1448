#pragma once
// Colour and opacity of the owning object's affected graphics (TransitionalObject's lists).
// ColourTransition sets every image's colour, every canvas group's alpha and every renderer's
// colour to the blend of startColour and endColour at v. AlphaTransition keeps the colours and
// sets each item's alpha to its recorded full alpha x v.
#include "engine/core/Color.h"
#include "framework/transitions/BaseTransition.h"

namespace TransitionalObjects {

class ColourTransition : public engine::Cloneable<ColourTransition, BaseTransition> {
public:
    ColourTransition() = default;
    ColourTransition(const ColourTransition&) = default;
    engine::Color startColour{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color endColour{0.0f, 0.0f, 0.0f, 0.0f};
    void ApplyValue(float v) override;
};

class AlphaTransition : public engine::Cloneable<AlphaTransition, BaseTransition> {
public:
    AlphaTransition() = default;
    AlphaTransition(const AlphaTransition&) = default;
    // Apply the out value when initialised.
    bool startFaded = false;
    void ApplyValue(float v) override;
    void Initialise() override;
};

}  // namespace TransitionalObjects
