/*
 * Plain enums, flag constants and description structs that a caller fills in and hands to the
 * device, its context or a swap chain. Nothing here checks a value: the create calls do that and
 * answer with a Result. State descriptions are usable as constructed, while buffer and texture
 * descriptions start with zero sizes that creation refuses. The state descriptions also compare
 * member by member, so two can be tested for equality without the objects made from them.
 */
#pragma once
// Codes and descriptions of the Direct3D 11 style device facade. The names follow the calls that
// the render-thread back end makes; the values are ours.
#include <cstdint>

namespace d3d11 {

// InvalidArg answers a bad description or a null pointer, Unsupported a driver type or
// configuration that yields no device, and Fail a swap chain that cannot be made, resized or
// presented in its present state.
enum class Result : uint8_t { Ok, InvalidArg, Fail, Unsupported };
inline bool succeeded(Result r) { return r == Result::Ok; }

constexpr uint32_t kSdkVersion = 7;

enum class DriverType : uint8_t { Hardware, Reference, Software };
enum class FeatureLevel : uint8_t { Level10_0, Level11_0 };

// Three groups share this enum: the entries up to D24UnormS8Uint can be stored as textures,
// R16Uint and R32Uint are index sizes, and the rest describe vertex elements. A format from the
// wrong group is refused at creation.
enum class Format : uint8_t {
    Unknown,
    B8G8R8A8Unorm,
    R8G8B8A8Unorm,
    B5G5R5A1Unorm,
    B5G6R5Unorm,
    B4G4R4A4Unorm,
    A8Unorm,
    D24UnormS8Uint,
    R16Uint,
    R32Uint,
    R32Float,
    R32G32Float,
    R32G32B32Float,
    R32G32B32A32Float,
    R8G8B8A8Uint,
};
// Bytes of one texel, index or vertex element; 0 for Unknown.
uint32_t formatBytes(Format f);

enum class Usage : uint8_t { Default, Immutable, Dynamic, Staging };

// Bind flags of buffers and textures.
constexpr uint32_t kBindVertexBuffer = 0x1;
constexpr uint32_t kBindIndexBuffer = 0x2;
constexpr uint32_t kBindConstantBuffer = 0x4;
// This flag and the next two on textures are checked again when a view is made, so they must be
// set when the texture is created.
constexpr uint32_t kBindShaderResource = 0x8;
constexpr uint32_t kBindRenderTarget = 0x20;
// Has to go together with a depth format: createTexture2D refuses the flag without the format and
// the format without the flag.
constexpr uint32_t kBindDepthStencil = 0x40;
constexpr uint32_t kBindUnorderedAccess = 0x80;

struct BufferDesc {
    uint32_t byteWidth = 0;
    Usage usage = Usage::Default;
    uint32_t bindFlags = 0;
    uint32_t structureByteStride = 0;
};

struct SubresourceData {
    const void* sysMem = nullptr;
    // Bytes from one row to the next, for textures; createBuffer ignores it. Tightly packed
    // B8G8R8A8Unorm rows of 256 texels have a pitch of 1024.
    uint32_t sysMemPitch = 0;
};

struct Texture2DDesc {
    uint32_t width = 0, height = 0;
    uint32_t mipLevels = 1, arraySize = 1;
    Format format = Format::Unknown;
    uint32_t sampleCount = 1, sampleQuality = 0;
    Usage usage = Usage::Default;
    uint32_t bindFlags = 0;
};

// A region of a resource: right and bottom are exclusive.
struct Box {
    // With back at 1 and front at 0 a box is one slice deep, as a 2D texture needs. Left 16 and
    // right 48 cover 32 texels, 16 to 47.
    uint32_t left = 0, top = 0, front = 0, right = 0, bottom = 0, back = 1;
};

struct Viewport {
    float topLeftX = 0, topLeftY = 0, width = 0, height = 0, minDepth = 0, maxDepth = 1;
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

enum class Topology : uint8_t { Undefined, PointList, LineList, TriangleList, TriangleStrip };

enum class FillMode : uint8_t { Wireframe, Solid };
enum class CullMode : uint8_t { None, Front, Back };
struct RasterizerDesc {
    FillMode fillMode = FillMode::Solid;
    CullMode cullMode = CullMode::Back;
    bool frontCounterClockwise = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0, slopeScaledDepthBias = 0;
    bool depthClipEnable = true, scissorEnable = false, multisampleEnable = false, antialiasedLineEnable = false;
    bool operator==(const RasterizerDesc&) const = default;
};

enum class Blend : uint8_t {
    Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha, DestColor, InvDestColor,
};
enum class BlendOp : uint8_t { Add, Subtract, RevSubtract, Min, Max };
// One bit per channel, combined with a bitwise or: red and blue give 5, and all four give 15,
// which is kColorWriteAll.
constexpr uint8_t kColorWriteRed = 1, kColorWriteGreen = 2, kColorWriteBlue = 4, kColorWriteAlpha = 8;
constexpr uint8_t kColorWriteAll = 0xf;
struct RenderTargetBlendDesc {
    bool blendEnable = false;
    // One and Zero with Add give source * 1 + destination * 0, so these defaults replace the
    // destination even if blending is switched on.
    Blend srcBlend = Blend::One, destBlend = Blend::Zero;
    BlendOp blendOp = BlendOp::Add;
    Blend srcBlendAlpha = Blend::One, destBlendAlpha = Blend::Zero;
    BlendOp blendOpAlpha = BlendOp::Add;
    uint8_t renderTargetWriteMask = kColorWriteAll;
    bool operator==(const RenderTargetBlendDesc&) const = default;
};
struct BlendDesc {
    bool alphaToCoverageEnable = false, independentBlendEnable = false;
    RenderTargetBlendDesc renderTarget[8];
    bool operator==(const BlendDesc&) const = default;
};

enum class Comparison : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : uint8_t { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };
struct DepthStencilOpDesc {
    StencilOp stencilFailOp = StencilOp::Keep, stencilDepthFailOp = StencilOp::Keep, stencilPassOp = StencilOp::Keep;
    Comparison stencilFunc = Comparison::Always;
    bool operator==(const DepthStencilOpDesc&) const = default;
};
struct DepthStencilDesc {
    bool depthEnable = true;
    bool depthWriteAll = true;  // the depth write mask: all, or zero
    // Less means a fragment at exactly the stored depth fails; passes that draw the same geometry
    // again need LessEqual or Equal.
    Comparison depthFunc = Comparison::Less;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xff, stencilWriteMask = 0xff;
    DepthStencilOpDesc frontFace, backFace;
    bool operator==(const DepthStencilDesc&) const = default;
};

enum class FilterType : uint8_t { Point, Linear };
enum class AddressMode : uint8_t { Wrap, Mirror, Clamp, Border };
struct SamplerDesc {
    FilterType minFilter = FilterType::Linear, magFilter = FilterType::Linear, mipFilter = FilterType::Linear;
    AddressMode addressU = AddressMode::Clamp, addressV = AddressMode::Clamp, addressW = AddressMode::Clamp;
    float mipLodBias = 0;
    // createSamplerState accepts 1 to 16.
    uint32_t maxAnisotropy = 1;
    Comparison comparisonFunc = Comparison::Never;
    float borderColor[4] = {1, 1, 1, 1};
    float minLod = 0, maxLod = 0;
    // Floats compare by value, so a description holding a NaN is unequal even to itself, and a
    // cache keyed on this comparison would miss each time.
    bool operator==(const SamplerDesc&) const = default;
};

// One vertex attribute of an input layout: per-vertex data of slot 0 only.
struct InputElementDesc {
    // Matched without regard to case and without a trailing digit: the second texture coordinate
    // is "TEXCOORD" with semanticIndex 1, not "TEXCOORD1".
    const char* semanticName = nullptr;
    uint32_t semanticIndex = 0;
    Format format = Format::Unknown;
    uint32_t inputSlot = 0;
    uint32_t alignedByteOffset = 0;
    bool perInstance = false;
};

// Swap chains.
constexpr uint32_t kUsageShaderInput = 0x10, kUsageRenderTargetOutput = 0x20, kUsageUnorderedAccess = 0x400;
enum class Scaling : uint8_t { Stretch, None };
enum class SwapEffect : uint8_t { Discard, Sequential };
constexpr uint32_t kSwapChainAllowModeSwitch = 0x2;
struct SwapChainDesc {
    // Zero takes the window's client size when the chain is created; resizeBuffers refuses zero.
    uint32_t width = 0, height = 0;
    uint32_t refreshNumerator = 0, refreshDenominator = 1;
    Format format = Format::Unknown;
    Scaling scaling = Scaling::Stretch;
    uint32_t sampleCount = 1, sampleQuality = 0;
    uint32_t bufferUsage = 0;
    uint32_t bufferCount = 1;
    bool windowed = true;
    SwapEffect swapEffect = SwapEffect::Discard;
    uint32_t flags = 0;
};

} // namespace d3d11
