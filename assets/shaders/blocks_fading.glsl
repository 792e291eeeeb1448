// A chunk fading in: drawn opaque with depth, but each pixel only once "_Fade" passes its
// threshold in a screen-space 4x4 pattern. Every fragment of the chunk at a pixel shares the
// threshold, so the chunk's own caves never show through its ground; at 1 it is the solid chunk.
#pragma queue AlphaTest
#pragma cull off
#pragma default _Fade 1
#define BLOCKS_CUTOUT
#define BLOCKS_FADING
#include "blocks_common.glsl"
