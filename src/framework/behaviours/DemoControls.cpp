/*
 * Draws an immediate-mode panel in which each row reads a setting from a bar, passes it through a
 * slider or toggle and writes the result straight back, so the panel keeps no values of its own.
 * Row opens a horizontal group, and the code that calls it must close that group after drawing the
 * control.
 */
#include "framework/behaviours/DemoControls.h"

#include "engine/ui/GUILayout.h"
#include "framework/widgets/SplitIconProgressBar.h"

namespace OrvendaFramework {
namespace {
void Row(const char* label) {
    engine::GUILayout::BeginHorizontal();
    engine::GUILayout::Space(25.0f);
    engine::GUILayout::Label(label);
}
}  // namespace

void DemoControls::OnGUI() {
    using engine::GUILayout;
    if (!healthBar || !splitArmourBar) return;
    GUILayout::BeginVertical(250.0f);
    GUILayout::Space(25.0f);
    Row("Health");
    healthBar->SetCurrentValue(
        GUILayout::HorizontalSlider(healthBar->CurrentValue(), 0.0f, healthBar->maxValue));
    GUILayout::EndHorizontal();
    Row("Armour");
    splitArmourBar->SetCurrentValue(
        GUILayout::HorizontalSlider(splitArmourBar->CurrentValue(), 0.0f, splitArmourBar->maxValue));
    GUILayout::EndHorizontal();
    Row("Health Whole Numbers");
    // The toggle shows the negated flag: ticked means whole numbers, so showFractions becomes
    // false.
    healthBar->showFractions = !GUILayout::Toggle(!healthBar->showFractions, "");
    GUILayout::EndHorizontal();
    Row("Health Icons");
    // The cast drops the fraction, so a slider at 7.9 gives 7 icons. maxValue is then read back
    // from MaxIcons to keep it equal to the icon count.
    healthBar->SetMaxIcons(static_cast<int>(
        GUILayout::HorizontalSlider(static_cast<float>(healthBar->MaxIcons()), 5.0f, 10.0f)));
    healthBar->maxValue = static_cast<float>(healthBar->MaxIcons());
    GUILayout::EndHorizontal();
    Row("Armour Icons");
    splitArmourBar->SetMaxIcons(static_cast<int>(
        GUILayout::HorizontalSlider(static_cast<float>(splitArmourBar->MaxIcons()), 5.0f, 10.0f)));
    splitArmourBar->maxValue = static_cast<float>(splitArmourBar->MaxIcons());
    GUILayout::EndHorizontal();
    GUILayout::EndVertical();
}

}  // namespace OrvendaFramework
