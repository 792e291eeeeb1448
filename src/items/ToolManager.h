#pragma once
// Tool strengths and wear per item kind. Wear is kept on each stack (ItemData::durability), so
// two tools of one kind wear apart and a restart keeps it.
#include <cstdint>
#include <vector>

#include "items/ItemData.h"
#include "items/ItemEffects.h"

namespace Kestrovan {

class ToolManager {
public:
    static inline ToolManager* Instance = nullptr;

    // Index = ItemType; entry 0 is the empty hand.
    std::vector<Tools> toolBaseValues;

    explicit ToolManager(std::vector<Tools> values) : toolBaseValues(std::move(values)) {}
    ~ToolManager();
    ToolManager(const ToolManager&) = delete;
    ToolManager& operator=(const ToolManager&) = delete;

    // The tool of the stack's kind; the empty hand for none.
    const Tools& GetTool(const ItemData* stack) const;
    // Uses left on the stack's tool.
    std::int32_t DurabilityLeft(const ItemData& stack) const;
    // One use's wear on the held stack; at 0 one tool of the stack breaks.
    void UseTool(std::int32_t amount, const ItemStack& held);
};

}  // namespace Kestrovan
