/*
 * Runs the wall turrets as coroutines. The initialiser finds the wall with a thin probe box, swaps
 * in the type's own box and starts one frame coroutine by type. For types 18 and 19 that coroutine
 * drives burstStep, which restarts a separate burst coroutine whenever the timer runs out. Type 20
 * does its climbing and firing in the frame coroutine itself, while a second one returns the
 * finished shot animation to rest. They share the timer, the animation index and the target in
 * state_, and the tuning values are read from the parameter sheet as they are needed.
 */
#include "game/shooting/cShootingEnemy08.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr float kEnemy08Cell = 16.0f;
constexpr float kEnemy08Degrees = std::numbers::pi_v<float> / 180.0f;
constexpr uint32_t kEnemy08BoxWord = 0x20000;
constexpr uint32_t kEnemy08RenderPass = 15;
constexpr uint32_t kContactFloorCeiling = cHitWork::kMoveFloor | cHitWork::kMoveCeilingMet;

float sheet18(const char* entry) { return readShootingFloat(kShootingSheetEnemy18To20, entry); }

// By type: 18, 19, 20.
struct TurretRow {
    const char* life;
    // The x of the centre offset for useOwnBox; anchorX below goes into the body box instead.
    float centreX;
    float anchorX;
    float w, h;
    uint16_t probesX, probesY;
    float timeLimit;
};
constexpr TurretRow kEnemy08Rows[3] = {
    {"壁に張り付いていてL字の軌道で飛ぶシェルを撃つザコ", 12.0f, 0.0f, 64.0f, 64.0f, 4, 4, 900.0f},
    {"壁に張り付いていて決まった角度に弾を撃つザコ", 8.0f, 0.0f, 48.0f, 32.0f, 3, 2, 900.0f},
    {"壁面を移動しながら自機狙い弾をパラパラと撃ってくるザコ", 12.0f, 0.5f, 48.0f, 32.0f, 3, 2, 0.0f},
};

// Any type other than 19 or 20 gets the first row, so a stray type behaves like 18 here and in
// co_initialize.
const TurretRow& rowOf(int32_t type) { return kEnemy08Rows[type == 19 ? 1 : type == 20 ? 2 : 0]; }

// Both shot indices share one label, yet they count as different animations for playAnim. The
// index must be below 4, which playAnim checks before it calls this.
uint32_t labelOf(uint32_t index) {
    static const uint32_t labels[4] = {hashName("stay"), hashName("shot"), hashName("shot"), hashName("move")};
    return labels[index];
}

const char* spriteOf(const cShootingEnemyCreateParam& c) {
    if (c.type == 19) return "Em_Stg_09.osb";
    if (c.type == 20) return "Em_Stg_10.osb";
    return c.itemKind != 0 ? "Em_Stg_08_b.osb" : "Em_Stg_08_a.osb";
}

// Zero or a negative field means "not set" and leaves the sheet's value in force. With a sheet
// value of 60, a field of 0 gives 60 and a field of 20 gives 20.
float overridden(float field, float sheetValue) { return field > 0.0f ? field : sheetValue; }

} // namespace

cShootingEnemy08* cShootingEnemy08::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy08>(param);
}

void cShootingEnemy08::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant != 0) return;
    if (type == 19) {
        sequences.emplace_back("Em_Stg_09.osb");
    } else if (type == 20) {
        sequences.emplace_back("Em_Stg_10.osb");
    } else {
        sequences.emplace_back("Em_Stg_08_a.osb");
        sequences.emplace_back("Em_Stg_08_b.osb");
    }
}

// The current index starts as kNoAnim, so the first request for kStay does play. Passing kNoAnim
// itself is ignored, which also keeps labelOf inside its table.
void cShootingEnemy08::playAnim(uint32_t index, bool restart) {
    if (index >= kNoAnim || (!restart && index == state_.anim)) return;
    state_.anim = index;
    playObjSeq(labelOf(index), 0);
}

// This overwrites the body box and the centre offset, so useOwnBox has to follow once the wall
// search is done; otherwise the turret would keep the thin 16 by 2 box as its body.
void cShootingEnemy08::useProbe() {
    movement().centerOffset = QorVec3(8.0f, 0.0f, 0.0f);
    movement().body = BodyBox{0.0f, 0.0f, 16.0f, 2.0f, 2, 2, kEnemy08BoxWord};
}

