/*
 * Paints one square block tile in code from its name and a size. PaintTile turns the name into a
 * seed, starts from a clear image and walks one chain of name tests; the branch that matches lays
 * down a base and then draws details over it, so later calls cover earlier ones. The helpers
 * change the image they are given and keep no state of their own. Their variation comes from
 * hashing pixel or item indices with the seed, so the same name and size give the same tile.
 * Layouts are mostly written in sixteenths of a tile, which Grid scales to the real size.
 */
#include "TilePainter.h"

#include <array>
#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kDirt{134, 96, 67};
constexpr Rgba kGrass{95, 159, 53};
constexpr Rgba kStone{125, 125, 125};

bool Starts(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool Contains(std::string_view s, std::string_view p) {
    return s.find(p) != std::string_view::npos;
}

// Gives a brightness offset from -amp to amp that depends only on the seed and the position. With
// amp 10 the hash is taken modulo 21, giving 0..20, and subtracting 10 gives -10..10. The modulo
// is done unsigned and cast before the subtraction, since an unsigned result could not go below
// zero. Negative coordinates simply wrap in the cast.
int Jitter(std::uint32_t seed, int x, int y, int amp) {
    if (amp <= 0) return 0;
    return static_cast<int>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) %
                            static_cast<std::uint32_t>(2 * amp + 1)) -
           amp;
}

void Noise(Image& img, Rgba base, int amp, std::uint32_t seed) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) img.Set(x, y, Shade(base, Jitter(seed, x, y, amp)));
}

// Recolours roughly permille out of 1000 pixels, so 60 touches about 6% of them and 0 touches
// none. The seed is altered first because callers often run Noise with the same seed; otherwise
// the picked pixels would follow the same hash values as the noise beneath them.
void Speckle(Image& img, Rgba c, int permille, std::uint32_t seed) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (Hash(x, y, seed ^ 0xABCDu) % 1000 < static_cast<std::uint32_t>(permille)) img.Set(x, y, c);
}

// Blobs of a colour at hashed places, a few pixels each: ores, gravel, spots.
void Blobs(Image& img, Rgba c, int count, int radius, std::uint32_t seed) {
    // Width serves as the range for both axes, so the image is expected to be square.
    int n = img.Width();
    for (int i = 0; i < count; ++i) {
        int cx = static_cast<int>(Hash(i, 1, seed) % static_cast<std::uint32_t>(n));
        int cy = static_cast<int>(Hash(i, 2, seed) % static_cast<std::uint32_t>(n));
        // The random 0 or 1 added to the squared radius roughens the rim. With radius 1 the four
        // side neighbours are in, while a corner at squared distance 2 is in only when the hash
        // adds 1. Radius 0 still paints the centre pixel, which callers use for single dots. The
        // +9 keeps the hash arguments from going negative for any radius up to 9.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <=
                    radius * radius + static_cast<int>(Hash(dx + 9, dy + 9, seed + i) % 2))
                    img.Set(cx + dx, cy + dy, Shade(c, Jitter(seed, cx + dx, cy + dy, 18)));
    }
}

void Line(Image& img, float x0, float y0, float x1, float y1, Rgba c) {
    // One step more than the longer side leaves no gaps and keeps the divisor above zero when both
    // ends are the same point. From (3,5) to (5,3) there are 3 steps, and rounding gives (3,5),
    // (4,4), (4,4) again and (5,3). The loop runs to steps inclusive so that the end point is
    // drawn.
    int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        img.Set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                static_cast<int>(std::lround(y0 + (y1 - y0) * t)), c);
    }
}

void Border(Image& img, Rgba c) {
    int n = img.Width();
    for (int i = 0; i < n; ++i) {
        img.Set(i, 0, c), img.Set(i, n - 1, c), img.Set(0, i, c), img.Set(n - 1, i, c);
    }
}

// Scales a drawing made on a 16 grid to the tile size.
struct Grid {
    int size;
    // Multiplies before dividing so that little is lost to integer rounding: 5 stays 5 on a 16
    // tile and becomes 10 on a 32 tile. Below 16 a small value can round down to 0, which is why
    // many callers wrap widths in max(1, ...).
    int operator()(int v16) const { return v16 * size / 16; }
};

