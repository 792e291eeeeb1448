#pragma once
// The authored block definitions, indexed by BlockType. Loaded on the main thread before the
// chunk workers start, then read-only: GetBlock may be called from any thread without a lock.
#include <filesystem>
#include <vector>

#include "blocks/Block.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"

namespace Kestrovan {

class BlockDatabase : public engine::Component {
public:
    // Set when the component wakes (and again when it starts), before the chunk workers start,
    // so they see it set.
    inline static BlockDatabase* Instance = nullptr;

    // Entry i describes BlockType i. Holds fallback definitions until a table is loaded.
    std::vector<Block> blocks;

    BlockDatabase();
    ~BlockDatabase() override;

    void Awake() override;
    void Start() override;

    // The definition of a type. A value outside the table (corrupt data) gets the definition of
    // Uncalculated rather than a read past the end.
    const Block& GetBlock(BlockType type) const {
        const auto i = static_cast<std::size_t>(type);
        return i < blocks.size() ? blocks[i] : blocks.front();
    }

    // The definition through the running database; before one exists (tools, early start-up)
    // a default definition, solid and without textures. Any thread.
    static const Block& Definition(BlockType type) {
        static const Block fallback{};
        const BlockDatabase* database = Instance;
        if (database == nullptr || database->blocks.empty()) return fallback;
        return database->GetBlock(type);
    }

    // Loads the table, logging each problem as an error; broken or missing entries keep their
    // fallback definitions. True when everything loaded as authored.
    bool Load(const std::filesystem::path& blocksFile, const std::filesystem::path& texturesFile);
    // assets/blocks.json with assets/textures.json from the checkout.
    bool LoadDefault();
    static std::filesystem::path AssetsFolder();
};

}  // namespace Kestrovan
