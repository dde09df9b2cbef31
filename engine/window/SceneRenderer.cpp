/*
 * Draws a planned frame with OpenGL. init builds the programs and shared objects once; draw then
 * uploads the bone palette, renders the shadow map, clears or paints the sky, draws the lit
 * terrain and meshes, and ends with the particles. The shadow and main passes share drawQueue,
 * which gets GPU copies from meshFor and terrainFor, made on demand and kept by handle.
 * collectGarbage sets the frame number used to stamp those copies and drops the old ones. The
 * shadow map is read on texture unit 0, the ground's heights on 1 and the bones on 3. The GL
 * context must be current throughout.
 */
#include "engine/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

namespace {
// The mesh fragment shader declares its light arrays with 8 entries, so this count has to agree
// with them; draw sizes its arrays and uniform uploads by it.
constexpr int kMaxLights = FramePlan::kMaxLights;
constexpr int64_t kKeepFrames = 300;  // GPU copies not drawn for this long are dropped
// These numbers are repeated as layout locations in kMeshVertex and must change together with
// them. Locations 0 to 2 belong to the vertex, 3 to 7 to the instance's matrix and tint.
constexpr GLuint kColourAttribute = 8;
constexpr GLuint kBoneAttribute = 9;     // per vertex: the bone it follows
constexpr GLuint kPaletteAttribute = 10; // per instance: its first matrix in the bone palette
constexpr GLint kBoneTextureUnit = 3;
// boneMatrix in the vertex shader has the same 256 written out. Matrix 300 lies in row 1, column
// 44, at texels 132 to 134.
constexpr int kPaletteMatricesPerRow = 256;  // three texels (rows of the matrix) each

// A negative iPalette marks an instance that is not posed. Otherwise the vertex's bone is added to
// the instance's first matrix, each rounded because they arrive as floats. The texels hold matrix
// rows while GLSL builds from columns, hence the transpose. The normal is divided by the squared
// axis lengths before the model matrix multiplies it: on an axis scaled by 2 that is 1/4 times 2,
// or 1/2, as the inverse transpose would give.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec4 aColour;
layout(location = 9) in float aBone;
layout(location = 10) in float iPalette;
uniform mat4 uViewProj;
uniform float uTime;
uniform int uWater;
uniform highp sampler2D uBones;  // skinning matrices, three texels (rows) each, 256 to a row
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
mat4 boneMatrix(int i) {
    int x = (i - (i / 256) * 256) * 3, y = i / 256;
    vec4 r0 = texelFetch(uBones, ivec2(x, y), 0);
    vec4 r1 = texelFetch(uBones, ivec2(x + 1, y), 0);
    vec4 r2 = texelFetch(uBones, ivec2(x + 2, y), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 position = aPosition;
    vec3 normal = aNormal;
    if (iPalette >= 0.0) {
        // Skinning: each vertex follows one bone, rigidly.
        mat4 bone = boneMatrix(int(iPalette + 0.5) + int(aBone + 0.5));
        position = (bone * vec4(position, 1.0)).xyz;
        normal = mat3(bone) * normal;
    }
    vec4 world = model * vec4(position, 1.0);
    // The inverse transpose of a rotation-and-scale matrix, without inverting it.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (normal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vColour = iTint * aColour;
    gl_Position = uViewProj * world;
}
)";

// Highlights are summed apart from the diffuse light, so the base colour does not tint them.
// Falloff is squared: at half a light's range 0.5 becomes 0.25, and at the full range it is 0. lit
// averages nine comparisons, so five open ones give about 0.56, and a point outside the map counts
// as open. Water with no ground to measure against keeps the depth of 30 and looks deep. Fog comes
// last, so it covers water, foam and the underwater tint alike.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
uniform vec4 uColor;
uniform vec3 uEye;
uniform float uTime;
uniform int uWater;
uniform float uGloss;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w 0: directional (xyz is where it shines), 1: point or spot
uniform vec4 uLightColor[8];  // colour times intensity; w: range
uniform vec4 uLightDir[8];    // spot: direction and the cosine of half the angle; w < -1 otherwise
uniform int uFogMode;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // start, end, density
uniform int uShadowLight;     // the light whose shadow map is bound; -1: none
uniform mat4 uShadowViewProj;
uniform float uShadowTexel;   // the map's texel in texture coordinates
uniform highp sampler2DShadow uShadowMap;
uniform highp sampler2D uGround;  // the terrain's heights, for the water's depth
uniform vec4 uGroundRect;         // its corner's x and z, its size in x and z; size 0: none
uniform float uGroundBase;        // its corner's height
uniform vec4 uUnderWater;         // rgb the tint, a 1 when the eye is below a water surface
out vec4 fragColour;
// How lit a point is by the shadow-casting light: 1 in the open, 0 in full shadow; a 3x3
// filter of comparisons softens the edges.
float lit(vec3 world, vec3 n, vec3 l) {
    // Pushed off the surface a little, more where the light grazes it, against acne.
    float grazing = 1.0 - max(dot(n, l), 0.0);
    vec4 p = uShadowViewProj * vec4(world + n * (0.04 + 0.08 * grazing), 1.0);
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) sum += texture(uShadowMap, vec3(s.xy + vec2(float(x), float(y)) * uShadowTexel, s.z - 0.0008));
    return sum / 9.0;
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uEye - vWorld);
    if (uWater == 1) {
        n = normalize(vec3(0.08 * sin(vWorld.x * 1.7 + uTime * 2.1) + 0.05 * sin(vWorld.z * 2.3 - uTime * 1.7), 1.0,
                           0.08 * cos(vWorld.z * 1.9 + uTime * 1.9) + 0.05 * cos(vWorld.x * 2.9 + uTime * 1.3)));
    }
    vec4 base = uColor * vColour;
    vec3 light = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float attenuation = 1.0;
        if (uLightPos[i].w == 0.0) {
            l = -normalize(uLightPos[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = max(uLightColor[i].w, 1e-3);
            attenuation = clamp(1.0 - dist / r, 0.0, 1.0);
            attenuation *= attenuation;
            if (uLightDir[i].w > -1.0) attenuation *= smoothstep(uLightDir[i].w, uLightDir[i].w + 0.05, dot(-l, normalize(uLightDir[i].xyz)));
        }
        float diffuse = max(dot(n, l), 0.0);
        if (i == uShadowLight && diffuse > 0.0) attenuation *= lit(vWorld, n, l);
        light += uLightColor[i].rgb * diffuse * attenuation;
        vec3 h = normalize(l + toEye);
        float shininess = mix(8.0, 96.0, uGloss);
        specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * uGloss * attenuation * step(0.0, diffuse);
    }
    vec3 colour = base.rgb * light + specular;
    float alpha = base.a;
    if (uWater == 1) {
        // How deep the water is here: the surface over the ground below it.
        float depth = 30.0;
        if (uGroundRect.z > 0.0) {
            vec2 g = (vWorld.xz - uGroundRect.xy) / uGroundRect.zw;
            if (g.x >= 0.0 && g.x <= 1.0 && g.y >= 0.0 && g.y <= 1.0) depth = vWorld.y - (uGroundBase + texture(uGround, g).r);
        }
        float deep = smoothstep(0.0, 7.0, depth);
        vec3 shallow = vec3(0.30, 0.78, 0.74);
        vec3 water = mix(shallow, base.rgb * 0.7, deep) * light + specular;
        float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
        vec3 sheen = mix(uFogColor, vec3(0.85, 0.92, 1.0), 0.5);
        colour = mix(water, sheen, fresnel * 0.6);
        alpha = mix(mix(0.35, 0.9, deep), 1.0, fresnel);
        // Foam where the water thins out on the shore, breaking and running back.
        float edge = 1.0 - smoothstep(0.0, 0.55, depth);
        float wash = 0.5 + 0.5 * sin(depth * 9.0 - uTime * 1.8 + sin(vWorld.x * 0.7 + vWorld.z * 0.5) * 2.0);
        float foam = clamp(edge * (0.55 + 0.45 * wash), 0.0, 1.0) * step(0.0, depth);
        colour = mix(colour, vec3(0.95, 0.97, 1.0) * max(light, vec3(0.6)), foam);
        alpha = max(alpha, foam * 0.95);
        if (depth < 0.0) alpha = 0.0;
    }
    if (uUnderWater.a > 0.5) {
        // Below the surface: light loses its reds, the surface seen from under shimmers.
        colour *= mix(vec3(1.0), uUnderWater.rgb * 2.2, 0.6);
        colour += uUnderWater.rgb * 0.15 * (0.5 + 0.5 * sin(vWorld.x * 1.3 + uTime) * sin(vWorld.z * 1.1 - uTime * 0.8));
    }
    if (uFogMode != 0) {
        float d = length(uEye - vWorld);
        float f = 1.0;
        if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-3), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * d);
        else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
        colour = mix(uFogColor, colour, f);
    }
    fragColour = vec4(colour, alpha);
}
)";