// Oak has no test of its own here or in the two colour functions below; it is the final return, so
// an unknown wood is painted as oak.
Rgba WoodBark(std::string_view w) {
    if (w == "birch") return {216, 215, 210};
    if (w == "spruce") return {59, 38, 17};
    if (w == "jungle") return {87, 68, 27};
    if (w == "acacia") return {103, 96, 86};
    return {102, 81, 50};
}
Rgba WoodPlank(std::string_view w) {
    if (w == "birch") return {196, 179, 123};
    if (w == "spruce") return {115, 85, 49};
    if (w == "jungle") return {160, 115, 80};
    if (w == "acacia") return {168, 90, 50};
    return {162, 130, 78};
}
Rgba WoodLeaf(std::string_view w) {
    if (w == "birch") return {128, 167, 85};
    if (w == "spruce") return {61, 98, 61};
    if (w == "jungle") return {48, 145, 20};
    if (w == "acacia") return {105, 140, 30};
    return {72, 130, 40};
}
// Finds the wood anywhere in the name, so "log_birch_side" and "sapling_birch" both give "birch".
// The first entry in the list that occurs wins. The returned view points at a string literal, not
// into the argument, so it stays valid after the name is gone.
std::string_view WoodOf(std::string_view name) {
    for (std::string_view w : {"oak", "birch", "spruce", "jungle", "acacia"})
        if (Contains(name, w)) return w;
    return "oak";
}

// Compares the whole colour name rather than searching in it, because "light_blue" contains "blue"
// and "light_gray" contains "gray". A colour that is not in the table comes back as a neutral
// light grey.
Rgba WoolColour(std::string_view c) {
    struct Entry {
        std::string_view name;
        Rgba colour;
    };
    static constexpr std::array<Entry, 16> table{{{"white", {233, 236, 236}},
                                                  {"orange", {240, 118, 19}},
                                                  {"magenta", {189, 68, 179}},
                                                  {"light_blue", {58, 175, 217}},
                                                  {"yellow", {248, 198, 39}},
                                                  {"lime", {112, 185, 25}},
                                                  {"pink", {237, 141, 172}},
                                                  {"light_gray", {142, 142, 134}},
                                                  {"gray", {62, 68, 71}},
                                                  {"cyan", {21, 137, 145}},
                                                  {"purple", {121, 42, 172}},
                                                  {"blue", {53, 57, 157}},
                                                  {"brown", {114, 71, 40}},
                                                  {"green", {84, 109, 27}},
                                                  {"red", {160, 39, 34}},
                                                  {"black", {20, 21, 25}}}};
    for (const auto& e : table)
        if (c == e.name) return e.colour;
    return {200, 200, 200};
}

void Planks(Image& img, Rgba base, std::uint32_t seed) {
    int n = img.Width();
    Grid g{n};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The tile is four boards high. Dividing x by 3 gives three neighbouring pixels the
            // same jitter, which reads as grain running along the board, and the modulo 7 term
            // adds darker flecks shifted by 5 on each board so they do not line up.
            int board = y / g(4);
            int grain = Jitter(seed, x / 3, y, 8) + ((x + board * 5) % 7 == 0 ? -10 : 0);
            Rgba c = Shade(base, grain);
            // The last row of each board becomes the dark gap, replacing the grain. On a 16 tile
            // those are rows 3, 7, 11 and 15. The vertical seam skips that row so the gap keeps
            // one even shade, and it switches between x 4 and x 12 so that joints of neighbouring
            // boards are staggered.
            if (y % g(4) == g(4) - 1) c = Shade(base, -45);
            int seam = (board % 2 == 0) ? g(4) : g(12);
            if (x == seam && y % g(4) != g(4) - 1) c = Shade(base, -35);
            img.Set(x, y, c);
        }
}

void Bricks(Image& img, Rgba brick, Rgba mortar, int rowH16, int brickW16, std::uint32_t seed) {
    int n = img.Width();
    Grid g{n};
    // Both sizes are used as divisors below, so they must not scale down to zero.
    int rowH = g(rowH16), brickW = g(brickW16);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int row = y / rowH;
            // Odd rows shift by half a brick. With rows of 4 and bricks of 8 on a 16 tile, even
            // rows have mortar at x 7 and 15, odd rows at x 3 and 11. Mortar takes the last row
            // and last column of each brick, so bricks on neighbouring tiles are parted as well.
            int offs = (row % 2) * brickW / 2;
            bool edge = (y % rowH == rowH - 1) || ((x + offs) % brickW == brickW - 1);
            img.Set(x, y, edge ? Shade(mortar, Jitter(seed, x, y, 6)) : Shade(brick, Jitter(seed, x, y, 14)));
        }
}

