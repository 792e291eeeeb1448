// Transparent blocks (ice, stained glass), blended back to front.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#include "blocks_common.glsl"