// The shadow map's pass: the mesh pass's own vertex stage, so both place vertices alike.
const char* kDepthFragment = R"(#version 330 core
out vec4 fragColour;
void main() {
    fragColour = vec4(1.0);
}
)";

// Particles: one quad per instance, its corners along the view's right and up.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 iCentre;  // xyz centre, w half size
layout(location = 1) in vec4 iColour;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    int k = gl_VertexID;
    vec2 corner = vec2((k == 1 || k == 2 || k == 4) ? 1.0 : -1.0, (k == 2 || k == 4 || k == 5) ? 1.0 : -1.0);
    vCorner = corner;
    vColour = iColour;
    vec3 world = iCentre.xyz + (uRight * corner.x + uUp * corner.y) * iCentre.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// r is the squared distance from the quad's centre, which turns the square into a disc. Full
// strength lasts until r is 0.2, about 0.45 of the radius, then fades to nothing at the rim.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r = dot(vCorner, vCorner);
    if (r >= 1.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.2, 1.0, r)));
}
)";

// The shadow map as grey, in a corner of the picture.
const char* kOverlayVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4) ? 1.0 : 0.0,
                  (gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5) ? 1.0 : 0.0);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Reads plain depth, so the shadow map's comparison mode has to be off while this runs. The fourth
// power spreads out the values near 1: 0.9 shows as 0.66 and 0.5 as 0.06.
const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
uniform highp sampler2D uDepth;
out vec4 fragColour;
void main() {
    float d = texture(uDepth, vUv).r;
    fragColour = vec4(vec3(pow(d, 4.0)), 1.0);
}
)";

