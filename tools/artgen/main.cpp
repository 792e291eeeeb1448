// Writes the game's generated art into one output folder:
//   blocks.png            the block texture array as one vertical strip: width = tile size,
//                         height = tile size x tile count; layer i is rows [i*size, (i+1)*size),
//                         in the order of assets/textures.json
//   blocks.txt            the tile names, one a line, layer i on line i+1
//   icons/<tile>.png      32x32 icon per tile (a shaded cube, or the sprite itself for plants,
//                         rails and the like)
//   items/<item>.png      32x32 icons of the non-block items
//   ui/<sprite>.png       placeholder interface sprites
// Everything is drawn from integer hashes so the output is byte-identical on every run.
//
// Usage: kv_artgen <textures.json> <output dir> [tile size 16|32]

#include "Image.h"
#include "InterfaceArt.h"
#include "TilePainter.h"

#include <stb_image_write.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace artgen {

// Passes 4 channels per pixel and a row stride of width * 4 bytes, so the pixel data has to be
// tightly packed RGBA. stb returns 0 on failure, which becomes false here.
bool Image::WritePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 4, Data(), width_ * 4) != 0;
}

namespace {

// An isometric cube: top face as a rhombus, left and right faces as sheared, darker copies.
Image CubeIcon(const Image& tile, const Image& side) {
    constexpr int S = 32;
    Image icon(S, S);
    int n = tile.Width();
    // Nearest-pixel lookup for u and v from 0 to 1. Only the upper end is limited, so callers must
    // not pass negative values. The width is used for both axes because tiles are square.
    auto sample = [n](const Image& t, float u, float v) {
        return t.Get(std::min(n - 1, static_cast<int>(u * n)), std::min(n - 1, static_cast<int>(v * n)));
    };
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            float px = (x + 0.5f) / S * 2.0f - 1.0f;  // -1..1
            float py = (y + 0.5f) / S;                // 0..1 downwards
            // Top rhombus centred at y = 0.25.
            float tu = (px / 2.0f + (py - 0.25f) / 0.5f) + 0.5f;
            float tv = (-px / 2.0f + (py - 0.25f) / 0.5f) + 0.5f;
            if (tu >= 0 && tu < 1 && tv >= 0 && tv < 1) {
                icon.Set(x, y, sample(tile, tu, tv));
                continue;
            }
            // This edge follows the lower sides of the rhombus, at 0.5 in the middle and 0.25 at
            // the far left and right, so the faces meet without a gap. Each face is 0.5 high,
            // which puts the cube's lowest point at the bottom of the icon.
            float top = 0.5f - std::fabs(px) * 0.25f;  // upper edge of the side faces
            if (py >= top && py < top + 0.5f) {
                // Both halves run u from 0 to 1, left to right, so the side texture is not
                // mirrored on either face. The right face is darkened twice as much as the left to
                // suggest light from one side.
                float u = px < 0 ? px + 1.0f : px;
                float v = (py - top) / 0.5f;
                icon.Set(x, y, Shade(sample(side, u, v), px < 0 ? -30 : -60));
            }
        }
    return icon;
}

// Scales by nearest pixel: a 16 tile has every pixel doubled in both directions, a 32 tile is
// copied one to one. Clear parts of the sprite are carried over as they are.
Image FlatIcon(const Image& tile) {
    constexpr int S = 32;
    Image icon(S, S);
    int n = tile.Width();
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) icon.Set(x, y, tile.Get(x * n / S, y * n / S));
    return icon;
}

// Tests pixel centres, hence the 0.5. A ring of 0 fills the whole disc; a positive ring keeps only
// the outer band of that thickness, so radius 62 with ring 4 covers distances 58 to 62. It uses
// Blend rather than Set, so it can be laid over an earlier disc.
void Disc(Image& img, float cx, float cy, float r, Rgba c, float ring = 0.0f) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r && (ring <= 0.0f || d >= r - ring)) img.Blend(x, y, c);
        }
}

// Paints the pixels whose centre lies within w / 2 of the segment. The two end points must differ,
// because the squared length is the divisor.
void Stroke(Image& img, float x0, float y0, float x1, float y1, float w, Rgba c) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float dx = x1 - x0, dy = y1 - y0;
            // t is the position of the closest point along the segment. Clamping it to 0..1
            // measures beyond the ends from the end point itself, which gives the stroke round
            // caps.
            float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            if (std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= w / 2) img.Set(x, y, c);
        }
}