void cShootingEnemy08::useOwnBox() {
    const TurretRow& row = rowOf(createParam().type);
    movement().centerOffset = QorVec3(row.centreX, 0.0f, 0.0f);
    movement().body = BodyBox{row.anchorX, 0.0f, row.w, row.h, row.probesX, row.probesY, kEnemy08BoxWord};
}

// Expects the probe box and a position already in place, as co_initialize arranges. With the
// camera at 500 and a range of 200, a left wall at 250 lies outside the view and gives 300, while
// one at 340 gives 340.
float cShootingEnemy08::wallX() {
    const float camera = cameraPosition().x;
    if (facing() > 0.0f) {
        // The probe reads -1 for no wall: the screen edge then, wherever the camera stands.
        const float x = findWallLeftX();
        return x < 0.0f ? camera - kScreenRangeX : std::max(x, camera - kScreenRangeX);
    }
    const float x = std::min(findWallRightX(), camera + kScreenRangeX);
    // No wall found reads -1.
    return x <= 0.0f ? camera + kScreenRangeX : x;
}

QorCo cShootingEnemy08::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    const TurretRow& row = rowOf(c.type);
    if (c.type == 19) {
        startCo<&cShootingEnemy08::co_updateFrame09>(this, kGroupFrame);
    } else if (c.type == 20) {
        startCo<&cShootingEnemy08::co_updateFrame10>(this, kGroupFrame);
        startCo<&cShootingEnemy08::co_updateSeq>(this, kGroupSeq);
    } else {
        startCo<&cShootingEnemy08::co_updateFrame08>(this, kGroupFrame);
    }
    setupLife(row.life);
    QorVec3 start;
    // Half the type's box goes in as the margin, for instance 32 by 32 for type 18 and 24 by 16
    // for type 19.
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, row.w / 2.0f, row.h / 2.0f);
    // The sign of exit.x chooses the wall: negative faces right on the left wall, zero or positive
    // faces left on the right wall. This must be settled before wallX, which searches on the side
    // given by facing().
    if (c.exit.x < 0.0f) {
        movement().directionFlags &= ~1u;
    } else {
        movement().directionFlags |= 1u;
    }
    setPosition(start);
    useProbe();
    // Only x is replaced; the height stays that of the screen edge point.
    start.x = wallX();
    setPosition(start);
    useOwnBox();
    // Types 18 and 19 have no further use for the map flags; the frame coroutine of type 20 turns
    // both on for its climb.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    createObjSeq(spriteOf(c), kEnemy08RenderPass, 0);
    attachHitParamsToObjSeq(0);
    AutoRemoveParams removal;
    removal.time = row.timeLimit;
    startAutoRemove(removal);
    setAlwaysTrackScroll(false);
    co_return;
}

template <auto Shot>
void cShootingEnemy08::burstStep(const char* bandEntry, const char* intervalEntry) {
    // The band is given in cells, so a value of 2 keeps the turret silent within 32 pixels of the
    // top and bottom edges.
    const float m = sheet18(bandEntry) * kEnemy08Cell;
    const float camera = cameraPosition().y;
    const float y = getPosition().y;
    // The timer runs only inside the band, both edges included.
    if (camera - kScreenRangeY + m > y || y > camera + kScreenRangeY - m) return;
    // Outside the band the timer keeps its value instead of resetting. The frame coroutines start
    // it at 0, so the first frame inside the band fires at once.
    state_.timer -= getDeltaTime();
    if (state_.timer > 0.0f) return;
    // Only one burst may run at a time. If the interval is shorter than the burst, the shells
    // still to come are dropped and the new burst begins with its first.
    stopCoroutines(kGroupShot);
    startCo<Shot>(this, kGroupShot);
    // For these turrets speedOverride holds the interval between bursts, not a speed.
    state_.timer = overridden(createParam().speedOverride, sheet18(intervalEntry));
}