// One triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole view, and needs no
// vertex buffer as the corners come from gl_VertexID.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Taking the pixel back to the near and far planes and subtracting gives the view ray's direction.
// The three noise weights add up to 1, so n stays between 0 and 1. With a cloud cover of 0 the
// threshold starts at 1 and the sky is clear; with a cover of 1 clouds begin at 0 and are full by
// 0.65.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform float uCloudCover;
uniform float uTime;
out vec4 fragColour;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = max(dir.y, 0.0);
    vec3 colour = mix(uHorizon, uZenith, sqrt(clamp(up * 2.2, 0.0, 1.0)));
    float toSun = max(dot(dir, uToSun), 0.0);
    // Clouds on a layer above: its coordinates spread out towards the horizon, drifting.
    vec2 uv = dir.xz / (up + 0.12) * 1.6 + vec2(uTime * 0.012, uTime * 0.004);
    float n = noise(uv) * 0.5 + noise(uv * 2.03 + 3.1) * 0.3 + noise(uv * 4.1 + 7.7) * 0.2;
    float cover = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover * 0.6, n) * smoothstep(0.0, 0.12, up);
    vec3 cloud = mix(vec3(0.96, 0.97, 1.0), uHorizon * 0.75, uCloudCover * 0.7) * (0.65 + 0.35 * min(uSun, vec3(1.2)));
    cloud += uSun * pow(toSun, 6.0) * 0.25;
    // The sun's disc and its glow, hidden by thick cloud.
    vec3 sun = uSun * (smoothstep(0.9994, 0.9997, toSun) * 3.0 + pow(toSun, 24.0) * 0.35);
    colour += sun * (1.0 - cover * 0.9);
    colour = mix(colour, cloud, cover * 0.9);
    // Below the horizon the fog's colour, a shade darker.
    if (dir.y < 0.0) colour = mix(uHorizon, uHorizon * 0.85, clamp(-dir.y * 4.0, 0.0, 1.0));
    fragColour = vec4(colour, 1.0);
}
)";

// Ground colours by height and slope: sand at the shore, grass, rock on steep faces.
Color groundColour(float worldY, float slope, float variation) {
    Color sand{0.82f, 0.74f, 0.52f}, grass{0.33f, 0.55f, 0.24f}, rock{0.5f, 0.47f, 0.43f};
    // Sand up to a height of 0.6 and grass from 1.8, mixed between: 1.2 is half of each.
    // terrainFor passes the terrain's own height, without its origin added.
    float shore = std::clamp((worldY - 0.6f) / 1.2f, 0.0f, 1.0f);
    Color c = Color::lerp(sand, grass, shore);
    // The slope is 1 minus the normal's y, so 0 is flat. Rock begins at 0.55 and is complete near
    // 0.88; a slope of 0.75 gives 0.6 rock. It is mixed in after the shore, so steep sand turns to
    // rock as well.
    c = Color::lerp(c, rock, std::clamp((slope - 0.55f) * 3.0f, 0.0f, 1.0f));
    // A variation from 0 to 1 scales the brightness from 0.92 to 1.08.
    float v = 0.92f + 0.16f * variation;
    return {c.r * v, c.g * v, c.b * v, 1};
}
}  // namespace

// The context must still be current here. Names that are still 0 were never made, as after an init
// that stopped at a shader, and are skipped.
SceneRenderer::~SceneRenderer() {
    for (auto& [h, m] : meshes_) release(m);
    for (auto& [h, m] : terrains_) release(m);
    for (auto& [h, m] : coarseTerrains_) release(m);
    for (Stream* st : {&instances_, &casterInstances_, &quads_})
        if (st->buffer) glDeleteBuffers(1, &st->buffer);
    if (placementVbo_) glDeleteBuffers(1, &placementVbo_);
    if (boneTexture_) glDeleteTextures(1, &boneTexture_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (groundTexture_) glDeleteTextures(1, &groundTexture_);
}

bool SceneRenderer::init(std::string& error) {
    // The first program that fails ends init with its log in error, before the buffers and
    // textures below are made.
    if (!mesh_.build(kMeshVertex, kMeshFragment, error)) return false;
    if (!depth_.build(kMeshVertex, kDepthFragment, error)) return false;
    if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;
    if (!particles_.build(kParticleVertex, kParticleFragment, error)) return false;
    if (!overlay_.build(kOverlayVertex, kOverlayFragment, error)) return false;
    // Locations are fixed once a program is linked, so they are looked up here by name and kept
    // for the draw methods.
    u_.viewProj = mesh_.uniform("uViewProj");
    u_.eye = mesh_.uniform("uEye");
    u_.time = mesh_.uniform("uTime");
    u_.color = mesh_.uniform("uColor");
    u_.water = mesh_.uniform("uWater");
    u_.gloss = mesh_.uniform("uGloss");
    u_.ambient = mesh_.uniform("uAmbient");
    u_.lightCount = mesh_.uniform("uLightCount");
    u_.lightPos = mesh_.uniform("uLightPos");
    u_.lightColor = mesh_.uniform("uLightColor");
    u_.lightDir = mesh_.uniform("uLightDir");
    u_.fogMode = mesh_.uniform("uFogMode");
    u_.fogColor = mesh_.uniform("uFogColor");
    u_.fogParams = mesh_.uniform("uFogParams");
    // A sampler's unit belongs to the program, and glUniform1i sets it on the program in use, so
    // both programs that skin are made current in turn.
    for (GlProgram* p : {&mesh_, &depth_}) {
        p->use();
        glUniform1i(p->uniform("uBones"), kBoneTextureUnit);
    }
    u_.shadowLight = mesh_.uniform("uShadowLight");
    u_.shadowViewProj = mesh_.uniform("uShadowViewProj");
    u_.shadowTexel = mesh_.uniform("uShadowTexel");
    u_.shadowMap = mesh_.uniform("uShadowMap");
    depthViewProj_ = depth_.uniform("uViewProj");
    particleViewProj_ = particles_.uniform("uViewProj");
    particleRight_ = particles_.uniform("uRight");
    particleUp_ = particles_.uniform("uUp");
    overlayDepth_ = overlay_.uniform("uDepth");
    skyInvViewProj_ = sky_.uniform("uInvViewProj");
    skyZenith_ = sky_.uniform("uZenith");
    skyHorizon_ = sky_.uniform("uHorizon");
    skyToSun_ = sky_.uniform("uToSun");
    skySun_ = sky_.uniform("uSun");
    skyCloudCover_ = sky_.uniform("uCloudCover");
    skyTime_ = sky_.uniform("uTime");
    groundMap_ = mesh_.uniform("uGround");
    groundRect_ = mesh_.uniform("uGroundRect");
    groundBase_ = mesh_.uniform("uGroundBase");
    underWater_ = mesh_.uniform("uUnderWater");
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &particleVao_);
    for (Stream* st : {&instances_, &casterInstances_, &quads_}) glGenBuffers(1, &st->buffer);
    glGenBuffers(1, &placementVbo_);
    glGenTextures(1, &boneTexture_);
    glActiveTexture(GL_TEXTURE0 + kBoneTextureUnit);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    // The shader fetches exact texels, so no filtering is wanted, and OpenGL ES 3.0 does not
    // promise to filter 32-bit float textures. Nearest also needs no mipmaps for the texture to be
    // complete.
    sampleClamped(GL_NEAREST);
    // The first three rows of an identity matrix, the fourth being implied. They give the texture
    // a valid image before the first palette arrives.
    const float rest[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, 1, 0, GL_RGBA, GL_FLOAT, rest);
    glActiveTexture(GL_TEXTURE0);
    // The quads' attributes read the particle stream, one quad per instance.
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quads_.buffer);
    for (GLuint a = 0; a < 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The centre and half size are the first four floats of a ParticleQuad. drawParticles sets
    // these pointers again with an offset for each group of quads.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), nullptr);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad),
                          reinterpret_cast<void*>(offsetof(ParticleQuad, colour)));
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    // Deleting the name 0 does nothing, so parts the mesh never had may stand in the list. The
    // reset that follows also empties the sub-mesh list and clears the counts and revision.
    GLuint buffers[4] = {gpu.vbo, gpu.ebo, gpu.colours, gpu.bones};
    glDeleteBuffers(4, buffers);
    gpu = GpuMesh{};
}

