/*
 * Paints the interface sprites from code and writes each as a PNG. The bar icons are yes-or-no
 * shape tests on a 16 by 16 grid, which Fill turns into fill, edge and highlight; the other
 * sprites are drawn directly with rectangles, discs and diagonals. PaintInterfaceArt runs through
 * them in turn and sends each image through Write, which counts failures in a shared counter, so
 * one bad file does not stop the rest.
 */
#include "InterfaceArt.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <string>

#include "Image.h"

namespace artgen {
namespace {

constexpr int Icon = 16;
using Shape = std::function<bool(float x, float y)>;  // pixel centre, y down, 0..16

bool Heart(float x, float y) {
    const bool lobes = std::hypot(x - 5.0f, y - 6.0f) <= 3.6f || std::hypot(x - 11.0f, y - 6.0f) <= 3.6f;
    // The half-width shrinks in a straight line to zero at y = 14.5: at y = 10.5 it is 4 * 0.95 =
    // 3.8, so x from 4.2 to 11.8 is inside.
    const bool point = y >= 6.0f && y <= 14.5f && std::fabs(x - 8.0f) <= (14.5f - y) * 0.95f;
    return lobes || point;
}

bool Armour(float x, float y) {
    // A chest piece: shoulders, a body narrowing to the waist, a neck opening.
    const bool shoulders = y >= 2.0f && y <= 6.0f && x >= 1.5f && x <= 14.5f;
    const bool body = y > 5.0f && y <= 14.5f && x >= 3.5f && x <= 12.5f;
    const bool neck = y < 5.0f && std::fabs(x - 8.0f) < 2.5f;
    return (shoulders || body) && !neck;
}

bool Food(float x, float y) {
    // A drumstick: the meat as a disc, the bone as a short bar with a knob.
    const bool meat = std::hypot(x - 6.5f, y - 6.5f) <= 5.0f;
    // The bone lies on the diagonal from (9, 9) to (13, 13): t is the step along it per axis and d
    // the distance from it. The point (12, 10) gives t = 2 and d = 2 / 1.41 = 1.41, just outside
    // the 1.2 limit.
    const float t = ((x - 9.0f) + (y - 9.0f)) / 2.0f;
    const float d = std::fabs((x - 9.0f) - (y - 9.0f)) / std::sqrt(2.0f);
    const bool bone = t >= 0.0f && t <= 4.0f && d <= 1.2f;
    const bool knob = std::hypot(x - 13.5f, y - 13.5f) <= 1.8f;
    return meat || bone || knob;
}

Image Fill(const Shape& inside, Rgba fill, Rgba edge, Rgba shine) {
    Image img(Icon, Icon);
    for (int y = 0; y < Icon; ++y)
        for (int x = 0; x < Icon; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (!inside(px, py)) continue;
            // A filled pixel is an edge when one of its four direct neighbours is outside. The
            // shape is asked, not the image, so it must also answer for points beyond 0..16.
            const bool border =
                !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
            img.Set(x, y, border ? edge : fill);
        }
    // A small highlight top left of the filled part.
    for (int y = 0; y < Icon; ++y)
        for (int x = 0; x < Icon; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Picks a diagonal band: 1.5 up and left is still inside, 3 up and left is already
            // outside. It runs after the first pass because it paints over what that pass set.
            if (inside(px, py) && inside(px - 1.5f, py - 1.5f) && !inside(px - 3.0f, py - 3.0f))
                img.Set(x, y, shine);
        }
    return img;
}

Image BubbleIcon(bool backing) {
    Image img(Icon, Icon);
    for (int y = 0; y < Icon; ++y)
        for (int x = 0; x < Icon; ++x) {
            const float d = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
            if (d > 6.5f) continue;
            if (backing)
                img.Set(x, y, d > 5.5f ? Rgba{20, 20, 30, 230} : Rgba{45, 45, 60, 150});
            else
                img.Set(x, y, d > 5.3f ? Rgba{200, 235, 255, 255} : Rgba{90, 170, 240, 200});
        }
    // Only the bubble itself gets a glint; the backing is the same disc in darker colours, so the
    // two line up.
    if (!backing) img.FillRect(5, 5, 2, 2, {255, 255, 255, 255});
    return img;
}

Image Box(int w, int h, Rgba fill, Rgba light, Rgba dark) {
    Image img(w, h, fill);
    img.FillRect(0, 0, w, 2, light);
    img.FillRect(0, 0, 2, h, light);
    // The dark sides come after the light ones and so own the two shared corners: in a 24 by 24
    // box both (23, 0) and (0, 23) end up dark.
    img.FillRect(0, h - 2, w, 2, dark);
    img.FillRect(w - 2, 0, 2, h, dark);
    return img;
}

Image Close() {
    Image img = Box(24, 24, {170, 50, 45, 240}, {230, 110, 100, 255}, {90, 25, 20, 255});
    for (int i = 0; i < 12; ++i)
        for (int w = 0; w < 2; ++w) {
            // Each arm of the cross is two pixels thick downwards; the arms span x 6 to 17 and y 6
            // to 18.
            img.Set(6 + i, 6 + i + w, {255, 255, 255, 255});
            img.Set(17 - i, 6 + i + w, {255, 255, 255, 255});
        }
    return img;
}

Image Slider() {
    Image img(64, 16);
    img.FillRect(0, 6, 64, 4, {60, 60, 70, 255});
    img.FillRect(0, 6, 64, 1, {30, 30, 35, 255});
    // The knob is drawn after the groove to cover it, and its columns 28 to 35 are centred in the
    // 64.
    img.FillRect(28, 0, 8, 16, {220, 220, 225, 255});
    img.FillRect(28, 15, 8, 1, {120, 120, 125, 255});
    return img;
}

Image SmeltArrow() {
    Image img(32, 16);
    const Rgba c{240, 240, 240, 255};
    img.FillRect(0, 6, 22, 4, c);
    // The head is built of columns that lose a pixel at top and bottom per step: 16 high at x =
    // 22, down to 2 high at x = 29.
    for (int i = 0; i < 8; ++i) img.FillRect(22 + i, i, 1, 16 - 2 * i, c);
    return img;
}

Image Flame() {
    Image img(Icon, Icon);
    for (int y = 0; y < Icon; ++y)
        for (int x = 0; x < Icon; ++x) {
            const float px = x + 0.5f - 8.0f, py = y + 0.5f;
            // A drop shape: wide at the bottom, pointed at the top.
            const float half = py < 9.0f
                                   ? (py - 1.0f) * 0.6f
                                   : std::sqrt(std::max(0.0f, 36.0f - (py - 9.5f) * (py - 9.5f) * 1.1f));
            if (std::fabs(px) > half) continue;
            const bool core = std::fabs(px) < half * 0.45f && py > 8.0f;
            img.Set(x, y, core ? Rgba{255, 230, 120, 255} : Rgba{240, 110, 30, 255});
        }
    return img;
}

bool Write(const Image& img, const std::filesystem::path& path, int& failures) {
    if (img.WritePng(path.string())) return true;
    std::cerr << "kv_artgen: cannot write " << path << "\n";
    ++failures;
    return false;
}

}  // namespace

// The folder is not created here. Painting goes on after a failure, so the result can be anything
// from 0 to the number of sprites.
int PaintInterfaceArt(const std::filesystem::path& folder) {
    int failures = 0;
    // The backing's shine equals its fill, so Fill's highlight pass leaves no visible glint on the
    // fill.
    const Rgba backFill{40, 40, 45, 170}, backEdge{15, 15, 18, 230}, backShine{40, 40, 45, 170};
    struct Bar {
        const char* name;
        Shape shape;
        Rgba fill, edge, shine;
    };
    const Bar bars[] = {
        {"heart", Heart, {220, 30, 40, 255}, {90, 10, 15, 255}, {255, 150, 150, 255}},
        {"armour", Armour, {200, 205, 215, 255}, {70, 75, 85, 255}, {250, 250, 255, 255}},
        {"food", Food, {175, 95, 45, 255}, {80, 40, 15, 255}, {230, 160, 110, 255}},
    };
    for (const Bar& bar : bars) {
        Write(Fill(bar.shape, bar.fill, bar.edge, bar.shine), folder / (std::string(bar.name) + ".png"),
              failures);
        // The same shape is used for icon and backing, which gives both the same outline.
        Write(Fill(bar.shape, backFill, backEdge, backShine),
              folder / (std::string(bar.name) + "_backing.png"), failures);
    }
    Write(BubbleIcon(false), folder / "bubble.png", failures);
    Write(BubbleIcon(true), folder / "bubble_backing.png", failures);
    Write(Box(80, 28, {110, 110, 118, 235}, {160, 160, 168, 255}, {60, 60, 66, 255}), folder / "tab.png",
          failures);
    Write(Box(80, 28, {198, 198, 198, 250}, {255, 255, 255, 255}, {250, 240, 150, 255}),
          folder / "tab_selected.png", failures);
    Write(Close(), folder / "close.png", failures);
    Write(Slider(), folder / "slider.png", failures);
    Write(SmeltArrow(), folder / "smelt_arrow.png", failures);
    Write(Flame(), folder / "flame.png", failures);
    Write(Image(8, 8, {255, 255, 255, 255}), folder / "white.png", failures);
    return failures;
}

}  // namespace artgen
