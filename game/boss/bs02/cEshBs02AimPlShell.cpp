/*
 * The shell runs as one action at a time: coApp unfolds it and lifts it, coStay hovers until the
 * public fire flag is set, coShot flies it, and coDead plays the end label and requests the end.
 * Each stage hands over with switchAction, while onDamage, onBrokenByGuard and startCoDead can
 * jump to coDead from outside. The target is read once, as the flight starts, so the shell does
 * not follow a player who moves afterwards. Map collision stays off from the constructor until
 * coShot decides that the shell is low enough.
 */
#include "game/boss/bs02/cEshBs02AimPlShell.h"

#include <cmath>

#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 10};
constexpr HitParam::AttackEntry kAttack[] = {{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}};
constexpr cLabelWord kButterflyEnd{"butterfly_end"};
constexpr cLabelWord kButterflyShell{"butterfly_shell"};
constexpr cLabelWord kHeadPoisonEnd{"headpoison_end"};
constexpr cLabelWord kHeadPoisonShell{"headpoison_shell"};
constexpr cLabelWord kDamageEffect{"Damage Effect"};
// The damage-info flag of a blow that shows no spark.
constexpr uint32_t kSilentDamage = 0x4;
// Walls, floor and ceiling count alike as the end of the flight; coShot tests kMoveOnGround along
// with them.
constexpr uint32_t kMapContact = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor |
                                 cHitWork::kMoveCeilingMet;

QorVec3 playerPosition(uint32_t player) {
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, player);
    return p;
}

// The handle is local, so a caller cannot stop or alter the cue once it has started.
void playNow(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer handle;
    work.playSe(handle, cue, bank, 0.0f);
}

}  // namespace

cEshBs02AimPlShell::cEshBs02AimPlShell(const cEshBs02AimPlShellParam& p)
    : cEshWork(0, 0, 0, 0, 0), dir(p.dir), param(p) {
    setPosition(p.pos);
    subKind = kSubKind;
    createObjSeq(Bs02::cBs02::kOsbName, 16, 0);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &kLife;
    params.life = kLife.maxLife;
    params.setAttackTable(kAttack, 1);
    params.setDefenceTable(Bs02Record::kAimPlShellDefence);
    attachHitParamsToObjSeq(0);
    movement().body = {0.0f, 0.0f, 2.0f, 2.0f, 2, 2, 0x00020000};
    // With both bits cleared the shell can unfold and rise through walls and solid boxes; coShot
    // gives back kMoveMap alone.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    clearOffsetPoint();
    // The picture faces left: the flags turn it to face the first player.
    const float playerX = playerPosition(0).x;
    if (playerX > p.pos.x) movement().directionFlags = 0;
    else if (playerX < p.pos.x) movement().directionFlags = 1;
    // Because the picture faces left, a player on the right first gives 0 and then 1 after this
    // flip. With equal x neither branch runs, and the flip acts on the value already there.
    movement().directionFlags ^= 1u;
    // Started last, since coApp plays labels on the object sequence created above.
    switchAction<&cEshBs02AimPlShell::coApp>(this);
}

cEshBs02AimPlShell::~cEshBs02AimPlShell() = default;

void cEshBs02AimPlShell::showDeathSpark() { createCommonEffect(kDamageEffect, getPosition(), movement().directionFlags, 0, 3, 20); }

// A silent blow ends the shell whatever life is left, and is tested first so that it never reaches
// the spark. Other blows end it only once life has been clamped down to 0.
void cEshBs02AimPlShell::onDamage(DamageInfo& info) {
    HitParam::cHitParams& params = *getHitParams();
    params.life = std::fmin(std::fmax(params.life - info.damage, 0.0f), kLife.maxLife);
    if ((info.attackKind & kSilentDamage) != 0) {
        startCoDead();
        return;
    }
    if (params.life > 0.0f) return;
    showDeathSpark();
    startCoDead();
}

void cEshBs02AimPlShell::onBrokenByGuard() {
    showDeathSpark();
    startCoDead();
}

// Both limits stay at kDefaultMaxSpeed until coShot raises them for its own flight.
float cEshBs02AimPlShell::getMaxSpeedX() { return maxSpeedX; }
float cEshBs02AimPlShell::getMaxSpeedY() { return maxSpeedY; }

void cEshBs02AimPlShell::startCoDead() { switchAction<&cEshBs02AimPlShell::coDead>(this); }

void cEshBs02AimPlShell::playShotSe() { playNow(*this, 0x369d1357u, 0x8003); }

