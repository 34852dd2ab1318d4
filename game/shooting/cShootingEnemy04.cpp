/*
 * Flies three kinds of small enemy, with movement and firing in separate coroutines that run side
 * by side. In each class co_initialize picks the look, places the craft at a screen edge and
 * starts co_updateFrame, which scripts the flight through to the exit. For the types that shoot,
 * co_updateFrame starts the shot coroutine when the turn, fall or escape begins, so the delay
 * before the first shot counts from that moment. Both coroutines work on the same state_. Tuning
 * comes from the parameter sheets, and positive values in the create parameters replace some of
 * it.
 */
#include "game/shooting/cShootingEnemy04.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Distances in the sheets and create parameters are in cells; this turns them into position units,
// so 5 cells are 80.
constexpr float kCell = 16.0f;
constexpr uint32_t kDropCue = 0x77F21A8Bu;
constexpr uint32_t kDropBank = 0x8001u;

// One pair per type, for 10, 11 and 12 in turn. The even entry is the plain look and the odd one
// after it is for a craft with an item kind.
constexpr const char* kSprites04[6] = {"Em_Stg_04_a_01.osb", "Em_Stg_04_a_02.osb", "Em_Stg_04_b_01.osb",
                                       "Em_Stg_04_b_02.osb", "Em_Stg_04_c_01.osb", "Em_Stg_04_c_02.osb"};

float sheet10(const char* entry) { return readShootingFloat(kShootingSheetEnemy10To12, entry); }
float sheet13(const char* entry) { return readShootingFloat(kShootingSheetEnemy13To14, entry); }

// By type (10, 11, 12; any other acts as 10).
struct DiverRow {
    const char* life;
    // Even index into kSprites04; co_initialize adds 1 when the craft has an item kind.
    int32_t variant;
    // This field and those below it hold entry names for sheet10, not values. They are looked up
    // while the craft initialises.
    const char* descent;
    const char* before;
    const char* after;
    const char* stop;
    const char* accel;
};
constexpr DiverRow kDivers[3] = {
    {"まっすぐ降りてきてカーブしてから弾を撃っていくザコA", 0, "EM10:降りてくる距離(セル数指定)", "EM10:フレーム辺りの移動量(カーブ前)",
     "EM10:フレーム辺りの移動量(カーブ後)", "EM10:カーブ時の縦速度停止に掛けるフレーム数", "EM10:カーブ時の横速度加速に掛けるフレーム数"},
    {"まっすぐ降りてきてカーブしてから弾を撃っていくザコB", 2, "EM11:降りてくる距離(セル数指定)", "EM11:フレーム辺りの移動量(カーブ前)",
     "EM11:フレーム辺りの移動量(カーブ後)", "EM11:カーブ時の縦速度停止に掛けるフレーム数", "EM11:カーブ時の横速度加速に掛けるフレーム数"},
    {"まっすぐ降りてきてカーブしてから弾を撃っていくザコC", 4, "EM12:降りてくる距離(セル数指定)", "EM12:フレーム辺りの移動量(カーブ前)",
     "EM12:フレーム辺りの移動量(カーブ後)", "EM12:カーブ時の縦速度停止に掛けるフレーム数", "EM12:カーブ時の横速度加速に掛けるフレーム数"},
};

// The table is a function-local static, so the names are hashed on the first call and not during
// program start-up.
const uint32_t* labels04() {
    static const uint32_t table[2] = {hashName("move"), hashName("shot")};
    return table;
}
// Two pairs of rise and fall labels: entries 0 and 1 for a plain craft, 2 and 3 for one with an
// item kind. co_initialize relies on each fall label directly following its rise label.
const uint32_t* labels05() {
    static const uint32_t table[4] = {hashName("up"), hashName("down"), hashName("up_2"), hashName("down_2")};
    return table;
}
const uint32_t* labels06() {
    static const uint32_t table[2] = {hashName("move"), hashName("move2")};
    return table;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Diving craft

cShootingEnemy04* cShootingEnemy04::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy04>(param);
}

// An index outside 0 to 5 falls back to the first sprite, so the table is not read out of bounds.
const char* cShootingEnemy04::spriteFile(int32_t variant) { return kSprites04[variant >= 0 && variant < 6 ? variant : 0]; }

