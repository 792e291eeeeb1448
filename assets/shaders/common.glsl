// Values every world shader shares; set once per camera by the renderer.
uniform mat4 kv_Model;
uniform mat4 kv_ViewProj;
uniform vec3 kv_CameraPos;
// start, end, density, mode (-1 off, 0 linear, 1 exp, 2 exp2)
uniform vec4 kv_FogParams;
uniform vec4 kv_FogColor;
uniform vec4 kv_Ambient;
// Direction the sun's light travels, and its colour times intensity.
uniform vec3 kv_LightDir;
uniform vec4 kv_LightColor;
// The renderer's nearest point lights (at most 16).
uniform vec4 kv_PointLightPos[16];    // xyz, range
uniform vec4 kv_PointLightColor[16];  // rgb times intensity
uniform int kv_PointLightCount;

float kvFogFactor(vec3 worldPos) {
    if (kv_FogParams.w < 0.0) return 1.0;
    float d = distance(worldPos, kv_CameraPos);
    if (kv_FogParams.w < 0.5) return clamp((kv_FogParams.y - d) / max(kv_FogParams.y - kv_FogParams.x, 1e-4), 0.0, 1.0);
    float k = kv_FogParams.z * d;
    return clamp(kv_FogParams.w < 1.5 ? exp(-k) : exp(-k * k), 0.0, 1.0);
}

vec3 kvApplyFog(vec3 colour, vec3 worldPos) {
    return mix(kv_FogColor.rgb, colour, kvFogFactor(worldPos));
}

vec3 kvLighting(vec3 worldPos, vec3 normal) {
    vec3 n = normalize(normal);
    vec3 light = kv_Ambient.rgb + kv_LightColor.rgb * max(dot(n, -kv_LightDir), 0.0);
    for (int i = 0; i < kv_PointLightCount && i < 16; ++i) {
        vec3 toLight = kv_PointLightPos[i].xyz - worldPos;
        float range = max(kv_PointLightPos[i].w, 1e-3);
        float fall = clamp(1.0 - length(toLight) / range, 0.0, 1.0);
        light += kv_PointLightColor[i].rgb * fall * fall * max(dot(n, normalize(toLight)), 0.0);
    }
    return light;
}
