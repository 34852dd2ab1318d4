#include "engine/app/QorCommandListHandOver.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"

void handOverCommandList(QorSGraEng& engine) {
    QorSGraEng::QorImpl* backEnd = engine.getBackEnd();
    // The frame window hands over lists of its own (a reset) before the first frame starts the
    // render thread; without one running nobody would consume them and the next hand-over would
    // wait for ever. Starting it is a no-op once it runs.
    if (backEnd != nullptr && backEndSelector != 0) backEnd->startRenderThread();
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
