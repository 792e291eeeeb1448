/*
 * Applies timed buffs by changing the current player's multiplier for the buff's group, and sets
 * it back to 1.0 when the countdown runs out. Update drives that countdown and calls RemoveBuff.
 * activeBuffs holds pointers into buffBaseValues, so that table must not grow, shrink or be
 * reordered while a buff runs.
 */
#include "items/BuffManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "items/ItemsPlayer.h"

namespace Kestrovan {

namespace {

constexpr const char* UncodedBuff =
    "Your buff has not been coded and does nothing! Double click here and add your logic to the Switch "
    "statement";

bool HasMultiplier(BuffGroup group) {
    return group == BuffGroup::StrengthBuffs || group == BuffGroup::UnderwaterBreathingBuffs ||
           group == BuffGroup::JumpBuffs || group == BuffGroup::SpeedBuffs;
}

// The oxygen maximum is computed from the base breath time, so repeated calls do not compound.
void SetMultiplier(BuffGroup group, float value) {
    ItemsPlayer* player = ItemsPlayer::Current;
    if (player == nullptr) return;
    player->SetMultiplier(group, value);
    if (group == BuffGroup::UnderwaterBreathingBuffs)
        player->SetOxygenMaximum(player->BaseUnderwaterBreathTime() * value);
}

float Multiplier(BuffGroup group) {
    return ItemsPlayer::Current != nullptr ? ItemsPlayer::Current->Multiplier(group) : 1.0f;
}

}  // namespace

BuffManager::~BuffManager() {
    if (Instance == this) Instance = nullptr;
}

void BuffManager::ApplyBuff(BuffType type) {
    const auto t = static_cast<std::size_t>(type);
    if (type == BuffType::None || t >= buffBaseValues.size()) return;
    Buff* b = &buffBaseValues[t];
    const auto same = std::find_if(activeBuffs.begin(), activeBuffs.end(),
                                   [&](const Buff* a) { return a->group == b->group; });
    if (same != activeBuffs.end()) {
        // The replacing buff brings its own value in place of the old one.
        const Buff* old = *same;
        const float m = Multiplier(b->group);
        // Only the old buff's share is swapped: at 2.75 with old 1.5 and new 2.0 the result is
        // 3.25.
        SetMultiplier(b->group, m == old->buffValue ? b->buffValue : m - old->buffValue + b->buffValue);
        *same = b;
        // Reapplying refreshes the countdown without adding up: 12 left of 30 becomes 30.
        b->currentTime = std::max(b->currentTime, b->duration);
        return;
    }
    if (!HasMultiplier(b->group)) {
        engine::Debug::LogError(UncodedBuff);
        return;
    }
    const float m = Multiplier(b->group);
    SetMultiplier(b->group, m != 1.0f ? m + b->buffValue : b->buffValue);
    activeBuffs.push_back(b);
    b->currentTime = std::max(b->currentTime, b->duration);
}

// Searches from the table's end, so later entries win. With thresholds 0, 5 and 10 in table order,
// strength 7 passes over 10 and gives the 5 entry.
BuffType BuffManager::GetBuffFromGroup(BuffGroup group, float strength) const {
    for (std::size_t i = buffBaseValues.size(); i-- > 0;) {
        const Buff& b = buffBaseValues[i];
        if (b.group == group && strength >= b.alchemyStrength) return b.buffType;
    }
    return BuffType::None;
}

void BuffManager::RemoveBuff(BuffGroup group, std::size_t index) {
    if (!HasMultiplier(group)) {
        engine::Debug::LogError(UncodedBuff);
        return;
    }
    SetMultiplier(group, 1.0f);
    if (index < activeBuffs.size()) {
        activeBuffs[index]->currentTime = 0.0f;
        activeBuffs.erase(activeBuffs.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void BuffManager::Update(float dt) {
    // Runs backwards because RemoveBuff erases entry i; the lower indexes still to visit do not
    // shift.
    for (std::size_t i = activeBuffs.size(); i-- > 0;) {
        Buff* b = activeBuffs[i];
        b->currentTime -= dt;
        if (b->currentTime < 0.0f) RemoveBuff(b->group, i);
    }
}

}  // namespace Kestrovan