void SceneRenderer::upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<Color>* colours) {
    // Releasing first lets the same path serve a first upload and a replacement, and empties the
    // sub-mesh list that is appended to below.
    release(gpu);
    const size_t n = mesh.vertices.size();
    std::vector<Vector3> normals = mesh.normals;
    // Normals that do not match the vertices in number are worked out on a copy, since the
    // caller's mesh is const and stays as it is.
    if (normals.size() != n) {
        Mesh copy = Mesh();
        copy.vertices = mesh.vertices;
        copy.subMeshes = mesh.subMeshes;
        copy.recalculateNormals();
        normals = copy.normals;
    }
    std::vector<float> interleaved;
    interleaved.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = mesh.vertices[i], nm = normals[i];
        // Vertices beyond the end of a short or empty uv list get (0, 0).
        Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2{0, 0};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, t.x, t.y});
    }
    std::vector<uint32_t> indices;
    for (const auto& s : mesh.subMeshes) {
        uint32_t first = static_cast<uint32_t>(indices.size());
        // One or two indices left over at the end are ignored. A triangle that names a vertex
        // below 0 or past the last one is left out whole, because the GPU would read outside the
        // vertex buffer.
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            bool valid = true;
            for (size_t k = i; k < i + 3; ++k) valid = valid && s[k] >= 0 && static_cast<size_t>(s[k]) < n;
            if (valid) indices.insert(indices.end(), {uint32_t(s[i]), uint32_t(s[i + 1]), uint32_t(s[i + 2])});
        }
        // Each range is a first index and a count, taken after bad triangles were dropped:
        // sub-meshes of 6 and 3 good indices become (0, 6) and (6, 3). An empty one keeps its
        // place with a count of 0, so the batches' sub-mesh numbers still fit.
        gpu.subMeshes.emplace_back(first, static_cast<uint32_t>(indices.size()) - first);
    }
    gpu.vertexCount = n;
    gpu.indexCount = indices.size();
    glGenVertexArrays(1, &gpu.vao);
    // From here to the unbinding at the end, the vertex array records the attribute setup, so a
    // draw needs only to bind it and point the instance attributes.
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    describeInterleavedFloats({3, 3, 2});  // position, normal, texture coordinates
    if (colours) {
        glGenBuffers(1, &gpu.colours);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.colours);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colours->size() * sizeof(Color)), colours->data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(kColourAttribute);
        glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
    } else {
        // With the array off, the shader reads the constant colour instead, which drawQueue sets
        // to white.
        glDisableVertexAttribArray(kColourAttribute);
    }
    if (mesh.hasBones() && mesh.boneIndices.size() == n) {
        glGenBuffers(1, &gpu.bones);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.bones);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n), mesh.boneIndices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kBoneAttribute);
        // One byte per vertex, converted without normalising, so bone 7 reaches the shader as 7.0
        // and not as a fraction of 255.
        glVertexAttribPointer(kBoneAttribute, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);
    } else {
        glDisableVertexAttribArray(kBoneAttribute);
    }
    // A divisor of 1 moves these on once per instance rather than per vertex. Their pointers are
    // not set here: bindInstances does that before a draw, with this vertex array bound.
    for (GLuint a : {3u, 4u, 5u, 6u, 7u, kPaletteAttribute}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &gpu.ebo);
    // The vertex array remembers the index buffer bound to it, so this must come before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

SceneRenderer::GpuMesh* SceneRenderer::meshFor(const Mesh& mesh) {
    // A mesh seen for the first time gets an empty record, and its vao of 0 leads to the upload.
    GpuMesh& gpu = meshes_[mesh.handle()];
    size_t indexCount = 0;
    for (const auto& s : mesh.subMeshes) indexCount += s.size();
    // A mesh reshaped in place shows as a change of its vertex or index count.
    if (!gpu.vao || gpu.vertexCount != mesh.vertices.size() || gpu.revision != indexCount) {
        // A built model's colours ride along as the vertex colour a terrain uses.
        upload(gpu, mesh, mesh.colors.size() == mesh.vertices.size() ? &mesh.colors : nullptr);
        // For a mesh the revision is the index count of the source, bad triangles included.
        // gpu.indexCount leaves those out, so comparing with it would upload such a mesh again on
        // every draw. It is set after upload, which resets the record. Edits that keep both counts
        // leave the GPU copy as it was.
        gpu.revision = indexCount;
    }
    gpu.lastUsed = frame_;
    return &gpu;
}

