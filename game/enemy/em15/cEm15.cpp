/*
 * Runs three standing shooters from one class, with a table row per variant supplying sprites,
 * sheet title, life and shell attack. The constructor reads back the tuning values that
 * registerSheet files under the same title and item names. Control alternates between two actions:
 * coActionWait searches for a player and stores the firing direction in shotMode, and coActionShot
 * fires, rests and switches back. wasHit links the damage callback to both: it widens the search
 * and is cleared when a volley completes.
 */
#include "game/enemy/em15/cEm15.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em15 {

namespace {

constexpr const char* kWaitItem = "待機時間";
constexpr const char* kDownWaitItem = "下方向待機時間";
constexpr const char* kFrontRangeItem = "前方の索敵範囲";
constexpr const char* kVerticalRangeItem = "縦の索敵範囲";
constexpr const char* kDownWidthItem = "周囲の索敵範囲（下索敵）";
constexpr const char* kDownDepthItem = "下方の索敵範囲（下索敵）";

constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
// The guarding shooter's second entry guards and takes no hit-stop.
HitParam::DefenceEntry guardDefence() {
    HitParam::DefenceEntry entry = EmShared::plainDefence();
    entry.flags = 3;
    entry.hitStopFactor = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kGuardDefences[2] = {EmShared::plainDefence(), guardDefence()};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 24.0f, 32.0f}};
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

HitParam::DefenceEntry shellDefence() {
    HitParam::DefenceEntry entry = EmShared::plainDefence();
    entry.freezeTime = 0.0f;
    entry.hitStopFactor = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kShellDefence = shellDefence();
constexpr HitParam::LifeRecord kShellLife{0.0f, 0};

// One row per variant, indexed by kVariantA, kVariantB and kVariantF, so the order of kVariants
// must follow those constants 0, 1 and 2.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry shellAttack;
    float verticalRange;
};
constexpr Variant kVariants[3] = {
    {"Em_15_a.osb", "[EM]15a レラージュ", 28, {5.0f, 200}, {{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f}, 128.0f},
    {"Em_15_b.osb", "[EM]15b バルバトス", 29, {9.0f, 300}, {{5.0f, 5.0f, 5.0f}, 2, 0, 6.0f}, 208.0f},
    {"Em_15_f.osb", "[EM]15f スーパーレラージュ", 30, {5.0f, 300}, {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}, 96.0f},
};

constexpr float kShellSpeed = 4.5f;
// The volley's shells alternate across the line of fire.
constexpr float kOffsets[2] = {-2.0f, 4.0f};
constexpr uint32_t kShotsPerVolley = 3;
// A player seen after a hit may be this far ahead.
constexpr float kAnyDistance = 99999.0f;
constexpr float kBelowMinimum = 16.0f;
constexpr uint32_t kShotCue = 0xa5b9fe82u;
constexpr uint32_t kShotBank = 0x8001u;

// Each pair is indexed by shotMode: entry 0 is for firing ahead, entry 1 for firing down.
struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t guard = hashName("guard");
    uint32_t start0[2] = {hashName("shot_start0"), hashName("downshot_start0")};
    uint32_t start1[2] = {hashName("shot_start1"), hashName("downshot_start1")};
    uint32_t shot[2] = {hashName("shot"), hashName("downshot")};
    uint32_t shell[2] = {hashName("shell"), hashName("shell1")};
};
const Labels& labels() {
    static const Labels table;
    return table;
}

void registerSheet(uint32_t variant) {
    EmShared::registerSheet(kVariants[variant].sheetTitle, {{kWaitItem, 90.0f, true},
                                                           {kDownWaitItem, 60.0f, true},
                                                           {kFrontRangeItem, 178.0f},
                                                           {kVerticalRangeItem, kVariants[variant].verticalRange},
                                                           {kDownWidthItem, 48.0f},
                                                           {kDownDepthItem, 112.0f}});
}

}  // namespace

