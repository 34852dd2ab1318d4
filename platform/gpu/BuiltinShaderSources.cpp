/*
 * Carries the HLSL text of the renderer's own shaders and compiles it on request. Each entry under
 * shaders ties a text to a name, a stage and a default profile, and builtinShaderSources lists the
 * entries for code that walks through them. Within a pair, the vertex shader's output semantics
 * must cover the pixel shader's inputs. Constant register numbers are written into the text, so
 * the code that uploads constants has to agree with them.
 */
#include "platform/gpu/BuiltinShaderSources.h"

#include "platform/gpu/ShaderCompiler.h"

#include <string>

namespace gpu {

namespace {

// The matrix fills c0 to c3. Both colours come with each vertex, so sprites of different colours
// need no constant change between them.
constexpr std::string_view kSpriteVs = R"(// Sprite vertices arrive transformed by the processor; only the camera remains.
float4x4 view_proj_mat : register(c0);

struct VS_IN {
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
    float4 modColor : COLOR0;
    float4 addColor : COLOR1;
};

struct VS_OUT {
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
    float4 modColor : COLOR0;
    float4 addColor : COLOR1;
};

VS_OUT main(VS_IN i) {
    VS_OUT o;
    o.pos = mul(i.pos, view_proj_mat);
    o.uv = i.uv;
    o.modColor = i.modColor;
    o.addColor = i.addColor;
    return o;
}
)";

// Serves sprites and map chips alike. clip drops a pixel when its argument is negative: alpha 0
// goes, while alpha 1/255 (about 0.00392) is just above 1/256 (about 0.00391) and stays. The test
// sees the alpha after the add colour, which can therefore keep a transparent texel.
constexpr std::string_view kSpritePs = R"(// Texel times the multiply colour plus the add colour; nearly transparent results are dropped.
texture tex : register(t0);
sampler2D texSampler : register(s0);

struct PS_IN {
    float2 uv : TEXCOORD0;
    float4 modColor : COLOR0;
    float4 addColor : COLOR1;
};

float4 main(PS_IN i) : COLOR0 {
    float4 c = tex2D(texSampler, i.uv) * i.modColor + i.addColor;
    clip(c.a - 1.0 / 256.0);
    return c;
}
)";

// Vectors are rows, so the inner product applies first: viewMat places the chip, then viewProjMat
// projects it. The constants take c0 to c9, ten registers or 40 floats. The colours are constants
// here but leave through COLOR0 and COLOR1, because the sprite pixel shader reads them there.
constexpr std::string_view kMapChipVs = R"(// Chip vertices are in the chip object's own space: the model matrix places them.
float4x4 viewProjMat : register(c0);
float4x4 viewMat : register(c4);
float4 modColor : register(c8);
float4 addColor : register(c9);

struct VS_IN {
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
};

struct VS_OUT {
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
    float4 modColor : COLOR0;
    float4 addColor : COLOR1;
};

VS_OUT main(VS_IN i) {
    VS_OUT o;
    o.pos = mul(mul(i.pos, viewMat), viewProjMat);
    o.uv = i.uv;
    o.modColor = modColor;
    o.addColor = addColor;
    return o;
}
)";

// Uses the same constant layout as the map chip shader, so one upload suits both. Position as
// normal is exact for a sphere about the origin. It is passed on unnormalised and without viewMat,
// which puts the lighting in model space.
constexpr std::string_view kMeshVs = R"(// Meshes carry the position alone; the normal is its direction from the model's origin.
float4x4 viewProjMat : register(c0);
float4x4 viewMat : register(c4);
float4 modColor : register(c8);
float4 addColor : register(c9);

struct VS_IN {
    float4 pos : POSITION;
};

struct VS_OUT {
    float4 pos : POSITION;
    float3 normal : TEXCOORD0;
    float3 tangent : TEXCOORD1;
    float2 uv : TEXCOORD2;
    float4 modColor : COLOR0;
    float4 addColor : COLOR1;
};

VS_OUT main(VS_IN i) {
    VS_OUT o;
    o.pos = mul(mul(i.pos, viewMat), viewProjMat);
    o.normal = i.pos.xyz;
    o.tangent = float3(1.0, 0.0, 0.0);
    o.uv = i.pos.xy;
    o.modColor = modColor;
    o.addColor = addColor;
    return o;
}
)";

// The normal is normalised per pixel, since interpolation changes its length. A normal of (0, 1,
// 0) gives a cosine of about 0.577 and a radiance of 0.877; (0, -1, 0) is clamped to 0 and keeps
// 0.3. Facing the light gives 1.3, so colours can pass 1. Alpha is not lit, and the add colour
// comes after the light.
constexpr std::string_view kMeshPs = R"(// A fixed light: ambient 0.3 plus the clamped cosine with the reversed light direction.
struct PS_IN {
    float3 normal : TEXCOORD0;
    float3 tangent : TEXCOORD1;
    float2 uv : TEXCOORD2;
    float4 modColor : COLOR0;
    float4 addColor : COLOR1;
};

