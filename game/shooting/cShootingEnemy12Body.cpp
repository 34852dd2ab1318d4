// The stage boss's body: its entry, the fight on the figure eight, the volleys and arm throws,
// the one beam phase, the enraged fight after it and the death.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskBGM.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingManager.h"

namespace {

// Distances given in cells on the sheets are multiplied by this, so 3 cells become 48 units. The
// arm throw reach is used as read, without this factor.
constexpr float kBodyCell = 16.0f;
constexpr float kBodyPi = std::numbers::pi_v<float>;
constexpr float kBodyDegrees = kBodyPi / 180.0f;
constexpr int32_t kBossMusic = 10;
constexpr float kMusicFade = 30.0f;

QorVec3 screenCentreBody() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

// An entry has to be read through the wrapper for its own page. The normal figure-eight period,
// for instance, goes through page1, while its enraged counterpart goes through page2.
float page1(const char* entry) { return cShootingEnemy12::getParam(entry, false); }
float page2(const char* entry) { return cShootingEnemy12::getParam(entry, true); }

} // namespace

// Tells co_updateBody when to start the beam. The life test comes first, so low life forces the
// beam even while arms remain: with a threshold of 30, life 300 out of 1000 passes. Otherwise
// every inner and outer arm link must be empty. co_updateBeam clears kFlagBeamAvailable, so this
// cannot turn true again after the phase.
bool cShootingEnemy12::isBeamConditionMet() {
    const cLocalParams& l = *local_;
    if ((l.flags & kFlagBeamAvailable) == 0) return false;
    const float maximum = enemyParams().lifeRecord.maxLife;
    if (maximum > 0.0f && getHitParams()->life * 100.0f / maximum <= page2("EM24:体力が指定％以下になった場合は強制的にビーム開始")) {
        return true;
    }
    for (const auto* links : {&l.inArms, &l.outArms}) {
        for (const auto& link : *links) {
            if (link.get() != nullptr) return false;
        }
    }
    return true;
}

// Fires one volley of three shells and returns the frames to wait before the next one. The caller
// flips kFlagAimedNext afterwards, so aimed and fixed volleys alternate.
float cShootingEnemy12::fireThreeWay() {
    cLocalParams& l = *local_;
    const bool enraged = (l.flags & kFlagEnraged) != 0;
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kLarge;
    shot.life = readShootingFloat(kShootingSheetEnemyLife, "stg10ボス:破壊可能弾");
    shot.position = getPosition() + QorVec3(0.0f, -32.0f, 0.0f);
    shot.speed = page2("EM24:3way弾のフレーム辺りの移動量");
    const float spread = std::max(0.0f, page2("EM24:3way弾の弾ごとにずらす角度(0-180)")) * kBodyDegrees;
    float wait;
    if ((l.flags & kFlagAimedNext) != 0) {
        const int32_t p = getNearestShootingPlayer(shot.position);
        // With no player found, or one exactly at the muzzle, the direction the shot was created
        // with stays in use. The length test also keeps the division away from zero.
        if (p != kNoPlayer) {
            QorVec3 at;
            getShootingPlayerPosition(at, p);
            const QorVec3 d = at - shot.position;
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (length > 0.0f) shot.direction = d * (1.0f / length);
        }
        wait = enraged ? page2("EM24:誘導3way弾の発射後硬直フレーム(発狂後)") : page2("EM24:誘導3way弾の発射後硬直フレーム");
    } else {
        // Away from the middle, the volley leans towards the screen centre.
        const float e = std::max(0.0f, page2("EM24:3way弾の画面端にいた際の固定ずらし角度(0-180)")) * kBodyDegrees;
        const float d = kBodyCell * page2("EM24:中心から指定セル以上離れていれば3way弾向きを曲げる");
        // Positive when the centre lies at larger x than the muzzle. With d at 48, a muzzle 60
        // units to the larger-x side gives -60 and turns the volley by e; within 48 units on
        // either side it is left straight.
        const float D = screenCentreBody().x - shot.position.x;
        const QorVec3 down = shot.direction;
        if (D < -d) rotateVector(shot.direction, down, e);
        if (D > d) rotateVector(shot.direction, down, -e);
        wait = enraged ? page2("EM24:通常3way弾の発射後硬直フレーム(発狂後)") : page2("EM24:通常3way弾の発射後硬直フレーム");
    }
    if (enraged) {
        // The enraged count replaces the wait chosen above once it reaches the limit. With a limit
        // of 4, volleys one to three keep the usual wait, the fourth gets the long one and the
        // count restarts from 0.
        l.enragedVolleys += 1.0f;
        if (l.enragedVolleys >= page2("EM24:発狂3way弾の長硬直までの発射回数")) {
            wait = page2("EM24:発狂3way弾の長硬直フレーム");
            l.enragedVolleys = 0.0f;
        }
    }
    // rotateVector writes into shot.direction, so the middle direction is kept here and both side
    // shells are turned from it. A spread of 15 degrees gives 0, +15 and -15, not a running sum.
    const QorVec3 along = shot.direction;
    // One launch sound serves the whole volley: the flag is lowered again before the two side
    // shells are made.
    shot.spawnSound = true;
    shot.create();
    shot.spawnSound = false;
    rotateVector(shot.direction, along, spread);
    shot.create();
    rotateVector(shot.direction, along, -spread);
    shot.create();
    return wait;
}

