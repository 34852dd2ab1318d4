// Boss 04's attacks: the howl that drops the icicles, the wave with its tsunami (and in the first
// form new icicles and larvae), the sweeping water breath, the filth shot and the filth rain.
#include <cfloat>
#include <cmath>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/enemy/em60/cEm60.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/registry/PlayerRegistry.h"

namespace Bs04 {

namespace {
using namespace Bs04Label;
constexpr uint32_t kAttackBank1 = 0x8001, kAttackBank2 = 0x8002, kAttackBank3 = 0x8003;
constexpr int32_t X = QorObjMotion::kPositionX;
constexpr int32_t Y = QorObjMotion::kPositionY;
constexpr float kEver = QorObjMotion::kNeverEnds;

// Detaches every live filth shell, which then waits out of the tree for its rain; how many.
int takeFilthShells(std::array<QorTWeakPointer<cEshBs04>, cBs04::kFilthCount>& shells) {
    int taken = 0;
    for (QorTWeakPointer<cEshBs04>& shell : shells) {
        if (cEshBs04* s = shell.get()) {
            s->removeFromParent(true);
            ++taken;
        }
    }
    // Both callers only ask whether this is above zero: with no live shell left there is no rain.
    return taken;
}

}  // namespace

// Icicles fall in two stages: dropArmed is set on all of them at the start of the howl, and
// dropNow releases them one by one after the warning. Hard difficulty cuts the warning from 30 to
// 18 and the gap between drops from 16 to 6. The wave always follows, and in the first form it
// hangs a new set.
QorCo cBs04::coActHowling(QorTask::QorCoArgs&) {
    const bool hard = isHardBossDifficulty();
    playPose1(kHowlingStart);
    SePlayer se;
    playSe(se, 0xd9150be7u, kAttackBank2, 0.0f);
    playSe(se, 0xd9150c74u, kAttackBank3, 0.0f);
    const QorVec3 c = center();
    cEshBs04* howl = spawnShell(QorVec3(c.x, c.y + 24.0f, c.z), cEshBs04::kEffect, cEshBs04::kEffHowl);
    howlEffect = howl != nullptr ? QorTWeakPointer<cEshBs04>(howl) : QorTWeakPointer<cEshBs04>();
    for (QorTWeakPointer<cEshBs04>& icicle : icicles)
        if (cEshBs04* i = icicle.get()) i->dropArmed = 1;
    const float warning = hard ? 18.0f : 30.0f;
    shakeCamera(0.5f, warning);
    requestVibration({0.5f, warning, 1, 0, kAlivePlayers});
    co_await qorCall<&cBsWork::coWaitProc>(this, warning);

    // From the outside in: the odd one out, then the pairs.
    const float gap = hard ? 6.0f : 16.0f;
    // The index is one above the slot, which lets an unsigned counter stop at 1 instead of
    // wrapping below zero.
    for (uint32_t index = kIcicleCount; index >= 1; --index) {
        if (cEshBs04* icicle = icicles[index - 1].get()) icicle->dropNow = 1;
        // Skipping the wait after an even index makes two icicles fall together. Index 4 drops
        // slot 3 and goes straight on to index 3, which drops slot 2 and then waits; hangIcicles
        // put those two at cx - 16 and cx + 16.
        if (index % 2 == 0) continue;
        shakeCamera(1.0f, gap);
        co_await qorCall<&cBsWork::coWaitProc>(this, gap);
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    playPose1(kHowlingEnd);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    playStayPose();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(9));
    nextActionIs(kActionWave);
    co_return;
}

// The body rises, holds, plunges and returns, and the tsunami starts halfway through the plunge.
// Both forms share this timing and differ in their poses and in what else is spawned: icicles and
// larvae in the first form, at times the filth rain in the second.
QorCo cBs04::coActWave(QorTask::QorCoArgs&) {
    const bool hard = isHardBossDifficulty();
    const bool second = secondForm != 0;
    const auto pose = [&](int stage) {
        if (second) playPose2(kTsunami2[stage]);
        else playPose1(kTsunami1[stage]);
    };
    co_await qorNextFrame();
    co_await qorNextFrame();
    pose(0);
    // Rises 0.3 * 40 = 12 before the pause. The plunge then runs at 4.8 for 5 + 5 and covers 48,
    // leaving the boss about 36 below where it began.
    setSpeed(Y, 0.3f, kEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);
    motion.stopMove(Y);
    const uint32_t interval = static_cast<uint32_t>(std::trunc(getParam(22)));
    co_await qorCall<&cBsWork::coWaitProc>(this, hard ? 50.0f : 90.0f);
    const uint32_t variant = hard ? 1 : 0;
    pose(1);
    setSpeed(Y, -4.8f, kEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 5.0f);
    spawnShell(center(), cEshBs04::kTsunamiMaster, variant);

    // With filthRainFirst at 0, coActPoison has come straight here without its own rain, so the
    // shells it fired are used now, together with the tsunami.
    if (hard && filthRainFirst == 0 && second) {
        if (takeFilthShells(filthShells) > 0) {
            cEshBs04* rain = spawnShell(center(), cEshBs04::kPoisonMaster, interval,
                                        static_cast<uint32_t>(std::trunc(getParam(15))));
            waveRain = rain != nullptr ? QorTWeakPointer<cEshBs04>(rain) : QorTWeakPointer<cEshBs04>();
        }
    }
    if (!second) {
        hangIcicles(0);
        const float cx = arenaRect[0];
        const float cy = arenaRect[1];
        static constexpr float kLarvaX[kLarvaCount] = {168.0f, -168.0f, 40.0f, -40.0f};
        for (uint32_t k = 0; k < kLarvaCount; ++k) {
            // A larva that is still alive keeps its slot, so a wave only replaces the missing ones
            // and no more than kLarvaCount are tracked at a time.
            if (larvae[k].get() != nullptr) continue;
            const QorVec3 at(cx + kLarvaX[k], cy - 12.0f, center().z);
            cEmWork* larva = createEm60(&at, 0, 3, 0, hard ? 1 : 0, 0, getGroupLabel());
            if (larva == nullptr) continue;
            // Holds the larva through the rest of this round, while it is handed to the scene
            // layer and its weak pointer is stored.
            QorTSharedPointer<cEmWork> held(larva);
            if (BossShared::hasSceneLayer(kLarvaLayer)) addToSceneLayer(larva, kLarvaLayer, nullptr);
            larvae[k] = QorTWeakPointer<cHitWork>(larva);
        }
    }

    co_await qorCall<&cBsWork::coWaitProc>(this, 5.0f);
    motion.stopMove(Y);
    startVibration(kVibTsunami, 0.5f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 62.0f);
    if (hard) co_await qorCall<&cBsWork::coWaitProc>(this, 18.0f);
    co_await qorCall<&cBsWork::coWaitProc>(this, 4.0f);
    pose(2);
    // Measured from the height really reached, so the boss is back at homePos.y after these 30.
    // From 36 below, that is a speed of 1.2.
    setSpeed(Y, (homePos.y - getPosition().y) / 30.0f, kEver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    motion.stopMove(Y);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    playStayPose();
    vibrationOn = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(11));
    // Flips filthRainFirst on every second hard wave. With the toggle at 0 and the flag at 1, the
    // flag reads 0, 0, 1, 1, 0 after five waves, so rain as a separate action and rain during the
    // wave change places every two rounds.
    if (hard) {
        if (hardPairToggle == 0) {
            hardPairToggle = 1;
            filthRainFirst = filthRainFirst != 0 ? 0 : 1;
        } else {
            hardPairToggle = 0;
        }
    }
    nextActionIs(kActionMove);
    co_return;
}

// Aims at a point that sweeps across the deck: a shot goes to it every 4 frames and a water column
// rises there every 7. The aim starts beyond the first player in the order by life, then steers
// after the first one in the order by distance. The howl follows.
QorCo cBs04::coActWaterShot(QorTask::QorCoArgs&) {
    co_await qorNextFrame();
    const bool hard = isHardBossDifficulty();
    float h = 0.0f;
    bool rising = true;
    const int32_t length = static_cast<int32_t>(std::trunc(getParam(21)));
    const int32_t steerFrom = static_cast<int32_t>(std::trunc(getParam(19)));
    const float maxSweep = getParam(18);
    const float turnBack = getParam(20);
    const float firstSweep = getParam(17);
    const uint32_t columnVariant = hard ? 1 : 0;
    const float factor = hard ? 0.4f : 1.0f;

    SePlayer se;
    playSe(se, 0xb40a594cu, kAttackBank3, 0.0f);
    playPose1(kBreathCharge);
    QorVec3 c = center();
    cEshBs04* charge = spawnShell(QorVec3(c.x, c.y + 24.0f, c.z), cEshBs04::kEffect, cEshBs04::kEffBreathCharge);
    breathCharge = charge != nullptr ? QorTWeakPointer<cEshBs04>(charge) : QorTWeakPointer<cEshBs04>();
    co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);
    playPose1(kBreathStart);
    // Looked up again because the charge effect may have ended during the wait.
    if (cEshBs04* e = breathCharge.get()) e->requestEnd();

