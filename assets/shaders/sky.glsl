// Sky behind everything: a gradient from the ground through the horizon to the zenith, with
// the sun disc along the sun's light and the moon opposite it. Drawn as one full-screen
// triangle at the far plane.
#pragma queue Background
#pragma zwrite off
#pragma cull off
#pragma default _TimeOfDay 1

#ifdef VERTEX
out vec2 v_Ndc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    v_Ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform mat4 kv_InvViewProj;
uniform vec3 kv_CameraPos;
uniform vec4 kv_SkyTop;
uniform vec4 kv_SkyHorizon;
uniform vec4 kv_SkyGround;
uniform vec3 kv_LightDir;
uniform vec4 kv_SunColor;
uniform vec4 kv_MoonColor;
uniform float kv_SunSize;  // cosine of the disc's angular radius
uniform float _TimeOfDay;
in vec2 v_Ndc;
out vec4 fragColor;
void main() {
    vec4 farPoint = kv_InvViewProj * vec4(v_Ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - kv_CameraPos);
    float day = clamp(_TimeOfDay, 0.0, 1.0);
    vec3 sky = dir.y >= 0.0 ? mix(kv_SkyHorizon.rgb, kv_SkyTop.rgb, pow(dir.y, 0.6))
                            : mix(kv_SkyHorizon.rgb, kv_SkyGround.rgb, clamp(-dir.y * 4.0, 0.0, 1.0));
    sky *= mix(0.08, 1.0, day);
    vec3 toSun = -normalize(kv_LightDir);
    if (dot(dir, toSun) > kv_SunSize) sky = mix(sky, kv_SunColor.rgb, 0.95);
    if (dot(dir, -toSun) > kv_SunSize + (1.0 - kv_SunSize) * 0.3) sky = mix(sky, kv_MoonColor.rgb, 0.9);
    fragColor = vec4(sky, 1.0);
}
#endif