float4 main(PS_IN i) : COLOR0 {
    float3 lightDir = normalize(float3(1.0, -1.0, 1.0));
    float radiance = 0.3 + saturate(dot(normalize(i.normal), -lightDir));
    return float4(i.modColor.rgb * radiance, i.modColor.a) + i.addColor;
}
)";

// With w set to 1 the perspective division changes nothing: x and y from -1 to 1 span the
// viewport, and z is the depth.
constexpr std::string_view kFullScreenVs = R"(// Full-screen passes give their corners in clip space already.
struct VS_IN {
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
};

struct VS_OUT {
    float4 pos : POSITION;
    float2 uv : TEXCOORD0;
};

VS_OUT main(VS_IN i) {
    VS_OUT o;
    o.pos = float4(i.pos.xyz, 1.0);
    o.uv = i.uv;
    return o;
}
)";

constexpr std::string_view kFullScreenPs = R"(// The render target's texel unchanged.
sampler2D texSampler : register(s0);

float4 main(float2 uv : TEXCOORD0) : COLOR0 {
    return tex2D(texSampler, uv);
}
)";

// Position z passes through as the depth of the quad. The four corners need the same colour, as
// differing ones would be blended across it.
constexpr std::string_view kClearVs = R"(// A clear drawn as a quad: corners in clip space, each with the clear colour.
struct VS_IN {
    float4 pos : POSITION;
    float4 color : COLOR0;
};

struct VS_OUT {
    float4 pos : POSITION;
    float4 color : COLOR0;
};

VS_OUT main(VS_IN i) {
    VS_OUT o;
    o.pos = float4(i.pos.xyz, 1.0);
    o.color = i.color;
    return o;
}
)";

constexpr std::string_view kClearPs = R"(// The clear colour unchanged.
float4 main(float4 color : COLOR0) : COLOR0 {
    return color;
}
)";

} // namespace

namespace shaders {
const BuiltinShaderSource kSpriteVertex{"sprite.vs", ShaderStage::Vertex, "vs_2_0", kSpriteVs};
const BuiltinShaderSource kSpritePixel{"sprite.ps", ShaderStage::Pixel, "ps_2_0", kSpritePs};
const BuiltinShaderSource kMapChipVertex{"mapchip.vs", ShaderStage::Vertex, "vs_2_0", kMapChipVs};
// Shares the sprite text under its own name, so an edit to kSpritePs changes map chips too.
const BuiltinShaderSource kMapChipPixel{"mapchip.ps", ShaderStage::Pixel, "ps_2_0", kSpritePs};
const BuiltinShaderSource kMeshVertex{"mesh.vs", ShaderStage::Vertex, "vs_2_0", kMeshVs};
const BuiltinShaderSource kMeshPixel{"mesh.ps", ShaderStage::Pixel, "ps_2_0", kMeshPs};
const BuiltinShaderSource kFullScreenVertex{"fullscreen.vs", ShaderStage::Vertex, "vs_2_0", kFullScreenVs};
const BuiltinShaderSource kFullScreenPixel{"fullscreen.ps", ShaderStage::Pixel, "ps_2_0", kFullScreenPs};
const BuiltinShaderSource kClearVertex{"clear.vs", ShaderStage::Vertex, "vs_2_0", kClearVs};
const BuiltinShaderSource kClearPixel{"clear.ps", ShaderStage::Pixel, "ps_2_0", kClearPs};
} // namespace shaders

std::span<const BuiltinShaderSource> builtinShaderSources() {
    // Static because the returned span does not own the entries. A new shader has to be added here
    // as well as above to be found by a walk over the list.
    static const BuiltinShaderSource all[] = {
        shaders::kSpriteVertex, shaders::kSpritePixel,     shaders::kMapChipVertex,    shaders::kMapChipPixel,
        shaders::kMeshVertex,   shaders::kMeshPixel,       shaders::kFullScreenVertex, shaders::kFullScreenPixel,
        shaders::kClearVertex,  shaders::kClearPixel,
    };
    return all;
}

// Uses the entry's own profile, such as vs_2_0 for sprite.vs.
std::vector<uint8_t> compileBuiltinShader(const BuiltinShaderSource& source) {
    return compileBuiltinShader(source, source.profile);
}

std::vector<uint8_t> compileBuiltinShader(const BuiltinShaderSource& source, std::string_view profile) {
    std::vector<uint8_t> code;
    std::string messages;
    // The entry point is named main in every text above, and a new one must keep that name. The
    // messages stay in the local string, so the caller gets the code alone.
    compileShader(source.text, profile, "main", code, messages);
    return code;
}

// Chooses by stage, not by the stored profile, so an entry's stage must be right. For mesh.ps it
// gives ps_5_0, ready to pass to the two-argument compileBuiltinShader.
std::string_view shaderModel5Profile(const BuiltinShaderSource& source) {
    return source.stage == ShaderStage::Vertex ? "vs_5_0" : "ps_5_0";
}

} // namespace gpu
