#pragma once
// One link of the headless warrior's chain: each frame it sits at its own place along a curve
// from the body's hand to the head, sagging along the head's motion, and shows the frozen chain
// while the body is frozen. It ends once the body or the head is gone or the body is defeated.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cEffWork.h"

namespace Em20Esh {
class cEm20Esh;
}

namespace Em20 {

class cEm20;

class cEffEm20 : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffEm20>;

    // t is the link's place along the chain, between 0 (the hand) and 1 (the head).
    cEffEm20(float t, cEm20* body, Em20Esh::cEm20Esh* head, uint32_t drawLayer, int32_t variant);
    ~cEffEm20() override;

    QorTWeakPointer<cEm20> body;
    QorTWeakPointer<Em20Esh::cEm20Esh> head;
    float t = 0.0f;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

}  // namespace Em20
