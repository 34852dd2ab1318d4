/*
 * Implements three small enemies: craft that cross the screen in a straight line (types 1 to 4),
 * drifting blocks (5 to 8) and a chain that swings in and out again (9). Each is created through
 * the base's createEnemy, and its co_initialize reads the creation record and the parameter sheet,
 * calls setupSmallEnemy and starts co_updateFrame, which moves it. The record's fields do not mean
 * the same in all three: blocks and chain take their speed from firstShotFrame, and the blocks
 * take their size from speedOverride.
 */
#include "game/shooting/cShootingEnemy01.h"

#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kShieldKind = 11;
constexpr uint32_t kEnemy01PlayerShotKind = 112;

float sheet(const char* entry) { return readShootingFloat(kShootingSheetEnemy01To09, entry); }

// Stored in pairs: an even index is the plain look, the odd one after it the look of a craft that
// carries an item.
constexpr const char* kSprites01[6] = {"Em_Stg_01_ab_01.osb", "Em_Stg_01_ab_02.osb", "Em_Stg_01_c_01.osb",
                                       "Em_Stg_01_c_02.osb",  "Em_Stg_01_d_01.osb",  "Em_Stg_01_d_02.osb"};

// By type (1, 2, 3, 4; any other acts as 1): speed entry, life entry, first look.
struct CraftRow {
    const char* speed;
    const char* life;
    int32_t variant;
};
constexpr CraftRow kCraft[4] = {
    {"EM01:フレーム辺りの移動量", "斜めに画面を横断するザコA", 0},
    {"EM02:フレーム辺りの移動量", "斜めに画面を横断するザコB", 0},
    {"EM03:フレーム辺りの移動量", "斜めに画面を横断するザコC", 2},
    {"EM04:フレーム辺りの移動量", "斜めに画面を横断するザコD", 4},
};
const CraftRow& craftRow(int32_t type) { return kCraft[type >= 2 && type <= 4 ? type - 1 : 0]; }

// move, shot (never played).
const uint32_t* labels01() {
    static const uint32_t table[2] = {hashName("move"), hashName("shot")};
    return table;
}
const uint32_t* labels02() {
    static const uint32_t table[2] = {hashName("move_S"), hashName("move_L")};
    return table;
}
// Two pairs of move and shot; co_initialize takes the one at index 2 for an enemy that carries an
// item.
const uint32_t* labels03() {
    static const uint32_t table[4] = {hashName("move_a"), hashName("shot_a"), hashName("move_b"), hashName("shot_b")};
    return table;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Crossing craft

cShootingEnemy01* cShootingEnemy01::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy01>(param);
}

// An index outside the table falls back to the first sprite.
const char* cShootingEnemy01::spriteFile(int32_t variant) { return kSprites01[variant >= 0 && variant < 6 ? variant : 0]; }

void cShootingEnemy01::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    // Variant 0 lists both looks of the type, as the item decides between them only at creation;
    // other variants add nothing, which avoids listing the files again. Type 3 gives indices 2 and
    // 3.
    if (variant != 0) return;
    const int32_t first = type == 3 ? 2 : type == 4 ? 4 : 0;
    if (type < 1 || type > 4) return;
    sequences.emplace_back(kSprites01[first]);
    sequences.emplace_back(kSprites01[first + 1]);
}

QorCo cShootingEnemy01::co_initialize(QorTask::QorCoArgs&) {
    // kRunInitialised makes startInitializeOnce refuse another start. Until it is set, the
    // kRunMayStart bit cleared by that function does the same.
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    const CraftRow& row = craftRow(c.type);
    // A type 3 craft with an item gets 2 + 1 = 3, the second file of its pair.
    state_.variant = row.variant + (c.itemKind != 0 ? 1 : 0);
    state_.speed = sheet(row.speed);
    if (c.speedOverride > 0.0f) state_.speed = c.speedOverride;
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 12.0f, 12.0f);
    // This places the craft, so it has to come before co_updateFrame, which measures its course
    // from the present position.
    setupSmallEnemy(row.life, 24.0f, 24.0f, 1, 1, start, spriteFile(state_.variant));
    startCo<&cShootingEnemy01::co_updateFrame>(this, kGroupFrame);
    co_return;
}