QorCo cShootingEnemy08::co_updateFrame08(QorTask::QorCoArgs&) {
    playAnim(kStay);
    state_.timer = 0.0f;
    for (;;) {
        burstStep<&cShootingEnemy08::co_updateShot08>("EM18:画面内の上下から指定セル内に入っていないと攻撃しない", "EM18:攻撃間隔フレーム");
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingEnemy08::co_updateFrame09(QorTask::QorCoArgs&) {
    playAnim(kStay);
    state_.timer = 0.0f;
    for (;;) {
        burstStep<&cShootingEnemy08::co_updateShot09>("EM19:画面内の上下から指定セル内に入っていないと攻撃しない", "EM19:攻撃間隔フレーム");
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingEnemy08::co_updateShot08(QorTask::QorCoArgs&) {
    for (int shell = 0; shell < 3; ++shell) {
        if (shell > 0) {
            // Here firstShotFrame is the gap between shells of a burst; the first shell leaves
            // without any wait.
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                    overridden(createParam().firstShotFrame, sheet18("EM18:攻撃連射間隔フレーム")));
        }
        // The restart is needed because kShotChain is still the current index at the second and
        // third shell, and playAnim would otherwise ignore them.
        playAnim(kShotChain, true);
        fireChainShell();
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playAnim(kStay);
    co_return;
}

QorCo cShootingEnemy08::co_updateShot09(QorTask::QorCoArgs&) {
    for (int shell = 0; shell < 3; ++shell) {
        if (shell > 0) {
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                    overridden(createParam().firstShotFrame, sheet18("EM19:攻撃連射間隔フレーム")));
        }
        // Without a restart the label plays once for the whole burst, and the following two calls
        // change nothing.
        playAnim(kShotAngled);
        // The record's value is added to the sheet's angle in degrees and does not replace it: 30
        // in the sheet and 15 in the record give 45.
        fireAngledShell((sheet18("EM19:基本攻撃角度(0～180)") + createParam().shotSpeedOverride) * kEnemy08Degrees);
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 4.0f);
    playAnim(kStay);
    co_return;
}

// In one frame it decides whether to climb, makes the climbing step and, only when not climbing,
// looks after the shot. Reaching the upper line merely pauses the climb, which can begin again
// when the scroll carries the turret low; losing the wall clears mayClimb, and that is final.
QorCo cShootingEnemy08::co_updateFrame10(QorTask::QorCoArgs&) {
    State& s = state_;
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    playAnim(kStay);
    s.timer = 0.0f;
    s.climbing = false;
    s.mayClimb = true;
    for (;;) {
        const float camera = cameraPosition().y;
        const float y = getPosition().y;
        if (s.mayClimb && y <= camera - kScreenRangeY + kEnemy08Cell * sheet18("EM20:画面内の下方向からの指定セル内以下の位置になると登る")) {
            s.climbing = true;
        }
        float timeScale = 1.0f;
        if (s.climbing) {
            playAnim(kMove);
            const float top = camera + kScreenRangeY - kEnemy08Cell * sheet18("EM20:画面内の上方向からの指定セル内まで登る");
            if (canClimb()) {
                if (y >= top) s.climbing = false;
            } else {
                // The wall ends here: it clings for good.
                s.climbing = false;
                s.mayClimb = false;
            }
            if (s.climbing) {
                const float speed = sheet18("EM20:登る際のフレーム辺りの移動量");
                // The move covers a single frame and is started afresh while the climb lasts, so
                // nothing has to be stopped when climbing goes false.
                motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, speed, 1.0f);
                // The climbing animation runs at its normal rate for 0.75 pixels a frame; a speed
                // of 1.5 plays it twice as fast.
                timeScale = speed / 0.75f;
            } else {
                playAnim(kStay);
            }
        }
        // Written on frames without climbing too, which puts the rate back to 1 after a climb.
        if (QorObjSeq* seq = getObjSeq(0)) seq->timeScale = timeScale;
        if (!s.climbing && camera - kScreenRangeY + kEnemy08Cell * sheet18("EM20:画面内の下方向からの指定セル内に入っていないと攻撃しない") <= y &&
            y <= camera + kScreenRangeY - kEnemy08Cell * sheet18("EM20:画面内の上方向からの指定セル内に入っていないと攻撃しない")) {
            // The timer stops at 0 and stays there while no ship can be chosen, so the shot goes
            // off on the first frame that yields a target.
            s.timer = std::max(s.timer - getDeltaTime(), 0.0f);
            if (s.timer <= 0.0f) {
                // The choice is made once and kept, even if the other ship comes nearer later.
                // Results other than 0 and 1 leave the target unset.
                if (s.target == kNoTarget) {
                    QorVec3 c;
                    getCenter(c);
                    const int32_t nearest = getNearestShootingPlayer(c);
                    if (nearest == 0 || nearest == 1) s.target = nearest;
                }
                if (s.target != kNoTarget) {
                    playAnim(kShotChain);
                    fireAimedShell(0.0f);
                    s.timer = overridden(createParam().speedOverride, sheet18("EM20:攻撃間隔フレーム"));
                }
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Needed for type 20 because its frame coroutine starts the shot animation without waiting for its
// end.
QorCo cShootingEnemy08::co_updateSeq(QorTask::QorCoArgs&) {
    for (;;) {
        if (state_.anim == kShotChain && !isObjSeqPlaying(0)) playAnim(kStay);
        co_await qorNextFrame();
    }
    co_return;
}

// Looks ahead by really moving the turret: one cell away from the wall and 20 pixels up, it
// searches back towards the wall with the probe box. Position and own box must both be restored
// before returning, or the turret would jump and keep the wrong body.
bool cShootingEnemy08::canClimb() {
    if ((movement().flags & kContactFloorCeiling) != 0) return false;
    const QorVec3 at = getPosition();
    setPosition(QorVec3(at.x + kEnemy08Cell * facing(), at.y + 20.0f, at.z));
    useProbe();
    const float edge = facing() > 0.0f ? findWallLeftX() : findWallRightX();
    setPosition(at);
    useOwnBox();
    // The wall above must line up with the present x to within a pixel. At x 100 an edge at 100.5
    // lets it climb on, while a step to 101 counts as the wall's end.
    return std::fabs(edge - at.x) < 0.999f;
}

void cShootingEnemy08::fireChainShell() {
    const float s = facing();
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kChain;
    // The muzzle offset is mirrored by the facing in x only; the 4 pixels down are the same on
    // both walls.
    shot.position = getPosition() + QorVec3(32.0f * s, -4.0f, 0.0f);
    shot.direction = QorVec3(s, 0.0f, 0.0f);
    shot.speed = sheet18("EM18:弾のフレーム辺りの移動量");
    shot.pierce = true;
    shot.ignoreWalls = true;
    shot.create();
}

void cShootingEnemy08::fireAngledShell(float angle) {
    const float s = facing();
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kSmall;
    shot.position = getPosition() + QorVec3(8.0f * s, 0.0f, 0.0f);
    // Start direction and angle both change sign with the facing, which mirrors the shot. At 45
    // degrees x is 0.71 facing right and -0.71 facing left, with the same y in both cases.
    rotateVector(shot.direction, QorVec3(s, 0.0f, 0.0f), s * angle);
    shot.speed = sheet18("EM19:弾のフレーム辺りの移動量");
    shot.create();
}

void cShootingEnemy08::fireAimedShell(float angle) {
    if (state_.target == kNoTarget) return;
    const float s = facing();
    cShootingEnemyShell::cCreateParams shot;
    shot.owner = this;
    shot.kind = cShootingEnemyShell::kSmall;
    shot.position = getPosition() + QorVec3(16.0f * s, -4.0f, 0.0f);
    QorVec3 at;
    getShootingPlayerPosition(at, state_.target);
    const QorVec3 d(at.x - shot.position.x, at.y - shot.position.y, 0.0f);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The offset is scaled to length 1, so (30, -40) becomes (0.6, -0.8). A ship exactly at the
    // muzzle has no direction, and the shell then goes straight down instead of dividing by zero.
    const QorVec3 aim = length > 0.0f ? QorVec3(d.x / length, d.y / length, 0.0f) : QorVec3(0.0f, -1.0f, 0.0f);
    rotateVector(shot.direction, aim, angle);
    shot.speed = sheet18("EM20:弾のフレーム辺りの移動量");
    shot.create();
}
