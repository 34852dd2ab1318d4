// Boss 04's two deaths: the first loses the head, sends a last tsunami that breaks the deck and
// brings the creature back in its second form; the final one clears the arena, shatters the
// deck, may drop the sword, and bleeds and sinks until the fight is over.
#include <cmath>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/framework/effects/EffBossDead.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs04 {

namespace {
using namespace Bs04Label;
constexpr uint32_t kDeathBank1 = 0x8001, kDeathBank2 = 0x8002, kDeathBank3 = 0x8003, kDeathBank4 = 0x8004;
constexpr int32_t DeathX = QorObjMotion::kPositionX;
constexpr int32_t DeathY = QorObjMotion::kPositionY;
constexpr float kDeathEver = QorObjMotion::kNeverEnds;
// The sword lies in the first episode until the game has it.
constexpr uint32_t kSwordTakenFlag = 96;

QorScroll* currentScrollDeath() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

// Each handle lives for one round only, so a cue started here can't be stopped through it later.
void playCues(cWork& work, std::initializer_list<std::pair<uint32_t, uint32_t>> cues) {
    for (const auto& [cue, bank] : cues) {
        cWork::SePlayer handle;
        work.playSe(handle, cue, bank, 0.0f);
    }
}

void showDefeatFlash(cWork& work) {
    // Without the effect layer there is nowhere to put the flash, so none is created and the death
    // goes on without it.
    if (!BossShared::hasSceneLayer(cBsWork::kEffectLayer)) return;
    EffBossDead::cBossDead::SPtr flash(EffBossDead::cBossDead::create());
    work.addToSceneLayer(flash.get(), cBsWork::kEffectLayer, nullptr);
}

}  // namespace

// Plays the first death in four awaited steps. The difficulty is read once and handed to the last
// two, so the tsunami and the second life agree on it.
QorCo cBs04::coActFirstDeath(QorTask::QorCoArgs&) {
    const bool hard = isHardBossDifficulty();
    co_await qorCall<&cBs04::coFirstDeathDefeat>(this);
    co_await qorCall<&cBs04::coFirstDeathHeadFall>(this);
    co_await qorCall<&cBs04::coFirstDeathTsunami>(this, hard);
    co_await qorCall<&cBs04::coFirstDeathSecondForm>(this, hard);
    co_return;
}

// The defeat: the arena's shells and larvae go, and the boss wobbles headless.
QorCo cBs04::coFirstDeathDefeat(QorTask::QorCoArgs&) {
    vibrationOn = 0;
    motion.stopPositionMoves();
    co_await qorNextFrame();
    playDefeatSounds();
    showDefeatFlash(*this);
    clearOffsetPoint();
    for (QorTWeakPointer<cHitWork>& larva : larvae) {
        cHitWork* l = larva.get();
        if (l == nullptr) continue;
        QorVec3 lc;
        l->getCenter(lc);
        // The blood is placed from the larva's centre and depth, so both are read before the larva
        // is asked to end.
        spawnShell(QorVec3(lc.x, lc.y, l->getPosition().z), cEshBs04::kBlood, 0);
        l->requestEnd();
    }
    if (cEshBs04* rain = waveRain.get()) rain->disappear();
    // The death can interrupt an action at different points, so each effect is looked up and ended
    // only if it still exists.
    if (cEshBs04* charge = breathCharge.get()) charge->requestEnd();
    if (cEshBs04* howl = howlEffect.get()) howl->disappear();
    clearOffsetPoint();
    setTentaclePhase(1);
    movement().body = {0.0f, 0.0f, 80.0f, 48.0f, 2, 2, 0};
    playPose1(kDead1Wobble);
    setBattleState(kStateDead);
    co_await qorCall<&cBsWork::coWaitProc>(this, 80.0f);
    co_return;
}

