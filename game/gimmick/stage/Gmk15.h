#pragma once
// The stage-3 rewrite object: freezes the connected water cells into ice, or breaks ice.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/gimmick/stage/GmkCellRewrite.h"

namespace Gmk15 {

constexpr const char* kSheetTitle = "[Gmk]15 水流書き換え処理";

// The ice chip of a stage-3 water chip on layer 0; the chip itself where the rule has none.
uint16_t waterToIce(uint16_t chip);

class cGmk15 : public GmkCellRewrite::cBase {
public:
    cGmk15(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk15() override;

    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);

protected:
    bool qualifies(int32_t column, int32_t row) const override;
    void rewrite(int32_t column, int32_t row) override;
};

void registerGmk15ParamSheet();

}  // namespace Gmk15
