/*
 * Translates the engine's graphics codes into the device core's enums and floats into bounded
 * integers. The functions keep no state. An unlisted blend code falls back to a default, while an
 * unlisted stencil code is refused and leaves the output untouched.
 */
#include "engine/render/QorGraCodeMaps.h"

#include "engine/render/QorSGraEng.h"

namespace QorGraCodeMap {

gpu::BlendFactor mapFactor(uint32_t factor) {
    switch (factor) {
    case QorSGraEng::kBlendZero: return gpu::BlendFactor::Zero;
    case QorSGraEng::kBlendOne: return gpu::BlendFactor::One;
    case QorSGraEng::kBlendSrcAlpha: return gpu::BlendFactor::SrcAlpha;
    case QorSGraEng::kBlendInvSrcAlpha: return gpu::BlendFactor::InvSrcAlpha;
    case QorSGraEng::kBlendSrcColor: return gpu::BlendFactor::SrcColor;
    case QorSGraEng::kBlendInvSrcColor: return gpu::BlendFactor::InvSrcColor;
    case QorSGraEng::kBlendDestColor: return gpu::BlendFactor::DestColor;
    case QorSGraEng::kBlendInvDestColor: return gpu::BlendFactor::InvDestColor;
    default: return gpu::BlendFactor::One;
    }
}

gpu::BlendOp mapOperation(uint32_t operation) {
    return operation == QorSGraEng::kBlendOpReverseSubtract ? gpu::BlendOp::RevSubtract : gpu::BlendOp::Add;
}

bool mapStencilFunc(uint32_t code, gpu::CompareFunc* out) {
    // The code is the index, so the order of the entries is the mapping: 0 gives Never, 5 gives
    // Equal.
    static constexpr gpu::CompareFunc kFuncs[] = {
        gpu::CompareFunc::Never,   gpu::CompareFunc::Less,         gpu::CompareFunc::LessEqual,
        gpu::CompareFunc::Greater, gpu::CompareFunc::GreaterEqual, gpu::CompareFunc::Equal,
        gpu::CompareFunc::NotEqual, gpu::CompareFunc::Always,
    };
    if (code >= 8) return false;
    *out = kFuncs[code];
    return true;
}

bool mapStencilOp(uint32_t code, gpu::StencilOp* out) {
    static constexpr gpu::StencilOp kOps[] = {
        gpu::StencilOp::Keep,    gpu::StencilOp::Zero,    gpu::StencilOp::Replace, gpu::StencilOp::IncrSat,
        gpu::StencilOp::Incr,    gpu::StencilOp::DecrSat, gpu::StencilOp::Decr,    gpu::StencilOp::Invert,
    };
    if (code >= 8) return false;
    *out = kOps[code];
    return true;
}

uint32_t channelByte(float value) {
    const float scaled = value * 255.0f;
    // Written as a negation so that NaN, which fails every ordered comparison, gives 0 too. A
    // value of 0.5 scales to 127.5 and gives 127.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<uint32_t>(scaled);
}

int32_t integerPart(float value, int32_t low, int32_t high) {
    if (!(value > static_cast<float>(low))) return low;
    // Both ends are settled before the cast, because converting a float outside the int32_t range
    // is undefined.
    if (value >= static_cast<float>(high)) return high;
    return static_cast<int32_t>(value);
}


} // namespace QorGraCodeMap