// The head falls and bleeds out; the boss shakes until the bleeding has stopped.
QorCo cBs04::coFirstDeathHeadFall(QorTask::QorCoArgs&) {
    freezing().sprites = &Bs04Record::kFreeze2;
    QorVec3 c = center();
    spawnShell(QorVec3(c.x, c.y + 24.0f, c.z), cEshBs04::kNeck, 0);
    // Slot 0 holds the head. It is hidden in the same frame as the kNeck shell is spawned 24 above
    // the centre, so the falling head takes the place of the attached one.
    setObjSeqVisible(false, 0);
    playObjSeq(kDead1NeckFall, kPartBody);
    // The body sequence gets at least 70, and the loop then waits for its real end, so the blood
    // doesn't start before the fall is over.
    co_await qorCall<&cBsWork::coWaitProc>(this, 70.0f);
    while (isObjSeqPlaying(kPartBody)) co_await qorNextFrame();
    c = center();
    cEshBs04* bleeding = spawnShell(QorVec3(c.x, getPosition().y, c.z), cEshBs04::kNeckBlood, 0);
    QorTWeakPointer<cEshBs04> neckBlood = bleeding != nullptr ? QorTWeakPointer<cEshBs04>(bleeding) : QorTWeakPointer<cEshBs04>();
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    playObjSeq(kDead1Shake, kPartBody);
    startVibration(kVibFirstDeath, 0.25f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 100.0f);
    // This only asks the shell to finish; the loop below holds the death until it is really gone.
    // If the spawn failed, the pointer is empty and both are passed at once.
    if (cEshBs04* b = neckBlood.get()) b->stopNeckBlood = 1;
    while (neckBlood.get() != nullptr) co_await qorNextFrame();
    co_return;
}

// Back to rest, then the last tsunami, which breaks the deck.
QorCo cBs04::coFirstDeathTsunami(QorCoArgscoFirstDeathStep& args) {
    const bool hard = args.hard;
    QorVec3 p = getPosition();
    // Covers the distance to homePos in exactly the 50 waited below, from wherever the boss was
    // when it lost its first life. The plunge and the return count on starting from there.
    setSpeed(DeathX, -(p.x - homePos.x) / 50.0f, kDeathEver);
    setSpeed(DeathY, -(p.y - homePos.y) / 50.0f, kDeathEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);
    motion.stopPositionMoves();
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);
    setTentaclePhase(2);
    co_await qorNextFrame();

    playObjSeq(kDead1TsunamiStart, kPartBody);
    setSpeed(DeathY, 0.3f, kDeathEver);
    vibrationOn = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);
    motion.stopMove(DeathY);
    co_await qorCall<&cBsWork::coWaitProc>(this, hard ? 50.0f : 90.0f);
    playObjSeq(kDead1TsunamiEnd, kPartBody);
    // The same dip as in coActWave, 12 up and 4.8 * 10 = 48 down, but here the tsunami starts at
    // the bottom instead of halfway.
    setSpeed(DeathY, -4.8f, kDeathEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 10.0f);
    spawnShell(center(), cEshBs04::kTsunamiMaster, hard ? 1 : 0);
    startVibration(kVibFirstDeath, 0.5f);
    motion.stopMove(DeathY);
    co_await qorCall<&cBsWork::coWaitProc>(this, 92.0f);
    if (hard) co_await qorCall<&cBsWork::coWaitProc>(this, 18.0f);

    // The deck breaks 92 after the tsunami starts, or 110 on hard. The chips are written in the
    // same frame as the break sequence starts, so the two changes appear together.
    writeDeckChips(0, 80, 81);
    if (QorScroll* scroll = currentScrollDeath()) scroll->playSequence(kSeqTsunamiBreak);
    co_await qorCall<&cBsWork::coWaitProc>(this, 4.0f);
    playObjSeq(kDead1TsunamiUp, kPartBody);
    // The return is planned over 50, which the waits of 30 and 20 make up; the first ends where
    // the vibration is switched off. Changing either wait alone would make the boss miss
    // homePos.y.
    setSpeed(DeathY, (homePos.y - getPosition().y) / 50.0f, kDeathEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    vibrationOn = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    motion.stopMove(DeathY);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    playObjSeq(kDead1TsunamiChange, kPartBody);
    // Lifts the boss 1.2 * 6 = 7.2 above homePos.y. It isn't taken back: coFirstDeathSecondForm
    // records the new height as the resting place.
    setSpeed(DeathY, 1.2f, kDeathEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 6.0f);
    motion.stopMove(DeathY);
    playCues(*this, {{0x464f80e4u, kDeathBank2}, {0x464f8171u, kDeathBank3}, {0x4650c9b5u, kDeathBank4}, {0x464ef84cu, kDeathBank1}});
    co_await qorCall<&cBsWork::coWaitProc>(this, 90.0f);
    co_return;
}

