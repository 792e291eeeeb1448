#include "streaming/ChunkDebugger.h"

#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkQueueSummary.h"
#include "world/Chunk.h"

namespace Kestrovan {

void ChunkDebugger::OnGUI() {
    const ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return;
    bool notFound = true;
    const Chunk* chunk = manager->GetPlayersChunk(notFound);
    if (notFound || chunk == nullptr) return;
    // Two percent of the screen height, so the panel reads the same at any window size.
    const auto size = static_cast<float>((2 * engine::Screen::height) / 100);
    // Overlay positions count from the bottom: the top-left corner of the screen.
    engine::Overlay::DrawText({0.0f, static_cast<float>(engine::Screen::height)},
                              ChunkQueueSummary::PanelText(*chunk, *manager), textColour, size);
}

}  // namespace Kestrovan
