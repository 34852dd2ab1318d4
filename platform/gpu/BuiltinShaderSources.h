#pragma once
// Source texts of the engine's built-in shaders, compiled at run time by the back ends (and by
// compileBuiltinShader for tests and tools). Constant registers follow the fixed block that the
// back ends upload from register 0: c0-c3 view-projection, c4-c7 view or model matrix, c8 the
// multiply colour, c9 the add colour, matrices as transposed rows (column-major in the source).
#include "platform/gpu/ShaderCode.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gpu {

struct BuiltinShaderSource {
    std::string_view name;     // e.g. "sprite.vs"
    ShaderStage stage;
    std::string_view profile;  // "vs_2_0" or "ps_2_0"
    std::string_view text;
};

namespace shaders {
// Sprite: position times view_proj_mat; uv and colours 0 (multiply) and 1 (add) passed on.
// Pixel: texel times multiply colour plus add colour, discarded when alpha is below 1/256.
extern const BuiltinShaderSource kSpriteVertex, kSpritePixel;
// Map chips: (position times the model matrix) times the view-projection; colours from c8, c9.
// Pixel: the sprite's pixel stage.
extern const BuiltinShaderSource kMapChipVertex, kMapChipPixel;
// Meshes: the position alone; normal from the position's direction in model space, tangent
// and uv derived from it. Pixel: radiance 0.3 + saturate(dot(normal, -light)) with the fixed
// light direction normalize(1, -1, 1) scales the multiply colour's rgb; the add colour follows.
extern const BuiltinShaderSource kMeshVertex, kMeshPixel;
// Full screen: a position already in clip space and a uv; the pixel stage copies the texel.
extern const BuiltinShaderSource kFullScreenVertex, kFullScreenPixel;
// The clear quad of the render-thread back end: a clip-space position and a colour passed on;
// the pixel stage outputs the colour.
extern const BuiltinShaderSource kClearVertex, kClearPixel;
} // namespace shaders

// Every built-in source, vertex and pixel stages alternating.
std::span<const BuiltinShaderSource> builtinShaderSources();

// Compiles a built-in source; empty when it fails (a fault of the build, tested).
std::vector<uint8_t> compileBuiltinShader(const BuiltinShaderSource& source);
// The same for another profile (the shader model 5 code is made this way at build time).
std::vector<uint8_t> compileBuiltinShader(const BuiltinShaderSource& source, std::string_view profile);
// "vs_5_0" or "ps_5_0" by the source's stage.
std::string_view shaderModel5Profile(const BuiltinShaderSource& source);

} // namespace gpu