// Both looks of the type are queued at once, because the item kind is not known here. Type 11
// gives first = 2 and so entries 2 and 3. A variant other than 0 adds nothing.
void cShootingEnemy04::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant != 0 || type < 10 || type > 12) return;
    const int32_t first = (type - 10) * 2;
    sequences.emplace_back(kSprites04[first]);
    sequences.emplace_back(kSprites04[first + 1]);
}

QorCo cShootingEnemy04::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    State& s = state_;
    const DiverRow& row = kDivers[c.type == 11 ? 1 : c.type == 12 ? 2 : 0];
    s.variant = row.variant + (c.itemKind != 0 ? 1 : 0);
    s.descent = sheet10(row.descent);
    s.speedBefore = sheet10(row.before);
    s.speedAfter = sheet10(row.after);
    s.stopFrames = sheet10(row.stop);
    s.accelFrames = sheet10(row.accel);
    // Types 11 and 12 reuse general create parameters for their own settings: speedOverride is the
    // shot delay, firstShotFrame the spread and, for type 11, shotSpeedOverride the variable
    // deviation. Zero or a negative value keeps the sheet's setting.
    if (c.type == 11) {
        s.shotDelay = sheet10("EM11:カーブ開始から指定フレーム後に弾を撃つ");
        s.shotSpeed = sheet10("EM11:弾のフレーム辺りの移動量");
        s.spread = sheet10("EM11:弾の発射ぶれ角度;固定値(0～180)");
        s.variableDeviation = sheet10("EM11:弾の発射ぶれ角度;変動値(0～180)");
        if (c.speedOverride > 0.0f) s.shotDelay = c.speedOverride;
        if (c.firstShotFrame > 0.0f) s.spread = c.firstShotFrame;
        if (c.shotSpeedOverride > 0.0f) s.variableDeviation = c.shotSpeedOverride;
    } else if (c.type == 12) {
        s.shotDelay = sheet10("EM12:カーブ開始から指定フレーム後に弾を撃つ");
        s.shotSpeed = sheet10("EM12:弾のフレーム辺りの移動量:固定値");
        s.shotSpeedVariance = sheet10("EM12:弾のフレーム辺りの移動量:変動価");
        s.spread = sheet10("EM12:弾の発射ぶれ角度;(0～180)");
        if (c.speedOverride > 0.0f) s.shotDelay = c.speedOverride;
        if (c.firstShotFrame > 0.0f) s.spread = c.firstShotFrame;
    }
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 12.0f, 12.0f);
    // A positive exit.y replaces the sheet's descent, still counted in cells.
    const float cells = c.exit.y > 0.0f ? c.exit.y : s.descent;
    // The extra 12 makes up for the margin passed to getShootingScreenEdgePoint, which is half the
    // craft's 24 units. A descent of 5 cells becomes 5 * 16 + 12 = 92.
    s.descent = std::fabs(cells) * kCell + 12.0f;
    // co_updateFrame divides by speedBefore, so it must stay above zero; at least 1 also keeps the
    // craft moving.
    s.speedBefore = std::max(s.speedBefore, 1.0f);
    s.speedAfter = std::max(s.speedAfter, 1.0f);
    // The sign of exit.x picks the direction of the turn. When it is zero the sign of entry.x
    // decides, with zero there counting as positive.
    s.side = c.exit.x > 0.0f ? 1.0f : c.exit.x < 0.0f ? -1.0f : c.entry.x < 0.0f ? -1.0f : 1.0f;
    setupSmallEnemy(row.life, 24.0f, 24.0f, 1, 1, start, spriteFile(s.variant));
    startCo<&cShootingEnemy04::co_updateFrame>(this, kGroupFrame);
    co_return;
}

