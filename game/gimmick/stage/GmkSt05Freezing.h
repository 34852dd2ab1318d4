#pragma once
// The stage-5 rewrite object: freezes the water of layer 7 into ice, or breaks it.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/gimmick/stage/GmkCellRewrite.h"

namespace GmkSt05Freezing {

// The ice chip of a stage-5 water chip on layer 7.
uint16_t waterToIce(uint16_t chip);

class cGmkSt05Freezing : public GmkCellRewrite::cBase {
public:
    cGmkSt05Freezing(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmkSt05Freezing() override;

    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);

protected:
    bool qualifies(int32_t column, int32_t row) const override;
    void rewrite(int32_t column, int32_t row) override;
};

}  // namespace GmkSt05Freezing