Rgba MaterialColour(std::string_view m) {
    if (m == "wooden") return {150, 110, 60};
    if (m == "stone") return {130, 130, 130};
    if (m == "iron") return {215, 215, 215};
    if (m == "gold") return {250, 220, 60};
    if (m == "diamond") return {90, 230, 240};
    if (m == "leather") return {140, 80, 40};
    return {200, 200, 200};
}

// The sword has its own shorter grip and returns early. The other tools share one diagonal handle
// and add a head on top of it, so a tool name without a branch would show just the handle.
Image ToolIcon(std::string_view tool, Rgba head) {
    Image img(32, 32);
    Rgba handle{120, 85, 45};
    if (tool == "sword") {
        Stroke(img, 6, 26, 10, 22, 3, handle);
        Stroke(img, 7, 19, 13, 25, 2.5f, Shade(head, -40));
        Stroke(img, 11, 21, 27, 5, 4, head);
        return img;
    }
    Stroke(img, 6, 27, 22, 11, 3, handle);
    if (tool == "pickaxe")
        Stroke(img, 12, 6, 27, 21, 4, head), Stroke(img, 14, 6, 22, 6, 3, head),
            Stroke(img, 27, 13, 27, 21, 3, head);
    else if (tool == "axe")
        Stroke(img, 17, 9, 25, 17, 7, head);
    else if (tool == "shovel")
        Disc(img, 23, 9, 5, head);
    else if (tool == "hoe")
        Stroke(img, 17, 8, 25, 8, 3, head), Stroke(img, 22, 8, 22, 12, 3, head);
    return img;
}

// Boots are the final else, so any piece name that is not one of the three tested is drawn as
// boots.
Image ArmourIcon(std::string_view piece, Rgba c) {
    Image img(32, 32);
    if (piece == "helmet")
        img.FillRect(7, 8, 18, 8, c), img.FillRect(7, 16, 4, 5, c), img.FillRect(21, 16, 4, 5, c);
    else if (piece == "chestplate")
        img.FillRect(6, 7, 20, 6, c), img.FillRect(10, 13, 12, 13, c);
    else if (piece == "leggings")
        img.FillRect(8, 6, 16, 5, c), img.FillRect(8, 11, 6, 16, c), img.FillRect(18, 11, 6, 16, c);
    else
        img.FillRect(6, 16, 7, 10, c), img.FillRect(19, 16, 7, 10, c), img.FillRect(3, 22, 4, 4, c),
            img.FillRect(25, 22, 4, 4, c);
    return img;
}