SceneRenderer::GpuMesh* SceneRenderer::terrainFor(const TerrainData& data, int most) {
    // Two tables, so a coarse and a full copy of one terrain can exist side by side.
    GpuMesh& gpu = (most < FramePlan::kGroundSamples ? coarseTerrains_ : terrains_)[data.handle()];
    gpu.lastUsed = frame_;
    // An unchanged revision returns the copy without touching the height data.
    if (gpu.vao && gpu.revision == data.revision()) return &gpu;
    data.prepare();
    const int res = data.resolution();
    // At most 257 samples a side are drawn: finer height fields are sampled down.
    const std::vector<int> samples = FramePlan::terrainSamples(res, most);
    const int side = static_cast<int>(samples.size());
    Mesh ground;
    std::vector<Color> colours;
    const float cw = data.cellWidth(), cd = data.cellDepth();
    for (int zi = 0; zi < side; ++zi)
        for (int xi = 0; xi < side; ++xi) {
            // xi and zi count the samples drawn, while x and z are their places in the full height
            // field, so a coarse grid still puts its vertices at true positions.
            int x = samples[static_cast<size_t>(xi)], z = samples[static_cast<size_t>(zi)];
            float h = data.sampleHeight(x, z);
            ground.vertices.push_back({x * cw, h, z * cd});
            // The slope is taken between the neighbours in the full field, even where fewer
            // samples are drawn. With cells 1 wide, a rise of 2 from one neighbour to the other
            // gives hx / 2 = 1, a normal tilted by 45 degrees.
            float hx = data.sampleHeight(std::min(x + 1, res - 1), z) - data.sampleHeight(std::max(x - 1, 0), z);
            float hz = data.sampleHeight(x, std::min(z + 1, res - 1)) - data.sampleHeight(x, std::max(z - 1, 0));
            Vector3 n = Vector3(-hx / (2 * cw), 1, -hz / (2 * cd)).normalized();
            ground.normals.push_back(n);
            ground.uv.push_back({static_cast<float>(x) / (res - 1), static_cast<float>(z) / (res - 1)});
            // A value from 0 to 1 made from the grid position alone, so a rebuilt terrain gets the
            // same pattern again.
            float variation = 0.5f + 0.5f * std::sin(x * 12.9898f + z * 78.233f) * std::cos(x * 4.1f - z * 3.7f);
            colours.push_back(groundColour(h, 1 - n.y + 0.0f, variation));
        }
    std::vector<int32_t> tris;
    for (int z = 0; z + 1 < side; ++z)
        for (int x = 0; x + 1 < side; ++x) {
            // Vertices are numbered row by row. With side 3, x 1 and z 0, the corners are a 1, b
            // 2, c 4 and d 5, giving triangles 1-4-5 and 1-5-2. Both run clockwise seen from
            // above, which draw declares to be the front.
            int32_t a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            tris.insert(tris.end(), {a, c, d, a, d, b});
        }
    ground.subMeshes = {std::move(tris)};
    upload(gpu, ground, &colours);
    // Set after upload, which resets the whole record.
    gpu.revision = data.revision();
    return &gpu;
}

void SceneRenderer::bindInstances(GLuint buffer, uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    // Shifting the pointers stands in for a base instance, which draws in OpenGL 3.3 and ES 3.0
    // lack: with a firstInstance of 10, the shader's first instance reads record 10. The pointers
    // are stored in the bound vertex array, so the mesh's own has to be bound before this call.
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    // A matrix fills four attributes, one per column, at byte offsets 0, 16, 32 and 48. This
    // relies on model being the first member of InstanceData.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
    glVertexAttribPointer(kPaletteAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, palette)));
}

void SceneRenderer::uploadPalette(const std::vector<Matrix4x4>& palette) {
    glActiveTexture(GL_TEXTURE0 + kBoneTextureUnit);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    // An empty palette skips the upload and leaves the last image in place, as an image with no
    // rows could not be sampled.
    if (!palette.empty()) {
        // Rounded up to whole rows: 300 matrices need 2. The unused end of the last row is filled
        // with zeros.
        const size_t rows = (palette.size() + kPaletteMatricesPerRow - 1) / kPaletteMatricesPerRow;
        paletteTexels_.assign(rows * kPaletteMatricesPerRow * 12, 0.0f);
        // Three rows of four floats per matrix, twelve in all. The fourth row is dropped, and the
        // shader puts (0, 0, 0, 1) back, so palette matrices must not carry a projection.
        for (size_t i = 0; i < palette.size(); ++i)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) paletteTexels_[i * 12 + static_cast<size_t>(r * 4 + c)] = palette[i].m[r][c];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPaletteMatricesPerRow * 3, static_cast<GLsizei>(rows), 0, GL_RGBA,
                     GL_FLOAT, paletteTexels_.data());
    }
    // Unit 0 is made active again because ensureShadowMap binds its texture without choosing a
    // unit.
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::setMaterial(const Material* material, bool terrain) {
    Color c = Color::white();
    // These defaults are for a missing material or property. Terrain comes without a material and
    // stays white, so its vertex colours show unchanged; other meshes without one turn light grey
    // below.
    float gloss = terrain ? 0.05f : 0.2f;
    bool water = false;
    if (material) {
        if (material->hasProperty("_Color")) c = material->color();
        if (material->hasProperty("_Glossiness")) gloss = material->getFloat("_Glossiness");
        water = material->shader == "Water";
        // Water sets its own gloss over the material's, so this has to follow the reading of the
        // property.
        if (water) gloss = 0.9f;
    } else if (!terrain) {
        c = {0.8f, 0.8f, 0.8f, 1};
    }
    // Uniforms go to the program in use, so mesh_ must be current; the depth pass skips this
    // method.
    glUniform4f(u_.color, c.r, c.g, c.b, c.a);
    glUniform1f(u_.gloss, gloss);
    glUniform1i(u_.water, water ? 1 : 0);
}