void Cobble(Image& img, std::uint32_t seed) {
    int n = img.Width();
    // Stones as cells of a jittered grid: a pixel belongs to the nearest cell centre; edges are mortar.
    constexpr int cells = 4;
    float cw = static_cast<float>(n) / cells;
    // Places a centre 0.25 to 0.74 of the way across its cell on each axis, with seed + 7 making
    // the two axes independent. The & 3 wraps cell -1 to 3 and cell 4 to 0, so stones that cross
    // one edge continue on the opposite edge and the tile repeats without a visible join. The mask
    // works only while cells is 4.
    auto centre = [&](int cx, int cy, float& px, float& py) {
        px = (static_cast<float>(cx) + 0.25f + static_cast<float>(Hash(cx & 3, cy & 3, seed) % 50) / 100.0f) *
             cw;
        py = (static_cast<float>(cy) + 0.25f +
              static_cast<float>(Hash(cx & 3, cy & 3, seed + 7) % 50) / 100.0f) *
             cw;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float best = 1e9f, second = 1e9f;
            int bestId = 0;
            // The search goes one cell beyond the tile on every side, because the nearest centre
            // to an edge pixel may belong to a wrapped neighbour.
            for (int cy = -1; cy <= cells; ++cy)
                for (int cx = -1; cx <= cells; ++cx) {
                    float px, py;
                    centre(cx, cy, px, py);
                    float d = std::hypot(px - static_cast<float>(x), py - static_cast<float>(y));
                    // The old best has to move to second before best is overwritten. The id is
                    // built from the wrapped cell numbers, so a stone split by the tile edge has
                    // the same shade on both sides.
                    if (d < best)
                        second = best, best = d, bestId = (cx & 3) * 4 + (cy & 3);
                    else if (d < second)
                        second = d;
                }
            Rgba c = Shade(kStone, static_cast<int>(Hash(bestId, 0, seed) % 40) - 20 + Jitter(seed, x, y, 8));
            // A pixel almost equally far from its two nearest centres lies on the border between
            // two stones. On a 16 tile cw is 4, so a difference under 0.72 pixels counts as
            // mortar.
            if (second - best < cw * 0.18f) c = Shade(kStone, -50);
            img.Set(x, y, c);
        }
}

void Ore(Image& img, Rgba ore, std::uint32_t seed) {
    Noise(img, kStone, 12, seed);
    Blobs(img, ore, 5, std::max(1, img.Width() / 14), seed);
}

void Rails(Image& img, std::string_view name, std::uint32_t seed) {
    int n = img.Width();
    Grid g{n};
    Rgba tie{110, 80, 45};
    Rgba rail = Contains(name, "powered") ? Rgba{220, 180, 40} : Rgba{160, 160, 165};
    if (Contains(name, "curve")) {
        // A curve is drawn as quarter circles around the bottom right corner of the tile. On a 16
        // tile the sleepers are arcs of radius 2, 6, 10 and 14 and the rails have radius 5 and 11.
        // Rails come second so they lie on top. The angle steps move well under a pixel at these
        // radii, so the arcs have no holes.
        for (int r = g(2); r < n; r += g(4)) {
            for (float a = 0; a <= 1.5708f; a += 0.02f) {
                float ox = static_cast<float>(n), oy = static_cast<float>(n);
                img.Set(static_cast<int>(ox - std::cos(a) * r), static_cast<int>(oy - std::sin(a) * r), tie);
            }
        }
        for (int r : {g(5), g(11)})
            for (float a = 0; a <= 1.5708f; a += 0.01f)
                img.Set(static_cast<int>(n - std::cos(a) * r), static_cast<int>(n - std::sin(a) * r), rail);
        // Leaves early because the straight sleepers, the powered strip and the detector plate
        // below are laid out for a straight track.
        return;
    }
    // The jitter uses only the row, so each sleeper gets a single shade instead of a speckled one.
    // The rails must follow, as they run across the sleepers.
    for (int y = g(1); y < n; y += g(4))
        img.FillRect(g(1), y, n - g(2), std::max(1, g(2)), Shade(tie, Jitter(seed, 0, y, 10)));
    img.FillRect(g(3), 0, std::max(1, g(1)), n, rail);
    img.FillRect(g(12), 0, std::max(1, g(1)), n, rail);
    if (Contains(name, "powered")) {
        Rgba red = Contains(name, "_on") ? Rgba{255, 40, 30} : Rgba{110, 20, 15};
        img.FillRect(g(7), 0, std::max(1, g(2)), n, red);
    }
    if (Contains(name, "detector")) {
        Rgba plate = Contains(name, "_on") ? Rgba{255, 60, 40} : Rgba{120, 120, 120};
        img.FillRect(g(5), g(5), g(6), g(6), plate);
    }
}