QorCo cEshBs02AimPlShell::coApp(QorTask::QorCoArgs&) {
    // The appearance is the end animation played backwards.
    const uint32_t appear = param.press ? kHeadPoisonEnd : kButterflyEnd;
    playObjSeq(appear, 0);
    float r = BossShared::labelLength(*this, 0, appear);
    // r counts down from the label's length and is sought anew each frame, which is what runs the
    // animation backwards. Without a player the time still passes, and a length of 0 skips the
    // loop.
    while (r > 0.0f) {
        if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(0)) player->seek(r);
        r -= getDeltaTime();
        co_await qorNextFrame();
    }
    playObjSeq(param.press ? kHeadPoisonShell : kButterflyShell, 0);
    playNow(*this, 0x51aa2d37u, 0x8001);
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // Only the direction of dir matters, as rise gives the distance. A zero vector is left alone,
    // which avoids dividing by 0 and gives no rise.
    if (length > 0.0f) dir = QorVec3(dir.x / length, dir.y / length, dir.z / length);
    const QorVec3 v(dir.x * param.rise, dir.y * param.rise, dir.z * param.rise);
    const float half = param.riseTime / 2.0f;
    // Half the way speeding up and half slowing down makes the rise start and stop softly. With
    // dir (0, 1, 0), rise 40 and riseTime 20, it covers 20 units in the first 10 and 20 more in
    // the next 10.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kAccelerate, 0, v.x / 2.0f, half);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, v.y / 2.0f, half);
    co_await qorCall<&QorWorkBase::waitProc>(this, half);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, v.x / 2.0f, half);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, v.y / 2.0f, half);
    co_await qorCall<&QorWorkBase::waitProc>(this, half);
    co_await qorCall<&QorWorkBase::waitProc>(this, 21.0f);
    switchAction<&cEshBs02AimPlShell::coStay>(this);
    co_return;
}

QorCo cEshBs02AimPlShell::coStay(QorTask::QorCoArgs&) {
    for (;;) {
        // fire is read nowhere else, so a request made during the rise is kept and acts on the
        // first pass here.
        if (fire) {
            switchAction<&cEshBs02AimPlShell::coShot>(this);
            co_return;
        }
        faceTowardsPlayer(0);
        // The same flip as in the constructor, needed after each turn because the picture faces
        // left.
        movement().directionFlags ^= 1u;
        co_await qorNextFrame();
    }
}

QorCo cEshBs02AimPlShell::coShot(QorTask::QorCoArgs&) {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    const uint32_t target = order.count != 0 ? order.player[0] : 2;
    const QorVec3 aim = playerPosition(target) + QorVec3(0.0f, param.targetOffsetY, 0.0f);
    const QorVec3 p = getPosition();
    float dx = aim.x - p.x, dy = aim.y - p.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        // The flight is always kFlightDistance long, however near the player is. An aim 30 right
        // and 40 down has length 50 and becomes 240 right and 320 down.
        dx = dx / length * kFlightDistance;
        dy = dy / length * kFlightDistance;
    }
    // From rest with a constant acceleration: the whole distance in the flight time.
    const float t = param.moveTime;
    // From d = a * t * t / 2. With dx 240 and t 40, ax is 480 / 1600 = 0.3, the last speed is
    // about 12, and the limit below becomes 0.3 * 41 = 12.3 instead of 8. A flight time of 0 gives
    // no acceleration rather than a division by 0.
    const float ax = t != 0.0f ? 2.0f * dx / (t * t) : 0.0f;
    const float ay = t != 0.0f ? 2.0f * dy / (t * t) : 0.0f;
    // The last frame of the flight is the fastest (about a * t): no clamp may cut the distance short.
    maxSpeedX = std::fmax(kDefaultMaxSpeed, std::fabs(ax) * (t + 1.0f));
    maxSpeedY = std::fmax(kDefaultMaxSpeed, std::fabs(ay) * (t + 1.0f));
    setSpeedAccel(QorObjMotion::kPositionX, 0.0f, ax, t);
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, ay, t);
    playShotSe();
    const float ceiling = kMapCeiling - movement().body.height;
    for (;;) {
        if ((movement().flags & (kMoveOnGround | kMapContact)) != 0) break;
        // Nothing in this loop clears the bit again, so once the shell has come below the ceiling,
        // or the first player has been above it, the map stops it for the rest of the flight.
        if (getPosition().y < ceiling || playerPosition(0).y > ceiling) movement().flags |= kMoveMap;
        if (!hasSpeed(QorObjMotion::kPositionX) && !hasSpeed(QorObjMotion::kPositionY)) break;
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    startCoDead();
    co_return;
}

QorCo cEshBs02AimPlShell::coDead(QorTask::QorCoArgs&) {
    // Needed for the entries from outside, which can come in the middle of the rise or the flight.
    motion.stopPositionMoves();
    playObjSeq(param.press ? kHeadPoisonEnd : kButterflyEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace EshBs02
