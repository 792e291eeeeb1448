#include "engine/physics/CoplanarMerge.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace engine {

namespace {

// A rectangle in the plane where coordinate `axis` equals `plane`, spanning [u0, u1] x [v0, v1]
// on the next two axes; `front` tells whether it faces +axis.
struct Rect {
    int axis = 0;
    bool front = true;
    float plane = 0.0f;
    float u0 = 0.0f, u1 = 0.0f, v0 = 0.0f, v1 = 0.0f;
    auto Plane() const { return std::tie(axis, front, plane); }
};

// Half of a rectangle waiting for its other half, found by the shared diagonal.
struct Half {
    std::array<float, 7> key{};  // axis, front, plane, the diagonal's ends (u, v) in order
    std::size_t triangle = 0;
    float cornerU = 0.0f, cornerV = 0.0f;  // the right-angle corner
};

struct Flat {
    int axis;
    bool front;
    std::array<float, 3> u, v;
};

// The triangle's axis and 2-D corners when it lies flat in an axis plane.
bool Flatten(const Vector3& a, const Vector3& b, const Vector3& c, Flat& flat) {
    const Vector3 n = glm::cross(b - a, c - a);
    for (int axis = 0; axis < 3; ++axis) {
        if (a[axis] != b[axis] || a[axis] != c[axis]) continue;
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        flat = {axis, n[axis] > 0.0f, {a[ua], b[ua], c[ua]}, {a[va], b[va], c[va]}};
        return n[axis] != 0.0f;
    }
    return false;
}

void Emit(const Rect& r, TriangleSoup& out) {
    const int ua = (r.axis + 1) % 3, va = (r.axis + 2) % 3;
    const auto corner = [&](float u, float v) {
        Vector3 p;
        p[r.axis] = r.plane;
        p[ua] = u;
        p[va] = v;
        return p;
    };
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(),
                        {corner(r.u0, r.v0), corner(r.u1, r.v0), corner(r.u1, r.v1), corner(r.u0, r.v1)});
    // (u x v) is +axis, so this order faces +axis; the other faces -axis.
    if (r.front)
        out.indices.insert(out.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    else
        out.indices.insert(out.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

// Joins neighbours along one direction: rectangles of a plane with the same extent across and
// touching ends become one.
void MergeRuns(std::vector<Rect>& rects, bool alongU) {
    const auto order = [alongU](const Rect& a, const Rect& b) {
        return alongU ? std::tie(a.axis, a.front, a.plane, a.v0, a.v1, a.u0) <
                            std::tie(b.axis, b.front, b.plane, b.v0, b.v1, b.u0)
                      : std::tie(a.axis, a.front, a.plane, a.u0, a.u1, a.v0) <
                            std::tie(b.axis, b.front, b.plane, b.u0, b.u1, b.v0);
    };
    std::sort(rects.begin(), rects.end(), order);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (kept > 0) {
            Rect& last = rects[kept - 1];
            const Rect& r = rects[i];
            if (last.Plane() == r.Plane()) {
                if (alongU && last.v0 == r.v0 && last.v1 == r.v1 && last.u1 == r.u0) {
                    last.u1 = r.u1;
                    continue;
                }
                if (!alongU && last.u0 == r.u0 && last.u1 == r.u1 && last.v1 == r.v0) {
                    last.v1 = r.v1;
                    continue;
                }
            }
        }
        rects[kept++] = rects[i];
    }
    rects.resize(kept);
}

}  // namespace

TriangleSoup MergeCoplanarRectangles(std::span<const Vector3> corners) {
    const std::size_t count = corners.size() / 3;
    std::vector<Half> halves;
    std::vector<bool> merged(count, false);
    for (std::size_t t = 0; t < count; ++t) {
        Flat f{};
        if (!Flatten(corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2], f)) continue;
        // A right triangle with legs along u and v: the corner shares u with one end and v with
        // the other; the opposite edge is the diagonal.
        for (int k = 0; k < 3; ++k) {
            const int i = (k + 1) % 3, j = (k + 2) % 3;
            const bool right =
                (f.u[k] == f.u[i] && f.v[k] == f.v[j]) || (f.u[k] == f.u[j] && f.v[k] == f.v[i]);
            if (!right || f.u[i] == f.u[j] || f.v[i] == f.v[j]) continue;
            std::array<float, 2> p{f.u[i], f.v[i]}, q{f.u[j], f.v[j]};
            if (q < p) std::swap(p, q);
            Half h;
            h.key = {static_cast<float>(f.axis),
                     f.front ? 1.0f : 0.0f,
                     corners[t * 3][f.axis],
                     p[0],
                     p[1],
                     q[0],
                     q[1]};
            h.triangle = t;
            h.cornerU = f.u[k];
            h.cornerV = f.v[k];
            halves.push_back(h);
            break;
        }
    }
    std::sort(halves.begin(), halves.end(), [](const Half& a, const Half& b) { return a.key < b.key; });
    std::vector<Rect> rects;
    for (std::size_t i = 0; i + 1 < halves.size(); ++i) {
        const Half& a = halves[i];
        const Half& b = halves[i + 1];
        if (a.key != b.key || merged[a.triangle] || merged[b.triangle]) continue;
        // The same diagonal; the corners must sit on opposite sides of it.
        if (a.cornerU == b.cornerU && a.cornerV == b.cornerV) continue;
        Flat f{};
        Flatten(corners[a.triangle * 3], corners[a.triangle * 3 + 1], corners[a.triangle * 3 + 2], f);
        Rect r;
        r.axis = f.axis;
        r.front = f.front;
        r.plane = corners[a.triangle * 3][f.axis];
        r.u0 = std::min({f.u[0], f.u[1], f.u[2]});
        r.u1 = std::max({f.u[0], f.u[1], f.u[2]});
        r.v0 = std::min({f.v[0], f.v[1], f.v[2]});
        r.v1 = std::max({f.v[0], f.v[1], f.v[2]});
        // The other half must cover exactly the same box.
        Flat g{};
        Flatten(corners[b.triangle * 3], corners[b.triangle * 3 + 1], corners[b.triangle * 3 + 2], g);
        if (std::min({g.u[0], g.u[1], g.u[2]}) != r.u0 || std::max({g.u[0], g.u[1], g.u[2]}) != r.u1 ||
            std::min({g.v[0], g.v[1], g.v[2]}) != r.v0 || std::max({g.v[0], g.v[1], g.v[2]}) != r.v1)
            continue;
        merged[a.triangle] = merged[b.triangle] = true;
        rects.push_back(r);
        ++i;
    }
    MergeRuns(rects, true);
    MergeRuns(rects, false);

    TriangleSoup out;
    for (const Rect& r : rects) Emit(r, out);
    for (std::size_t t = 0; t < count; ++t) {
        if (merged[t]) continue;
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), {corners[t * 3], corners[t * 3 + 1], corners[t * 3 + 2]});
        out.indices.insert(out.indices.end(), {first, first + 1, first + 2});
    }
    return out;
}

}  // namespace engine
