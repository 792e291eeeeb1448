// Semi-transparent blocks: leaves, plants, glass edges; texels below half alpha are cut.
#pragma queue AlphaTest
#pragma cull off
#define BLOCKS_CUTOUT
#include "blocks_common.glsl"