// Main sequence of the body: entry, fight loop, death. Movement runs beside it in co_updateBodyPos
// and the beam in co_updateBeam; the three talk through the flags, phase and blend values in
// local_.
QorCo cShootingEnemy12::co_updateBody(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    l.flags |= kFlagBeamAvailable;
    if ((randomInt(0) & 1u) != 0) l.flags |= kFlagTurned;
    // Started ahead of the entry so the body is already being placed while the entry plays. The
    // figure eight itself gets going once kFlagMoving is raised below.
    startCo<&cShootingEnemy12::co_updateBodyPos>(this, kGroupPlace);
    co_await qorCall<&cShootingEnemy12::co_entry>(this);
    l.flags |= kFlagFaceShown;
    playAnim(kBodyStay);
    co_await waitFor(page1("EM24:登場時、威嚇後、行動を始めるまでのフレーム"));

    const bool bossBattle = (createParam().bossFlag & 0xffu) != 0;
    if (bossBattle) playBGM(kBossMusic, 0.0f);
    playAnim(kBodyStay);
    l.flags |= kFlagFightStarted | kFlagMoving;
    float volley = page2("EM24:誘導3way弾の発射後硬直フレーム");
    float throwTimer = getArmThrowCycle();
    while (getHitParams()->life > 0.0f) {
        if ((l.flags & kFlagBeamPhase) == 0 && isBeamConditionMet()) {
            // Raised before the coroutine starts, so the next pass of the loop cannot start a
            // second beam. The cleanup in co_updateBeam lowers it again.
            l.flags |= kFlagBeamPhase;
            startCo<&cShootingEnemy12::co_updateBeam>(this, kGroupBeam);
            throwTimer = getArmThrowCycle();
            // Both timers are reloaded here but stand still during the beam phase, because the
            // block that counts them down is skipped. They begin to run when the phase flag drops.
            volley = page2("EM24:ビーム終了後、3way弾を撃ち始めるまでのフレーム");
        }
        if ((l.flags & kFlagBeamPhase) == 0) {
            const float dt = getDeltaTime();
            volley = std::max(0.0f, volley - dt);
            // The clamp to 0 just above makes this exact comparison reliable, however large the
            // last step was.
            if (volley == 0.0f) {
                volley = fireThreeWay();
                l.flags ^= kFlagAimedNext;
            }
            throwTimer = std::max(0.0f, throwTimer - dt);
            // While no player is within reach the timer stays at 0, so the test repeats each frame
            // and the throw comes as soon as somebody steps under the body.
            if (throwTimer == 0.0f) {
                const cShootingManagerParam* p = getShootingManagerParam();
                const float reach = page1("EM24:腕飛ばし検知幅(dot)");
                bool thrown = false;
                for (int32_t slot = 0; slot < 2 && p != nullptr; ++slot) {
                    if (p->players[slot].player.get() == nullptr) continue;
                    QorVec3 at;
                    getShootingPlayerPosition(at, slot);
                    if (std::fabs(at.x - getPosition().x) > reach) continue;
                    // The first slot within reach claims all inner arms that are not yet flagged.
                    // If both players are in reach, the second finds the arms already marked and
                    // leaves their target alone.
                    for (auto& link : l.inArms) {
                        cShootingEnemy12* arm = link.get();
                        if (arm == nullptr || (arm->local_->flags & kFlagThrow) != 0) continue;
                        arm->local_->flags |= kFlagThrow;
                        arm->local_->targetPlayer = slot;
                    }
                    thrown = true;
                }
                if (thrown) throwTimer = getArmThrowCycle();
            }
        }
        co_await qorNextFrame();
    }
    // Every enemy shell goes with the boss.
    if (cShootingManagerParam* p = getShootingManagerParam()) p->flags |= cShootingManagerParam::kFlagShellWipe;
    co_await qorCall<&cShootingEnemy12::co_die>(this);
    requestEnd();
    co_return;
}

