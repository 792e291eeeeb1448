// kestrovan-tools: small commands for looking at worlds.
//   kestrovan-tools biome-map --seed N --size S --out FILE.png [--layer K] [--ids] [--assets DIR]
//   kestrovan-tools structure-pack --source DIR --out DIR [--width W] [--rotate]
//   kestrovan-tools village-plan --seed N --region X,Z [--villages FILE]
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "BiomeMapPicture.h"
#include "BuildPaths.h"
#include "StructurePack.h"
#include "generation/BiomeManager.h"
#include "generation/decoration/VillageBuilder.h"

// Returns 0 on success, 1 when packing failed or the picture could not be written, and 2 when the
// region or layer value is unusable. Command-line errors leave earlier, with CLI11's own status.
int main(int argc, char** argv) {
    CLI::App app{"Kestrovan tools"};
    // Exactly one subcommand must be given, so once pack and plan are ruled out below, the rest of
    // main can take biome-map as chosen.
    app.require_subcommand(1);

    auto* map =
        app.add_subcommand("biome-map", "Write a picture of the biome map, one pixel per block column");
    // CLI11 keeps references to these variables and fills them during the parse, so they must
    // outlive it. An omitted option leaves the initial value in place.
    int seed = 1;
    int size = 1024;
    int layer = -1;
    bool byId = false;
    std::string out;
    std::string assets = Kestrovan::Biomes::BiomeManager::DefaultAssetsFolder();
    map->add_option("--seed", seed, "World seed");
    // The upper bound means 16384 * 16384 * 3 = 805,306,368 bytes of pixels, which still fits in
    // an int; the lower bound keeps the divisor of the percentages above zero.
    map->add_option("--size", size, "Side of the square in cells, centred on 0,0")
        ->check(CLI::Range(1, 16384));
    map->add_option("--out", out, "PNG file to write")->required();
    map->add_option("--layer", layer, "Draw the values of this chain entry (cells of its own scale)");
    map->add_flag("--ids", byId, "With --layer: colour the values as biome ids");
    map->add_option("--assets", assets, "Folder holding biomes.json and layers.json");

    auto* pack =
        app.add_subcommand("structure-pack", "Pack the structure texts into the game's structure files");
    std::string sources;
    std::string packed;
    int width = 16;
    bool rotate = false;
    pack->add_option("--source", sources, "Folder of <KindName>.txt files")->required();
    pack->add_option("--out", packed, "Folder to write the structure files into")->required();
    pack->add_option("--width", width, "Chunk width the cells are laid out for")->check(CLI::Range(1, 256));
    pack->add_flag("--rotate", rotate, "Derive WeirdHutRight, Left and Back from WeirdHutFront");

    auto* plan =
        app.add_subcommand("village-plan", "List the chunks a seed plans villages in for one region");
    int planSeed = 1;
    std::string region = "0,0";
    std::string villages = std::string(KV_SOURCE_DIR) + "/assets/villages.json";
    plan->add_option("--seed", planSeed, "World seed")->required();
    plan->add_option("--region", region, "Region index x,z");
    plan->add_option("--villages", villages, "The village settings");

    CLI11_PARSE(app, argc, argv);
    if (pack->parsed()) return Kestrovan::Tools::PackStructures(sources, packed, width, rotate);
    if (plan->parsed()) {
        int rx = 0;
        int rz = 0;
        // Both numbers must convert: "3,-2" gives 2 and goes on, while "3" alone gives 1 and ends
        // here.
        if (std::sscanf(region.c_str(), "%d,%d", &rx, &rz) != 2) {
            std::fprintf(stderr, "--region needs x,z, found %s\n", region.c_str());
            return 2;
        }
        Kestrovan::Generators::VillageBuilder builder;
        builder.settings = Kestrovan::Generators::VillageSettings::Load(villages);
        const auto chunks = builder.PlanRegion(planSeed, Kestrovan::BlockPosition(rx, 0, rz));
        std::printf("villages %zu\n", chunks.size());
        for (const auto& chunk : chunks) std::printf("chunk %s\n", chunk.ToString().c_str());
        return 0;
    }

    // A standalone manager: no scene or lifecycle, only the tables and the chain.
    Kestrovan::Biomes::BiomeManager manager;
    // Set before loading and generating, so that code reaching the manager through Instance finds
    // this one. It points at a local, so it is valid only until main returns.
    Kestrovan::Biomes::BiomeManager::Instance = &manager;
    manager.LoadAuthoredData(assets);
    manager.GenerateBiomes(0, static_cast<int>(manager.generationTypes.size()), seed);
    // The number of entries is known only after GenerateBiomes, so the option itself cannot check
    // it. With 5 entries, 0 to 4 pass and 5 is refused; a negative number selects the final chain.
    if (layer >= static_cast<int>(manager.generatedLayers.size())) {
        std::fprintf(stderr, "The chain has %zu entries; --layer %d names none\n",
                     manager.generatedLayers.size(), layer);
        return 2;
    }

    const auto picture = Kestrovan::Tools::DrawBiomeMap(manager, size, layer, byId);
    if (!Kestrovan::Tools::WritePng(out, picture)) {
        std::fprintf(stderr, "Cannot write %s\n", out.c_str());
        return 1;
    }
    // Each pixel is tallied once, so the counts add up to this total. With size 1024, a count of
    // 262,144 prints as 25.00%.
    const double total = static_cast<double>(size) * size;
    for (const auto& [value, count] : picture.counts) {
        // DrawBiomeMap turns byId on for a negative layer only in its own copy, so the layer is
        // tested again here. Values outside the biome types print as plain numbers.
        const bool named = (layer < 0 || byId) && value >= 0 && value < Kestrovan::Biomes::BiomeTypeCount;
        const std::string name = named ? std::string(Kestrovan::Biomes::BiomeTypeName(
                                             static_cast<Kestrovan::Biomes::BiomeType>(value)))
                                       : fmt::format("{}", value);
        std::printf("%-16s %6.2f%%\n", name.c_str(), 100.0 * static_cast<double>(count) / total);
    }
    return 0;
}