    cPlayerOrder byLife;
    cWorkLinks::players().sortPlayersByLife(byLife);
    QorVec3 target;
    if (byLife.count > 0) cWorkLinks::players().playerCenter(target, byLife.player[0]);
    const float x0 = getPosition().x;
    // Starts on the far side of the player as seen from the boss, and the next line points the
    // sweep back toward the player. With the boss at 0 and the player at 50, the aim begins at
    // 122, or at 78.8 on hard, and moves left.
    float aimX = target.x - x0 > 0.0f ? target.x + 72.0f * factor : target.x - 72.0f * factor;
    float sweep = target.x - aimX > 0.0f ? firstSweep : -firstSweep;
    cPlayerOrder byDistance;
    // The order is fixed here for the whole breath, while the chosen player's centre is read
    // afresh at each steering step.
    sortPlayersByDistance(&byDistance, Vec2{x0, getPosition().y}, FLT_MAX);

    int32_t every7 = 0;
    int32_t every4 = 0;
    for (int32_t n = 0; n < length;) {
        ++n;
        ++every7;
        ++every4;
        if (every4 >= 4) {
            // Until this frame the aim stands still, since the sweep is also added only inside
            // this block.
            if (n >= steerFrom) {
                QorVec3 pc;
                if (byDistance.count > 0) cWorkLinks::players().playerCenter(pc, byDistance.player[0]);
                const float px = pc.x;
                // The sweep gains 0.3 when it already heads for the player. When it has to turn
                // round the change is scaled by turnBack, so a factor of 2 gives 0.6.
                if (px - aimX > 0.0f) sweep += sweep > 0.0f ? 0.3f : 0.3f * turnBack;
                else sweep -= sweep < 0.0f ? 0.3f : 0.3f * turnBack;
                // Within 1 of the player a slow sweep gets firstSweep added in its own direction,
                // so the breath passes over instead of hovering. With a firstSweep of 2, a sweep
                // of 0.5 becomes 2.5, before the limit below.
                if (std::fabs(px - aimX) < 1.0f) {
                    if (sweep > 0.0f && sweep < firstSweep) sweep += firstSweep;
                    else if (sweep <= 0.0f && sweep > -firstSweep) sweep -= firstSweep;
                }
                sweep = std::fmin(std::fmax(sweep, -maxSweep), maxSweep);
                aimX += sweep;
            }
            if (cEshBs04* shot = spawnShell(center(), cEshBs04::kWaterShot, 0)) shot->targetX = aimX;
            every4 = 0;
        }
        if (every7 > 6) {
            float dy = 0.0f;
            if (hard) {
                // The step grows with the height, so the columns climb 0, 1, 2.65, 5.37 and so on,
                // are held at 70 and come down by 46.5 first. The offset dy thus stays between -48
                // and 22; on normal difficulty it is 0.
                const float step = h * 0.65f + 1.0f;
                if (!rising) {
                    h -= step;
                    if (h < 0.0f) {
                        h = 0.0f;
                        rising = true;
                    }
                } else {
                    h += step;
                    if (h > 70.0f) {
                        h = 70.0f;
                        rising = false;
                    }
                }
                dy = h - 48.0f;
            }
            spawnShell(QorVec3(aimX, arenaRect[1] - 88.0f + dy, center().z), cEshBs04::kWater, columnVariant);
            every7 = 0;
        }
        co_await qorNextFrame();
    }
    playPose1(kBreathEnd);
    co_await qorCall<&cBsWork::coWaitProc>(this, 80.0f);
    playStayPose();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(12));
    nextActionIs(kActionHowling);
    co_return;
}

