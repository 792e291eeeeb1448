#pragma once
// A zoom whose diagonal cell is a pure random pick of the four, with no majority rules.
#include "generation/layers/ZoomLayer.h"

namespace Kestrovan {

class FuzzyZoomLayer : public ZoomLayer {
public:
    using ZoomLayer::ZoomLayer;
    int PickMajority(int a, int b, int c, int d) override { return PickOne(a, b, c, d); }
};

}  // namespace Kestrovan