// The second form rises: new parts, a new life, the howl, and its fight begins.
QorCo cBs04::coFirstDeathSecondForm(QorCoArgscoFirstDeathStep& args) {
    const bool hard = args.hard;
    playCues(*this, {{0x9943a319u, kDeathBank2}, {0x9943a3a6u, kDeathBank3}, {0x9944ebeau, kDeathBank4}, {0x99431a81u, kDeathBank1}});
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &lifeRecordFor(hard, true);
    // Refills the life from the second form's own record for this difficulty.
    params.life = params.lifeRecord->maxLife;
    setBattleState(kStateSplash);
    // Slots 0 and kPartBody are used again below, so their old sequences have to go first.
    // kPartBack is added beside them.
    removeObjSeq(0);
    removeObjSeq(kPartBody);
    createObjSeq(kHeadOsbName, 7, 0);
    createObjSeq(kBodyOsbName, 6, kPartBody);
    createObjSeq(kHeadOsbName, 5, kPartBack);
    attachHitParamsToObjSeq(0);
    playPose2(kDead1HowlStart);
    co_await qorNextFrame();
    setBattleState6();
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    shakeCamera(3.0f, 140.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);
    setBattleState(kStateBattle);
    playPose2(kDead1HowlEnd);
    co_await qorCall<&cBsWork::coWaitProc>(this, 50.0f);

    // Records the height reached after the lift at the end of the tsunami step, so that waves in
    // the second form return here and not to the first form's place.
    homePos = getPosition();
    movement().body = {0.0f, 0.0f, 80.0f, 48.0f, 2, 2, 0};
    movement().centerOffset = QorVec3();
    getOffsetPoint(0) = {movement().centerOffset.x, movement().centerOffset.y, 0};
    attachHitParamsToObjSeq(0);
    skipWaterShot = 0;
    // From here on coActWave uses the second set of poses, hangs no icicles and brings no larvae.
    // It is set before the next action is chosen, so the first wave of this form already follows
    // it.
    secondForm = 1;
    // The second life can end in its own death.
    death_.rearm();
    nextActionIs(kActionMove);
    co_return;
}

void cBs04::breakDeckWithDebris() {
    // The debris needs the shell layer and is left out without it, but the deck chips below are
    // written either way.
    if (BossShared::hasSceneLayer(cEshBs04::kShellLayer)) {
        static constexpr uint32_t kPieces[] = {kDebris[0], kDebris[1], kDebris[2]};
        const EffBrokenPiece::PieceSet set{debrisSeqName, kPieces, 3, 1};
        EffBrokenPiece::BurstParam param;
        param.count = 3;
        param.offsetX = 8.0f;
        param.offsetY = 8.0f;
        param.rangeX = 8.0f;
        param.rangeY = 8.0f;
        param.speedMin = 2.0f;
        param.speedMax = 4.0f;
        param.mapCollision = 0;
        param.gravity = 1;
        param.bounce = 0;
        static constexpr float kSteps[] = {16.0f, 32.0f, 48.0f, 96.0f, 112.0f, 128.0f, 144.0f, 192.0f, 208.0f, 224.0f};
        // Each distance is used on both sides of the arena's middle, 16 giving cx - 16 and cx +
        // 16, so ten steps make twenty bursts at one height.
        for (float side : {-1.0f, 1.0f}) {
            for (float k : kSteps) {
                EffBrokenPiece::Origin origin;
                origin.position = QorVec3(arenaRect[0] + side * k, arenaRect[1] - 96.0f, getPosition().z);
                origin.flags = movement().directionFlags;
                EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
                if (burst) addToSceneLayer(burst.get(), cEshBs04::kShellLayer, nullptr);
            }
        }
    }
    writeDeckChips(5696, 800, 5756);
}