// Places the body each frame from phase, positionRate and beamBlend, which other coroutines
// change. The phase runs from 0 to 2: x makes one sine wave while y makes two, which draws the
// eight. At phase 0.25 the offset is about 0.71 W sideways and H down; at 1 it is back in the
// middle. One period advances the phase by 1, so a full eight takes two periods.
QorCo cShootingEnemy12::co_updateBodyPos(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    for (;;) {
        const float dt = getDeltaTime();
        const QorVec3 C = screenCentreBody();
        if ((l.flags & kFlagMoving) != 0) {
            l.speedFactor = std::min(1.0f, l.speedFactor + dt / std::max(page1("EM24:∞運動速度の加速に要するフレーム"), 1.0f));
        } else {
            l.speedFactor = std::max(0.0f, l.speedFactor - dt / 30.0f);
        }
        // Every period is read as at least 1 frame.
        const float normalPeriod = (l.flags & kFlagEnraged) != 0 ? page2("EM24:∞運動周期フレーム(発狂後)") : page1("EM24:∞運動周期フレーム");
        const float n = dt / std::max(1.0f, normalPeriod);
        const float b = dt / std::max(1.0f, page2("EM24:∞運動周期フレーム(ビーム中)"));
        // The blend mixes speeds, not periods. At blend 0.5, periods of 200 and 100 frames give
        // 0.005 and 0.01 per frame and so 0.0075 in all, before speedFactor scales it.
        l.phase = wrapPhase(l.phase + (b * l.beamBlend + (1.0f - l.beamBlend) * n) * l.speedFactor, 2.0f);
        const float W = kBodyCell * page1("EM24:∞運動横セル幅");
        const float H = kBodyCell * page1("EM24:∞運動縦セル幅");
        const float sx = std::sin(kBodyPi * l.phase) * W;
        const QorVec3 offset((l.flags & kFlagTurned) != 0 ? sx : -sx, -std::sin(2.0f * kBodyPi * l.phase) * H, 0.0f);
        QorVec3 at = offset * l.positionRate + C + l.homeOffset;
        at.y -= l.beamBlend * kBodyCell * page2("EM24:ビーム発射時、指定されたセルだけ画面下に下がる");
        setPosition(at);
        co_await qorNextFrame();
    }
    co_return;
}

// Draws the body in to the middle of its path along a quarter sine; after 20 of 60 frames the rate
// is 0.5. Callers clear kFlagMoving first, so speedFactor has run down within 30 frames and the
// phase is at rest when it is reset.
QorCo cShootingEnemy12::co_subPosRate(QorCoArgsco_subPosRate& args) {
    cLocalParams& l = *local_;
    const float duration = std::max(1.0f, args.duration);
    for (float t = 0.0f;;) {
        t += getDeltaTime();
        const float r = std::min(1.0f, t / duration);
        if (r >= 1.0f) break;
        l.positionRate = 1.0f - std::sin(r * kBodyPi / 2.0f);
        co_await qorNextFrame();
    }
    // The path starts again from its middle.
    l.phase = 0.0f;
    l.positionRate = 1.0f;
    co_return;
}