void Crop(Image& img, std::string_view name, int stage, std::uint32_t seed) {
    int n = img.Width();
    Grid g{n};
    bool wheat = Starts(name, "wheat");
    // Wheat has stages 0 to 7, the other crops 0 to 3. Adding 1 to both sides of the fraction
    // gives stage 0 some height and the last stage the full height. On a 16 tile, wheat at stage 3
    // is 4/8 of 15, cut to 7 pixels, and stage 7 reaches 15; the minimum of 2 keeps the smallest
    // seedlings visible.
    int maxStage = wheat ? 7 : 3;
    float grown = static_cast<float>(stage + 1) / static_cast<float>(maxStage + 1);
    Rgba stalk = wheat ? Mix(Rgba{60, 170, 40}, Rgba{210, 180, 60}, static_cast<float>(stage) / 7.0f)
                       : Rgba{60, 160, 40};
    int height = std::max(2, static_cast<int>(grown * static_cast<float>(n - g(1))));
    for (int col = g(2); col < n - g(1); col += g(4)) {
        // Shortens each stalk by a hashed amount, 0 or 1 pixel on a 16 tile, so the tops are
        // uneven.
        int h = height - static_cast<int>(Hash(col, 0, seed) % static_cast<std::uint32_t>(std::max(1, g(2))));
        // Grows upwards from the bottom row. The x offset flips between 0 and 1 every g(3) rows,
        // which makes the stalk sway instead of standing as a straight bar.
        for (int y = n - 1; y >= n - h; --y)
            img.Set(col + ((y / g(3)) % 2), y, Shade(stalk, Jitter(seed, col, y, 12)));
        // Ripening shows at the end that matters for the crop: wheat gets a lighter ear at the top
        // of each stalk from stage 5, while the others get a root at the ground, and only at their
        // last stage.
        if (wheat && stage >= 5)
            img.FillRect(col - 1, n - h, std::max(2, g(3)), std::max(2, g(3)), Shade(stalk, 20));
        if (!wheat && stage == maxStage) {
            Rgba root = Starts(name, "carrot") ? Rgba{235, 130, 30} : Rgba{200, 160, 90};
            img.FillRect(col - 1, n - g(3), std::max(2, g(3)), g(3), root);
        }
    }
}

// Paints a plant chosen by its name onto an image that is expected to be clear. Each group returns
// when done, and a name outside all the groups leaves the image untouched.
void Flora(Image& img, std::string_view name, std::uint32_t seed) {
    int n = img.Width();
    Grid g{n};
    Rgba stem{50, 130, 40};
    if (name == "tall_grass" || name == "seaweed") {
        Rgba c = name == "seaweed" ? Rgba{40, 120, 80} : Rgba{90, 160, 60};
        for (int i = 0; i < 7; ++i) {
            // Seven blades rise from the bottom row. On a 16 tile they start at x 2 to 13, lean by
            // -3 to 3 pixels and end at rows 2 to 9. The hash is cast to int before 3 is
            // subtracted so that the lean can be negative.
            float x0 = static_cast<float>(
                g(2) + static_cast<int>(Hash(i, 0, seed) % static_cast<std::uint32_t>(n - g(4))));
            float lean = static_cast<float>(static_cast<int>(Hash(i, 1, seed) % 7) - 3);
            float top = static_cast<float>(
                g(2) + static_cast<int>(Hash(i, 2, seed) % static_cast<std::uint32_t>(g(8))));
            Line(img, x0, static_cast<float>(n - 1), x0 + lean * n / 16.0f, top,
                 Shade(c, Jitter(seed, i, 0, 20)));
        }
        return;
    }
    if (Starts(name, "flower_")) {
        Rgba petal = Contains(name, "red")      ? Rgba{220, 30, 30}
                     : Contains(name, "yellow") ? Rgba{250, 220, 40}
                                                : Rgba{70, 110, 230};
        img.FillRect(g(7), g(7), std::max(1, g(2)), n - g(7), stem);
        img.FillRect(g(5), g(10), g(2), std::max(1, g(1)), stem);
        // The limit of 5 drops only the four corners of the 5 by 5 square, whose squared distance
        // is 8, leaving a round head of 21 points. It is drawn after the stem and before the
        // yellow centre, which would otherwise be covered.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 5) img.Set(g(8) + dx * n / 16, g(5) + dy * n / 16, petal);
        img.FillRect(g(7), g(4), std::max(1, g(2)), std::max(1, g(2)), {250, 230, 120});
        return;
    }
    if (Starts(name, "mushroom_")) {
        Rgba cap = Contains(name, "red") ? Rgba{200, 30, 30} : Rgba{150, 110, 80};
        img.FillRect(g(7), g(8), std::max(1, g(2)), g(6), {225, 215, 200});
        for (int y = g(4); y < g(9); ++y) {
            // The cap widens downwards. On a 16 tile half is 3 on rows 4 and 5, 4 on rows 6 and 7,
            // and 5 on row 8, so the width grows from 6 to 10. Drawn after the stalk, the cap
            // covers the stalk's top row.
            int half = (y - g(4) + 2) * n / 16 / 2 + g(2);
            img.FillRect(g(8) - half, y, 2 * half, 1, cap);
        }
        if (Contains(name, "red"))
            Speckle(img, {250, 250, 250}, 0, seed), img.Set(g(6), g(6), {250, 250, 250}),
                img.Set(g(9), g(5), {250, 250, 250});
        return;
    }
    if (Starts(name, "sapling_")) {
        std::string_view w = WoodOf(name);
        img.FillRect(g(7), g(9), std::max(1, g(2)), n - g(9), WoodBark(w));
        Rgba leaf = WoodLeaf(w);
        for (int y = g(2); y < g(10); ++y)
            for (int x = g(3); x < g(13); ++x) {
                // Offsets are divided by the radii n / 3 and n / 4, so the test below 1 describes
                // an ellipse. About one pixel in five inside it is skipped, which gives the crown
                // a loose look.
                float dx = (static_cast<float>(x) - n / 2.0f) / (n / 3.0f),
                      dy = (static_cast<float>(y) - g(6)) / (n / 4.0f);
                if (dx * dx + dy * dy < 1.0f && Hash(x, y, seed) % 5 != 0)
                    img.Set(x, y, Shade(leaf, Jitter(seed, x, y, 20)));
            }
        return;
    }
}

