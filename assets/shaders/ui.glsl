// Screen-space quads of the interface, sprites and debug text; positions in pixels from the
// bottom-left.
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma cull off

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec3 a_UV0;
uniform vec2 kv_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV0.xy;
    v_Color = a_Color;
    gl_Position = vec4(a_Position.xy / kv_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_UV) * v_Color;
}
#endif
