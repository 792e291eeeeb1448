// The interface: batched screen-space triangles of every canvas, sprites and debug text, in
// pixels from the bottom-left. uv.z picks the layer of the interface texture array; each vertex
// carries the clip rectangle of its masks, so masked and unmasked graphics share one draw.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma cull off

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec3 a_UV0;
layout(location = 5) in vec4 a_Clip;
uniform vec2 kv_ScreenSize;
out vec3 v_UV;
out vec4 v_Color;
out vec2 v_Pixel;
flat out vec4 v_Clip;
void main() {
    v_UV = a_UV0;
    v_Color = a_Color;
    v_Pixel = a_Position.xy;
    v_Clip = a_Clip;
    gl_Position = vec4(a_Position.xy / kv_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2DArray _MainTex;
in vec3 v_UV;
in vec4 v_Color;
in vec2 v_Pixel;
flat in vec4 v_Clip;
out vec4 fragColor;
void main() {
    if (v_Pixel.x < v_Clip.x || v_Pixel.y < v_Clip.y || v_Pixel.x >= v_Clip.z || v_Pixel.y >= v_Clip.w) discard;
    fragColor = texture(_MainTex, v_UV) * v_Color;
}
#endif