// Draws one item by exact name. A name without a branch gives back the blank image with no error,
// so a new item needs a branch here as well as an entry in the list in main.
Image SimpleItem(std::string_view name) {
    Image img(32, 32);
    if (name == "stick")
        Stroke(img, 8, 26, 24, 6, 3, {120, 85, 45});
    else if (name == "coal")
        Disc(img, 16, 17, 9, {35, 35, 35});
    else if (name == "charcoal")
        Disc(img, 16, 17, 9, {60, 50, 40});
    else if (name == "iron_ingot" || name == "gold_ingot") {
        Rgba c = name == "iron_ingot" ? Rgba{215, 215, 215} : Rgba{250, 220, 60};
        img.FillRect(6, 12, 20, 9, c), img.FillRect(8, 12, 16, 3, Shade(c, 30));
    } else if (name == "diamond" || name == "emerald") {
        Rgba c = name == "diamond" ? Rgba{90, 230, 240} : Rgba{23, 221, 98};
        for (int y = 6; y < 27; ++y) {
            // Half the width of the gem on each row: it grows from 5 at row 6 to 10 at row 11,
            // then shrinks from 10 at row 12 to 1 at row 26. The rows above 12 are lighter and
            // form the cut top.
            int half = y < 12 ? (y - 6) + 5 : 10 - (y - 12) * 10 / 15;
            img.FillRect(16 - half, y, 2 * half, 1, Shade(c, y < 12 ? 25 : 0));
        }
    } else if (name == "redstone")
        Disc(img, 12, 18, 5, {200, 10, 10}), Disc(img, 20, 14, 5, {220, 20, 20}),
            Disc(img, 18, 22, 4, {180, 0, 0});
    else if (name == "apple")
        Disc(img, 16, 18, 9, {210, 30, 30}), Stroke(img, 16, 9, 18, 5, 2, {90, 60, 30});
    else if (name == "bread")
        img.FillRect(5, 13, 22, 9, {200, 150, 70}), img.FillRect(7, 11, 18, 3, {220, 170, 90});
    else if (name == "wheat")
        for (int i = 0; i < 5; ++i) Stroke(img, 10.f + i * 3, 28, 12.f + i * 2, 6, 2, {215, 185, 70});
    else if (name == "seeds")
        for (int i = 0; i < 6; ++i) Disc(img, 9.f + (i % 3) * 6, 12.f + (i / 3) * 8, 2.5f, {90, 150, 50});
    else if (name == "carrot")
        Stroke(img, 8, 26, 22, 10, 5, {235, 130, 30}), Stroke(img, 22, 10, 27, 5, 3, {60, 160, 40});
    else if (name == "potato")
        Disc(img, 16, 17, 8, {200, 160, 90});
    else if (name == "raw_meat" || name == "cooked_meat") {
        Rgba c = name == "raw_meat" ? Rgba{220, 90, 90} : Rgba{150, 80, 40};
        Disc(img, 14, 16, 9, c), Stroke(img, 20, 20, 27, 27, 3, {240, 235, 220});
    } else if (name == "bucket" || name == "water_bucket" || name == "lava_bucket") {
        // The left edge moves in one pixel every four rows while the width drops by one every two,
        // so both sides taper alike. The first row covers x 7 to 24, the last 11 to 20.
        for (int y = 9; y < 27; ++y) img.FillRect(7 + (y - 9) / 4, y, 18 - (y - 9) / 2, 1, {190, 190, 195});
        if (name != "bucket")
            img.FillRect(8, 9, 16, 4, name == "water_bucket" ? Rgba{40, 90, 220} : Rgba{240, 120, 20});
        Disc(img, 16, 11, 10, {120, 120, 125}, 1.5f);
    } else if (name == "arrow")
        Stroke(img, 6, 26, 24, 8, 2, {120, 85, 45}), Stroke(img, 22, 6, 27, 11, 3, {170, 170, 170}),
            Stroke(img, 5, 22, 10, 27, 3, {240, 240, 240});
    else if (name == "bow") {
        // The arc has radius 12 around (10, 16), and its ends land near x 14 at rows 4 and 27,
        // where the bowstring drawn next meets them. Steps of 0.01 move about an eighth of a
        // pixel, so the curve is unbroken.
        for (float a = -1.2f; a <= 1.2f; a += 0.01f)
            img.Set(int(10 + std::cos(a) * 12), int(16 + std::sin(a) * 12), {120, 85, 45});
        Stroke(img, 14, 5, 14, 27, 1, {230, 230, 230});
    } else if (name == "string")
        Stroke(img, 6, 20, 12, 10, 1.5f, {230, 230, 230}), Stroke(img, 12, 10, 20, 22, 1.5f, {230, 230, 230}),
            Stroke(img, 20, 22, 26, 12, 1.5f, {230, 230, 230});
    else if (name == "bone")
        Stroke(img, 9, 23, 23, 9, 4, {240, 235, 220}), Disc(img, 8, 24, 3, {240, 235, 220}),
            Disc(img, 24, 8, 3, {240, 235, 220});
    else if (name == "flint")
        Disc(img, 16, 16, 8, {50, 50, 55});
    else if (name == "egg")
        Disc(img, 16, 17, 8, {240, 230, 200});
    else if (name == "feather")
        Stroke(img, 8, 26, 24, 6, 4, {245, 245, 245});
    else if (name == "leather")
        img.FillRect(7, 8, 18, 16, {140, 80, 40});
    else if (name == "wool_item")
        img.FillRect(7, 9, 18, 14, {235, 235, 235});
    else if (name == "vial" || name == "potion") {
        Disc(img, 16, 20, 8, name == "vial" ? Rgba{200, 220, 255, 140} : Rgba{200, 40, 180, 230});
        img.FillRect(13, 5, 6, 8, {200, 220, 255, 160}), img.FillRect(13, 4, 6, 2, {120, 85, 45});
    } else if (name == "minecart")
        img.FillRect(5, 12, 22, 10, {130, 130, 135}), Disc(img, 10, 24, 3, {50, 50, 50}),
            Disc(img, 22, 24, 3, {50, 50, 50});
    else if (name == "sugar")
        for (int i = 0; i < 12; ++i) img.Set(10 + (i * 7) % 13, 12 + (i * 5) % 11, {250, 250, 250});
    return img;
}

