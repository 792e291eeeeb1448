// Chunk geometry: the tile layer is uv0.z, the sky's light level (0..1) comes in uv1, the world's
// darkness from "_TimeOfDay". Torches, lava and lit furnaces are the engine's point lights, not
// light levels: they add their own light, whatever the time of day. BLOCKS_CUTOUT drops
// see-through texels (leaves, plants).
#include "common.glsl"
#pragma default _Alpha 1
#pragma default _TimeOfDay 1
// A whole object on one tile: animated blocks set the float, item views the int.
#pragma default _CurrentTexture -1
#pragma default _Texture -1
#pragma default _Color 1 1 1 1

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
uniform vec4 _Color;
#ifdef BLOCKS_FADING
uniform float _Fade;
#endif
// Chunk materials only: a wall on a chunk's side border facing a column that is not drawn
// is left out. It is seen only through that column (a cave wall, the sea bed under its
// water), and without the column in front it would show dark through the gap.
uniform float _HideOpenBorders;
uniform sampler2D _DrawnColumns;   // red: the column is drawn
uniform vec4 _DrawnColumnsArea;    // first column x, z; columns along x, z (none: all drawn)
uniform float _ChunkWidth;
in vec3 v_UV;
in vec4 v_Color;
in float v_Light;
in vec3 v_WorldPos;
out vec4 fragColor;
bool kvFacesUndrawnColumn(vec3 p) {
    // Taken before any branch: derivatives need every pixel of the quad.
    vec3 n = cross(dFdx(p), dFdy(p));
    if (_HideOpenBorders < 0.5 || _DrawnColumnsArea.z < 1.0 || _ChunkWidth < 1.0) return false;
    n = kvFaceNormalTowardCamera(n, p);
    // Side faces only, lying on a column border: the column beyond is the one the face looks into.
    vec2 side = sign(n.xz) * step(0.99, abs(n.xz));
    if (side == vec2(0.0)) return false;
    vec2 own = floor((p.xz - side * 0.05 + 0.5) / _ChunkWidth);
    vec2 across = floor((p.xz + side * 0.05 + 0.5) / _ChunkWidth);
    if (own == across) return false;
    ivec2 cell = ivec2(across - _DrawnColumnsArea.xy);
    if (any(lessThan(cell, ivec2(0))) || any(greaterThanEqual(cell, ivec2(_DrawnColumnsArea.zw)))) return false;
    return texelFetch(_DrawnColumns, cell, 0).r < 0.5;
}
float kvLayer(float meshLayer) {
    if (_CurrentTexture >= 0.0) return floor(_CurrentTexture + 0.5);
    if (_Texture >= 0) return float(_Texture);
    return floor(meshLayer + 0.5);
}
void main() {
    if (kvFacesUndrawnColumn(v_WorldPos)) discard;
#ifdef BLOCKS_FADING
    const float bayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    if ((bayer[cell.y * 4 + cell.x] + 0.5) / 16.0 > _Fade) discard;
#endif
    vec4 c = texture(_MainTex, vec3(v_UV.xy, kvLayer(v_UV.z))) * v_Color * _Color;
#ifdef BLOCKS_CUTOUT
    if (c.a < 0.5) discard;
    c.a = 1.0;
#endif
    float sky = clamp(v_Light, 0.0, 1.0) * clamp(_TimeOfDay, 0.0, 1.0);
    vec3 light = max(vec3(sky), kvBlockPointLight(v_WorldPos));
    c.rgb *= max(light, vec3(0.02));
    c.rgb = kvApplyFog(c.rgb, v_WorldPos);
    c.a *= _Alpha;
    fragColor = c;
}
#endif
