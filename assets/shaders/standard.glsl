// Everything that is not a block: lit by the sun, ambient and point lights, fogged.
#pragma queue Geometry
#pragma default _Color 1 1 1 1
#pragma default _Alpha 1
#include "lit.glsl"
