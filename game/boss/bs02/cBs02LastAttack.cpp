// Boss 02's end: the knock-back, the final jump off screen and the descent to the screen centre,
// the five inhales, and the big explosion with its spread, or the ally's finishing shot.
#include <cfloat>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/bs02/cEshBs02DeathAttackControl.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs02 {

namespace {

constexpr HitParam::LifeRecord kExplosionLife{96.0f, 3500};
constexpr HitParam::AttackEntry kExplosionAttack[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};

constexpr cLabelWord kDeadReaction{"dead_reaction"};
constexpr cLabelWord kDeadReaction2{"dead_reaction2"};
constexpr cLabelWord kTurnLeft{"dead_reaction_changeL"};
constexpr cLabelWord kTurnRight{"dead_reaction_changeR"};
constexpr cLabelWord kFinalJumpCharge{"finaljump_charge"};
constexpr cLabelWord kFinalJump{"finaljump"};
constexpr cLabelWord kFinalAttackBody{"finalattack_body"};
constexpr cLabelWord kInhale[] = {"final_inhale1", "final_inhale2", "final_inhale3", "final_inhale4", "final_inhale5"};
constexpr cLabelWord kExplosionCharge{"finalexplosion_charge"};
constexpr cLabelWord kFinalExplosion{"finalexplosion"};
constexpr cLabelWord kExplosionEffect{"explosion_effect"};
constexpr cLabelWord kAllyDemo{"dead_OrvickDemo"};
constexpr cLabelWord kVibrationInhale{"Bs02 吸い込み"};
constexpr cLabelWord kLastAttackVibrationPress{"Bs02 プレス"};
constexpr cLabelWord kVibrationTorn{"Bs02 ボス破ける"};
constexpr cLabelWord kVibrationExplosion{"Bs02 ボス大爆発"};
constexpr cLabelWord kBossLight{"Boss_Light"};
constexpr cLabelWord kBossAlly{"Boss02"};
constexpr cLabelWord kBoss{"Boss"};
constexpr cLabelWord kMoon[] = {"BossMoonEP1", "BossMoonEP2", "BossMoonEP3", "BossMoonEP4"};

// Eight pairs times four sign rows. coActExplosion picks rows with a mask of 31, so this number,
// the pair table and the mask have to change together.
constexpr int kOffsetRows = 32;
// The longest pause between two rows of the spread, in frames.
constexpr float kSpreadPause = 3.0f;
// Eight magnitude pairs, each giving four rows of signs.
const QorVec3* explosionOffsets() {
    // Built on the first call and kept for the rest of the program, so the pointer returned below
    // stays valid.
    static const auto table = [] {
        struct Table {
            QorVec3 rows[kOffsetRows];
        } t;
        const float pairs[8][2] = {{128.0f, 96.0f}, {64.0f, 48.0f}, {128.0f / 3.0f, 32.0f}, {32.0f, 24.0f},
                                   {128.0f, 24.0f}, {64.0f, 32.0f}, {128.0f / 3.0f, 48.0f}, {32.0f, 96.0f}};
        for (int i = 0; i < 8; ++i) {
            const float x = pairs[i][0], y = pairs[i][1];
            // The pair (128, 96) gives (128, -96), (128, 96), (-128, -96) and (-128, 96), one row
            // for each quarter around the boss.
            t.rows[i * 4 + 0] = QorVec3(x, -y, 0.0f);
            t.rows[i * 4 + 1] = QorVec3(x, y, 0.0f);
            t.rows[i * 4 + 2] = QorVec3(-x, -y, 0.0f);
            t.rows[i * 4 + 3] = QorVec3(-x, y, 0.0f);
        }
        return t;
    }();
    return table.rows;
}

// Null when there is no scroll engine; coActDead then leaves the background as it is.
QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

}  // namespace

void cBs02::onDead() {
    // The last attack goes on long after life has run out, so a repeated call must not start it
    // again.
    if (deathStarted != 0) return;
    deathStarted = 1;
    cBsWork::onDead();
    // The selector stops first: left running, it could start a new attack on top of the death
    // sequence.
    stopCoroutines(kGroupSelect);
    stopCoroutines(kGroupAttack);
    switchAction<&cBs02::coActOnDeathAttack>(this);
}