// Rounded rectangle with a one-pixel bevel, the base of buttons and panels.
Image Box(int w, int h, Rgba fill, Rgba light, Rgba dark, int radius) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The nearest point of the rectangle inset by radius. Along the straight edges the
            // distance is at most radius, so only corners are cut: with radius 4, pixel (0, 0) is
            // measured from (4, 4), about 5.7 away, and is skipped. Both sides must be longer than
            // twice the radius, or the clamp limits would cross.
            int cx = std::clamp(x, radius, w - 1 - radius), cy = std::clamp(y, radius, h - 1 - radius);
            float d = std::hypot(float(x - cx), float(y - cy));
            if (d > radius) continue;
            Rgba c = fill;
            // The light edge covers the first two rows and columns, the dark edge the last two.
            // Dark is tested second, so it wins at the top right and bottom left where both apply.
            if (y < 2 || x < 2) c = light;
            if (y >= h - 2 || x >= w - 2) c = dark;
            img.Set(x, y, c);
        }
    return img;
}

// Reports a failed file and counts it instead of stopping, so one run lists every PNG it could not
// write here. main turns the count into the exit code.
bool Write(const Image& img, const fs::path& path, int& failures) {
    if (img.WritePng(path.string())) return true;
    std::cerr << "kv_artgen: cannot write " << path << "\n";
    ++failures;
    return false;
}

}  // namespace
}  // namespace artgen