float cShootingEnemy01::shotSpeed() const {
    const cShootingEnemyCreateParam& c = createParam();
    if (c.shotSpeedOverride > 0.0f) return c.shotSpeedOverride;
    return sheet(c.type == 4 ? "EM04:弾のフレーム辺りの移動量" : "EM03:弾のフレーム辺りの移動量");
}

void cShootingEnemy01::fireShot() { fireAimedShell(state_.target, shotSpeed(), 0.0f, true); }

// Sets the course once and leaves the motion to an endless track, so types 1 and 2 are finished
// here at once. Type 3 then fires one shot and type 4 three. Nothing stops the craft at the exit
// point; the base's auto-removal ends it after it has left the screen.
QorCo cShootingEnemy01::co_updateFrame(QorTask::QorCoArgs&) {
    const cShootingEnemyCreateParam& c = createParam();
    playLabel(labels01()[0]);
    QorVec3 target;
    getShootingScreenEdgePoint(target, c.exit.x, c.exit.y, 12.0f, 12.0f);
    const QorVec3 d = target - getPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Scales the offset to the speed: (-240, -180) has length 300, so a speed of 2 gives (-1.6,
    // -1.2). When entry and exit coincide no motion is started, which also avoids a division by
    // zero.
    if (length > 0.0f) startVelocity(d * (state_.speed / length));
    if (c.type != 3 && c.type != 4) co_return;
    const float first = c.firstShotFrame > 0.0f
                            ? c.firstShotFrame
                            : sheet(c.type == 4 ? "EM04:未指定時の弾発射フレーム" : "EM03:未指定時の弾発射フレーム");
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), first);
    // Chosen once for the whole burst. Later shots of type 4 keep to this ship, but fireAimedShell
    // reads its position again for each shot.
    state_.target = chooseTarget();
    fireShot();
    if (c.type == 3) co_return;
    for (int32_t i = 0; i < 2; ++i) {
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet("EM04:弾の連射間隔フレーム"));
        fireShot();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Drifting blocks

cShootingEnemy02* cShootingEnemy02::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy02>(param);
}

void cShootingEnemy02::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant == 0 && type >= 5 && type <= 8) sequences.emplace_back("Em_Stg_02.osb");
}

// The record is static, so its address stays valid for every block that is given it.
const HitParam::DefenceEntry& cShootingEnemy02::guardAllDamageAttributes() {
    static const HitParam::DefenceEntry record = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 12, 1.0f, 1.0f};
    return record;
}

QorCo cShootingEnemy02::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    // For a block this field holds the speed, not a time; 0 or less takes the sheet's value.
    state_.speed = c.firstShotFrame > 0.0f ? c.firstShotFrame : sheet("EM05-08:フレーム辺りの移動量");
    // Here speedOverride is a size switch: exactly 1 makes a block of 32 with two probes a side,
    // and anything else one of 16 with a single probe.
    state_.large = c.speedOverride == 1.0f;
    const float size = state_.large ? 32.0f : 16.0f;
    const uint16_t probes = state_.large ? 2 : 1;
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, size, size);
    // With no life entry the life is 1; hits go through onDamage below, which hands them to the
    // invincible handling.
    setupSmallEnemy(nullptr, size, size, probes, probes, start, "Em_Stg_02.osb");
    hits().params->setDefenceTable(&guardAllDamageAttributes(), 1);
    startCo<&cShootingEnemy02::co_updateFrame>(this, kGroupFrame);
    co_return;
}

QorCo cShootingEnemy02::co_updateFrame(QorTask::QorCoArgs&) {
    const cShootingEnemyCreateParam& c = createParam();
    playLabel(labels02()[state_.large ? 1 : 0]);
    // The body is square, so its width serves for both sides of the exit point.
    const float size = movement().body.width;
    QorVec3 target;
    getShootingScreenEdgePoint(target, c.exit.x, c.exit.y, size, size);
    const QorVec3 d = target - getPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0.0f) startVelocity(d * (state_.speed / length));
    co_return;
}

void cShootingEnemy02::onDamage(DamageInfo& info) {
    const cHitWork* attacker = info.other;
    // The burning-fire shield passes through a block without a spark.
    if (attacker != nullptr && attacker->getWorkKind() == kEnemy01PlayerShotKind && ((attacker->subKind >> 8) & 0xffu) == kShieldKind) {
        return;
    }
    cShootingWork::onDamageInvincible(info);
}

// ---------------------------------------------------------------------------------------------
// Swinging chain