// An index outside 0 to 2 falls back to variant A, which keeps every later lookup in kVariants
// within its three rows.
cBody::cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, variantIndex, p2, p3, drawLayer),
      variant(variantIndex >= 0 && variantIndex <= 2 ? static_cast<uint32_t>(variantIndex) : kVariantA) {
    const Variant& v = kVariants[variant];
    // Bit 0 of p0 sets the starting side: even values give flag 1, facing smaller x, and odd
    // values give 0.
    movement().directionFlags = (p0 & 1) == 0 ? 1u : 0u;
    subKind = v.subKind;
    setHitRecords(v.life, kAttack, kDefence, kIce);
    if (variant == kVariantB) hits().params->setDefenceTable(kGuardDefences);
    createMainPart(v.osbName);
    waitTime = EmShared::readSheetInt(v.sheetTitle, kWaitItem);
    downWaitTime = EmShared::readSheetInt(v.sheetTitle, kDownWaitItem);
    frontSearchRange = EmShared::readSheetFloat(v.sheetTitle, kFrontRangeItem);
    verticalSearchRange = EmShared::readSheetFloat(v.sheetTitle, kVerticalRangeItem);
    downSearchWidth = EmShared::readSheetFloat(v.sheetTitle, kDownWidthItem);
    downSearchDepth = EmShared::readSheetFloat(v.sheetTitle, kDownDepthItem);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 24.0f, 32.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    setAimPointAtCentre();
    clearsHitOnDeath = false;
    // These p0 values turn to the nearest player once at creation; at equal x the side from bit 0
    // stays. Of them, 3 and 7 also keep turning while they wait.
    if (p0 == 2 || p0 == 3 || p0 == 6 || p0 == 7) {
        // With nobody to sort the empty answer stands at the origin.
        QorVec3 at;
        cWorkLinks::players().playerPosition(at, EmShared::nearestPlayer(position));
        if (at.x > position.x) movement().directionFlags = 0;
        else if (at.x < position.x) movement().directionFlags = 1;
    }
}

void cBody::onStartAction() { switchAction<&cBody::coActionWait>(this); }

void cBody::onDamage(DamageInfo& info) {
    cEmWork::onDamage(info);
    wasHit = true;
}

void cBody::onFreezeEnd() {
    playRestLabel();
    // With life left the wait action starts afresh, so a volley cut off by the freeze is dropped,
    // while wasHit survives it.
    if (hits().params->life > 0.0f) switchAction<&cBody::coActionWait>(this);
}

void cBody::playRestLabel() { playObjSeq(variant == kVariantB ? labels().guard : labels().stay, 0); }

QorVec3 cBody::nearestPlayerCentre() {
    QorVec3 c;
    EmShared::nearestPlayerCenter(getPosition(), c);
    return c;
}

// Multiplying by the facing sign makes ahead positive on either side. The height is the whole
// band, half above and half below: with 178 and 128, a player 100 ahead and 60 higher is seen, one
// 64 higher is not, and neither is one at the same x.
bool cBody::isPlayerAhead(float range, float height) {
    const QorVec3 c = nearestPlayerCentre();
    const QorVec3 p = getPosition();
    const float f = (c.x - p.x) * facingSign();
    return 0.0f < f && f < range && std::fabs(c.y - p.y) < height / 2.0f;
}

// The player must be more than 16 lower, so one standing level is never taken as below. With width
// 48 and depth 112, a player 40 lower and 20 to the side counts; 24 to the side does not.
bool cBody::isPlayerBelow(float width, float depth) {
    const QorVec3 c = nearestPlayerCentre();
    const QorVec3 p = getPosition();
    const float d = p.y - c.y;
    return kBelowMinimum < d && d < depth && std::fabs(c.x - p.x) < width / 2.0f;
}

bool cBody::looksBelow() const { return variant == kVariantF || (variant == kVariantA && createWord0 >= 4); }

// With nobody to sort it turns towards x 0, where its searches put the player too.
void cBody::faceNearestPlayer() { faceTowardsPlayer(EmShared::nearestPlayer(getPosition())); }

