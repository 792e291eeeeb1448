// Camera-facing particle quads, unlit, blended.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma default _Color 1 1 1 1
#include "common.glsl"

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec3 a_UV0;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_WorldPos;
void main() {
    v_WorldPos = a_Position;
    v_UV = a_UV0.xy;
    v_Color = a_Color;
    gl_Position = kv_ViewProj * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_WorldPos;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color * _Color;
    fragColor = vec4(kvApplyFog(c.rgb, v_WorldPos), c.a);
}
#endif
