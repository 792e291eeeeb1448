// Walls at the loading edge: the side of a drawn chunk that faces a column not drawn yet, in
// the colour below the horizon, so a view across that column ends as a view past the world does.
#pragma queue Geometry
#include "common.glsl"

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() {
    gl_Position = kv_ViewProj * (kv_Model * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = vec4(kv_FogColor.rgb, 1.0);
}
#endif