uint32_t cBody::fire(uint32_t key, float offset) {
    const bool down = shotMode == kShootDown;
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kVariants[variant].osbName;
    p.renderPass = 16;
    p.moveAnim = labels().shell[shotMode];
    p.endAnim = 0;
    p.action = 2;
    p.param[0] = down ? 0.0f : kShellSpeed;
    p.param[1] = down ? -kShellSpeed : 0.0f;
    p.lifeTime = cEshStdParam::kForever;
    p.lifeRecord = &kShellLife;
    p.attackRecord = &kVariants[variant].shellAttack;
    p.defenceRecord = &kShellDefence;
    p.hitEffectCategory = 0;
    p.hitEffectIndex = 1;
    p.deadEffectCategory = 0;
    p.deadEffectIndex = 3;
    // Shells of an earlier volley still flying keep their keys.
    while (isShellAlive(key)) ++key;
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    QorVec3 start;
    getCenter(start);
    if (down)
        start.x += offset;
    else
        start.y += offset;
    fireStdShell(key, p, start, movement().directionFlags);
    playObjSeq(labels().shot[shotMode], 0);
    // Lets the next shell start its key search past this one. If shells 0 and 1 are still flying,
    // the first shot of a volley takes key 2 and returns 3.
    return key + 1;
}

QorCo cBody::coWaitAnimation(QorTask::QorCoArgs&) {
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity | kMoveFriction;
    playRestLabel();
    for (;;) {
        if (createWord0 == 3 || createWord0 == 7) faceNearestPlayer();
        // Below is tested first and wins when both areas match: for variant A with p0 4, a player
        // 40 lower and 10 ahead is shot at downwards.
        if (looksBelow() && isPlayerBelow(downSearchWidth, downSearchDepth)) {
            shotMode = kShootDown;
            break;
        }
        // After a hit only the distance limit is lifted; the player must still be on the faced
        // side and inside the vertical band.
        if (isPlayerAhead(frontSearchRange, verticalSearchRange) ||
            (wasHit && isPlayerAhead(kAnyDistance, verticalSearchRange))) {
            shotMode = kShootAhead;
            break;
        }
        co_await qorNextFrame();
    }
    switchAction<&cBody::coActionShot>(this);
    co_return;
}

QorCo cBody::coActionShot(QorTask::QorCoArgs&) {
    uint32_t shellKey = 0;
    uint32_t shotCount = 0;
    uint32_t offsetIndex = 0;
    playObjSeq(labels().start0[shotMode], 0);
    co_await qorCall<&cBody::coWaitAnimation>(this);
    for (;;) {
        shellKey = fire(shellKey, kOffsets[offsetIndex]);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 0.5f);
        ++shotCount;
        offsetIndex = offsetIndex == 0 ? 1 : 0;
        const bool volleyDone = shotCount == kShotsPerVolley;
        // Clearing wasHit before the test below means an old hit carries variant B through three
        // shells at most. Hit once while waiting, with the player then gone from its band, it
        // fires shells 1 and 2, clears the hit at shell 3 and stops.
        if (volleyDone) {
            shotCount = 0;
            wasHit = false;
        }
        // Variants A and F go on to the full three shells. Variant B decides anew after each
        // shell, so it can stop after one when the player has left the band and no hit is pending.
        const bool goesOn = variant == kVariantB ? wasHit || isPlayerAhead(frontSearchRange, verticalSearchRange)
                                                 : !volleyDone;
        if (!goesOn) break;
        playObjSeq(labels().start1[shotMode], 0);
        co_await qorCall<&cBody::coWaitAnimation>(this);
    }
    const uint32_t rest = shotMode == kShootDown ? downWaitTime : waitTime;
    // It does not search during this rest; a hit taken now takes effect once the wait action
    // resumes.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), static_cast<float>(rest));
    switchAction<&cBody::coActionWait>(this);
    co_return;
}

}  // namespace Em15

using cEm15Body = Em15::cBody;

void registerEm15aParamSheet() { Em15::registerSheet(cEm15Body::kVariantA); }
void registerEm15bParamSheet() { Em15::registerSheet(cEm15Body::kVariantB); }
void registerEm15fParamSheet() { Em15::registerSheet(cEm15Body::kVariantF); }
