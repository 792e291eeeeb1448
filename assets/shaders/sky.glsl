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
// start, end, density, mode (-1 off); the fog colour stands in for the horizon and the ground.
uniform vec4 kv_FogParams;
uniform vec4 kv_FogColor;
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
    // With fog the horizon and everything below it is the fog colour, so the fogged last chunks
    // and the view past them meet the sky without a seam; the gradient climbs from it.
    if (kv_FogParams.w >= 0.0) {
        vec3 top = kv_SkyTop.rgb * mix(0.08, 1.0, day);
        float up = 1.0 - clamp(dir.y, 0.0, 1.0);
        sky = mix(kv_FogColor.rgb, top, 1.0 - up * up * up);
    }
    vec3 toSun = -normalize(kv_LightDir);
    if (dot(dir, toSun) > kv_SunSize) sky = mix(sky, kv_SunColor.rgb, 0.95);
    if (dot(dir, -toSun) > kv_SunSize + (1.0 - kv_SunSize) * 0.3) sky = mix(sky, kv_MoonColor.rgb, 0.9);
    // Half a step of 8-bit noise breaks the slow gradient's bands into grain the eye ignores.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    sky += (noise - 0.5) / 255.0;
    fragColor = vec4(sky, 1.0);
}
#endif
