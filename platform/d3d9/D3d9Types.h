/*
 * Defines the codes and plain records that pass between the Direct3D 9 style device and its
 * callers. Comparison, blend, stencil and topology codes are aliases of the gpu types, while
 * formats, vertex elements, culling and sampler settings have their own enums that the device
 * translates. Several enums double as array indices or are converted by number, so the order of
 * their enumerators matters.
 */
#pragma once
// Codes and records of the Direct3D 9 style device facade. The names follow the calls that the
// Direct3D 9 back end makes; the values are ours.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>

namespace gpu {
class Presenter;
}

namespace d3d9 {

// DeviceLost means that a reset would be refused for now, DeviceNotReset that the device is lost
// but may be reset.
enum class Result : uint8_t { Ok, InvalidCall, NotAvailable, NotFound, DeviceLost, DeviceNotReset, OutOfVideoMemory };
inline bool succeeded(Result r) { return r == Result::Ok; }

constexpr uint32_t kSdkVersion = 32;
constexpr uint32_t kDefaultAdapter = 0;

enum class Format : uint8_t { Unknown, A8R8G8B8, X8R8G8B8, A1R5G5B5, R5G6B5, A4R4G4B4, A8, D24S8, D16, Index16, Index32 };
uint32_t formatBytes(Format f);  // bytes per texel or index; 0 for Unknown
// Returns false for a format without a gpu counterpart; createTexture relies on this to refuse
// such formats.
bool toGpuFormat(Format f, gpu::Format* out);

enum class DeviceType : uint8_t { Hardware, Reference };
enum class Pool : uint8_t { Default, Managed, SystemMem };
enum class ResourceType : uint8_t { Surface, Texture, VertexBuffer, IndexBuffer };
enum class SwapEffect : uint8_t { Discard, Flip, Copy };
enum class PresentInterval : uint8_t { Immediate, One };

// Usage bits of created resources.
constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDepthStencil = 0x2;
constexpr uint32_t kUsageWriteOnly = 0x8;
constexpr uint32_t kUsageDynamic = 0x200;

// Device creation behaviour.
constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;

// Present-parameter flags.
constexpr uint32_t kPresentFlagDiscardDepthStencil = 0x2;

// Lock flags.
constexpr uint32_t kLockDiscard = 0x2000;
constexpr uint32_t kLockReadOnly = 0x10;

// Clear flags.
constexpr uint32_t kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4;

// Right and bottom lie one past the last pixel: a full 640 by 480 target is 0, 0, 640, 480.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Holds a size rather than far edges, unlike Rect.
struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    Format format = Format::X8R8G8B8;
};

// Read and completed by the device: a successful reset writes the values actually used back to the
// caller's record.
struct PresentParameters {
    // A zero width or height takes the window's client size, in windowed mode only.
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    // Not owned. Null at a reset keeps the window used before.
    gpu::Presenter* deviceWindow = nullptr;
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    Format autoDepthStencilFormat = Format::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    PresentInterval presentationInterval = PresentInterval::Immediate;
};

// The texture size and the number of textures match the limits that createTexture and setTexture
// enforce.
struct Caps {
    uint32_t maxTextureWidth = 4096, maxTextureHeight = 4096;
    uint32_t maxSimultaneousTextures = 16;
    uint32_t vertexShaderVersion = 0x300, pixelShaderVersion = 0x300;
    uint32_t maxVertexShaderConst = 256;
    uint32_t numSimultaneousRTs = 1;
};

struct LockedRect {
    int32_t pitch = 0;
    uint8_t* bits = nullptr;
};

// Device code fills this by position, so the order of the fields must stay.
struct SurfaceDesc {
    Format format = Format::Unknown;
    uint32_t usage = 0;
    Pool pool = Pool::Default;
    uint32_t width = 0, height = 0;
};

// Converted to gpu::VertexType by number, so both orders must agree; UByte4 must stay the last
// usable type.
enum class DeclType : uint8_t { Float1, Float2, Float3, Float4, UByte4, Unused };
enum class DeclMethod : uint8_t { Default };
enum class DeclUsage : uint8_t { Position, BlendWeight, BlendIndices, Normal, TexCoord, Color, Tangent };

struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    DeclType type = DeclType::Float4;
    DeclMethod method = DeclMethod::Default;
    DeclUsage usage = DeclUsage::Position;
    uint8_t usageIndex = 0;
};
// The terminator of a declaration's element array.
constexpr VertexElement kDeclEnd{0xff, 0, DeclType::Unused, DeclMethod::Default, DeclUsage::Position, 0};

using PrimitiveType = gpu::Topology;
using CompareFunc = gpu::CompareFunc;
using BlendFactor = gpu::BlendFactor;
using BlendOp = gpu::BlendOp;
using StencilOp = gpu::StencilOp;

enum class Cull : uint8_t { None, Clockwise, CounterClockwise };
enum class TextureFilter : uint8_t { None, Point, Linear };
enum class TextureAddress : uint8_t { Wrap, Clamp };

// Indexes the device's array of state values; Count must stay last because it bounds the checks
// and loops.
enum class RenderState : uint8_t {
    ZEnable, ZWriteEnable, ZFunc,
    AlphaTestEnable, AlphaFunc, AlphaRef,
    AlphaBlendEnable, SeparateAlphaBlendEnable, SrcBlend, DestBlend, BlendOp, SrcBlendAlpha, DestBlendAlpha, BlendOpAlpha,
    CullMode, ScissorTestEnable, ColorWriteEnable,
    StencilEnable, StencilFunc, StencilRef, StencilMask, StencilWriteMask, StencilFail, StencilZFail, StencilPass,
    Count
};

// The device's default sampler values are listed in this order.
enum class SamplerStateType : uint8_t { MinFilter, MagFilter, MipFilter, AddressU, AddressV, AddressW, Count };

// Colour write-enable bits.
constexpr uint32_t kColorWriteRed = 1, kColorWriteGreen = 2, kColorWriteBlue = 4, kColorWriteAlpha = 8;

} // namespace d3d9