// Draws stage + 1 random walks from the centre, each n / 2 + stage steps long, so a higher stage
// has both more and longer cracks. On a 16 tile stage 0 is one walk of 8 steps and stage 9 is ten
// walks of 17.
void Crack(Image& img, int stage, std::uint32_t seed) {
    int n = img.Width();
    Rgba dark{20, 20, 20, 200};
    for (int i = 0; i <= stage; ++i) {
        float x = n / 2.0f, y = n / 2.0f;
        for (int step = 0; step < n / 2 + stage; ++step) {
            img.Set(static_cast<int>(x), static_cast<int>(y), dark);
            x += static_cast<float>(static_cast<int>(Hash(i, step, seed) % 3) - 1);
            y += static_cast<float>(static_cast<int>(Hash(i, step, seed + 1) % 3) - 1);
            // On top of the random wander of -1 to 1, each step is pushed one pixel in a direction
            // fixed by the walk's number. Even walks go left and odd ones right; 0 and 1 go down,
            // 2 and 3 up. Four walks in a row thus head for the four different corners.
            if (Hash(i, step, seed + 2) % 2 == 0)
                x += (i % 2 ? 1.f : -1.f);
            else
                y += (i % 4 < 2 ? 1.f : -1.f);
        }
    }
}

void Fallback(Image& img, std::uint32_t seed) {
    int n = img.Width();
    // Each channel lands in 40 to 239, so the colour is neither near black nor full white and the
    // check darkened by 60 stays distinct. The seed comes from the name, so an unrecognised tile
    // keeps its colour between runs.
    Rgba a = {static_cast<std::uint8_t>(Hash(1, 0, seed) % 200 + 40),
              static_cast<std::uint8_t>(Hash(2, 0, seed) % 200 + 40),
              static_cast<std::uint8_t>(Hash(3, 0, seed) % 200 + 40)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) img.Set(x, y, ((x * 4 / n + y * 4 / n) % 2) ? a : Shade(a, -60));
}