// Runs the dive, the turn and the flight off in order. During the turn the vertical brake and the
// sideways acceleration run together on separate axes, which bends the path.
QorCo cShootingEnemy04::co_updateFrame(QorTask::QorCoArgs&) {
    State& s = state_;
    const int32_t type = createParam().type;
    playLabel(labels04()[0]);
    // Distance over speed gives the duration: 92 units at 2 per frame take 46 frames.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, -s.descent, s.descent / s.speedBefore);
    while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    if (s.stopFrames > 0.0f) {
        // Starts at the dive speed and takes off an equal part each frame, so the vertical speed
        // reaches zero after stopFrames. With speed 2 and 10 frames the change is 0.2 per frame.
        // Zero frames take the other branch, which avoids the division.
        setSpeedAccel(QorObjMotion::kPositionY, -s.speedBefore, s.speedBefore / s.stopFrames, s.stopFrames);
    } else {
        motion.stopMove(QorObjMotion::kPositionY);
    }
    if (s.accelFrames > 0.0f) {
        // Reaches speedAfter on the chosen side after accelFrames. When that count is zero this is
        // skipped, and the craft takes its full sideways speed from the endless move below.
        setSpeedAccel(QorObjMotion::kPositionX, 0.0f, s.speedAfter * s.side / s.accelFrames, s.accelFrames);
    }
    // Started at the same moment as the turn and in a group of its own, so that shotDelay counts
    // from the turn and waiting for it does not hold up the flight.
    if (type == 11) startCo<&cShootingEnemy04::co_updateShotEm11>(this, kGroupShot);
    if (type == 12) startCo<&cShootingEnemy04::co_updateShotEm12>(this, kGroupShot);
    while (hasSpeed(QorObjMotion::kPositionX)) co_await qorNextFrame();
    // Continues at the speed the acceleration ended on, so there is no jump. It touches the x axis
    // alone and leaves a vertical brake that is still running to finish.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, s.speedAfter * s.side, 1.0f);
    co_return;
}

// Does nothing without a target. Type 11 leaves shotSpeedVariance at zero, so its shot speed is
// fixed, while type 12 draws a new speed for each bullet.
void cShootingEnemy04::fireShot(float angle, bool withSound) {
    if (state_.target == kNoTarget) return;
    const float r = randomFloat(1.0f);
    fireAimedShell(state_.target, state_.shotSpeed + r * state_.shotSpeedVariance, angle, withSound);
}

// The target is chosen after the delay, just before firing, and without one the coroutine ends
// with no shot.
QorCo cShootingEnemy04::co_updateShotEm11(QorTask::QorCoArgs&) {
    State& s = state_;
    if (s.shotDelay > 0.0f) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), s.shotDelay);
    s.target = chooseTarget();
    if (s.target == kNoTarget) co_return;
    const float sign = (randomInt(0) & 1u) != 0 ? -1.0f : 1.0f;
    // The fixed part sets the least deviation and the random part adds to it, on either side of
    // the aim. A spread of 10, a variable part of 20 and a draw of 0.5 give 20 degrees to one
    // side.
    const float deviation = sign * (s.spread + randomFloat(1.0f) * s.variableDeviation);
    fireShot(deviation * kDegrees, true);
    co_return;
}

QorCo cShootingEnemy04::co_updateShotEm12(QorTask::QorCoArgs&) {
    State& s = state_;
    if (s.shotDelay > 0.0f) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), s.shotDelay);
    s.target = chooseTarget();
    if (s.target == kNoTarget) co_return;
    // Width of one sector in degrees, a fifth of the full angle from -spread to +spread. A spread
    // of 50 gives 20, and the first sector then runs from -50 to -30.
    const float a = s.spread * 2.0f / 5.0f;
    // The fourth sector starts at +1.5a, as the fan has always been tuned.
    const float offsets[5] = {-2.5f, -1.5f, -0.5f, 1.5f, 2.5f};
    // Each bullet lands at a random place within one sector width of its sector's start. The first
    // alone asks for the sound, so that one fan plays it once.
    for (int32_t i = 0; i < 5; ++i) {
        const float r = randomFloat(1.0f);
        fireShot((r * a + offsets[i] * a) * kDegrees, i == 0);
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Rising dropper

cShootingEnemy05* cShootingEnemy05::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy05>(param);
}

void cShootingEnemy05::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant == 0 && type == 13) sequences.emplace_back("Em_Stg_05.osb");
}

