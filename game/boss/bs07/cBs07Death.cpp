// Boss 07's death: the knock-back and the rage, the flight out and back as a silhouette, the
// moon's charge in five steps, its fall into the player's column and the pillar of fire.
#include <cmath>

#include "engine/core/QorMatrix.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07_PillarOfFire.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs07 {

namespace {

using namespace Bs07Label;

constexpr HitParam::AttackEntry kMoonAttack[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
// The tremble has its own group because its loop never ends by itself; coDeathTakeOff stops it by
// this number.
constexpr uint32_t kGroupTremble = 321;
// Part 0 is the body; these two are laid over it for the charge and removed when the moon falls.
constexpr uint32_t kPartCharge = 1;
constexpr uint32_t kPartMoon = 2;
// Per step: the pose on part 1, the charge pose on part 1, the moon on part 2.
constexpr uint32_t kMoonCharge[5][3] = {{48, 49, 60}, {50, 51, 61}, {52, 53, 62}, {54, 55, 63}, {56, 57, 64}};
constexpr cLabelWord kVibMoonGrows{"Bs07 月が大きくなる"};
constexpr cLabelWord kVibMoonSlam{"Bs07 月を叩きつける"};
constexpr cLabelWord kVibPillar{"Bs07 火柱が上がっている間"};

float deadParam(const char* name) { return getParamValue(kSheetDead, hashName(name)); }

QorVec3 cameraPositionDeath() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

}  // namespace

// Walks from the screen's left edge, adding each band's width in cells of 16 units, and returns
// the first band whose right edge reaches the player. With the left edge at 800 and widths of 4
// cells, the edges are 864, 928 and so on, so a player at 900 is in band 1. A player left of the
// screen gets band 0, and so does one past the fifth edge.
int32_t cBs07::chooseMoonFallBand() const {
    static constexpr const char* kWidths[5] = {"死亡：落下探知Ａ（セル数）", "死亡：落下探知Ｂ（セル数）",
                                               "死亡：落下探知Ｃ（セル数）", "死亡：落下探知Ⅾ（セル数）",
                                               "死亡：落下探知Ｅ（セル数）"};
    const float playerX = targetPosition().x;
    float x = cameraPositionDeath().x - kScreenRangeX;
    for (int32_t i = 0; i < 5; ++i) {
        x += 16.0f * deadParam(kWidths[i]);
        if (x >= playerX) return i;
    }
    return 0;
}

QorCo cBs07::coPlaySound_BS07_TREMBLE(QorTask::QorCoArgs&) {
    // The timer starts at 0, so the first cue sounds at once, and then again each time 18 has run
    // down.
    for (float timer = 0.0f;;) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            timer = 18.0f;
            playSeTremble();
        }
        co_await qorNextFrame();
    }
}

// Moves towards the target from rest with an acceleration of 2d / T², rewriting the speed of the x
// and y tracks on every pass. A zero distance gives a zero acceleration, and with a T of 0 the
// loop is skipped and the boss stays where it is.
QorCo cBs07::coPointMove(QorCoArgscoPointMove& args) {
    const QorVec3 d = args.target - getPosition();
    const float T = args.T;
    const float a = T != 0.0f ? 2.0f * d.length() / (T * T) : 0.0f;
    const QorVec3 accel = d.length() > 0.0f ? d.normalized() * a : QorVec3();
    QorVec3 speed;
    for (float remaining = T; remaining > 0.0f;) {
        remaining -= getDeltaTime();
        speed = speed + accel;
        for (int32_t c : {int32_t(QorObjMotion::kPositionX), int32_t(QorObjMotion::kPositionY)}) {
            if (QorObjMotion::Track* track = motion.insertTrack(c)) {
                track->speed = c == QorObjMotion::kPositionX ? speed.x : speed.y;
                track->acceleration = 0.0f;
                track->elapsed = 0.0f;
                // The tracks have no end of their own because the loop sets their speed; without
                // the stop after the loop the boss would fly on.
                track->duration = QorObjMotion::kNeverEnds;
            }
        }
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    co_return;
}

// The steps must run in this order: the charge creates the parts that the fall removes, and the
// rise chooses the column the fall uses.
QorCo cBs07::death(QorTask::QorCoArgs&) {
    co_await qorCall<&cBs07::coDeathTakeOff>(this);
    co_await qorCall<&cBs07::coDeathMoonCharge>(this);
    co_await qorCall<&cBs07::coDeathRise>(this);
    co_await qorCall<&cBs07::coDeathMoonFall>(this);
    co_await qorCall<&cBs07::coDeathPillar>(this);
    co_return;
}

QorCo cBs07::coDeathTakeOff(QorTask::QorCoArgs&) {
    if (uint32_t* playFlags = cWorkLinks::gameManager().playFlags()) *playFlags |= kPlayFlagBossDown;
    setBattleState(kStateLastAttack);
    // The fight's vibrations are cancelled by id, since the actions that asked for them no longer
    // run.
    for (uint32_t id : {kVibCamel[0].word, kVibCamel[1].word, kVibCamel[2].word, kVibMajesty.word, kVibLegion.word})
        cancelVibration(id);
    stopCoroutines(kGroupLegion);
    flags |= kFlagDying;
    stopCoroutines(kGroupShells);

    playLabel(40);
    // A negative x means the hit came from the right, so the boss is pushed 32 to the left. A zero
    // direction, from a contact at the boss's own position, pushes it right.
    const bool fromRight = damageDir.x < 0.0f;
    motion.startMove(QorObjMotion::kPositionX, 2, 0, fromRight ? -32.0f : 32.0f, 70.0f);
    movement().directionFlags = fromRight ? 1u : 0u;
    while (motion.hasTrack(QorObjMotion::kPositionX)) co_await qorNextFrame();
    startCo<&cBs07::coPlaySound_BS07_TREMBLE>(this, kGroupTremble);
    playLabel(42);
    movement().directionFlags = 0;
    co_await qorCall<&cBsWork::coWaitProc>(this, deadParam("死亡：ノックバック時間"));

    stopCoroutines(kGroupTremble);
    playLabel(kJumpStandby);
    co_await qorCall<&cBsWork::coWaitProc>(this, deadParam("死亡：ノックバック後の飛び立つ予兆時間"));

    playLabel(kJump);
    {
        const float T = deadParam("死亡：ノックバック後の飛び立つ移動時間");
        const QorVec3 camera = cameraPositionDeath();
        const QorVec3 p = getPosition();
        // Both axes get the same time, so the boss reaches the point above the screen's centre on
        // x and y together and waiting for the y track is enough.
        motion.startMove(QorObjMotion::kPositionX, 2, 0, camera.x - p.x, T);
        motion.startMove(QorObjMotion::kPositionY, 1, 0, camera.y + 240.0f - p.y, T);
        playSeDeathFlyUp();
    }
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, deadParam("死亡：飛び立つ移動後の待機時間"));
    co_return;
}