QorCo cBs04::coActDeath(QorTask::QorCoArgs&) {
    vibrationOn = 0;
    motion.stopPositionMoves();
    co_await qorNextFrame();
    // The flag is set near the start of the death, long before the sinking ends, and only if the
    // game manager gives a pointer to its flags.
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
    clearOffsetPoint();
    playDefeatSounds();
    showDefeatFlash(*this);

    setTentaclePhase(3);
    // Two pointers have to be checked because coActWave and coActPoisonHit each keep their rain in
    // their own member.
    if (cEshBs04* rain = waveRain.get()) rain->disappear();
    if (cEshBs04* rain = poisonHitRain.get()) rain->disappear();
    for (QorTWeakPointer<cEshBs04>& icicle : icicles)
        if (cEshBs04* i = icicle.get()) i->disappear();
    // Shells that takeFilthShells never collected would otherwise stay in the scene after the boss
    // is gone.
    for (QorTWeakPointer<cEshBs04>& shell : filthShells)
        if (cEshBs04* s = shell.get()) s->removeFromParent(true);
    breakDeckWithDebris();
    playPose2(kDead2);
    co_await qorCall<&cBsWork::coWaitProc>(this, 90.0f);

    // The sword appears only in episode 0 and only while its flag is not set. The wait of 150
    // belongs to it, so other deaths go straight on to the sinking.
    if (getCurrentEpisode() == 0 && !isGameDataFlagSet(kSwordTakenFlag)) {
        const QorVec3 c = center();
        spawnShell(QorVec3(c.x, c.y + 8.0f, c.z), cEshBs04::kSword, 0);
        co_await qorCall<&cBsWork::coWaitProc>(this, 150.0f);
    }

    // Over the 301 frames of the loop the boss sinks about 150.
    setSpeed(DeathY, -0.5f, kDeathEver);
    playPose2(kDead2Sink);
    startVibration(kVibFinalDeath, 0.5f);
    setTentaclePhase(4);
    shakeCamera(3.0f, 300.0f);
    static constexpr uint32_t kBloodInterval[] = {5, 4, 3, 2, 1};
    uint32_t stage = 0;
    uint32_t threshold = 0;
    for (uint32_t count = 0; count <= 300; ++count) {
        // Blood comes faster as the boss sinks: every 4 frames up to count 150, every 3 up to 225,
        // every 2 up to 262 and then every frame. The first interval, 5, serves count 0 alone.
        if (count % kBloodInterval[stage] == 0) {
            const uint32_t r1 = randomInt(0);
            const uint32_t r2 = randomInt(0);
            const QorVec3 c = center();
            // The remainders scatter the blood from -40 to 39 across and from -52.5 to 76.5 in
            // height around the centre.
            spawnShell(QorVec3(c.x + static_cast<float>(r2 % 80) - 40.0f, c.y + static_cast<float>(r1 % 130) - 52.5f, c.z),
                       cEshBs04::kBlood, 0);
        }
        if (count >= threshold) {
            // Stops at 4, the last entry of the interval table, because the threshold is reached
            // again after that.
            if (stage < 4) ++stage;
            // Puts the next change halfway between now and 300: count 0 gives 150, then 225, 262
            // and 281.
            threshold = static_cast<uint32_t>(std::trunc(300.0f - static_cast<float>(300 - count) * 0.5f));
        }
        // Drawn on every frame though used on every third; moving the draws into the block below
        // would change how many random numbers the loop takes.
        const float ox = static_cast<float>(randomInt(0) % 128);
        const float oy = static_cast<float>(randomInt(0) % 64);
        if (count % 3 == 0) {
            const QorVec3 c = center();
            // The height is tied to the arena and drops by 0.2 a frame, 60 by the end, while x
            // follows the boss's centre.
            const float y = arenaRect[1] - 182.0f - oy - 0.2f * static_cast<float>(count);
            spawnShell(QorVec3(c.x - ox, y, c.z), cEshBs04::kEffect, cEshBs04::kEffSplash);
            spawnShell(QorVec3(c.x + ox, y, c.z), cEshBs04::kEffect, cEshBs04::kEffSplash);
        }
        // Repeats the cues ten times, from count 0 to count 288.
        if (count % 32 == 0)
            playCues(*this, {{0xd1d64331u, kDeathBank2}, {0xd1d643beu, kDeathBank3}, {0xd1d78c02u, kDeathBank4}, {0xd1d5ba99u, kDeathBank1}});
        co_await qorNextFrame();
    }

    vibrationOn = 0;
    motion.stopPositionMoves();
    setBattleStateDead();
    addDefeatScore();
    co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);
    setTentaclePhase(5);
    playCues(*this, {{0x08db4f80u, kDeathBank3}, {0x08dc97c4u, kDeathBank4}, {0x08dac65bu, kDeathBank1}});
    if (QorScroll* scroll = currentScrollDeath()) {
        scroll->stopSequence(kSeqSea);
        scroll->playSequence(kSeqLightning);
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, 64.0f);
    // The scroll is looked up again instead of being kept across the wait, since it may be gone by
    // then.
    if (QorScroll* scroll = currentScrollDeath()) scroll->playSequence(kSeqSea);
    // Comes last, after the sea is running again, because the steps above still use the boss
    // itself for their waits and sounds.
    requestEnd();
    co_return;
}

}  // namespace Bs04
