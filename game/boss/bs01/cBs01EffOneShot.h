#pragma once
// A one-shot animation of the wyvern's sprite file: blood sprays and the finishing stroke's
// flash. It plays its label once and ends.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffBs01 {

// Scene layer of every boss-01 effect.
inline constexpr int32_t kEffectLayer = 16;
inline constexpr uint32_t kEffectSubKind = 6;

struct cBs01EffOneShotParam {
    QorTWeakPointer<cWork> owner;
    QorVec3 pos;
    uint32_t label = 0;
    int32_t renderPass = 0;
};

class cBs01EffOneShot : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBs01EffOneShot>;

    explicit cBs01EffOneShot(cBs01EffOneShotParam param);
    ~cBs01EffOneShot() override;

    uint32_t label = 0;

private:
    QorCo coActMove(QorTask::QorCoArgs& args);
};

}  // namespace EffBs01