QorCo cShootingEnemy05::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    const int32_t pair = c.itemKind != 0 ? 2 : 0;
    state_.riseLabel = labels05()[pair];
    state_.fallLabel = labels05()[pair + 1];
    QorVec3 start;
    // Just the sign of entry.x is used, so the craft starts at one side or the other; zero counts
    // as the positive side. The margins are half of its 48 by 64 size.
    getShootingScreenEdgePoint(start, c.entry.x >= 0.0f ? 1.0f : -1.0f, c.entry.y, 24.0f, 32.0f);
    setupSmallEnemy("カーブで昇ってきてから垂直に落ちてきて弾を撃つザコ", 48.0f, 64.0f, 3, 4, start, "Em_Stg_05.osb");
    startCo<&cShootingEnemy05::co_updateFrame>(this, kGroupFrame);
    co_return;
}

// Rises along a quarter ellipse, hovers, then drops with a growing speed until it holds the full
// fall speed.
QorCo cShootingEnemy05::co_updateFrame(QorTask::QorCoArgs&) {
    const cShootingEnemyCreateParam& c = createParam();
    playLabel(state_.riseLabel);
    // Scroll tracking is off while the curve runs, since the curve is given a start relative to
    // the camera. It goes back on before the hover.
    setAlwaysTrackScroll(false);
    const QorVec3 start = getPosition() - cameraPosition();
    float rx = std::fabs(c.exit.x) * kCell + 24.0f;
    const float ry = std::fabs(c.exit.y) * kCell;
    // A quarter of the perimeter over the speed gives the curve's frames. With both radii 88 the
    // quarter is about 138, so a speed of 2 takes about 69 frames. The lower limit of 1 prevents a
    // division by zero.
    const float d = getEllipsePerimeter(rx, ry) * 0.25f / std::max(sheet13("EM13:上昇時のフレーム辺りの移動量"), 1.0f);
    // Always towards the middle.
    if (start.x >= 0.0f) rx = -rx;
    co_await qorCall<&cShootingEnemy::co_quarterCurve>(static_cast<cShootingEnemy*>(this), start, rx, ry, d);
    setAlwaysTrackScroll(true);
    const float hover = c.speedOverride > 0.0f ? c.speedOverride : sheet13("EM13:上昇後の待機フレーム");
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), hover);
    SePlayer handle;
    playSe(handle, kDropCue, kDropBank, 0.0f);
    playLabel(state_.fallLabel);
    // Started with the fall, so the first shot delay counts from here and not from the hover.
    startCo<&cShootingEnemy05::co_updateShot>(this, kGroupShot);
    const float fall = std::fabs(sheet13("EM13:降下速度"));
    const float n = std::max(sheet13("EM13:降下速度加速所要フレーム"), 1.0f);
    // Gains fall / n each frame and ends on the speed of the endless move below. A fall speed of 6
    // over 12 frames changes by 0.5 per frame.
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -fall / n, n);
    while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, -fall, 1.0f);
    co_return;
}

// Does not test the target itself; co_updateShot ends before the first call when there is none.
void cShootingEnemy05::fireShot(float angle) {
    fireAimedShell(state_.target, sheet13("EM13:弾のフレーム辺りの移動量"), angle, true);
}

// Picks one target after the delay and keeps it for all five shots. A positive firstShotFrame
// replaces the delay from the sheet.
QorCo cShootingEnemy05::co_updateShot(QorTask::QorCoArgs&) {
    const float first = createParam().firstShotFrame;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            first > 0.0f ? first : sheet13("EM13:降下開始からこのフレーム経過後に弾発射"));
    state_.target = chooseTarget();
    if (state_.target == kNoTarget) co_return;
    for (int32_t i = 0; i < 5; ++i) {
        fireShot(0.0f);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet13("EM13:弾の発射間隔フレーム"));
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Fleeing scatterer

cShootingEnemy06* cShootingEnemy06::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy06>(param);
}

void cShootingEnemy06::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant == 0 && type == 14) sequences.emplace_back("Em_Stg_06.osb");
}

QorCo cShootingEnemy06::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 12.0f, 12.0f);
    setupSmallEnemy("カーブで降りてきて弾をばら撒きながら逃げていくザコ", 24.0f, 24.0f, 1, 1, start, "Em_Stg_06.osb");
    startCo<&cShootingEnemy06::co_updateFrame>(this, kGroupFrame);
    co_return;
}