QorCo cBs07::coDeathMoonCharge(QorTask::QorCoArgs&) {
    // The silhouette does not strike the player; coDeathMoonFall turns the attack on again with
    // the moon's table.
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    playLabel(43);
    {
        const QorVec3 camera = cameraPositionDeath();
        setPosition(QorVec3(camera.x, camera.y + 240.0f, getPosition().z));
        // From 240 above the camera to 32 below it, the distance is always -272, whatever the
        // camera's height.
        motion.startMove(QorObjMotion::kPositionY, 2, 0, camera.y - 32.0f - getPosition().y,
                         deadParam("死亡：シルエット画面中央移動時間"));
        playSeDeadIn();
    }
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, deadParam("死亡：シルエット画面中央移動後の待機時間"));

    playLabel(44);
    playSeDeadTrans();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playLabel(45);
    co_await qorCall<&cBsWork::coWaitProc>(this, 38.0f);
    playSeWingOpen();
    while (isObjSeqPlaying(0) && getObjSeqLabel(0) == getBs07Label(45)) co_await qorNextFrame();

    playLabel(46);
    createObjSeq(kOsbName, 16, kPartCharge);
    playObjSeq(getBs07Label(47), kPartCharge);
    createObjSeq(kOsbName, 16, kPartMoon);
    playObjSeq(getBs07Label(59), kPartMoon);
    co_await qorCall<&cBsWork::coWaitProc>(this, deadParam("死亡：シルエット月チャージ開始時の待機時間"));
    const float interval = deadParam("死亡：シルエット月チャージ間隔時間");
    // Each step plays its first pose on part 1 to the end, then the charge pose together with the
    // next moon on part 2. Step 0 plays 48, then 49 with moon 60; step 4 ends on 57 with moon 64
    // and waits the completion time instead of the interval.
    for (int step = 0; step < 5; ++step) {
        playSeMoonChargeLost();
        playObjSeq(getBs07Label(kMoonCharge[step][0]), kPartCharge);
        while (isObjSeqPlaying(kPartCharge)) co_await qorNextFrame();
        playSeMoonCharge();
        playObjSeq(getBs07Label(kMoonCharge[step][1]), kPartCharge);
        playObjSeq(getBs07Label(kMoonCharge[step][2]), kPartMoon);
        requestVibration({0.5f, 20.0f, 1, kVibMoonGrows, kAlivePlayers});
        co_await qorCall<&cBsWork::coWaitProc>(
            this, step < 4 ? interval : deadParam("死亡：シルエット月チャージ完了後の時間"));
    }
    co_return;
}

