#include "engine/app/QorCommandListHandOver.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"

void handOverCommandList(QorSGraEng& engine) {
    QorSGraEng::QorImpl* backEnd = engine.getBackEnd();
    engine.submitCommandList();
    QorSGraEng::QorCmdHandOver& handOver = engine.getHandOver();
    if (backEnd == nullptr) {
        handOver.readyEvent.reset();
        {
            QorScopedLock lock(sharedReferenceLock());
            handOver.submittedList.reset();
        }
        handOver.consumedEvent.set();
        return;
    }
    if (backEndSelector == 0) backEnd->executeCommandList();
}
