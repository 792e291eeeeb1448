/*
 * Ties a player to the inventory: the stack in the selected quick bar slot becomes the tool the
 * player digs and fights with, and the player's uses, wear and block hits are passed on to the
 * item managers. Attach comes first and sets the pointers on both sides; from then on Update
 * compares the slot with the remembered stack and rebuilds the tool when they differ. The player
 * holds a pointer to the tool stored in this object, so Detach has to take it back before the
 * object goes. In the other direction, item code reads and changes the player's position, armour
 * ceiling, experience and buff multipliers through the same link.
 */
#include "player/PlayerItems.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "items/ArmourManager.h"
#include "items/DurabilityManager.h"
#include "items/FoodManager.h"
#include "items/InventoryModel.h"
#include "items/ItemDatabase.h"
#include "items/ToolManager.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"

namespace Kestrovan {

// A copy for a clone keeps the settings; what it holds and whom it serves are the original's.
PlayerItems::PlayerItems(const PlayerItems& other)
    : Cloneable(other), ItemsPlayer(other), player(other.player), selectedSlot(other.selectedSlot) {}

// Clears only the shared pointer and does not touch the player; the rest of the unlinking is done
// by Detach from OnDestroy.
PlayerItems::~PlayerItems() {
    if (Current == this) Current = nullptr;
}

void PlayerItems::OnDestroy() {
    Detach();
}

// The copy constructor took over the original's player pointer, and the clone map translates it
// here. The attached flag is not copied, so a clone has to go through its own Attach to serve its
// player.
void PlayerItems::OnCloned(const engine::CloneMap& map) {
    player = map.Map(player);
}

// The links are set before anything else because CheckForTools, at the end, already hands the
// player its tool through them.
void PlayerItems::Attach(Player& owner) {
    player = &owner;
    attached = true;
    Current = this;
    owner.items = this;
    // The food manager's hunger costs replace the player's own settings; without a manager those
    // settings stay.
    if (const FoodManager* food = FoodManager::Instance) {
        owner.services.maxHunger = food->maxHunger;
        owner.toolSwingingDecrease = food->toolSwingingDecrease;
        owner.swimmingDecrease = food->swimmingDecrease;
        owner.jumpingDecrease = food->jumpingDecrease;
    }
    // The ceiling is the worn pieces' total from now on; before the stored pieces are worn
    // again that is 0, and wearing them publishes the real total.
    if (const ArmourManager* armour = ArmourManager::Instance) owner.SetMaxArmour(armour->GetTotalArmour());
    CheckForTools();
}

// Each pointer is cleared only if it still refers to this object, so a link that has since taken
// over is left in place. A second call finds attached false and leaves the player alone.
void PlayerItems::Detach() {
    if (Current == this) Current = nullptr;
    if (attached && player != nullptr) {
        if (player->items == this) player->items = nullptr;
        // The player's tool lives here.
        if (player->currentTool == &heldTool) player->SetCurrentTool(nullptr);
    }
    attached = false;
    heldStack = nullptr;
}

void PlayerItems::WearTool(std::int32_t uses) {
    if (ToolManager* tools = ToolManager::Instance) tools->UseTool(uses, HeldStack());
}

void PlayerItems::HitBlock(const BlockRef& block, std::int32_t strength) {
    if (DurabilityManager* damage = DurabilityManager::Instance)
        damage->ChangeDurability(block, static_cast<float>(strength), true);
}

void PlayerItems::WearArmour() {
    if (ArmourManager* armour = ArmourManager::Instance) armour->ReduceArmourDurability();
}

void PlayerItems::Update() {
    if (!attached || Current != this) return;
    // The cell's stack may change under the hand (moved, picked up, used up): the tool follows.
    const ItemStack now = HeldStack();
    const ItemType type = now != nullptr ? now->type : ItemType::None;
    // Both tests are needed: the slot may hold another stack, or the same stack may have changed
    // its type in place. An empty hand compares as null and None, so it causes no rebuild every
    // frame.
    if (now != heldStack || type != heldType) CheckForTools();
}

// A missing database, an empty cell and a stack with a count of 0 all come back as null, so
// callers have one case to test.
ItemStack PlayerItems::HeldStack() const {
    const ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr) return nullptr;
    ItemStack stack = database->QuickBarStack(selectedSlot);
    return stack != nullptr && stack->count > 0 ? stack : nullptr;
}

void PlayerItems::CheckForTools() {
    SetCurrentTool(HeldStack());
}

void PlayerItems::SetCurrentTool(const ItemStack& stack) {
    heldStack = stack != nullptr && stack->count > 0 ? stack : nullptr;
    heldType = heldStack != nullptr ? heldStack->type : ItemType::None;
    const ToolManager* tools = ToolManager::Instance;
    // The empty hand is the tool table's first entry.
    const Tools& tool = tools != nullptr ? tools->GetTool(heldStack.get()) : Tools{};
    // The tool is copied into a member because the player keeps its address after this call. Later
    // changes in the tool table reach the player at the next rebuild.
    heldTool = ToHeldTool(tool);
    heldToolType = tool.type;
    // With a tool manager even the empty hand gives the player a non-null tool, so a dig still
    // reaches WearTool, with a null stack. Without a manager the player gets null and digs with
    // strength 1.
    if (player != nullptr) player->SetCurrentTool(tools != nullptr ? &heldTool : nullptr);
}

