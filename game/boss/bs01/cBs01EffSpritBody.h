#pragma once
// The wyvern's upper half after the split: it flies off to the left, falling, and is gone once it
// is 432 left of where the camera stood when it was cut off.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffBs01 {

class cBs01EffSpritBody : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBs01EffSpritBody>;

    // The neck and head places are taken but not used: the halves are drawn by the sprite file.
    cBs01EffSpritBody(QorTWeakPointer<cWork> owner, const QorVec3& pos, const QorVec3& neck0, const QorVec3& neck1,
                      const QorVec3& head, float speedX, float accelX);
    ~cBs01EffSpritBody() override;

    float speedX = 0.0f;
    float accelX = 0.0f;

private:
    QorCo coActMove(QorTask::QorCoArgs& args);
};

}  // namespace EffBs01