QorVec3 cShootingEnemy06::fleeDirection(const QorVec3& offset, bool hasTarget, bool rightHalf) {
    QorVec3 d = offset;
    if (!hasTarget || (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)) d = QorVec3(0.0f, 1.0f, 0.0f);
    // Removes the downward part. An offset of (3, -4, 0) becomes (3, 0, 0) and gives (1, 0, 0).
    d.y = std::max(d.y, 0.0f);
    // Reached when the ship is straight above, as with (0, -5, 0), where the step before leaves a
    // zero vector. Choosing a side here keeps the division by length valid.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) d = QorVec3(rightHalf ? 1.0f : -1.0f, 0.0f, 0.0f);
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return d / length;
}

QorCo cShootingEnemy06::co_updateFrame(QorTask::QorCoArgs&) {
    const cShootingEnemyCreateParam& c = createParam();
    playLabel(labels06()[c.itemKind != 0 ? 1 : 0]);
    setAlwaysTrackScroll(false);
    const QorVec3 start = getPosition() - cameraPosition();
    // Keeps its sign, so exit.x chooses the side the curve bends to. The height below is forced
    // negative, and its extra 12 covers the margin at the screen edge.
    const float rx = c.exit.x * kCell;
    const float ry = -(std::fabs(c.exit.y) * kCell) - 12.0f;
    const float d = getEllipsePerimeter(rx, ry) * 0.25f / std::max(sheet13("EM14:下降時のフレーム辺りの移動量"), 1.0f);
    co_await qorCall<&cShootingEnemy::co_quarterCurve>(static_cast<cShootingEnemy*>(this), start, rx, ry, d);
    setAlwaysTrackScroll(true);
    // This type takes its hover time from shotSpeedOverride, not from speedOverride as type 13
    // does.
    const float hover = c.shotSpeedOverride > 0.0f ? c.shotSpeedOverride : sheet13("EM14:下降後の待機フレーム");
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), hover);
    startCo<&cShootingEnemy06::co_updateShot>(this, kGroupShot);
    // The target found here serves both the escape direction and the volleys, which read it from
    // state_ after their delay.
    if (state_.target == kNoTarget) state_.target = chooseTarget();
    const QorVec3 here = getPosition();
    QorVec3 ship;
    const bool hasTarget = state_.target != kNoTarget;
    // Without a target ship is not filled in; fleeDirection then ignores the offset and goes
    // straight up.
    if (hasTarget) getShootingPlayerPosition(ship, state_.target);
    const QorVec3 dir = fleeDirection(here - ship, hasTarget, here.x >= cameraPosition().x);
    const float v = std::max(sheet13("EM14:逃亡速度"), 1.0f);
    const float n = std::max(sheet13("EM14:逃亡速度加速所要フレーム"), 1.0f);
    // Both axes use the same n, so the craft gathers speed along a straight line. With v = 5, n =
    // 10 and a direction of (0.6, 0.8) they gain 0.3 and 0.4 per frame and end at 3 and 4, the
    // velocity set after the loop.
    setSpeedAccel(QorObjMotion::kPositionX, 0.0f, v * dir.x / n, n);
    setSpeedAccel(QorObjMotion::kPositionY, 0.0f, v * dir.y / n, n);
    while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    startVelocity(dir * v);
    co_return;
}

void cShootingEnemy06::fireShot(float angle, bool withSound) {
    fireAimedShell(state_.target, sheet13("EM14:弾のフレーム辺りの移動量"), angle, withSound);
}

// Fires three volleys of three: one bullet on the aim and one at the spread angle on either side.
// Just the first bullet of a volley asks for the sound.
QorCo cShootingEnemy06::co_updateShot(QorTask::QorCoArgs&) {
    const float first = createParam().firstShotFrame;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            first > 0.0f ? first : sheet13("EM14:逃亡開始からこのフレーム経過後に弾発射"));
    if (state_.target == kNoTarget) co_return;
    for (int32_t i = 0; i < 3; ++i) {
        const float s = std::fabs(sheet13("EM14:弾の発射ぶれ角度;(0～180)")) * kDegrees;
        fireShot(-s, true);
        fireShot(0.0f, false);
        fireShot(s, false);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet13("EM14:弾の発射間隔フレーム"));
    }
    co_return;
}
