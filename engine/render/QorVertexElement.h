#pragma once
// One vertex attribute. Attributes lie in one stream in list order, packed without gaps.
#include "engine/core/QorKEMString.h"

#include <cstdint>

struct QorVertexElement {
    // Element types and their bytes.
    static constexpr uint32_t kFloat1 = 0;
    static constexpr uint32_t kFloat2 = 1;
    static constexpr uint32_t kFloat3 = 2;
    static constexpr uint32_t kFloat4 = 3;
    static constexpr uint32_t kUByte4 = 4;
    // Usages.
    static constexpr uint32_t kPosition = 0;
    static constexpr uint32_t kBlendWeight = 1;
    static constexpr uint32_t kBlendIndices = 2;
    static constexpr uint32_t kNormal = 3;
    static constexpr uint32_t kTexCoord = 4;
    static constexpr uint32_t kColor = 5;
    static constexpr uint32_t kTangent = 6;

    QorVertexElement() = default;
    QorVertexElement(uint32_t type, uint32_t attributeUsage, uint32_t index, const char* name)
        : elementType(type), usage(attributeUsage), usageIndex(index), label(name != nullptr ? name : "") {}

    uint32_t elementType = kFloat1;
    uint32_t usage = kPosition;
    uint32_t usageIndex = 0;
    // A name such as "position"; no back end reads it.
    QorKEMString label;

    // Bytes of one attribute of the given element type (0 for an unknown type).
    static uint32_t byteSize(uint32_t elementType) {
        switch (elementType) {
        case kFloat1: return 4;
        case kFloat2: return 8;
        case kFloat3: return 12;
        case kFloat4: return 16;
        case kUByte4: return 4;
        default: return 0;
        }
    }
};