void SceneRenderer::fill(Stream& stream, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    // A fresh store each frame, so the driver never waits for the last frame's draws.
    stream.capacity = std::max(stream.capacity, std::max<size_t>(bytes, 64));
    // The capacity only grows, and is at least 64 bytes, so the store is never empty; the data
    // fills its front. The buffer stays bound on return.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void SceneRenderer::drawSky(const FramePlan& plan, const ViewSetup& view, float seconds) {
    const SkyLook& look = plan.skyLook();
    // The inverse takes the shader's clip-space points back to the world, from which it forms the
    // view ray.
    Matrix4x4 inv = (view.projection * view.view).inverse();
    float m[16];
    RenderQueue::toColumnMajor(inv, m);
    sky_.use();
    glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, m);
    glUniform3f(skyZenith_, look.zenith.r, look.zenith.g, look.zenith.b);
    glUniform3f(skyHorizon_, look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform3f(skyToSun_, look.toSun.x, look.toSun.y, look.toSun.z);
    glUniform3f(skySun_, look.sun.r, look.sun.g, look.sun.b);
    glUniform1f(skyCloudCover_, look.cloudCover);
    glUniform1f(skyTime_, seconds);
    // The sky is painted before the scene and leaves the cleared depth alone, so whatever follows
    // draws over it. The depth test is still off on return; the mesh and particle passes turn it
    // on for themselves.
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    // The shader reads no attributes, but the core profile still wants a vertex array bound for a
    // draw.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    submitted_ += {1, 1};
    glDepthMask(GL_TRUE);
}

