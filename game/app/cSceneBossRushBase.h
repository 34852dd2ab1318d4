#pragma once
// What the boss-rush menu and the boss-rush clear share: a weak link to their sub-screen in
// root 22 and the waits on it. A sub-screen that is missing, or gone on the way, is taken as an
// empty screen: every wait on it ends and its bytes read 0.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"
#include "game/framework/work/cSubWork.h"

#include <cstdint>

class cSceneBossRushBase : public cScene {
public:
    static constexpr int32_t kSceneKind = 10;
    static constexpr int32_t kScreenRoot = 22;
    static constexpr uint32_t kSceneCoroutines = 1;

    ~cSceneBossRushBase() override;
    int32_t getSceneKind() const override { return kSceneKind; }
    cSubWork* subScreen() const { return subScreen_.get(); }

protected:
    // Puts the new sub-screen into its root and keeps the link.
    void adoptSubScreen(cSubWork* screen);
    // The fade layer clear at once, then the sub-screen's set-up and the widgets' fade-in,
    // waited for.
    QorCo coOpen(QorTask::QorCoArgs& args);
    // The sub-screen's run, waited for.
    QorCo coRunScreen(QorTask::QorCoArgs& args);
    // The widgets faded out, waited for, then opaque black at once.
    QorCo coClose(QorTask::QorCoArgs& args);

    QorTWeakPointer<cSubWork> subScreen_;
};
