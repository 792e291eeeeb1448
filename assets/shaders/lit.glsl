// The lit, fogged drawing of everything that is not a block; the including shader sets the pass.
#include "common.glsl"

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec3 a_UV0;
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_Normal;
out vec3 v_WorldPos;
void main() {
    vec4 world = kv_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_UV = a_UV0.xy;
    v_Color = a_Color;
    v_Normal = mat3(kv_Model) * a_Normal;
    gl_Position = kv_ViewProj * world;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_Normal;
in vec3 v_WorldPos;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color * _Color;
    c.rgb *= kvLighting(v_WorldPos, v_Normal);
    c.rgb = kvApplyFog(c.rgb, v_WorldPos);
    fragColor = vec4(c.rgb, c.a * _Alpha);
}
#endif
