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

#ifdef FRAGMENT
// A block face's normal from n, the cross of the position's change across the pixel (block
// meshes carry no normals), turned toward the camera; none for a face seen edge-on.
vec3 kvFaceNormalTowardCamera(vec3 n, vec3 worldPos) {
    if (dot(n, n) < 1e-12) return vec3(0.0);
    n = normalize(n);
    return dot(n, kv_CameraPos - worldPos) < 0.0 ? -n : n;
}

// The point lights on a block face (torches, lava, lit furnaces): block meshes carry no
// normals, so the face's own comes from the change of position across the pixel, turned
// toward the camera (cutout plants show both sides).
vec3 kvBlockPointLight(vec3 worldPos) {
    if (kv_PointLightCount <= 0) return vec3(0.0);
    // Derivatives before any branch that differs between pixels.
    vec3 n = cross(dFdx(worldPos), dFdy(worldPos));
    bool turned = false;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < kv_PointLightCount && i < 16; ++i) {
        vec3 toLight = kv_PointLightPos[i].xyz - worldPos;
        float range = max(kv_PointLightPos[i].w, 1e-3);
        float d2 = dot(toLight, toLight);
        // Most of the picture lies beyond every light's reach: it pays for this test alone.
        if (d2 >= range * range) continue;
        if (!turned) {
            n = kvFaceNormalTowardCamera(n, worldPos);
            if (n == vec3(0.0)) return vec3(0.0);
            turned = true;
        }
        float d = sqrt(d2);
        float fall = 1.0 - d / range;
        // Half the light reaches faces turned aside, so a torch's own ground is lit round it.
        float facing = d > 1e-4 ? 0.5 + 0.5 * dot(n, toLight / d) : 1.0;
        sum += kv_PointLightColor[i].rgb * fall * fall * max(facing, 0.0);
    }
    // A torch is six lights: their sum rolls off toward full light instead of burning to white.
    return vec3(1.0) - exp(-sum);
}
#endif