// Knocks the boss back, sends it off screen and brings it down to the camera's height, then passes
// on to the ally or the default ending. Both endings rely on the boss being back in its home
// column.
QorCo cBs02::coActOnDeathAttack(QorTask::QorCoArgs&) {
    startAction(kActionLast);
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
    motion.stopPositionMoves();
    const float startX = getPosition().x;
    float elapsed = 0.0f;
    float knockSign = 1.0f;
    co_await qorNextFrame();

    // The boss takes no more damage from here on, while its other hit flags stay as they are.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    // Death can come in the middle of the press, which would otherwise have made this shift and
    // restored the hovering box itself.
    if (isPressBodyAnim()) {
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x, p.y + kPressBodyDrop, p.z));
        setFlyingBody();
    }
    // Outside the branch above, because the press keeps map movement on into its chance time, when
    // the press-body animations are already over.
    movement().flags &= ~kMoveMap;
    // Kept in a local because the form decides the reaction, the mirror reset and the wait further
    // down.
    const bool mushroom = mushroomForm != 0;
    if (mushroom) {
        playObjSeq(kDeadReaction2, 0);
        if (hitDirection.x < 0.0f) {
            knockSign = -1.0f;
        } else {
            // The mushroom form has one reaction animation, mirrored for a push to the right; the
            // mirror is reset once the reaction has ended.
            flipMirrorX();
            knockSign = 1.0f;
        }
    } else {
        playObjSeq(kDeadReaction, 0);
        knockSign = hitDirection.x < 0.0f ? -1.0f : 1.0f;
    }

    while (elapsed <= knockTime) {
        // Eases out: fast at first, then almost still. With a knockDistance of 100 and a knockTime
        // of 40, the offset is 0 at the start, about 96.9 at 20 and about 99.9 at 40.
        const float target = startX + knockSign * knockDistance * (1.0f - std::exp2(-10.0f * elapsed / knockTime));
        elapsed += getDeltaTime();
        // The speed is set to the gap that is left, so the body is moved towards the target by its
        // own movement and not placed there.
        setSpeed(0, target - getPosition().x, FLT_MAX);
        if (!mushroom && isObjSeqPlaying(0)) {
            const uint32_t label = getObjSeqLabel(0);
            // Once a turn animation is playing its label fails this test, so the turn and its cues
            // start only once.
            if (label != kTurnLeft.word && label != kTurnRight.word) {
                playDeathTurnCues();
                playObjSeq(knockSign <= -1.0f ? kTurnLeft : kTurnRight, 0);
            }
        }
        co_await qorNextFrame();
    }
    motion.stopMove(0);
    setSpeed(0, 0.0f, 0.0f);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    if (mushroom) movement().directionFlags = 0;
    playObjSeq(kFinalJumpCharge, 0);
    co_await qorCall<&cBsWork::coWaitProc>(this, mushroom ? mushroomReactionWait : beautyReactionWait);

    // How far the knock-back and the patrol have left the boss from its home column; used once it
    // is off screen.
    const float dx = homeX - getPosition().x;
    setBattleState8();
    playObjSeq(kFinalJump, 0);
    playFinalJumpCues();
    setSpeedAccel(1, finalRiseSpeedY, finalRiseAccelY, FLT_MAX);
    for (;;) {
        const QorVec3 p = getPosition();
        // Tests a point 64 below the position, so the jump goes on until the lower part of the
        // body has left the screen as well.
        if (!isInScreenRange(QorVec3(p.x, p.y - 64.0f, p.z))) break;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    clearSpeeds();
    co_await qorNextFrame();
    // The boss is put in its home column while out of sight, and the wait stands for the journey:
    // 100 units at a finalSpeedX of 2 take 50, after a fixed 60. Already in the column, it skips
    // both waits.
    if (dx != 0.0f) {
        const float t = std::fabs(dx / finalSpeedX);
        const QorVec3 p = getPosition();
        setPosition(QorVec3(homeX, p.y, p.z));
        co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
        co_await qorCall<&cBsWork::coWaitProc>(this, t);
    }

    playObjSeq(kFinalAttackBody, 0);
    QorVec3 camera;
    getCameraPosition(camera);
    // A single move down to the camera's height: 200 units at a finalFallSpeedY of 4 take 50.
    const float d = camera.y - getPosition().y;
    motion.startMove(1, 2, 0, d, std::fabs(d / finalFallSpeedY));
    while (motion.hasTrack(1)) co_await qorNextFrame();

    if (isAllyAssistBattle()) switchAction<&cBs02::coActOnDeathAttackAssist>(this);
    else switchAction<&cBs02::coActOnDeathAttackDefault>(this);
    co_return;
}

