#pragma once
// Formats, fixed-function states and small geometry types of the software graphics device.
// Every value here is ours; the facades map their own codes onto these.
#include <cstdint>

namespace gpu {

enum class Format : uint8_t {
    A8R8G8B8,  // 32-bit word, memory order blue, green, red, alpha
    X8R8G8B8,  // as A8R8G8B8; alpha reads as 255
    A1R5G5B5,
    R5G6B5,
    A4R4G4B4,
    A8,        // samples as (0, 0, 0, a)
    D24S8,     // depth-stencil: 24-bit depth, 8-bit stencil
    D16,       // depth only
};

constexpr bool isDepthFormat(Format f) { return f == Format::D24S8 || f == Format::D16; }
uint32_t bytesPerPixel(Format f);
// Expands one stored texel into a 32-bit ARGB word (bit replication for short channels).
uint32_t decodeTexel(Format f, const uint8_t* texel);
// Packs an ARGB word into one stored texel (truncating short channels).
void encodeTexel(Format f, uint32_t argb, uint8_t* texel);
// Converts rows of 24-bit r, g, b bytes into A8R8G8B8 words with alpha 255.
void convertRgb24ToArgb32(const uint8_t* rgb, uint8_t* argbOut, uint32_t pixelCount);

enum class CompareFunc : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
// a compared with b as the function says (alpha test: a is the pixel's alpha, b the reference).
constexpr bool passesCompare(CompareFunc f, uint32_t a, uint32_t b) {
    switch (f) {
    case CompareFunc::Never: return false;
    case CompareFunc::Less: return a < b;
    case CompareFunc::Equal: return a == b;
    case CompareFunc::LessEqual: return a <= b;
    case CompareFunc::Greater: return a > b;
    case CompareFunc::NotEqual: return a != b;
    case CompareFunc::GreaterEqual: return a >= b;
    case CompareFunc::Always: return true;
    }
    return true;
}
enum class BlendFactor : uint8_t {
    Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha, DestColor, InvDestColor,
};
enum class BlendOp : uint8_t { Add, Subtract, RevSubtract, Min, Max };
enum class StencilOp : uint8_t { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };
// Which winding is dropped: Clockwise drops triangles that run clockwise on screen (y down).
enum class CullMode : uint8_t { None, Clockwise, CounterClockwise };
enum class Filter : uint8_t { Point, Linear };
enum class AddressMode : uint8_t { Wrap, Clamp };
enum class Topology : uint8_t { PointList, LineList, TriangleList, TriangleStrip };

struct IntRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const IntRect&) const = default;
};
IntRect intersect(const IntRect& a, const IntRect& b);

struct Viewport {
    int32_t x = 0, y = 0;
    uint32_t width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

struct SamplerState {
    Filter minFilter = Filter::Point;
    Filter magFilter = Filter::Point;
    AddressMode addressU = AddressMode::Wrap;
    AddressMode addressV = AddressMode::Wrap;
};

// The fixed-function part of the pipeline: everything after the pixel program.
struct PipelineState {
    CullMode cull = CullMode::CounterClockwise;
    bool scissorEnable = false;
    IntRect scissor;

    bool alphaTestEnable = false;
    CompareFunc alphaFunc = CompareFunc::Always;
    uint8_t alphaRef = 0;

    bool depthEnable = false;
    bool depthWrite = true;
    CompareFunc depthFunc = CompareFunc::LessEqual;

    bool stencilEnable = false;
    CompareFunc stencilFunc = CompareFunc::Always;
    uint8_t stencilRef = 0;
    uint8_t stencilReadMask = 0xff;
    uint8_t stencilWriteMask = 0xff;
    StencilOp stencilFail = StencilOp::Keep;
    StencilOp stencilDepthFail = StencilOp::Keep;
    StencilOp stencilPass = StencilOp::Keep;

    bool blendEnable = false;
    bool separateAlpha = false;
    BlendOp colorOp = BlendOp::Add;
    BlendFactor colorSrc = BlendFactor::One;
    BlendFactor colorDst = BlendFactor::Zero;
    BlendOp alphaOp = BlendOp::Add;
    BlendFactor alphaSrc = BlendFactor::One;
    BlendFactor alphaDst = BlendFactor::Zero;

    uint8_t colorWriteMask = 0xf;  // bit 0 red, 1 green, 2 blue, 3 alpha
};

// Exactly rounded a * b / 255 for bytes.
constexpr uint32_t mulDiv255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace gpu
