// Water surfaces: the tile scrolls by the global offsets, blended over what is behind.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#pragma default _Alpha 0.75
#pragma default _TimeOfDay 1
// A whole object on one tile: animated blocks set the float, item views the int.
#pragma default _CurrentTexture -1
#pragma default _Texture -1
#pragma default _Color 1 1 1 1
#include "common.glsl"

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec3 a_UV0;
layout(location = 4) in vec2 a_UV1;
out vec3 v_UV;
out vec4 v_Color;
out float v_Light;
out vec3 v_WorldPos;
void main() {
    vec4 world = kv_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_UV = a_UV0;
    v_Color = a_Color;
    v_Light = max(a_UV1.x, a_UV1.y);
    gl_Position = kv_ViewProj * world;
}
#endif

#ifdef FRAGMENT
uniform sampler2DArray _MainTex;
uniform float _Alpha;
uniform float _TimeOfDay;
uniform float _CurrentTexture;
uniform int _Texture;
uniform float _WaterOffsetX;
uniform float _WaterOffsetY;
uniform vec4 _Color;
in vec3 v_UV;
in vec4 v_Color;
in float v_Light;
in vec3 v_WorldPos;
out vec4 fragColor;
float kvLayer(float meshLayer) {
    if (_CurrentTexture >= 0.0) return floor(_CurrentTexture + 0.5);
    if (_Texture >= 0) return float(_Texture);
    return floor(meshLayer + 0.5);
}
void main() {
    vec2 uv = v_UV.xy + vec2(_WaterOffsetX, _WaterOffsetY);
    vec4 c = texture(_MainTex, vec3(uv, kvLayer(v_UV.z))) * v_Color * _Color;
    float sky = clamp(v_Light, 0.0, 1.0) * clamp(_TimeOfDay, 0.0, 1.0);
    c.rgb *= max(max(vec3(sky), kvBlockPointLight(v_WorldPos)), vec3(0.02));
    c.rgb = kvApplyFog(c.rgb, v_WorldPos);
    c.a = clamp(c.a * _Alpha, 0.0, 1.0);
    fragColor = c;
}
#endif
