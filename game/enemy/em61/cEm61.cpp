/*
 * Runs a generator that lets falling enemies loose in bursts. The constructor sizes the sight box,
 * reads the sheet of its variant and turns createWord0 into mode, which then decides how the body
 * is set up. onSighted fixes the target and the side, and coAtkOnce winds up, fires the burst,
 * cools down and returns to coWaitLoop. The fallers of one generator share a controller, made at
 * the first spawn. A hidden generator fires once and is then removed through coOnDestroy, where
 * defeat also ends.
 */
#include "game/enemy/em61/cEm61.h"

#include <cmath>
#include <vector>

#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em61/cEm61Tables.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em61 {

namespace {

constexpr const char* kWarningItem = "攻撃前兆フレーム";
constexpr const char* kIntervalItem = "連射間隔フレーム";
constexpr const char* kCooldownItem = "攻撃冷却フレーム";
constexpr const char* kCountItem = "連射数";
// The faller's values, in the order the faller takes them.
constexpr const char* kShellItems[Em61Esh::cEm61Esh::kParamCount] = {
    "[シェル]上昇弾速度",
    "[シェル]上昇消滅後休眠時間",
    "[シェル]降下開始間隔",
    "[シェル]降下開始直前ランダム範囲X(左右合計)",
    "[シェル]折り返し時間",
    "[シェル]折り返し距離X",
    "[シェル]折り返し距離X_PL方向",
    "[シェル]折り返し距離Y",
    "[シェル]ゆらゆら浮き上がり係数(1で浮き上がらない)",
};

// One row of kVariants. The constructor's variantIndex picks the row, so it must be 0 to 2. The
// tuning values are only defaults for the sheet; the generator itself reads them back from there
// by title.
struct Variant {
    uint32_t subKind;
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    // Sheet defaults: wind-up, interval, cooldown, shots, then the faller's nine.
    float warning;
    float interval;
    float cooldown;
    int32_t count;
    float shell[Em61Esh::cEm61Esh::kParamCount];
};
constexpr Variant kVariants[3] = {
    {100, "Em_61_a.osb", "[EM]61A ゆらゆら降下ザコジェネレーター 汎用初級", {6.0f, 300},
     {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 50.0f, 6.0f, 420.0f, 1,
     {6.0f, 60.0f, 15.0f, 96.0f, 60.0f, 48.0f, 96.0f, 22.0f, 0.75f}},
    {101, "Em_61_b.osb", "[EM]61B ゆらゆら降下ザコジェネレーター 火山級", {6.0f, 350},
     {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 30.0f, 6.0f, 360.0f, 2,
     {6.0f, 60.0f, 90.0f, 96.0f, 60.0f, 48.0f, 96.0f, 22.0f, 0.75f}},
    {102, "Em_61_c.osb", "[EM]61C ゆらゆら降下ザコジェネレーター 汎用上級", {12.0f, 400},
     {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 57.0f, 1.0f, 360.0f, 3,
     {6.0f, 60.0f, 90.0f, 128.0f, 60.0f, 48.0f, 96.0f, 22.0f, 0.75f}},
};

// The middle row of kVariants, which gives sparks where the other two give blood.
constexpr int32_t kVariantSpark = 1;
constexpr float kDefaultHalfWidth = 176.0f;
constexpr float kSearchHalfHeight = 240.0f;
constexpr float kShotWait = 9.0f;
constexpr float kSpawnOffsetY = 36.0f;
constexpr float kBodySize = 32.0f;
constexpr uint32_t kShotCue = 0xe0d750e0u;
constexpr uint32_t kShotBank = 0x8003u;

void registerSheetOf(const Variant& v) {
    std::vector<EmShared::SheetItem> items = {
        {kWarningItem, v.warning}, {kIntervalItem, v.interval}, {kCooldownItem, v.cooldown},
        {kCountItem, static_cast<float>(v.count), true}};
    // Names and defaults are paired by index, so kShellItems and each row's shell values must keep
    // the same order.
    for (uint32_t i = 0; i < Em61Esh::cEm61Esh::kParamCount; ++i) items.push_back({kShellItems[i], v.shell[i]});
    EmShared::registerSheet(v.sheetTitle, items);
}

}  // namespace

cEm61::cEm61(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmSightWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    // Word p1 is the half width of the search, with 0 standing for the default: 200 searches from
    // -200 to 200 and 0 from -176 to 176. The height is fixed.
    const auto halfWidth = static_cast<uint32_t>(p1);
    searchHalfWidth = halfWidth != 0 ? static_cast<float>(halfWidth) : kDefaultHalfWidth;
    searchRect[0] = -searchHalfWidth;
    searchRect[1] = -kSearchHalfHeight;
    searchRect[2] = searchHalfWidth;
    searchRect[3] = kSearchHalfHeight;
    // readParams must come first, since setupVariant decides by the mode it sets.
    readParams();
    setupVariant();
}

cEm61::~cEm61() { controller = nullptr; }

void cEm61::readParams() {
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    const char* title = kVariants[variant].sheetTitle;
    warningTime = EmShared::readSheetFloat(title, kWarningItem);
    burstInterval = EmShared::readSheetFloat(title, kIntervalItem);
    cooldownTime = EmShared::readSheetFloat(title, kCooldownItem);
    burstCount = EmShared::readSheetInt(title, kCountItem);
    for (uint32_t i = 0; i < Em61Esh::cEm61Esh::kParamCount; ++i)
        shellParams[i] = EmShared::readSheetFloat(title, kShellItems[i]);
    switch (createWord0) {
    case 1:
        mode = kModeHidden;
        break;
    case 2:
        mode = 0x2100;
        break;
    default:
        // The placements use 0 to 2; any other word is a visible generator facing right.
        mode = 0x1100;
        break;
    }
    // A hidden generator has a single shot whatever the sheet says. This has to follow the sheet
    // reads, which would otherwise overwrite burstCount, and it lets the first attack reach
    // shotLimit.
    if ((mode & kModeHidden) != 0) {
        shotLimit = 1;
        burstCount = 1;
        clearOffsetPoint();
    }
    if ((mode & kModeFacingLeft) != 0) toggleFacing();
}

void cEm61::setupVariant() {
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, tables().defence, tables().freeze);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = kBodySize, .height = kBodySize,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // With map and solid boxes off nothing would hold the generator up, so gravity goes too and it
    // stays where it was placed. It can be neither hit nor seen.
    if ((mode & kModeHidden) != 0) {
        movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        visible = 0;
    } else {
        movement().flags |= kMoveMap | kMoveSolidBoxes | kMoveGravity;
    }
}

int32_t cEm61::getHitEffectIndex() { return variant == kVariantSpark ? kHitSpark : kHitBlood; }

int32_t cEm61::getDeathEffectIndex() { return variant == kVariantSpark ? kDeadSpark : kDeadBlood; }

void cEm61::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm61::coOnDestroy>(this);
}

// Falls back to player 0 when nobody is found in sight, so targetPlayer is a valid index for
// playerCenter either way.
void cEm61::findTarget() {
    uint32_t strongest = 0;
    targetPlayer = findStrongestPlayerInSight(strongest) ? strongest : 0;
}

// The controller is made on first use and kept for later bursts, so fallers from different bursts
// belong to the same one.
void cEm61::ensureController() {
    if (!controller) controller = new Em61Esh::cEshEm61Controller();
    controller->remove(nullptr);
}

// shotIndex is the faller's place in its burst, counted from 0, and shotDirection is 1 or -1 along
// x. A hidden generator spawns without the sound. The cue and the controller come before the layer
// test, so they happen even when no faller is made.
void cEm61::spawnFallingEnemy(int32_t shotIndex, float shotDirection) {
    const QorVec3 spawnPoint = getPosition() + QorVec3(0.0f, kSpawnOffsetY, 0.0f);
    const bool hidden = (mode & kModeHidden) != 0;
    if (!hidden) {
        SePlayer se;
        playSe(se, kShotCue, kShotBank, 0.0f);
    }
    ensureController();
    // Outside a scene with the shell layer the faller would never step: none is made.
    if (!EmShared::hasSceneLayer(Em61Esh::cEm61Esh::kLayer)) return;
    Em61Esh::cEm61Esh::SPtr made(new Em61Esh::cEm61Esh(spawnPoint, hidden, shellParams, shotDirection, shotIndex,
                                                       kVariants[variant].osbName, variant, controller,
                                                       getGroupLabel(), targetPlayer));
    controller->add(made.get());
}

void cEm61::onSighted() {
    findTarget();
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, targetPlayer);
    // The side is fixed here for the whole burst, even if the player crosses over meanwhile. A
    // player at exactly the same x counts as being on the negative side.
    towardPlayer = c.x - getPosition().x > 0.0f ? 1.0f : -1.0f;
    switchAction<&cEm61::coAtkOnce>(this);
}