// Checks the arguments and the tile list before it creates anything. The exit code is 2 for wrong
// arguments, 1 for an unusable list or any counted write failure, and 0 otherwise.
int main(int argc, char** argv) {
    using namespace artgen;
    if (argc < 3) {
        std::cerr << "usage: kv_artgen <textures.json> <output dir> [tile size]\n";
        return 2;
    }
    // Text that is not a number becomes 0 in atoi and is turned away by the size check that
    // follows.
    int size = argc > 3 ? std::atoi(argv[3]) : 16;
    if (size != 16 && size != 32) {
        std::cerr << "kv_artgen: tile size must be 16 or 32\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    // The false argument turns exceptions off, so broken JSON comes back as a discarded value. A
    // file that cannot be opened reads as empty input and ends in the same error message.
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.empty()) {
        std::cerr << "kv_artgen: " << argv[1] << " must be a non-empty JSON array of tile names\n";
        return 1;
    }
    std::vector<std::string> names;
    for (const auto& entry : list) {
        if (!entry.is_string()) {
            std::cerr << "kv_artgen: " << argv[1] << ": entry " << names.size() << " is not a string\n";
            return 1;
        }
        names.push_back(entry.get<std::string>());
    }

    fs::path out = argv[2];
    std::error_code ec;
    // The empty entry stands for the output folder itself. Errors are not checked here; a folder
    // that could not be made shows up when the PNG writes into it fail.
    for (const char* sub : {"", "icons", "items", "ui"}) fs::create_directories(out / sub, ec);
    int failures = 0;

    // Names, tiles, strip layers and index lines all share the index i. With 16-pixel tiles, tile
    // 3 fills rows 48 to 63 of the strip. Changing the order of the list therefore changes the
    // layer numbers.
    Image strip(size, size * static_cast<int>(names.size()));
    std::ofstream index(out / "blocks.txt");
    std::vector<Image> tiles;
    for (size_t i = 0; i < names.size(); ++i) {
        tiles.push_back(PaintTile(names[i], size));
        strip.Paste(tiles.back(), 0, static_cast<int>(i) * size);
        index << names[i] << "\n";
    }
    Write(strip, out / "blocks.png", failures);

    // Returns a pointer into tiles, which stays valid because nothing is added to that vector
    // after the loop above. A repeated name yields its first tile, an unknown one null.
    auto tileByName = [&](const std::string& n) -> const Image* {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n) return &tiles[i];
        return nullptr;
    };
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        if (IsSpriteTile(n)) {
            Write(FlatIcon(tiles[i]), out / "icons" / (n + ".png"), failures);
            continue;
        }
        // Cubes whose top differs from their side show both (grass, logs, tables...).
        const Image* top = &tiles[i];
        std::string stem = n;
        // Strips the face ending to find the matching top: "log_oak_side" becomes "log_oak", and
        // "log_oak_top" is looked up. When there is no such tile, the tile itself serves as the
        // top, so a plain "dirt" shows the same picture on all three faces. The length check keeps
        // a name that is only a suffix from becoming empty.
        for (std::string_view suffix : {"_side", "_front", "_top"})
            if (stem.size() > suffix.size() && stem.ends_with(suffix))
                stem.resize(stem.size() - suffix.size());
        if (const Image* t = tileByName(stem + "_top")) top = t;
        if (n == "grass_side") top = tileByName("grass_top");
        Write(CubeIcon(*top, tiles[i]), out / "icons" / (n + ".png"), failures);
    }

    for (std::string_view m : {"wooden", "stone", "iron", "gold", "diamond"})
        for (std::string_view t : {"pickaxe", "axe", "shovel", "sword", "hoe"})
            Write(ToolIcon(t, MaterialColour(m)),
                  out / "items" / (std::string(m) + "_" + std::string(t) + ".png"), failures);
    for (std::string_view m : {"leather", "iron", "gold", "diamond"})
        for (std::string_view p : {"helmet", "chestplate", "leggings", "boots"})
            Write(ArmourIcon(p, MaterialColour(m)),
                  out / "items" / (std::string(m) + "_" + std::string(p) + ".png"), failures);
    // Each entry must match a name tested in SimpleItem and also becomes the file name.
    for (const char* item :
         {"stick",    "coal",        "charcoal", "iron_ingot",   "gold_ingot",  "diamond", "emerald",
          "redstone", "apple",       "bread",    "wheat",        "seeds",       "carrot",  "potato",
          "raw_meat", "cooked_meat", "bucket",   "water_bucket", "lava_bucket", "arrow",   "bow",
          "string",   "bone",        "flint",    "egg",          "feather",     "leather", "wool_item",
          "vial",     "potion",      "minecart", "sugar"})
        Write(SimpleItem(item), out / "items" / (std::string(item) + ".png"), failures);

    Write(Box(96, 32, {120, 120, 130}, {170, 170, 180}, {60, 60, 70}, 4), out / "ui" / "button.png",
          failures);
    // Light and dark trade places compared with the normal button, which makes the box look pushed
    // in. The slot uses the same trick.
    Write(Box(96, 32, {90, 90, 100}, {60, 60, 70}, {150, 150, 160}, 4), out / "ui" / "button_pressed.png",
          failures);
    Write(Box(40, 40, {55, 55, 60, 220}, {30, 30, 35, 255}, {150, 150, 155, 255}, 2), out / "ui" / "slot.png",
          failures);
    Write(Box(40, 40, {90, 90, 70, 230}, {250, 240, 150}, {250, 240, 150}, 2),
          out / "ui" / "slot_selected.png", failures);
    Write(Box(64, 64, {198, 198, 198, 240}, {255, 255, 255}, {85, 85, 85}, 6), out / "ui" / "panel.png",
          failures);
    {
        // The mini-map's border over the turning map: a dark rim with a light inner line, clear
        // inside, and the player's arrow at the centre pointing up.
        constexpr int S = 128;
        Image frame(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                // Distance to the nearest side of the frame: 0 to 3 is the dark rim, 4 and 5 the
                // light line, and anything further in is left as it was created.
                const int edge = std::min(std::min(x, y), std::min(S - 1 - x, S - 1 - y));
                if (edge < 4)
                    frame.Set(x, y, {40, 36, 32, 255});
                else if (edge < 6)
                    frame.Set(x, y, {200, 190, 160, 255});
            }
        for (int row = 0; row < 10; ++row) {
            const int y = S / 2 - 6 + row;
            // The arrow widens by two pixels every second row, from 2 pixels at row 58 to 10 at
            // rows 66 and 67. One dark pixel on either side keeps it readable over a bright map.
            const int w = row / 2 + 1;
            for (int x = S / 2 - w; x < S / 2 + w; ++x) frame.Set(x, y, {255, 250, 240, 255});
            frame.Set(S / 2 - w - 1, y, {20, 20, 20, 255});
            frame.Set(S / 2 + w, y, {20, 20, 20, 255});
        }
        Write(frame, out / "ui" / "minimap_frame.png", failures);
    }
    {
        Image cross(16, 16);
        cross.FillRect(7, 1, 2, 14, {255, 255, 255, 220});
        cross.FillRect(1, 7, 14, 2, {255, 255, 255, 220});
        Write(cross, out / "ui" / "crosshair.png", failures);
        Image base(128, 128), knob(64, 64), touch(64, 64);
        // For each control the faint filled disc goes first and the stronger ring is blended over
        // its rim.
        Disc(base, 64, 64, 62, {255, 255, 255, 60});
        Disc(base, 64, 64, 62, {255, 255, 255, 160}, 4);
        Disc(knob, 32, 32, 30, {230, 230, 230, 190});
        Disc(knob, 32, 32, 30, {255, 255, 255, 240}, 3);
        Disc(touch, 32, 32, 30, {255, 255, 255, 80});
        Disc(touch, 32, 32, 30, {255, 255, 255, 200}, 3);
        Write(base, out / "ui" / "stick_base.png", failures);
        Write(knob, out / "ui" / "stick_knob.png", failures);
        Write(touch, out / "ui" / "touch_button.png", failures);
    }
    // Runs after the folders exist, and its result is added to the same failure count.
    failures += PaintInterfaceArt(out / "ui");
    return failures == 0 ? 0 : 1;
}