QorCo cBs07::coDeathRise(QorTask::QorCoArgs&) {
    motion.startMove(QorObjMotion::kPositionY, 2, 0, deadParam("死亡：シルエット上昇する為の溜め時の移動量Ｙ"),
                     deadParam("死亡：シルエット上昇する為の溜め時間"));
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();

    // The player's place is read after the wind-up, so moving during it still counts; moving after
    // this line no longer changes the column.
    const int32_t band = chooseMoonFallBand();
    int32_t column = 0;
    // Five bands map to three columns. Bands 0, 2 and 4 give columns 0, 1 and 2, while bands 1 and
    // 3 lie between two columns and pick either neighbour at random.
    switch (band) {
        case 1: column = static_cast<int32_t>(randomInt(0) & 1u); break;
        case 2: column = 1; break;
        case 3: column = 1 + static_cast<int32_t>(randomInt(0) & 1u); break;
        case 4: column = 2; break;
        default: column = 0; break;
    }
    // Kept in a member because coDeathMoonFall is a separate coroutine and must use the same
    // column.
    fallColumn = column;
    {
        const QorVec3 camera = cameraPositionDeath();
        playSeRise();
        // The rise leans 32 to the side of the chosen column: column 0 goes to -32, column 1
        // straight up, column 2 to +32. This shows the player where the moon will come down.
        co_await qorCall<&cBs07::coPointMove>(
            this, QorVec3(camera.x + 32.0f * static_cast<float>(column - 1), camera.y + 240.0f, 0.0f),
            deadParam("死亡：シルエット満月シェル作成後の上昇移動時間"));
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, deadParam("死亡：シルエット満月シェル上昇移動後の待機時間"));
    co_return;
}

QorCo cBs07::coDeathMoonFall(QorTask::QorCoArgs&) {
    // The column the rise chose, a side's offset apart.
    const float side = kScreenRangeX - 16.0f * deadParam("死亡：左右落下時のオフセット位置Ｘセル数）");
    // Column 0 gives -side, column 1 gives 0 and column 2 gives +side. With a screen range of 200
    // and an inset of 3 cells, side is 200 - 48 = 152.
    const float moonOffset = static_cast<float>(fallColumn - 1) * side;
    removeObjSeq(kPartCharge);
    removeObjSeq(kPartMoon);
    // The body itself is now the falling moon, so the attack table is swapped before the attack
    // flag comes back on.
    getHitParams()->setAttackTable(kMoonAttack, 1);
    hits().flags |= kHitAttack;
    playLabel(58);
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(5);
    // Worked out once, so the fall's distance and the exact placing after it use the same height
    // even if the camera moves in between.
    const float landing = cameraPositionDeath().y + deadParam("死亡：月落下オフセット位置Ｙ");
    {
        const QorVec3 camera = cameraPositionDeath();
        setPosition(QorVec3(camera.x + moonOffset, camera.y + 240.0f, getPosition().z));
        motion.startMove(QorObjMotion::kPositionY, 1, 0, landing - getPosition().y, deadParam("死亡：月落下移動時間"));
    }
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    {
        const QorVec3 p = getPosition();
        // Puts the moon exactly on the landing height, so the depth it then sinks into the ground
        // is measured from there.
        setPosition(QorVec3(p.x, landing, p.z));
    }
    motion.startMove(QorObjMotion::kPositionY, 0, 0, -deadParam("死亡：月地面ねじ込み距離"),
                     deadParam("死亡：月地面ねじ込み時間"));
    playSeMoonSlam();
    shakeCamera(4.0f, 100.0f);
    requestVibration({1.0f, 30.0f, 1, kVibMoonSlam, kAlivePlayers});
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    motion.stopPositionMoves();
    if (QorMatrix* m = getObjSeqParams(0)) m->setIdentity();
    visible = 0;
    co_return;
}

QorCo cBs07::coDeathPillar(QorTask::QorCoArgs&) {
    const float burst = deadParam("死亡：月_爆発時間");
    {
        const QorVec3 p = getPosition();
        // The third value, burst + 120, is longer than the burst + 40 this coroutine waits in
        // total. create can return null, and pillar is then left empty.
        cEshBs07_PillarOfFire* made =
            cEshBs07_PillarOfFire::create({this, QorVec3(p.x, cameraPositionDeath().y - 88.0f, p.z), burst + 120.0f});
        pillar = made != nullptr ? QorTWeakPointer<cEshBs07_PillarOfFire>(made)
                                 : QorTWeakPointer<cEshBs07_PillarOfFire>();
    }
    setBattleState(kStateLightsIn);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    requestVibration({1.0f, burst, 1, kVibPillar, kAlivePlayers});
    setBattleState(kStatePillarBurst);
    co_await qorCall<&cBsWork::coWaitProc>(this, burst);
    // The pillar is held weakly and may be gone after the wait, so it is looked up again before it
    // is told to stop.
    if (cEshBs07_PillarOfFire* p = pillar.get()) p->stopBurst = true;
    setBattleState(kStateLightsOut);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    // The fight is declared over only after the lights have had their time to go out, and the end
    // is requested last, after the score is added.
    setBattleStateDead();
    addDefeatScore();
    requestEnd();
    co_return;
}

}  // namespace Bs07
