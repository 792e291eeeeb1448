/*
 * Stores a corner and a size and derives the edges, centre and point test from them on demand, so
 * nothing needs updating when a field changes.
 */
#pragma once
// A rectangle by its bottom-left corner and size (screen pixels or texture pixels).
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // The left and bottom edges belong to the rectangle, the right and top do not, so x 10 with
    // width 5 holds 10 but not 15.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
