/*
 * Runs a minimal boss from entrance to death as a chain of coroutines, each handing over to the
 * next through switchAction. The constructor leaves the boss unhittable; the entrance opens it to
 * hits and goes on to an idle loop, which the death handler breaks. From there the last attack
 * splits into a solo version and one that waits for the ally, and both meet again in the same
 * death step. Battle states set along the way mark how far the boss has come.
 */
#include "game/boss/bs00/cBs00Test.h"

#include "game/boss/bs00/Bs00Labels.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs00Test {

namespace {

// The hit parameters keep a pointer to this record, so it has to outlive the boss; namespace scope
// sees to that.
constexpr HitParam::LifeRecord kLife{1.0f, 250};
constexpr HitParam::AttackEntry kAttack[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}};

}  // namespace

cBs00Test::cBs00Test() : cBsWork(0, 0, 0, 0, 0) {
    subKind = 0;
    setPosition(QorVec3(kStartX, kStartY, 0.0f));

    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kLife;
    params.life = kLife.maxLife;
    params.setAttackTable(kAttack);
    params.setDefenceTable(Bs00TestRecord::kDefence);

    createObjSeq("Bs_00_Test.osb", kRenderPass, 0);
    createObjSeq("Bs_00_Test_head.osb", kRenderPass, 1);
    playOnBoth(Bs00TestLabel::kStay);
    attachHitParamsToObjSeq(0);
    attachHitParamsToObjSeq(1);

    movement().flags |= kMoveMap | kMoveSolidBoxes;
    visible = 1;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 48.0f,
                       .probeColumns = 4, .probeRows = 5, .skipMask = 0x00020000};
    movement().centerOffset = QorVec3(0.0f, 24.0f, 0.0f);

    QorVec3 player;
    cWorkLinks::players().playerPosition(player, 0);
    const float x = getPosition().x;
    // With the boss at x 648, a player at 700 gives flag 0 and one at 600 gives 1; at equal x
    // neither branch runs and the flags stay as they were.
    if (player.x > x) movement().directionFlags = 0;
    else if (x > player.x) movement().directionFlags = 1;

    hits().flags &= static_cast<uint8_t>(~kHitActive);
}

void cBs00Test::playOnBoth(uint32_t label) {
    playObjSeq(label, 0);
    playObjSeq(label, 1);
}

void cBs00Test::onDead() {
    // Without this early return a further call would restart the last attack from its first frame.
    if (!death_.take()) return;
    switchAction<&cBs00Test::coActLastAttack>(this);
}

QorCo cBs00Test::coActApp(QorTask::QorCoArgs&) {
    playOnBoth(Bs00TestLabel::kShout);
    co_await qorWaitFrames(24);
    playOnBoth(Bs00TestLabel::kShoutEnd);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    setBattleState6();
    // The boss does not wait for the event's battle state: it can be hit from here on.
    hits().flags |= kHitActive;
    switchAction<&cBs00Test::coActStay>(this);
    co_return;
}

QorCo cBs00Test::coActStay(QorCoArgscoActStay&) {
    playOnBoth(Bs00TestLabel::kStay);
    // Holds the action open with no end of its own; the co_return below is not reached.
    for (;;) co_await qorNextFrame();
    co_return;
}

QorCo cBs00Test::coActLastAttack(QorCoArgscoActLastAttack&) {
    setBattleState8();
    if (isAllyAssistBattle()) switchAction<&cBs00Test::coActLastAttackAllyAssist>(this);
    else switchAction<&cBs00Test::coActLastAttackDefault>(this);
    co_return;
}

QorCo cBs00Test::coActLastAttackDefault(QorCoArgscoActLastAttackDefault&) {
    playObjSeq(Bs00TestLabel::kDeadreaction, 0);
    // The head sequence stays hidden from here on, so the later steps play on sequence 0 alone.
    setObjSeqVisible(false, 1);
    co_await qorWaitFrames(24);
    playObjSeq(Bs00TestLabel::kShoutEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(Bs00TestLabel::kFinalattack0, 0);
    co_await qorWaitFrames(60);
    playObjSeq(Bs00TestLabel::kFinalattack1, 0);
    co_await qorWaitFrames(60);
    playObjSeq(Bs00TestLabel::kFinalattack2, 0);
    co_await qorWaitFrames(41);
    playObjSeq(Bs00TestLabel::kFinalattack3, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cBs00Test::coActDead>(this);
    co_return;
}

QorCo cBs00Test::coActLastAttackAllyAssist(QorCoArgscoActLastAttackAllyAssist&) {
    playOnBoth(Bs00TestLabel::kShout);
    co_await qorWaitFrames(24);
    playOnBoth(Bs00TestLabel::kShoutEnd);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // After state 9 the loop tests once a frame for state 10 exactly, so that state must still
    // stand when the loop looks. The answer, state 11, is set before the final animation starts.
    setBattleState9();
    while (!isBattleState(kStateAllyStruck)) co_await qorNextFrame();
    setBattleState(kStateFinishing);
    playObjSeq(Bs00TestLabel::kFinalattack3, 0);
    setObjSeqVisible(false, 1);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cBs00Test::coActDead>(this);
    co_return;
}

QorCo cBs00Test::coActDead(QorCoArgscoActDead&) {
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    // The end is requested only after the awaited common death has run through.
    requestEnd();
    co_return;
}

}  // namespace Bs00Test