// The wind-up and cooldown add up getDeltaTime, so they follow the game's clock and not the number
// of passes through the loop.
QorCo cEm61::coAtkOnce(QorTask::QorCoArgs&) {
    int32_t remaining = burstCount;
    float timer = 0.0f;
    playObjSeq(tables().attackStandby, 0);
    while (timer < warningTime) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    timer = 0.0f;
    // A burstCount of 0 or less fires nothing and goes straight on to the cooldown.
    while (remaining-- > 0) {
        playObjSeq(tables().attack, 0);
        // The faller leaves partway into the attack animation, which is then played to its end
        // before the next shot.
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShotWait);
        ++shotCount;
        // Odd shots go towards the player and even ones away. shotCount is not reset between
        // bursts, so the sides carry over: a burst of three goes towards, away, towards, and the
        // next one begins away.
        const float side = (shotCount & 1u) != 0 ? towardPlayer : -towardPlayer;
        // remaining has already been lowered by the loop test: with a burst of 3 it is 2, 1, 0
        // here, which gives the indices 0, 1, 2.
        spawnFallingEnemy(burstCount - remaining - 1, side);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
        playObjSeq(tables().stay, 0);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), burstInterval);
    }
    // timer has stood at 0 since before the burst, so the cooldown starts in full after the last
    // shot's interval.
    while (timer < cooldownTime) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    timer = 0.0f;
    sighted = 0;
    // A shotLimit of 0 means no limit. A hidden generator has a limit of 1 and is removed after
    // its only burst instead of going back to the wait loop.
    if (shotLimit != 0 && shotCount >= shotLimit) {
        if ((mode & kModeHidden) != 0) switchAction<&cEm61::coOnDestroy>(this);
        co_return;
    }
    switchAction<&cEm61::coWaitLoop>(this);
    co_return;
}

// Reached both from defeat and from a hidden generator that has spent its shot. Without
// kModeVisible in its mode, a generator goes without score or item.
QorCo cEm61::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    if ((mode & kModeVisible) != 0) {
        addDefeatScore();
        dropItem(0.0f, 0.0f);
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        visible = 0;
    }
    requestEnd();
    co_return;
}

}  // namespace Em61

// The row chosen here must match the variant index, because the constructor looks its values up
// under that row's title.
void registerEm61aParamSheet() { Em61::registerSheetOf(Em61::kVariants[0]); }
void registerEm61bParamSheet() { Em61::registerSheetOf(Em61::kVariants[1]); }
void registerEm61cParamSheet() { Em61::registerSheetOf(Em61::kVariants[2]); }