// Fires kFilthCount shells 3 apart and keeps them in filthShells, because the rain can only start
// from shells that are still alive there.
QorCo cBs04::coActPoison(QorTask::QorCoArgs&) {
    co_await qorNextFrame();
    playPose2(kFilthCharge);
    co_await qorCall<&cBsWork::coWaitProc>(this, isHardBossDifficulty() ? 30.0f : 60.0f);
    playPose2(kFilthStart);
    co_await qorCall<&cBsWork::coWaitProc>(this, 16.0f);
    SePlayer se;
    for (uint32_t k = 0; k < kFilthCount; ++k) {
        const QorVec3 c = center();
        cEshBs04* shell =
            spawnShell(QorVec3(c.x + 12.0f * static_cast<float>(k % 3) - 12.0f, c.y + 12.0f, c.z), cEshBs04::kPoisonShot, 1);
        filthShells[k] = shell != nullptr ? QorTWeakPointer<cEshBs04>(shell) : QorTWeakPointer<cEshBs04>();
        playSe(se, 0x984a9d6du, kAttackBank1, 0.0f);
        co_await qorCall<&cBsWork::coWaitProc>(this, 3.0f);
    }
    playPose2(kFilthStay);
    co_await qorCall<&cBsWork::coWaitProc>(this, 10.0f);
    playStayPose();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParam(13));
    // Decides where the rain happens: as an action of its own before the wave, or inside
    // coActWave, which checks the same flag.
    nextActionIs(filthRainFirst != 0 ? kActionPoisonHit : kActionWave);
    co_return;
}

QorCo cBs04::coActPoisonHit(QorTask::QorCoArgs&) {
    const uint32_t interval = static_cast<uint32_t>(std::trunc(getParam(22)));
    co_await qorNextFrame();
    const bool hard = isHardBossDifficulty();
    const float rainTime = hard ? getParam(16) : 220.0f;
    // If every shell is already gone, the rain and its waiting time are skipped and the wave comes
    // sooner.
    if (takeFilthShells(filthShells) > 0) {
        co_await qorCall<&cBsWork::coWaitProc>(this, 16.0f);
        cEshBs04* rain = spawnShell(center(), cEshBs04::kPoisonMaster, interval, 0);
        poisonHitRain = rain != nullptr ? QorTWeakPointer<cEshBs04>(rain) : QorTWeakPointer<cEshBs04>();
        co_await qorCall<&cBsWork::coWaitProc>(this, rainTime);
        co_await qorCall<&cBsWork::coWaitProc>(this, 16.0f);
    }
    // On hard the wave follows the rain without this extra pause.
    if (!hard) co_await qorCall<&cBsWork::coWaitProc>(this, getParam(14));
    nextActionIs(kActionWave);
    co_return;
}

}  // namespace Bs04
