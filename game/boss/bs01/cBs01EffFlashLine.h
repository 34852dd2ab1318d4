#pragma once
// The finishing stroke's flash line: the screen goes black, the flash strikes, and once it has
// faded the black goes and the camera shakes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs01/cBs01EffOneShot.h"
#include "game/framework/work/cEffWork.h"

namespace EffBs01 {

class cBs01EffFlashLine : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cBs01EffFlashLine>;
    static constexpr float kFlashDelay = 10.0f;
    static constexpr float kShakeFrames = 50.0f;

    cBs01EffFlashLine(QorTWeakPointer<cWork> owner, const QorVec3& flashPos, float unused);
    ~cBs01EffFlashLine() override;

    bool flashing = false;
    bool shaking = false;
    cBs01EffOneShotParam oneShotParam;

private:
    QorCo coActMove(QorTask::QorCoArgs& args);
};

}  // namespace EffBs01
