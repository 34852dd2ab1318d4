#pragma once
// The test boss: it shouts, stands, falls to one hit, plays its own final attack or waits for
// the ally's strike, and dies the common boss death. No attacks, no sheet, no freezing: the boss
// life cycle and its handshake with the boss event in their plainest form.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs00Test {

class cBs00Test : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs00Test>;
    using QorCoArgscoActStay = QorTask::QorCoArgs;
    using QorCoArgscoActLastAttack = QorTask::QorCoArgs;
    using QorCoArgscoActLastAttackDefault = QorTask::QorCoArgs;
    using QorCoArgscoActLastAttackAllyAssist = QorTask::QorCoArgs;
    using QorCoArgscoActDead = QorTask::QorCoArgs;

    static constexpr float kStartX = 648.0f;
    static constexpr float kStartY = 1712.0f;
    static constexpr uint32_t kRenderPass = 16;
    static constexpr uint32_t kStateAllyStruck = 10;
    static constexpr uint32_t kStateFinishing = 11;

    cBs00Test();

    // The first empty life starts the last attack; later hits at life 0 start nothing.
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    QorCo coActStay(QorCoArgscoActStay& args);
    QorCo coActLastAttack(QorCoArgscoActLastAttack& args);
    QorCo coActLastAttackDefault(QorCoArgscoActLastAttackDefault& args);
    QorCo coActLastAttackAllyAssist(QorCoArgscoActLastAttackAllyAssist& args);
    QorCo coActDead(QorCoArgscoActDead& args);

private:
    void playOnBoth(uint32_t label);
    BossShared::cOncePerLife death_;
};

}  // namespace Bs00Test