std::optional<HeldItem> PlayerItems::CurrentItem() const {
    const ItemStack stack = HeldStack();
    if (stack == nullptr) return std::nullopt;
    HeldItem item;
    item.category = stack->superGroup();
    item.type = stack->type;
    item.group = stack->group;
    if (item.category == ItemCategory::Food && FoodManager::Instance != nullptr) {
        // The hunger values are filled in only for food the manager knows; otherwise they keep
        // HeldItem's defaults.
        if (const Food* food = FoodManager::Instance->GetFood(stack.get())) {
            item.hungerGain = food->hungerGain;
            item.feelingFullTime = food->feelingFullTime;
        }
    }
    return item;
}

void PlayerItems::UseItems(std::int32_t count) {
    const ItemStack stack = HeldStack();
    // Counts below 1 are refused because the negation further down would turn them into an
    // addition.
    if (stack == nullptr || count < 1) return;
    FoodManager* food = FoodManager::Instance;
    if (count == 1 && food != nullptr && stack->superGroup() == ItemCategory::Food) {
        // Eaten through the food manager, so the food's and the stack's buffs apply.
        food->EatFrom(stack);
    } else if (ItemDatabase::Instance != nullptr) {
        // The count is limited to what the stack holds: using 5 from a stack of 3 changes it by
        // -3.
        InventoryModel::ChangeStackCount(stack, -std::min(count, stack->count));
    }
    // Rebuilds the tool at once, so a stack that was just used up leaves the hand without waiting
    // for the next Update.
    CheckForTools();
}

glm::vec3 PlayerItems::Position() const {
    return player != nullptr ? player->transform().position() : glm::vec3(0.0f);
}

glm::vec3 PlayerItems::Forward() const {
    return player != nullptr ? player->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

void PlayerItems::SetMaxArmour(float value) {
    if (player != nullptr) player->SetMaxArmour(value);
}

// The strength and breathing multipliers live on the player, the jump and speed ones on its motor.
// Where the holder is missing, or the group has no multiplier here, the answer is the neutral 1.
float PlayerItems::Multiplier(BuffGroup group) const {
    if (player == nullptr) return 1.0f;
    const Moving::CharacterMotor* motor = player->motor;
    switch (group) {
        case BuffGroup::StrengthBuffs:
            return player->strengthMultiplier;
        case BuffGroup::UnderwaterBreathingBuffs:
            return player->underWaterBreathingMultiplier;
        case BuffGroup::JumpBuffs:
            return motor != nullptr ? motor->jumping.jumpingMultiplier : 1.0f;
        case BuffGroup::SpeedBuffs:
            return motor != nullptr ? motor->movement.speedMultiplier : 1.0f;
        default:
            return 1.0f;
    }
}

// Must cover the same groups as Multiplier, so that a value written can be read back. Without a
// player, or without a motor for jump and speed, the value is dropped.
void PlayerItems::SetMultiplier(BuffGroup group, float value) {
    if (player == nullptr) return;
    Moving::CharacterMotor* motor = player->motor;
    switch (group) {
        case BuffGroup::StrengthBuffs:
            player->strengthMultiplier = value;
            break;
        case BuffGroup::UnderwaterBreathingBuffs:
            player->underWaterBreathingMultiplier = value;
            break;
        case BuffGroup::JumpBuffs:
            if (motor != nullptr) motor->jumping.jumpingMultiplier = value;
            break;
        case BuffGroup::SpeedBuffs:
            if (motor != nullptr) motor->movement.speedMultiplier = value;
            break;
        default:
            break;
    }
}

float PlayerItems::BaseUnderwaterBreathTime() const {
    return player != nullptr ? player->baseUnderwaterBreathTime : 0.0f;
}

void PlayerItems::SetOxygenMaximum(float) {
    // The maximum is the HUD's oxygen bar's; the player's breath already follows the multiplier.
}

void PlayerItems::AddExperience(float amount) {
    if (player != nullptr) player->AddExperience(amount);
}

// BlockClicked singles out only the hoe by its kind; for other tools the strengths decide the hit.
ToolKind PlayerItems::KindOf(ToolType type) {
    switch (type) {
        case ToolType::Block:
            return ToolKind::Block;
        case ToolType::Weapons:
            return ToolKind::Sword;
        case ToolType::Pickaxe:
            return ToolKind::Pickaxe;
        case ToolType::Axe:
            return ToolKind::Axe;
        case ToolType::Spade:
            return ToolKind::Shovel;
        case ToolType::Hoe:
            return ToolKind::Hoe;
        // Buckets and shears dig as a hand does.
        default:
            return ToolKind::None;
    }
}

HeldTool PlayerItems::ToHeldTool(const Tools& tool) {
    HeldTool held;
    held.type = KindOf(tool.type);
    held.shovellingStrength = tool.shovellingStrength;
    held.miningStrength = tool.miningStrength;
    held.choppingStrength = tool.choppingStrength;
    held.attackingStrength = tool.attackingStrength;
    held.knockBackPower = tool.knockBackPower;
    return held;
}

}  // namespace Kestrovan