// Eases beamBlend to 1 or back to 0. It computes from the opposite end rather than the current
// value, so it expects the blend to be there when it starts.
QorCo cShootingEnemy12::co_changeMovePtn(QorCoArgsco_changeMovePtn& args) {
    cLocalParams& l = *local_;
    const float duration = std::max(1.0f, args.duration);
    for (float t = 0.0f;;) {
        t += getDeltaTime();
        const float r = std::min(1.0f, t / duration);
        if (r >= 1.0f) break;
        const float s = std::sin(r * kBodyPi / 2.0f);
        l.beamBlend = args.target == 1 ? s : 1.0f - s;
        co_await qorNextFrame();
    }
    l.beamBlend = args.target;
    co_return;
}

QorCo cShootingEnemy12::co_entry(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    playCues({{0xdc43569bu, 0x8001u}, {0xdc43dfc0u, 0x8003u}, {0xdc452804u, 0x8004u}});
    playAnim(kDemoAppear);
    co_await waitFor(page1("EM24:登場時、腕を出すまでのフレーム"));
    playCues({{0xc4b37c38u, 0x8001u}, {0xc4b4055du, 0x8003u}, {0xc4b54da1u, 0x8004u}});
    l.flags |= kFlagArmsOut;
    co_await waitFor(page1("EM24:登場時、威嚇を始めるまでのフレーム"));
    playCues({{0xc2e842a6u, 0x8002u}, {0xc2e84333u, 0x8003u}, {0xc2e98b77u, 0x8004u}, {0xc2e7ba0eu, 0x8001u}});
    if ((createParam().bossFlag & 0xffu) != 0) stopBGM(kMusicFade, 0.0f);
    l.flags |= kFlagThreat;
    playAnim(kDemoBodyAction);
    co_await waitFor(page1("EM24:登場時、威嚇を続けるフレーム"));
    l.flags &= ~kFlagThreat;
    playAnim(kDemoBodyActionEnd);
    co_await waitFor(12.0f);
    co_return;
}

QorCo cShootingEnemy12::co_updateBeam(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    // Leaving the phase is done here, and nothing else lowers kFlagBeamPhase. Without it the fight
    // loop would never fire or throw again. Enraged is set at the same moment.
    auto cleanup = co_await qorCleanup([&l] {
        l.flags = (l.flags & ~(kFlagBeamOmen | kFlagBeamFiring | kFlagBeamPhase)) | kFlagEnraged;
    });
    for (auto* links : {&l.inArms, &l.outArms}) {
        for (auto& link : *links) {
            if (cShootingEnemy12* arm = link.get()) arm->breakArm();
        }
    }
    l.flags &= ~kFlagBeamAvailable;
    co_await waitFor(page2("EM24:ビーム条件を満たしてから行動を開始するまでのフレーム"));
    createBeamShell(0, this);
    l.flags &= ~kFlagMoving;
    const float blend = page2("EM24:∞運動周期フレームの変化に掛けるフレーム");
    // Both helpers run in kGroupFrame, so stopping kGroupBeam does not cut them off halfway.
    startCo<&cShootingEnemy12::co_changeMovePtn>(this, kGroupFrame, static_cast<uint8_t>(1), blend);
    startCo<&cShootingEnemy12::co_subPosRate>(this, kGroupFrame, 60.0f);
    playAnim(kDemoHeadCover);
    playCues({{0xb4154ac3u, 0x8001u}});
    l.flags = (l.flags & ~kFlagFaceShown) | kFlagFaceCovered;
    co_await waitFor(std::max(1.0f, page2("EM24:ビーム前顔隠しフレーム")));
    l.flags &= ~kFlagFaceCovered;
    playAnim(kBodyStay);
    playCues({{0x72b81bf5u, 0x8001u}});
    l.flags |= kFlagFaceShown;
    co_await waitFor(page2("EM24:ビーム前顔隠し解除後待機フレーム"));
    l.flags |= kFlagBeamOmen;
    co_await waitFor(page2("EM24:ビーム溜め予兆フレーム"));
    l.flags = (l.flags & ~kFlagBeamOmen) | kFlagBeamFiring;
    co_await waitFor(page2("EM24:ビーム発射してから動き始めるまでのフレーム"));
    QorVec3 first;
    getShootingPlayerPosition(first, 0);
    // Chooses the mirror so that the body sets off away from the player in slot 0: a player at
    // smaller x sends it towards larger x. Flipping the path at phase 0 causes no jump, as the
    // sideways offset is zero there.
    if (screenCentreBody().x > first.x) {
        l.flags |= kFlagTurned;
    } else {
        l.flags &= ~kFlagTurned;
    }
    l.flags |= kFlagMoving;
    // The last 40 frames of the roaming time are spent with the beam off. A setting of 300 gives
    // 260 frames of firing and 40 without.
    co_await waitFor(std::max(1.0f, page2("EM24:ビーム発射したまま動き回るフレーム") - 40.0f));
    l.flags &= ~kFlagBeamFiring;
    co_await waitFor(40.0f);
    startCo<&cShootingEnemy12::co_changeMovePtn>(this, kGroupFrame, static_cast<uint8_t>(0), blend);
    co_return;
}