void SceneRenderer::bindGround(const RenderQueue& queue) {
    glActiveTexture(GL_TEXTURE1);
    // Water depth is measured against one terrain, the first in the queue.
    const TerrainItem* t = queue.terrains().empty() ? nullptr : queue.terrains().front();
    if (!t) {
        glBindTexture(GL_TEXTURE_2D, 0);
        // A size of 0 tells the shader that there is no ground, and it falls back to its fixed
        // depth.
        glUniform4f(groundRect_, 0, 0, 0, 0);
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    const TerrainData& data = *t->data;
    if (!groundTexture_) glGenTextures(1, &groundTexture_);
    glBindTexture(GL_TEXTURE_2D, groundTexture_);
    // The heights are copied again only for another terrain or a new revision, since this reads
    // every sample of the field.
    if (!(groundOf_ == data.handle()) || groundRevision_ != data.revision()) {
        data.prepare();
        const int res = data.resolution();
        std::vector<float> heights(static_cast<size_t>(res) * static_cast<size_t>(res));
        // Rows run along z and columns along x, so the texture's u follows x and its v follows z,
        // as the shader's division of vWorld.xz expects.
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) heights[static_cast<size_t>(z) * res + x] = data.sampleHeight(x, z);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, res, res, 0, GL_RED, GL_FLOAT, heights.data());
        sampleClamped(GL_LINEAR);
        groundOf_ = data.handle();
        groundRevision_ = data.revision();
    }
    Vector3 size = data.terrainSize();
    glUniform4f(groundRect_, t->origin.x, t->origin.z, size.x, size.z);
    // The heights in the texture are measured from the terrain's origin, so its y goes along for
    // the shader to add.
    glUniform1f(groundBase_, t->origin.y);
    glUniform1i(groundMap_, 1);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::ensureShadowMap(int size) {
    // Names are made once; a new size only replaces the storage behind them.
    if (shadowMap_ && shadowSize_ == size) return;
    if (!shadowMap_) {
        glGenTextures(1, &shadowMap_);
        glGenFramebuffers(1, &shadowFbo_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    sampleClamped(GL_LINEAR);
    // Read through a comparison: each lookup answers how much of the texel is nearer the light.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // A framebuffer with depth alone: with no colour attached, desktop OpenGL 3.3 counts it
    // complete only when the draw and read buffers are set to none. It is left bound, and
    // drawShadowMap restores the earlier one.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowSize_ = size;
}

void SceneRenderer::drawQueue(const RenderQueue& queue, const std::vector<DrawBatch>& batches, Stream& stream,
                              bool depthOnly, int groundSamples) {
    const auto& instances = queue.instances();
    // The queue's whole instance list goes up in one piece, and each batch later picks its run by
    // firstInstance.
    fill(stream, instances.data(), instances.size() * sizeof(InstanceData));
    // White for vertex arrays without colours of their own, so the tint alone shows. This value is
    // state of the context and not of a vertex array, so it is set outside upload.
    glVertexAttrib4f(kColourAttribute, 1, 1, 1, 1);
    // The ground receives shadows but casts none (see FramePlan::statsOf).
    for (const TerrainItem* t : depthOnly ? std::vector<const TerrainItem*>{} : queue.terrains()) {
        GpuMesh* gpu = terrainFor(*t->data, groundSamples);
        if (!gpu->indexCount) continue;
        // The terrain's placement is an instance of its own.
        InstanceData placement;
        RenderQueue::toColumnMajor(Matrix4x4::translate(t->origin), placement.model);
        placement.tint = Color::white();
        glBindBuffer(GL_ARRAY_BUFFER, placementVbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(InstanceData), &placement, GL_STREAM_DRAW);
        glBindVertexArray(gpu->vao);
        bindInstances(placementVbo_, 0);
        if (!depthOnly) setMaterial(nullptr, true);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu->indexCount), GL_UNSIGNED_INT, nullptr, 1);
        submitted_ += {gpu->indexCount / 3, 1};
    }
    bool blending = false;
    for (const DrawBatch& b : batches) {
        // The map holds one depth per texel and cannot record partial cover, so transparent
        // batches cast no shadow.
        if (depthOnly && b.transparent) continue;
        GpuMesh* gpu = meshFor(*b.mesh);
        // The cast turns a negative number into a huge one, so one comparison drops sub-meshes
        // that are out of range at either end.
        if (static_cast<size_t>(b.subMesh) >= gpu->subMeshes.size()) continue;
        // For sub-meshes (0, 6) and (6, 3), a whole-mesh batch starting at the first draws all 9
        // indices in one call.
        auto [first, count] = gpu->subMeshes[static_cast<size_t>(b.subMesh)];
        // The sub-meshes lie one after another in the index buffer.
        if (b.wholeMesh) count = static_cast<uint32_t>(gpu->indexCount) - first;
        if (!count || !b.instanceCount) continue;
        // Blending goes on at the first transparent batch and stays on to the end, so the
        // transparent batches have to come last. Depth writes stop, so one transparent surface
        // does not hide another drawn after it.
        if (b.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        glBindVertexArray(gpu->vao);
        glVertexAttrib4f(kColourAttribute, 1, 1, 1, 1);
        bindInstances(stream.buffer, b.firstInstance);
        if (!depthOnly) setMaterial(b.material, false);
        // The offset into the index buffer is in bytes: a first index of 6 starts at byte 24.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.instanceCount));
        // Triangles are counted per instance but the call once: 9 indices drawn 4 times add 12
        // triangles and 1 draw.
        submitted_ += {static_cast<size_t>(count / 3) * b.instanceCount, 1};
    }
    // Depth writes must be back on, for glClear leaves the depth buffer alone while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawShadowMap(const FramePlan& plan) {
    // Saved before ensureShadowMap, which may itself bind the shadow framebuffer.
    GLint previousFbo = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    ensureShadowMap(plan.shadowSettings.mapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // A scissor left on would cut both the clear and the draws down to the caller's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Moves the stored depths away from the light, more on surfaces steep to it, so a lit surface
    // does not shadow itself. It works together with the small shifts in the shader's lit
    // function.
    glPolygonOffset(1.5f, 3.0f);
    depth_.use();
    float vp[16];
    const ViewSetup& light = plan.shadow().light;
    // draw sends the same product as uShadowViewProj; if the two differed, lookups would land on
    // the wrong texels.
    RenderQueue::toColumnMajor(light.projection * light.view, vp);
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, vp);
    drawQueue(plan.casters(), plan.casterBatches(), casterInstances_, true, plan.groundSamples);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Framebuffer, viewport and scissor go back to the caller's. The depth test stays on, and
    // culling and blending off.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawShadowMapOverlay(int width, int height) {
    if (!shadowMap_) return;
    // A third of the shorter side: a 1280 by 720 picture gets a square of 240 pixels, set 8 pixels
    // in from the lower left corner.
    const int side = std::min(width, height) / 3;
    glViewport(8, 8, side, side);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    overlay_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // An ordinary sampler gives undefined results while comparison is on, so it is switched off
    // for this draw. It must be switched on again below, as the mesh shader reads the same texture
    // through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glUniform1i(overlayDepth_, 0);
    // The sky's vertex array has no attributes, which suits this shader too: it makes its six
    // corners from gl_VertexID.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    submitted_ += {2, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glViewport(0, 0, width, height);
}

void SceneRenderer::drawParticles(const FramePlan& plan) {
    const ParticleQuads& quads = plan.particles();
    if (!quads.count()) return;
    std::vector<ParticleQuad> all;
    all.reserve(quads.count());
    // Both kinds share one buffer and one upload, blended quads first. The two draws below count
    // on this order.
    all.insert(all.end(), quads.blended.begin(), quads.blended.end());
    all.insert(all.end(), quads.additive.begin(), quads.additive.end());
    fill(quads_, all.data(), all.size() * sizeof(ParticleQuad));
    particles_.use();
    float vp[16];
    const ViewSetup& view = plan.main().view();
    RenderQueue::toColumnMajor(view.projection * view.view, vp);
    // Quads are placed with the main view, and their right and up come with the plan, so they face
    // that camera.
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, vp);
    glUniform3f(particleRight_, quads.right.x, quads.right.y, quads.right.z);
    glUniform3f(particleUp_, quads.up.x, quads.up.y, quads.up.z);
    // Particles are hidden by nearer scene surfaces but write no depth, so they do not cut holes
    // in each other.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quads_.buffer);
    size_t offset = 0;
    for (bool additive : {false, true}) {
        const size_t n = additive ? quads.additive.size() : quads.blended.size();
        if (n) {
            // Blended quads cover what lies behind by their alpha, while additive ones leave it
            // whole and add light to it.
            glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            // With 100 blended quads, the additive draw starts reading at quad 100 of the buffer.
            glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad),
                                  reinterpret_cast<void*>(offset * sizeof(ParticleQuad)));
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad),
                                  reinterpret_cast<void*>(offset * sizeof(ParticleQuad) + offsetof(ParticleQuad, colour)));
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(n));
            submitted_ += {n * 2, 1};
        }
        offset += n;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SceneRenderer::draw(const FramePlan& plan, const RenderFrame& frame, Camera::ClearFlags clear, Color background,
                         float seconds) {
    // Both passes skin the posed meshes from the frame's palette.
    uploadPalette(frame.bonePalette);
    // Finished before the clear below: this pass has its own framebuffer and hands the caller's
    // back.
    if (plan.shadowed()) drawShadowMap(plan);
    const ViewSetup& view = plan.main().view();
    switch (clear) {
        case Camera::ClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Skybox:
            if (plan.underWater().below) {
                // No sky under water: the water's own colour, as the fog fades to it.
                Color c = frame.settings.fog ? frame.settings.fogColor : plan.underWater().tint;
                glClearColor(c.r, c.g, c.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                // The colour needs no clearing, as the sky's triangle paints the whole viewport.
                glClear(GL_DEPTH_BUFFER_BIT);
                drawSky(plan, view, seconds);
            }
            break;
        case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::ClearFlags::Nothing: break;
    }
    const RenderQueue& queue = plan.main();
    if (!queue.batches().empty() || !queue.terrains().empty()) {
        mesh_.use();
        float vp[16];
        RenderQueue::toColumnMajor(view.projection * view.view, vp);
        glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, vp);
        Vector3 eye = view.eye;
        glUniform3f(u_.eye, eye.x, eye.y, eye.z);
        glUniform1f(u_.time, seconds);
        const RenderState& rs = frame.settings;
        glUniform3f(u_.ambient, rs.ambientLight.r * rs.ambientIntensity, rs.ambientLight.g * rs.ambientIntensity,
                    rs.ambientLight.b * rs.ambientIntensity);
        // The arrays are zeroed and sent at full length, and uLightCount tells the shader where to
        // stop. The plan must not list more than kMaxLights lights, as the loop fills one slot for
        // each.
        float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {};
        int count = 0;
        for (const LightItem& l : plan.lights()) {
            bool directional = l.type == Light::Type::Directional;
            Vector3 p = directional ? l.direction : l.position;
            pos[count * 4 + 0] = p.x;
            pos[count * 4 + 1] = p.y;
            pos[count * 4 + 2] = p.z;
            pos[count * 4 + 3] = directional ? 0.0f : 1.0f;
            col[count * 4 + 0] = l.color.r * l.intensity;
            col[count * 4 + 1] = l.color.g * l.intensity;
            col[count * 4 + 2] = l.color.b * l.intensity;
            col[count * 4 + 3] = l.range;
            dir[count * 4 + 0] = l.direction.x;
            dir[count * 4 + 1] = l.direction.y;
            dir[count * 4 + 2] = l.direction.z;
            // A spot 60 degrees wide stores the cosine of 30, about 0.87. The -2 lies below any
            // cosine, so the shader's test against -1 leaves out the cone for other lights.
            dir[count * 4 + 3] = l.type == Light::Type::Spot ? std::cos(l.spotAngle * 0.5f * kDeg2Rad) : -2.0f;
            count++;
        }
        glUniform1i(u_.lightCount, count);
        glUniform4fv(u_.lightPos, kMaxLights, pos);
        glUniform4fv(u_.lightColor, kMaxLights, col);
        glUniform4fv(u_.lightDir, kMaxLights, dir);
        int fogMode = !rs.fog ? 0 : rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
        glUniform1i(u_.fogMode, fogMode);
        glUniform3f(u_.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
        // Under water the tint carries the depth, so the fog may reach further: a swimmer and
        // what lies on the bottom stay in sight of a camera that follows from behind.
        const bool below = plan.underWater().below;
        // Under water a start of 10 becomes 4 and an end of 30 becomes 45, while a nearer start or
        // farther end is kept. The density is passed on unchanged, so exponential fog is not
        // affected.
        glUniform3f(u_.fogParams, below ? std::min(rs.fogStartDistance, 4.0f) : rs.fogStartDistance,
                    below ? std::max(rs.fogEndDistance, 45.0f) : rs.fogEndDistance, rs.fogDensity);
        const UnderWater& under = plan.underWater();
        glUniform4f(underWater_, under.tint.r, under.tint.g, under.tint.b, under.below ? 1.0f : 0.0f);
        // Sets uniforms of the mesh program, so it has to come after mesh_.use().
        bindGround(queue);
        glUniform1i(u_.shadowLight, plan.shadowLight());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, plan.shadowed() ? shadowMap_ : 0);
        glUniform1i(u_.shadowMap, 0);
        if (plan.shadowed()) {
            const ViewSetup& light = plan.shadow().light;
            RenderQueue::toColumnMajor(light.projection * light.view, vp);
            glUniformMatrix4fv(u_.shadowViewProj, 1, GL_FALSE, vp);
            // The step between the nine shadow samples: 1/2048 for a map 2048 texels wide.
            glUniform1f(u_.shadowTexel, 1.0f / static_cast<float>(shadowSize_));
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Both sides of a triangle are drawn. The winding set next only tells the shader when to
        // turn the normal round.
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // clockwise fronts, seen through a left-handed view
        glDisable(GL_BLEND);
        drawQueue(queue, queue.batches(), instances_, false, plan.groundSamples);
        // Takes the shadow map off its unit, so that the next shadow pass does not render into a
        // texture bound for reading.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // After the meshes, so particles blend over them and are tested against their depth.
    drawParticles(plan);
    glBindVertexArray(0);
}

void SceneRenderer::collectGarbage(int64_t frame) {
    // meshFor and terrainFor stamp copies with this number, so ages advance only as this method is
    // called with new frame numbers.
    frame_ = frame;
    for (auto* table : {&meshes_, &terrains_, &coarseTerrains_})
        for (auto it = table->begin(); it != table->end();) {
            // A copy stamped 100 is kept at frame 400 and dropped at 401. erase returns the next
            // entry, so the loop steps on by itself only when nothing was removed.
            if (frame - it->second.lastUsed > kKeepFrames) {
                release(it->second);
                it = table->erase(it);
            } else {
                ++it;
            }
        }
}

}  // namespace engine
