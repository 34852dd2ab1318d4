#pragma once
// A thunderbolt called by the wyvern: a warning, then the strike for a set time; it asks the
// body for the warning and strike sounds, so that many bolts of one frame sound once.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs01 {
class cBs01;
}

namespace Bs01Esh {

class cBs01EshThunder : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs01EshThunder>;

    cBs01EshThunder(Bs01::cBs01* owner, const QorVec3& pos, float standbyTime, float strikeTime, bool hard);
    ~cBs01EshThunder() override;

    QorTWeakPointer<Bs01::cBs01> boss;
    float standbyTime = 0.0f;
    float strikeTime = 0.0f;

private:
    QorCo coActStay(QorTask::QorCoArgs& args);
};

}  // namespace Bs01Esh