QorCo cShootingEnemy12::co_die(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    l.flags |= kFlagDying;
    // Ends a beam phase still in progress before the arms and wings go. The same group is then
    // reused for the explosions, which loop without end until the second stopCoroutines below.
    stopCoroutines(kGroupBeam);
    for (auto* links : {&l.inArms, &l.outArms}) {
        for (auto& link : *links) {
            if (cShootingEnemy12* arm = link.get()) arm->breakArm();
        }
    }
    for (auto& link : l.wings) {
        if (cShootingEnemy12* wing = link.get()) wing->requestEnd();
        link = nullptr;
    }
    if ((createParam().bossFlag & 0xffu) != 0) stopBGM(kMusicFade, 0.0f);
    playCues({{0xb8ffe8d2u, 0x8002u}, {0xb8ffe95fu, 0x8003u}, {0xb90131a3u, 0x8004u}, {0xb8ff603au, 0x8001u}});
    playAnim(kDeadStart);
    l.flags &= ~(kFlagFaceShown | kFlagMoving);
    startCo<&cShootingEnemy12::co_dieEffect>(this, kGroupBeam);
    startCo<&cShootingEnemy12::co_subPosRate>(this, kGroupFrame, 60.0f);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    stopCoroutines(kGroupBeam);
    playCues({{0x5ffc0761u, 0x8002u}, {0x5ffc07eeu, 0x8003u}, {0x5ffd5032u, 0x8004u}, {0x5ffb7ec9u, 0x8001u}});
    playAnim(kDead);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cShootingEnemy12::co_dieEffect(QorTask::QorCoArgs&) {
    float u = 2.0f * randomFloat(1.0f) - 1.0f;
    float v = 2.0f * randomFloat(1.0f) - 1.0f;
    for (;;) {
        QorVec3 c;
        getCenter(c);
        createShootingEffectWithSe("bomb_M", c + QorVec3(96.0f * u, 64.0f * v, 0.0f), 0xa31e13e7u, 0x8001u);
        cShootingQuakeRequest quake;
        quake.shakeLevel = 1;
        quake.vibrationLevel = 1;
        applyShootingQuake(quake);
        // Steps of 0.4 to 0.8, wrapped into -1 to 1, keep neighbouring explosions apart: 0.7 plus
        // 0.6 becomes 1.3 and wraps to -0.7. Two in a row differ by at least 0.4, about 38 units
        // across and 26 in height.
        u += 0.4f + 0.4f * randomFloat(1.0f);
        if (u > 1.0f) u -= 2.0f;
        v += 0.4f + 0.4f * randomFloat(1.0f);
        if (v > 1.0f) v -= 2.0f;
        co_await waitFor(4.0f);
    }
    co_return;
}