// The ending without an ally: the inhale stages follow the gas waves of the controller, and the
// explosion comes after the controller has gone.
QorCo cBs02::coActOnDeathAttackDefault(QorTask::QorCoArgs&) {
    const QorTWeakPointer<cWork> control = createControl(Control::DeathAttack, 0);
    if (control.get() == nullptr) {
        // Without its controller the attack has nothing to wait for.
        switchAction<&cBs02::coActDead>(this);
        co_return;
    }
    if (std::fmod(BossShared::partTime(*this, 0), 25.0f) <= 0.0f) playInhaleCue();
    // The sound and vibration loop runs beside this coroutine until inhaling is cleared below.
    startCo<&cBs02::coActInhaleSe>(this, kGroupAction);
    playObjSeq(kInhale[0], 0);
    playInhaleStageCues();
    // Each later stage follows the end of a wave of gas; a controller gone early skips them.
    for (uint32_t stage = 1; stage < std::size(kInhale); ++stage) {
        for (;;) {
            // Fetched again every frame, as the controller may end between two frames. waveDone[0]
            // releases the second stage and waveDone[3] the fifth.
            const auto* c = dynamic_cast<const EshBs02::cEshBs02DeathAttackControl*>(control.get());
            if (c == nullptr || c->waveDone[stage - 1]) break;
            co_await qorNextFrame();
        }
        // The inner loop ends for a finished wave or a missing controller; this tells them apart
        // and skips the stages that are left.
        if (control.get() == nullptr) break;
        playObjSeq(kInhale[stage], 0);
        playInhaleStageCues();
    }
    // The delay and the end of the controller must both have passed before the charge begins,
    // whichever takes longer.
    co_await qorCall<&cBsWork::coWaitProc>(this, finalBlinkDelay);
    while (control.get() != nullptr) co_await qorNextFrame();
    playObjSeq(kExplosionCharge, 0);
    playExplosionChargeCues();
    inhaling = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, finalBlinkTime);
    switchAction<&cBs02::coActDead>(this);
    co_return;
}

QorCo cBs02::coActOnDeathAttackAssist(QorTask::QorCoArgs&) {
    // With an ally the boss only waits to be finished, so it stops dealing hits.
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    startCo<&cBs02::coActInhaleSe>(this, kGroupAction);
    for (const cLabelWord& stage : kInhale) {
        playObjSeq(stage, 0);
        playInhaleStageCues();
        // There are no gas waves to follow here, so each of the five stages gets a fixed 30, 150
        // in all.
        co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    }
    playObjSeq(kExplosionCharge, 0);
    playExplosionChargeCues();
    inhaling = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    // Set only when the charge is over, so the event learns that the boss is now waiting for the
    // shot.
    setBattleState9();
    // The ally's shot ends this wait through onDamage.
    for (;;) co_await qorNextFrame();
}

QorCo cBs02::coActInhaleSe(QorTask::QorCoArgs&) {
    float elapsed = 0.0f;
    // Set here and cleared by the two endings; it is the normal way to stop this loop.
    inhaling = 1;
    playInhaleCue();
    while (inhaling != 0) {
        elapsed += getDeltaTime();
        // Each request lasts one frame and is renewed every frame, so the vibration fades out as
        // soon as inhaling is cleared.
        vibrate(0.25f, 1.0f, kVibrationInhale);
        // Plays when the elapsed time is an exact multiple of 25: with steps of 1 that is at 25,
        // 50, 75 and so on, after the first cue above.
        if (std::fmod(elapsed, 25.0f) <= 0.0f) playInhaleCue();
        co_await qorNextFrame();
    }
    co_return;
}

