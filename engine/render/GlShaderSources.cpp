/*
 * Holds the GLSL text for three kinds of drawing: world surfaces, the sky gradient and flat
 * screen-space quads. The attribute locations and uniform names written here are a contract with
 * the render backend, which sets up its vertex arrays and uniforms to match. The surface fragment
 * stage is the one assembled at run time, from a header with the point light count and a fixed
 * body.
 */
#include "engine/render/GlShaderSources.h"

#include <string>

namespace engine {

const char* const GlShaderSources::kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
uniform mat4 u_viewProjection;
uniform vec4 u_uvScaleOffset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // For rotation and scale without shear the inverse transpose is the matrix divided by the squared
    // axis scales, far cheaper than inverting per vertex.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(scale2, vec3(1e-8)));
    v_world = world.xyz;
    v_uv = a_uv * u_uvScaleOffset.xy + u_uvScaleOffset.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Compiled once per number of point lights (POINT_LIGHTS, 0 to 4, defined ahead of this text): a loop
// of a fixed length unrolls, where one bounded by a uniform runs in every software-rasterised pixel
// even when no light is near.
const char* const GlShaderSources::kSurfaceFragmentBody = R"(
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform int u_lit;
uniform int u_opaque;
uniform vec3 u_ambient;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_pointPosition[4];
uniform vec3 u_pointColor[4];
uniform float u_pointRange[4];
uniform vec3 u_cameraPosition;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
uniform vec4 u_colorFilter;
out vec4 o_color;
void main() {
    vec4 albedo = texture(u_texture, v_uv) * u_color * v_color;
    vec3 rgb = albedo.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        vec3 light = u_ambient + u_sunColor * max(dot(n, -u_sunDirection), 0.0);
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 toLight = u_pointPosition[i] - v_world;
            float distance = length(toLight);
            float fade = clamp(1.0 - distance / u_pointRange[i], 0.0, 1.0);
            light += u_pointColor[i] * max(dot(n, toLight / max(distance, 1e-4)), 0.0) * fade * fade;
        }
        rgb = rgb * light + u_emission;
    }
    if (u_fogMode != 0) {
        float distance = length(v_world - u_cameraPosition);
        float visible;
        if (u_fogMode == 1) {
            visible = (u_fogParams.z - distance) / max(u_fogParams.z - u_fogParams.y, 1e-4);
        } else if (u_fogMode == 2) {
            visible = exp(-u_fogParams.x * distance);
        } else {
            float d = u_fogParams.x * distance;
            visible = exp(-d * d);
        }
        rgb = mix(u_fogColor, rgb, clamp(visible, 0.0, 1.0));
    }
    float alpha = u_opaque == 1 ? 1.0 : albedo.a;
    o_color = vec4(rgb, alpha) * u_colorFilter;
}
)";

// The point on the far plane behind each corner is found per vertex: it is linear across the screen
// (and w is 1 at every corner, so interpolation is exact), which leaves the pixels a subtraction and a
// normalise.
const char* const GlShaderSources::kSkyVertex = R"(#version 300 es
uniform mat4 u_inverseViewProjection;
out vec4 v_far;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Dividing by w gives the far point in world space, and subtracting the camera position gives the
// view direction. Looking up at y = 0.5, an exponent of 1 mixes in half of the sky colour and 2 a
// quarter. Below the horizon the ground colour is complete at y = -0.125, since 0.125 * 8 = 1.
const char* const GlShaderSources::kSkyFragment = R"(#version 300 es
precision highp float;
in vec4 v_far;
uniform vec3 u_cameraPosition;
uniform vec3 u_skyColor;
uniform vec3 u_horizonColor;
uniform vec3 u_groundColor;
uniform float u_exponent;
uniform vec4 u_colorFilter;
out vec4 o_color;
void main() {
    vec3 direction = normalize(v_far.xyz / v_far.w - u_cameraPosition);
    float y = direction.y;
    vec3 rgb;
    if (y >= 0.0) {
        rgb = mix(u_horizonColor, u_skyColor, pow(y, max(u_exponent, 0.01)));
    } else {
        rgb = mix(u_horizonColor, u_groundColor, clamp(-y * 8.0, 0.0, 1.0));
    }
    o_color = vec4(rgb, 1.0) * u_colorFilter;
}
)";

// Positions are pixels with the origin at the bottom left and y upwards. On a screen 800 wide, x =
// 0 maps to -1, 400 to 0 and 800 to 1.
const char* const GlShaderSources::k2DVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In coverage mode the colour comes from the vertex alone and the red channel scales its alpha:
// red 0.5 with alpha 0.8 gives 0.4. Otherwise texel and vertex colour are multiplied.
const char* const GlShaderSources::k2DFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    o_color = u_coverage == 1 ? vec4(v_color.rgb, v_color.a * texel.r) : texel * v_color;
}
)";

// The version directive must open the shader text, so it is prepended here together with the
// define, and the body cannot compile alone. The body's light arrays hold 4 elements, so
// pointLights must stay within 0 to 4.
std::string GlShaderSources::SurfaceFragment(int pointLights) {
    return "#version 300 es\n#define POINT_LIGHTS " + std::to_string(pointLights) + "\n" +
           kSurfaceFragmentBody;
}

} // namespace engine