// Reads the digits after the last underscore: "wheat_stage_7" gives 7 and "crack_3" gives 3. No
// underscore, nothing after it, or any other character there gives 0, so such a name is treated as
// the first stage or frame.
int TrailingNumber(std::string_view name) {
    size_t p = name.find_last_of('_');
    if (p == std::string_view::npos) return 0;
    int v = 0;
    for (char c : name.substr(p + 1)) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

// Besides choosing flat icons, this steers PaintTile: a new kind of plant needs its name here as
// well as a group in Flora, or it ends up with the checker pattern and a cube icon. Leaves and
// glass have holes too but are not listed, so they count as cube faces.
bool IsSpriteTile(std::string_view n) {
    for (std::string_view p :
         {"wheat_", "carrots_", "potatoes_", "sapling_", "flower_", "mushroom_", "rail_", "crack_"})
        if (Starts(n, p)) return true;
    return n == "tall_grass" || n == "seaweed" || n == "torch" || n == "ladder" || Starts(n, "door_");
}

Image PaintTile(std::string_view name, int size) {
    // Pixels that a recipe does not set stay transparent, which is how sprites, leaves and glass
    // get their see-through parts.
    Image img(size, size, kClear);
    std::uint32_t seed = NameSeed(name);
    Grid g{size};
    int n = size;

    // The first matching test wins, so a narrower name has to be tested before a wider prefix that
    // would also accept it.
    if (name == "grass_top")
        Noise(img, kGrass, 16, seed);
    else if (name == "grass_side" || name == "grass_side_snowy") {
        Noise(img, kDirt, 14, seed);
        Rgba top = name == "grass_side" ? kGrass : Rgba{240, 244, 248};
        for (int x = 0; x < n; ++x) {
            // The fringe hangs to a different depth in each column: 3 or 4 rows on a 16 tile, 6 to
            // 9 on a 32 tile. It goes over the dirt that was painted first.
            int depth =
                g(3) + static_cast<int>(Hash(x, 0, seed) % static_cast<std::uint32_t>(std::max(1, g(2))));
            for (int y = 0; y < depth; ++y) img.Set(x, y, Shade(top, Jitter(seed, x, y, 12)));
        }
    } else if (name == "dirt")
        Noise(img, kDirt, 14, seed), Speckle(img, Shade(kDirt, -40), 60, seed);
    else if (name == "stone")
        Noise(img, kStone, 10, seed), Blobs(img, Shade(kStone, -18), 4, std::max(1, n / 10), seed);
    else if (name == "cobblestone")
        Cobble(img, seed);
    else if (name == "bedrock")
        Noise(img, {70, 70, 70}, 45, seed);
    else if (name == "sand")
        Noise(img, {219, 207, 163}, 10, seed);
    else if (name == "gravel")
        Noise(img, {130, 124, 122}, 10, seed), Blobs(img, {95, 90, 88}, 9, std::max(1, n / 16), seed),
            Blobs(img, {165, 160, 155}, 6, std::max(1, n / 16), seed + 1);
    else if (name == "clay")
        Noise(img, {160, 166, 179}, 6, seed);
    else if (Starts(name, "log_") && Contains(name, "_side")) {
        Rgba bark = WoodBark(WoodOf(name));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Dividing y by 4 makes four rows share one hashed shift, so the dark grooves jog
                // sideways by a pixel in short runs instead of being perfectly straight.
                int stripe = (x + static_cast<int>(Hash(x, y / 4, seed) % 2)) % g(3) == 0 ? -30 : 0;
                img.Set(x, y, Shade(bark, stripe + Jitter(seed, x, y, 10)));
            }
        if (WoodOf(name) == "birch") Blobs(img, {40, 40, 40}, 5, 0, seed);
    } else if (Starts(name, "log_") && Contains(name, "_top")) {
        Rgba ring = WoodPlank(WoodOf(name));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Taking the larger of the two axis distances gives square growth rings. On a 16
                // tile each band is 2 pixels wide; the corner pixel has distance 7.5 and falls in
                // band 3, which is darkened. The bark border then replaces the outermost pixels.
                float d = std::max(std::fabs(x + 0.5f - n / 2.0f), std::fabs(y + 0.5f - n / 2.0f));
                int band = static_cast<int>(d / (n / 16.0f * 2.0f));
                img.Set(x, y, Shade(ring, (band % 2 ? -25 : 0) + Jitter(seed, x, y, 6)));
            }
        Border(img, WoodBark(WoodOf(name)));
    } else if (Starts(name, "leaves_")) {
        Rgba leaf = WoodLeaf(WoodOf(name));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (Hash(x, y, seed) % 100 > 18) img.Set(x, y, Shade(leaf, Jitter(seed, x, y, 28)));
    } else if (Starts(name, "planks_"))
        Planks(img, WoodPlank(WoodOf(name)), seed);
    else if (name == "ore_coal")
        Ore(img, {30, 30, 30}, seed);
    else if (name == "ore_iron")
        Ore(img, {216, 175, 147}, seed);
    else if (name == "ore_gold")
        Ore(img, {252, 238, 75}, seed);
    else if (name == "ore_diamond")
        Ore(img, {93, 236, 245}, seed);
    else if (name == "ore_redstone")
        Ore(img, {200, 10, 10}, seed);
    else if (name == "ore_emerald")
        Ore(img, {23, 221, 98}, seed);
    else if (name == "glass") {
        Border(img, {200, 230, 240, 255});
        Line(img, g(3), g(5), g(5), g(3), {255, 255, 255, 220});
        Line(img, g(3), g(8), g(8), g(3), {255, 255, 255, 200});
    } else if (Starts(name, "water_")) {
        int frame = TrailingNumber(name);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // One full wave spans the width, so the left and right edges meet. Each frame
                // moves the phase by a quarter turn, so after frames 0 to 3 the wave is back where
                // it started.
                float wave = std::sin((static_cast<float>(x) + static_cast<float>(y) * 0.5f) * 6.2832f / n +
                                      frame * 1.5708f);
                Rgba c = Shade({40, 90, 200, 170}, static_cast<int>(wave * 14.0f) + Jitter(seed, x, y, 4));
                // Alpha is written after shading, so the water ends at 170 whatever Shade does
                // with it.
                c.a = 170;
                img.Set(x, y, c);
            }
    } else if (name == "lava") {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Halving the coordinates gives blocks of 2 by 2 pixels the same mix of the two
                // colours.
                float t = static_cast<float>(Hash(x / 2, y / 2, seed) % 100) / 100.0f;
                img.Set(x, y, Mix({200, 60, 10}, {255, 200, 40}, t));
            }
    } else if (name == "snow")
        Noise(img, {240, 244, 248}, 5, seed);
    else if (name == "ice") {
        Noise(img, {150, 190, 250, 200}, 8, seed);
        // Evens out the alpha after Noise. The bright scratch has to come after this pass, or its
        // alpha of 230 would be reset to 200.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                Rgba c = img.Get(x, y);
                c.a = 200;
                img.Set(x, y, c);
            }
        Line(img, g(2), g(12), g(9), g(5), {230, 240, 255, 230});
    } else if (Starts(name, "wool_")) {
        // Skips the five characters of "wool_", leaving the bare colour name that the table
        // expects.
        Rgba c = WoolColour(name.substr(5));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                img.Set(x, y, Shade(c, ((x + y) % 2 ? 6 : -6) + Jitter(seed, x, y, 5)));
    } else if (name == "bricks")
        Bricks(img, {150, 74, 58}, {180, 170, 160}, 4, 8, seed);
    else if (name == "stone_bricks")
        Bricks(img, {122, 122, 122}, {80, 80, 80}, 8, 16, seed);
    else if (Starts(name, "crafting_table_")) {
        Planks(img, WoodPlank("oak"), seed);
        if (name == "crafting_table_top") {
            Border(img, {90, 60, 35});
            for (int i = g(5); i < n; i += g(5))
                Line(img, i, g(1), i, n - g(1), {90, 60, 35}), Line(img, g(1), i, n - g(1), i, {90, 60, 35});
        } else {
            img.FillRect(0, 0, n, g(3), {110, 75, 40});
            if (name == "crafting_table_front")
                Line(img, g(3), g(13), g(8), g(5), {150, 150, 150}),
                    img.FillRect(g(7), g(4), g(3), g(2), {150, 150, 150});
            else
                Line(img, g(4), g(13), g(11), g(6), {120, 90, 50}),
                    img.FillRect(g(10), g(5), g(3), g(3), {170, 170, 170});
        }
    } else if (Starts(name, "furnace_")) {
        Noise(img, kStone, 10, seed);
        Border(img, Shade(kStone, -40));
        // A prefix test, so the lit and unlit fronts share one layout and differ in the colour of
        // the opening.
        if (Starts(name, "furnace_front")) {
            bool lit = Contains(name, "lit");
            img.FillRect(g(4), g(8), g(8), g(5), lit ? Rgba{255, 150, 30} : Rgba{25, 25, 25});
            if (lit) Blobs(img, {255, 230, 90}, 3, 0, seed);
            img.FillRect(g(4), g(3), g(8), std::max(1, g(1)), Shade(kStone, -50));
        }
    } else if (Starts(name, "chest_")) {
        Planks(img, {160, 110, 45}, seed);
        Border(img, {70, 45, 20});
        if (name == "chest_front") img.FillRect(g(7), g(5), g(2), g(4), {200, 200, 200});
        if (name == "chest_side") img.FillRect(0, g(5), n, std::max(1, g(1)), {70, 45, 20});
    } else if (name == "bookshelf") {
        Planks(img, WoodPlank("oak"), seed);
        for (int shelf : {g(2), g(9)})
            for (int x = g(1); x < n - g(1); x += std::max(1, g(2))) {
                Rgba book{static_cast<std::uint8_t>(Hash(x, shelf, seed) % 180 + 50),
                          static_cast<std::uint8_t>(Hash(x, shelf, seed + 1) % 150 + 30),
                          static_cast<std::uint8_t>(Hash(x, shelf, seed + 2) % 150 + 30)};
                // Each book is one pixel narrower than the step between books when g(2) is above
                // 1: 1 of 2 pixels on a 16 tile, 3 of 4 on a 32 tile. The strip left over shows
                // the planks as a gap.
                img.FillRect(x, shelf, std::max(1, g(2) - 1), g(5), book);
            }
    } else if (Starts(name, "cactus_")) {
        Rgba green{20, 120, 30};
        Noise(img, green, 10, seed);
        if (name == "cactus_side") {
            for (int x = g(2); x < n; x += g(5)) img.FillRect(x, 0, std::max(1, g(1)), n, Shade(green, -30));
            Speckle(img, {230, 230, 200}, 40, seed);
        } else
            Border(img, Shade(green, -35));
    } else if (Starts(name, "wheat_stage_") || Starts(name, "carrots_stage_") ||
               Starts(name, "potatoes_stage_"))
        Crop(img, name, TrailingNumber(name), seed);
    else if (name == "torch") {
        img.FillRect(g(7), g(6), std::max(1, g(2)), n - g(6), {120, 85, 45});
        img.FillRect(g(7), g(4), std::max(1, g(2)), g(2), {255, 210, 60});
        img.Set(g(7), g(3), {255, 250, 180});
    } else if (Starts(name, "rail_"))
        Rails(img, name, seed);
    else if (Starts(name, "door_")) {
        Planks(img, WoodPlank("oak"), seed);
        Border(img, {100, 70, 40});
        if (Contains(name, "top"))
            img.FillRect(g(4), g(3), g(8), g(7), kClear);
        else
            img.FillRect(g(11), g(3), g(2), g(2), {60, 60, 60});
    } else if (name == "ladder") {
        Rgba wood{140, 100, 55};
        img.FillRect(g(2), 0, std::max(1, g(2)), n, wood);
        img.FillRect(g(12), 0, std::max(1, g(2)), n, wood);
        for (int y = g(1); y < n; y += g(4))
            img.FillRect(g(2), y, g(12), std::max(1, g(2)), Shade(wood, -15));
    } else if (Starts(name, "tnt_")) {
        Rgba red{200, 40, 30};
        Noise(img, red, 10, seed);
        if (name == "tnt_side") {
            img.FillRect(0, g(5), n, g(6), {230, 230, 230});
            // Three crude letters: T, N, T.
            Rgba ink{20, 20, 20};
            // Both T shapes are a bar four units wide with a stem one unit in from its left end.
            // The N between them is two uprights at 6 and 9 joined by the diagonal drawn further
            // down.
            for (int base : {g(1), g(11)})
                img.FillRect(base, g(6), g(4), std::max(1, g(1)), ink),
                    img.FillRect(base + g(1), g(6), std::max(1, g(1)), g(4), ink);
            img.FillRect(g(6), g(6), std::max(1, g(1)), g(4), ink),
                img.FillRect(g(9), g(6), std::max(1, g(1)), g(4), ink);
            Line(img, g(6), g(6), g(9), g(9), ink);
        } else {
            Border(img, Shade(red, -50));
            if (name == "tnt_top") img.FillRect(g(7), g(7), g(2), g(2), {40, 40, 40});
        }
    } else if (Starts(name, "farmland_")) {
        Rgba soil = name == "farmland_wet" ? Rgba{75, 45, 25} : Rgba{120, 85, 55};
        Noise(img, soil, 10, seed);
        for (int y = g(2); y < n; y += g(4)) img.FillRect(0, y, n, std::max(1, g(1)), Shade(soil, -30));
    } else if (Starts(name, "crack_"))
        Crack(img, TrailingNumber(name), seed);
    else if (IsSpriteTile(name) || name == "seaweed" || name == "tall_grass")
        Flora(img, name, seed);
    else
        Fallback(img, seed);
    return img;
}

}  // namespace artgen