cShootingEnemy03* cShootingEnemy03::create(const cShootingEnemyCreateParam& param) {
    return createEnemy<cShootingEnemy03>(param);
}

void cShootingEnemy03::addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant) {
    if (variant == 0 && type == 9) sequences.emplace_back("Em_Stg_03.osb");
}

// The time is half the ellipse's perimeter over the speed, in whole frames. A circle of radius 100
// at speed 2 gives about 314 / 2, cut to 157. A speed of 0 gives no finite time, which
// co_updateFrame catches.
float cShootingEnemy03::pathDuration(float rx, float ry, float speed) {
    // Truncated as a float: radii from the enemy-set file can make the time too large for an int.
    return std::trunc(getEllipsePerimeter(rx, ry) * 0.5f / speed);
}

QorCo cShootingEnemy03::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { state_.runFlags |= kRunInitialised | kRunMayStart; });
    const cShootingEnemyCreateParam& c = createParam();
    const int32_t pair = c.itemKind != 0 ? 2 : 0;
    state_.moveLabel = labels03()[pair];
    state_.shotLabel = labels03()[pair + 1];
    state_.speed = c.firstShotFrame > 0.0f ? c.firstShotFrame : sheet("EM09:フレーム辺りの移動量");
    QorVec3 start;
    getShootingScreenEdgePoint(start, c.entry.x, c.entry.y, 24.0f, 24.0f);
    setupSmallEnemy("横から入ってきてカーブで出ていく連なりザコ", 24.0f, 24.0f, 1, 1, start, "Em_Stg_03.osb");
    startCo<&cShootingEnemy03::co_updateFrame>(this, kGroupFrame);
    co_return;
}

// Relies on co_updateFrame having chosen the target just before.
void cShootingEnemy03::fireShot() {
    const float given = createParam().shotSpeedOverride;
    fireAimedShell(state_.target, given > 0.0f ? given : sheet("EM09:弾のフレーム辺りの移動量"), 0.0f, true);
}

// Moves the enemy along an arc that swings out sideways and comes back while it travels evenly in
// y, with one shot shortly after the turn. The path is stored relative to the camera and ends the
// enemy itself, without waiting for the auto-removal.
QorCo cShootingEnemy03::co_updateFrame(QorTask::QorCoArgs&) {
    const cShootingEnemyCreateParam& c = createParam();
    State& s = state_;
    bool shotPending = true;
    playLabel(s.moveLabel);
    // The exit is given in steps of 16, and half the body is added to the width: an x of 5 gives
    // 80 + 12 = 92. The radius stays positive until the duration is known; its sign is chosen
    // afterwards.
    s.rx = std::fabs(c.exit.x) * 16.0f + movement().body.width / 2.0f;
    s.ry = c.exit.y * 16.0f;
    s.duration = pathDuration(s.rx, s.ry, s.speed);
    s.elapsed = 0.0f;
    s.pathStart = getPosition() - cameraPosition();
    // An enemy that starts to the right of the camera position swings to the left, any other to
    // the right.
    if (s.pathStart.x > 0.0f) s.rx = -s.rx;
    // The loop adds the camera position itself, so tracking the scroll as well would count the
    // movement twice.
    setAlwaysTrackScroll(false);
    // Ends the enemy on a zero, negative, infinite or NaN time, before the loop divides by it.
    if (!std::isfinite(s.duration) || !(s.duration > 0.0f)) {
        requestEnd();
        co_return;
    }
    for (;;) {
        s.elapsed += getDeltaTime();
        if (s.elapsed >= s.duration) {
            requestEnd();
            co_return;
        }
        const float t = std::min(s.elapsed / s.duration, 1.0f);
        // With radii 92 and -96 the offset is (92, -48) halfway, the widest point, and comes back
        // to x 0 at y -96 towards the end.
        setPosition(cameraPosition() + s.pathStart + QorVec3(std::sin(kPi * t) * s.rx, t * s.ry, 0.0f));
        if (shotPending && s.elapsed >= s.duration * 0.525f) {
            // Cleared before the target is looked for, so the single chance is spent even when no
            // ship is present; then neither the shell nor the shot animation appears. For a
            // duration of 157 this happens once 82.4 frames have passed.
            shotPending = false;
            s.target = chooseTarget();
            if (s.target != kNoTarget) {
                fireShot();
                playObjSeq(s.shotLabel, 0);
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}
