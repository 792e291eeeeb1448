// Solid blocks.
#pragma queue Geometry
#include "blocks_common.glsl"
