// As standard, blended over what is behind it (the selection box).
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma default _Color 1 1 1 1
#pragma default _Alpha 1
#include "lit.glsl"