// Shared end of both paths. With an ally the boss plays its own torn animation; without one it
// hides and a separate shell shows the explosion. Both then change the background and finish in
// coActCommonDead.
QorCo cBs02::coActDead(QorTask::QorCoArgs&) {
    float timer = explosionTime;
    setBattleState(kStateLastAttackEnd);
    cancelVibration(kLastAttackVibrationPress);
    const bool ally = isAllyAssistBattle();
    if (ally) {
        playObjSeq(kAllyDemo, 0);
        playAllyFinishCues();
        vibrate(0.5f, BossShared::labelLength(*this, 0, kAllyDemo), kVibrationTorn);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    } else {
        // The hidden boss must not go on hitting or being hit while the shell takes its place.
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        visible = 0;
        explosion::SPtr shell(new explosion(getPosition()));
        // Only a weak pointer is kept, so the shell may end by itself; each later use checks for
        // that first.
        explosionShell = shell;
        addToSceneLayer(shell.get(), kSceneLayer, nullptr);
        shell->playObjSeq(kFinalExplosion, 0);
        playExplosionCues();
        while (explosionShell.get() != nullptr && explosionShell->isObjSeqPlaying(0)) co_await qorNextFrame();
        // The spread runs beside the countdown, in a second group, so it can be stopped without
        // ending this coroutine.
        startCo<&cBs02::coActExplosion>(this, kGroupAction2);
        vibrate(1.0f, timer, kVibrationExplosion);
        while (timer > 0.0f) {
            timer -= getDeltaTime();
            co_await qorNextFrame();
        }
        // No new puffs appear after explosionTime, but those already made play on, and the wait
        // below lasts until the newest is gone.
        stopCoroutines(kGroupAction2);
        while (lastEffect.get() != nullptr) co_await qorNextFrame();
    }

    if (QorScroll* scroll = currentScroll()) {
        scroll->stopSequence(kBossLight);
        scroll->playSequence(ally ? kBossAlly.word : kBoss.word);
        const uint32_t episode = getCurrentEpisode();
        // Episodes 0 to 3 each have their own entry; any higher number uses the first.
        scroll->playSequence(episode < 4 ? kMoon[episode].word : kMoon[0].word);
    }
    co_await qorNextFrame();
    // Hidden one frame after the background has changed. This also lets coExpMain leave its loop
    // and end the shell.
    if (explosionShell.get() != nullptr) explosionShell->setObjSeqVisible(false, 0);
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    co_return;
}

QorCo cBs02::coActExplosion(QorTask::QorCoArgs&) {
    QorVec3 rows[kOffsetRows];
    const QorVec3* table = explosionOffsets();
    for (int i = 0; i < kOffsetRows; ++i) rows[i] = table[i];
    // Swapping every row with a random one changes the order only; each of the 32 offsets is still
    // used exactly once.
    for (int i = 0; i < kOffsetRows; ++i) std::swap(rows[i], rows[randomInt(0) & 31u]);
    const bool hasLayer = BossShared::hasSceneLayer(kEffectLayer);
    for (const QorVec3& offset : rows) {
        const QorVec3 p = getPosition();
        const float u1 = static_cast<float>(randomInt(0)), u2 = static_cast<float>(randomInt(0));
        // Scales the random number to the area around the boss: 0 gives (-128, -96) and 2 to the
        // power of 31 gives the centre.
        const QorVec3 beside(u1 * 0x1p-32f * 256.0f - 128.0f, u2 * 0x1p-32f * 192.0f - 96.0f, 0.0f);
        // The first spread puff, then one at random beside it.
        for (const QorVec3& at : {p + offset, p + beside}) {
            explosionEff::SPtr eff(new explosionEff(at));
            if (hasLayer) addToSceneLayer(eff.get(), kEffectLayer, nullptr);
            // Holds just the newest puff, which is enough for the waits on the end of the spread,
            // since all puffs play the same animation.
            lastEffect = eff;
        }
        // The rows follow one another within three frames, at most one row a frame.
        co_await qorCall<&cBsWork::coWaitProc>(this, randomFloatRange(0.0f, kSpreadPause));
    }
    while (lastEffect.get() != nullptr) co_await qorNextFrame();
    co_return;
}

// ---------------------------------------------------------------------------------------------

explosion::explosion(const QorVec3& pos) : cEshWork(0, 0, 0, 0, 0) {
    setPosition(pos);
    createObjSeq(cBs02::kOsbName, 16, 0);
    attachHitParamsToObjSeq(0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kExplosionLife;
    params.life = kExplosionLife.maxLife;
    params.setAttackTable(kExplosionAttack, 1);
    switchAction<&explosion::coExpMain>(this);
}

// Spikes never hurt the explosion, whatever their flags.
bool explosion::isHurtBySpike(uint32_t) { return false; }

// Waits for visibility and not for the end of the animation, so the shell stays after its last
// frame until coActDead hides it.
QorCo explosion::coExpMain(QorTask::QorCoArgs&) {
    while (isObjSeqVisible(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

explosionEff::explosionEff(const QorVec3& pos) : cActWork(0, 0, 0, 0) {
    setPosition(pos);
    createObjSeq(cBs02::kOsbName, 20, 0);
    switchAction<&explosionEff::coEffMain>(this);
}

// Each puff removes itself when its animation ends, and this is what empties lastEffect for the
// waits in coActDead and coActExplosion.
QorCo explosionEff::coEffMain(QorTask::QorCoArgs&) {
    playObjSeq(kExplosionEffect, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs02
