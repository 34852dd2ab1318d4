/*
 * Declares a gimmick that adds only constants, a constructor and a factory to cGmkWork, so what
 * happens after creation is left to that base.
 */
#pragma once
// A decorative bonfire: one burning animation, nothing else.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

class cGmkBaseFire : public cGmkWork {
public:
    static constexpr uint32_t kSubKind = 33;
    static constexpr uint32_t kRenderPass = 14;

    cGmkBaseFire(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmkBaseFire() override;

    // Returns the new object already holding its sequence.
    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);
};
