// The pharaoh's death: its missiles and reliefs go, it shakes, its face crashes in three steps,
// ten waves of spiders pour out, and it shatters.
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06ReliefCtrl.h"
#include "game/boss/bs06/cEshBs06Spider.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs06 {

namespace {

using Bs06Label::kTable;

constexpr uint32_t kLabelStay = 14, kLabelCrashStart = 42, kLabelCrash0 = 43, kLabelCrash1 = 44, kLabelCrashEnd = 45;
constexpr int kWaves = 10;
constexpr int kSpidersPerWave = 7;

}  // namespace

// Takes effect once: the handled bit makes later calls return, so the death sequence cannot be
// restarted part way through. With no state flags at all it does nothing.
void cBs06::onDead() {
    if (stateFlags.empty() || (stateFlags[0] & kFlagDeathHandled) != 0) return;
    cBsWork::onDead();
    stateFlags[0] |= kFlagDeathHandled | kFlagDead;
    switchAction<&cBs06::coActLastAttack>(this);
}

QorCo cBs06::coActLastAttack(QorTask::QorCoArgs&) {
    playObjSeq(kTable[kLabelStay], 0);
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
    setBattleState8();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    getOffsetPoint(0) = {3.4028235e38f, 3.4028235e38f, 0};
    // A slide still under way would go on moving the boss during the shake and the crash.
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
    // The kill bit sends the controller through coChkDead to coActDead, which ends it once its
    // missiles are gone. The wait below relies on this and has no time limit.
    if (cEmBs06MissileAllCtrl* m = missileCtrl.get()) m->stateFlags |= cEmBs06MissileAllCtrl::kKill;
    if (cEmBs06ReliefCtrl* r = reliefCtrl.get()) r->stateFlags |= 0x04u;

    while (missileCtrl.get() != nullptr) co_await qorNextFrame();
    while (reliefCtrl.get() != nullptr) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 45.0f);

    co_await qorCall<&cBs06::coShake>(this);
    co_await qorCall<&cBsWork::coWaitProc>(this, 45.0f);

    static constexpr uint32_t kCrashCues[][2] = {
        {0xb559a289u, 0x8002}, {0xb559a316u, 0x8003}, {0xb55aeb5au, 0x8004}, {0xb55919f1u, 0x8001}};
    playCues(kCrashCues, 4);
    playObjSeq(kTable[kLabelCrashStart], 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(kTable[kLabelCrash0], 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Not waited for here: the spiders pour out while it plays, and the wait comes after the last
    // wave.
    playObjSeq(kTable[kLabelCrash1], 0);

    spawnBreakDebris();
    // Set before the sound coroutine starts, since that one ends on the first pass that finds the
    // bit clear.
    stateFlags[0] |= kFlagSpiderSound;
    startCo<&cBs06::coPlaySpiderSE>(this, kGroupSpiderSound);
    // Overwritten by each spider made, so in the end it watches just the last one of the tenth
    // wave, and the boss stays until that one is gone.
    QorTWeakPointer<cEshBs06Spider> lastSpider;
    for (int wave = 0;;) {
        vibrate(1.0f, 90.0f, "Bs06 クモ展開");
        const QorVec3 p = getPosition();
        // Falls by a third of 88 per spider, giving about 88, 58.7, 29.3, 0, -29.3, -58.7 and -88,
        // an even fan about the middle.
        float spread = 88.0f;
        for (int k = 0; k < kSpidersPerWave; ++k) {
            lastSpider = QorTWeakPointer<cEshBs06Spider>(
                cEshBs06Spider::create({this, QorVec3(p.x, p.y + 160.0f, p.z), spread}));
            spread -= 29.333334f;
        }
        ++wave;
        // Leaves before the pause, so the ten waves have nine pauses of 10 between them.
        if (wave >= kWaves) break;
        co_await qorCall<&cBsWork::coWaitProc>(this, 10.0f);
    }

    stateFlags[0] &= static_cast<uint8_t>(~kFlagSpiderSound);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);

    spawnShatterDebris();
    static constexpr uint32_t kShatterCues[][2] = {{0x80110835u, 0x8004}, {0x800f36ccu, 0x8001}};
    playCues(kShatterCues, 2);
    playObjSeq(kTable[kLabelCrashEnd], 0);
    // Set as the shatter animation begins, so the battle state changes before the picture is over.
    setBattleState(kStateLastAttackEnd);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();

    while (lastSpider.get() != nullptr) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 45.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    co_await qorNextFrame();
    switchAction<&cBs06::coActDead>(this);
    co_return;
}

// Plays the start cues once, then the loop cues on the first pass and again each time 22 of delta
// time has run down. The bit is tested after the cues, so they sound at least once.
QorCo cBs06::coPlaySpiderSE(QorTask::QorCoArgs&) {
    static constexpr uint32_t kStartCues[][2] = {{0x75ed6ae6u, 0x8004}, {0x75eb997du, 0x8001}};
    static constexpr uint32_t kLoopCues[][2] = {{0x75ec2215u, 0x8002}, {0x75ec22a2u, 0x8003}};
    playCues(kStartCues, 2);
    float timer = 0.0f;
    for (;;) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            timer = 22.0f;
            playCues(kLoopCues, 2);
        }
        if (stateFlags.empty() || (stateFlags[0] & kFlagSpiderSound) == 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cBs06::coActDead(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    requestEnd();
    co_return;
}

}  // namespace Bs06
