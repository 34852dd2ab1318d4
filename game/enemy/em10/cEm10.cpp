/*
 * Runs two swimming toads from one set of actions in cEm10, with checkJump as the hook where they
 * differ. coAppear checks the start and leads to coFall or coMove; coMove then looks at the water,
 * walls and floor every frame and hands over when one of them calls for it. Em10b adds a loop from
 * coMove through coJump and coJumpWait and back. Beside the actions, coChkOutOfScreen watches the
 * view and can end the toad from any of them. kHitActive stays off until the toad is in play and
 * goes off again on death or disappearance.
 */
#include "game/enemy/em10/cEm10.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

constexpr const char* kTitleA = "[EM]10aトード";
constexpr const char* kTitleB = "[EM]10bサムヒギン";
constexpr const char* kJumpDistanceXItem = "ジャンプ距離Ｘ";
constexpr const char* kJumpDistanceYItem = "ジャンプ距離Ｙ";
constexpr const char* kJumpFramesItem = "ジャンプフレーム";
constexpr const char* kMoveSpeedItem = "移動速度";
constexpr const char* kSearchXItem = "サーチ範囲X";
constexpr const char* kSearchYItem = "サーチ範囲Y";
constexpr const char* kJumpIntervalItem = "ジャンプ間隔";

constexpr HitParam::LifeRecord kLife{0.1f, 200};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 7.0f, 18.0f, 14.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

constexpr uint32_t kCollisionLayer = 0x01020000;
constexpr uint32_t kDefeated = 0x1;
// Flowing water splashes as the still kind does.
constexpr uint32_t kStreamWater = 0x10000000;
constexpr uint32_t kSplashCue = 0xddc15587u;
constexpr uint32_t kSplashBank = 0x8001u;
constexpr uint32_t kLeapCue = 0xaca56d64u;
constexpr uint32_t kLeapBank = 0x8004u;
constexpr int32_t kSplashIndex = 14;
constexpr int32_t kEffectPass = 20;
// A leap needs this much room between the toad and the ceiling.
constexpr float kHeadroom = 32.0f;
constexpr float kLeapCooldown = 120.0f;
// The box whose passage through the view the toad watches, around its position.
constexpr float kWatchHalfWidth = 16.0f;
constexpr float kWatchHalfHeight = 32.0f;

struct Labels {
    uint32_t swim = hashName("swim");
    uint32_t jumpUp = hashName("jump_up");
    uint32_t jumpDown = hashName("jump_down");
    uint32_t splash = hashName("splash");
    uint32_t deadEffect = hashName("DeadEffect");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

// Both toads get the same defaults, jump items included, although Em10a's checkJump never starts a
// leap.
void registerSheet(const char* title) {
    EmShared::registerFloatSheet(title, {{kJumpDistanceXItem, 48.0f},
                                         {kJumpDistanceYItem, 48.0f},
                                         {kJumpFramesItem, 40.0f},
                                         {kMoveSpeedItem, 80.0f},
                                         {kSearchXItem, 48.0f},
                                         {kSearchYItem, 64.0f},
                                         {kJumpIntervalItem, 30.0f}});
}

}  // namespace

cEm10::cEm10(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             const char* osbName, const char* sheetTitle, uint32_t subKindWord)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = subKindWord;
    setHitRecords(kLife, kAttack, kDefence, kIce);
    jumpDistanceX = EmShared::readSheetFloat(sheetTitle, kJumpDistanceXItem);
    jumpDistanceY = EmShared::readSheetFloat(sheetTitle, kJumpDistanceYItem);
    jumpFrames = EmShared::readSheetFloat(sheetTitle, kJumpFramesItem);
    moveSpeed = EmShared::readSheetFloat(sheetTitle, kMoveSpeedItem);
    searchRangeX = EmShared::readSheetFloat(sheetTitle, kSearchXItem);
    searchRangeY = EmShared::readSheetFloat(sheetTitle, kSearchYItem);
    jumpInterval = EmShared::readSheetFloat(sheetTitle, kJumpIntervalItem);
    createMainPart(osbName);
    setGroundBody(QorVec3(0.0f, 8.0f, 0.0f), 18.0f, 14.0f);
    movement().body.skipMask = kCollisionLayer;
    // Harmless and unhittable until it is in play.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    if (p1 != 0) toggleFacing();
}

void cEm10::onStartAction() {
    // Started apart from the action, so the watch goes on while one action replaces another.
    startCo<&cEm10::coChkOutOfScreen>(this, 96);
    switchAction<&cEm10::coAppear>(this);
}

// Movement and hits stop before the destruction action begins, so a dying toad neither drifts on
// nor deals or takes another hit.
void cEm10::onDead() {
    motion.stopPositionMoves();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm10::coOnDestroy>(this);
}

// A frozen toad skips coOnDestroy and dies at once.
void cEm10::onDeadFrozen() {
    motion.stopPositionMoves();
    dieNow();
}

uint32_t cEm10::attributeHere() { return EmShared::cellAttributeAt(*this, getPosition()); }

// Wider than the test in coMove, which asks for kSwimWater alone: flowing water counts here for
// the splash and for a landing.
bool cEm10::isInWater() { return (attributeHere() & (kSwimWater | kStreamWater)) != 0; }

void cEm10::setSwimSpeed() {
    // The sheet value is scaled down by 60: 80 with a delta of 1 gives about 1.33. Facing and
    // delta are read just at this call, and the speed then runs on until something replaces it.
    setSpeed(QorObjMotion::kPositionX, moveSpeed * facingSign() * getDeltaTime() / 60.0f, QorObjMotion::kNeverEnds);
}

bool cEm10::turnAtWall() {
    if ((movement().flags & (kMoveWallRight | kMoveWallLeft)) == 0) return false;
    toggleFacing();
    return true;
}

void cEm10::splash() {
    const QorVec3 p = getPosition();
    createCommonEffect(labels().splash, QorVec3(p.x, p.y + 16.0f, p.z), movement().directionFlags, 0, kSplashIndex, kEffectPass);
    SePlayer se;
    playSe(se, kSplashCue, kSplashBank, 0.0f);
}

QorCo cEm10::coAppear(QorTask::QorCoArgs&) {
    if (createWord0 != 1) {
        switchAction<&cEm10::coFall>(this);
        co_return;
    }
    // The masked comparison wants the swimming bit set and the vanishing bit clear. A cell with
    // both bits gives 0x3000000, which differs from 0x2000000, so the toad disappears there.
    if ((attributeHere() & kWaterMask) != kSwimWater) {
        switchAction<&cEm10::coDisappear>(this);
        co_return;
    }
    QorVec3 strongest;
    cWorkLinks::players().playerPosition(strongest, EmShared::playersByLife().player[0]);
    if (getPosition().x > strongest.x) toggleFacing();
    hits().flags |= kHitActive;
    switchAction<&cEm10::coMove>(this);
    co_return;
}

// Serves both the first drop and a later loss of the floor. In the first drop the toad cannot hit
// or be hit until it lands; when coMove sends it here, hits stay on. It does not ask what it
// landed on: coMove does that at once, so a landing on dry ground ends in coSuicide.
QorCo cEm10::coFall(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerateEndless, 0, -50.0f, 21.0f);
    while (!isOnGround()) co_await qorNextFrame();
    playObjSeq(labels().swim, 0);
    hits().flags |= kHitActive;
    setObjSeqVisible(true, 0);
    switchAction<&cEm10::coMove>(this);
    co_return;
}

// The vanishing test comes before the swimming test, so a cell with both bits removes the toad
// silently. Each switch is followed by co_return, so that the old action does nothing more after
// handing over.
QorCo cEm10::coMove(QorTask::QorCoArgs&) {
    setSwimSpeed();
    for (;;) {
        const uint32_t a = attributeHere();
        if ((a & kVanishWater) != 0) {
            switchAction<&cEm10::coDisappear>(this);
            co_return;
        }
        if ((a & kSwimWater) == 0) {
            switchAction<&cEm10::coSuicide>(this);
            co_return;
        }
        // The running speed still has the old sign after a turn and would push the toad into the
        // wall, so it is set again.
        if (turnAtWall()) setSwimSpeed();
        if (!isOnGround()) {
            motion.stopMove(QorObjMotion::kPositionX);
            switchAction<&cEm10::coFall>(this);
            co_return;
        }
        // True means checkJump has already switched to coJump; another pass here would interfere
        // with the leap.
        if (checkJump()) co_return;
        co_await qorNextFrame();
    }
}

// coJumpWait starts this beside coMove, so the toad swims on during the wait.
QorCo cEm10::coStay(QorTask::QorCoArgs&) {
    playObjSeq(labels().swim, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), jumpInterval);
    co_return;
}

// Counts as a defeat: life goes to 0, the death effect plays at the centre and kDefeated is set.
// coDisappear does none of these.
QorCo cEm10::coSuicide(QorTask::QorCoArgs&) {
    hits().params->life = 0.0f;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(labels().deadEffect, centre, movement().directionFlags, 0, getDeathEffectIndex(), kEffectPass);
    workFlags |= kDefeated;
    requestEnd();
    co_return;
}

QorCo cEm10::coDisappear(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    requestEnd();
    co_return;
}

// Waits first for the toad to enter the view and only then for it to leave, so a toad created off
// screen is not removed before it has been seen.
QorCo cEm10::coChkOutOfScreen(QorTask::QorCoArgs&) {
    const auto inView = [this] {
        QorVec3 camera;
        getCameraPosition(camera);
        const QorVec3 p = getPosition();
        // Any overlap of the box with the view counts, so the toad is still in view with its
        // position up to 16 units past a side or 32 past the top or bottom.
        return p.x + kWatchHalfWidth >= camera.x - kScreenRangeX && p.x - kWatchHalfWidth <= camera.x + kScreenRangeX &&
               p.y + kWatchHalfHeight >= camera.y - kScreenRangeY && p.y - kWatchHalfHeight <= camera.y + kScreenRangeY;
    };
    while (!inView()) co_await qorNextFrame();
    while (inView()) co_await qorNextFrame();
    switchAction<&cEm10::coDisappear>(this);
    co_return;
}

cEm10a::cEm10a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm10(position, p0, p1, p2, p3, drawLayer, "Em10_a.osb", kTitleA, 19) {
    // No ice: a freezing hit does not hold it.
    freezing().sprites = nullptr;
    freezing().spriteCount = 0;
}

cEm10b::cEm10b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm10(position, p0, p1, p2, p3, drawLayer, "Em10_b.osb", kTitleB, 20) {}

bool cEm10b::hasHeadroom() {
    // The probe looks past the body's sides by one unit each way.
    movement().body.width += 2.0f;
    const float ceiling = findCeilingY();
    // The width has to be restored before returning, as the same body serves the toad's movement.
    movement().body.width -= 2.0f;
    // A negative answer means no ceiling was found. With the toad at y 168, a ceiling at 200
    // leaves exactly 32 and allows the leap; one at 199 does not.
    return ceiling < 0.0f || ceiling - getPosition().y >= kHeadroom;
}

// The cooldown runs down only while coMove calls this, so time spent falling or leaping does not
// shorten it. It starts at 0, so the first leap needs no wait.
bool cEm10b::checkJump() {
    jumpCooldown -= getDeltaTime();
    if (jumpCooldown > 0.0f) return false;
    jumpCooldown = 0.0f;
    bool leaping = false;
    const QorVec3 p = getPosition();
    const float half = searchRangeX * 0.5f;
    for (uint32_t player : {0u, 1u}) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const float dy = c.y - p.y;
        if (dy < 0.0f || dy > searchRangeY) continue;
        // The search box lies ahead of the toad, with a gap of 12 before it. A searchRangeX of 48
        // gives a half of 24 and a centre 36 ahead, so a player from 12 to 60 units in front is
        // found. Upwards, the player's centre may be from 0 to searchRangeY above the toad's
        // position.
        const float dx = (c.x - (half + 12.0f) * facingSign()) - p.x;
        if (dx < -half || dx > half || !hasHeadroom()) continue;
        switchAction<&cEm10b::coJump>(this);
        leaping = true;
    }
    return leaping;
}

// Neither the target nor the facing is looked at again after take-off: the toad flies a fixed arc
// in the direction it faced, whichever player set it off.
QorCo cEm10b::coJump(QorTask::QorCoArgs&) {
    splash();
    const float vx = jumpFrames != 0.0f ? jumpDistanceX * facingSign() / jumpFrames : 0.0f;
    setSpeed(QorObjMotion::kPositionX, vx, QorObjMotion::kNeverEnds);
    const float h = jumpFrames * 0.5f;
    // Gravity and take-off speed are chosen so that the top comes after half the frames. With 40
    // frames and a height of 48, h is 20, a is 0.24 and v0 is 2.4 + 2.4 = 4.8; after 20 frames the
    // rise is 96 - 48 = 48. Zero frames give zero speeds instead of a division by zero.
    const float a = h != 0.0f ? 2.0f * jumpDistanceY / (h * h) : 0.0f;
    const float v0 = h != 0.0f ? jumpDistanceY / h + a * 0.5f * h : 0.0f;
    setSpeedAccel(QorObjMotion::kPositionY, v0, -a, QorObjMotion::kNeverEnds);
    playObjSeq(labels().jumpUp, 0);
    SePlayer se;
    playSe(se, kLeapCue, kLeapBank, 0.0f);
    // The toad still stands on the ground at take-off; without this frame the loop below would end
    // before the leap began.
    co_await qorNextFrame();
    while (!isOnGround()) {
        // Changes to the falling sequence once the rise is over. The label test keeps it from
        // starting again every frame.
        if (getObjSeqLabel(0) != labels().jumpDown && getSpeed(QorObjMotion::kPositionY) <= 0.0f)
            playObjSeq(labels().jumpDown, 0);
        co_await qorNextFrame();
    }
    if (isInWater()) splash();
    motion.stopMove(QorObjMotion::kPositionX);
    clearSpeeds();
    playObjSeq(labels().swim, 0);
    switchAction<&cEm10b::coJumpWait>(this);
    co_return;
}

QorCo cEm10b::coJumpWait(QorTask::QorCoArgs&) {
    // A leap that ends outside water kills the toad, with the death effect, before it can swim on.
    if (!isInWater()) {
        switchAction<&cEm10b::coSuicide>(this);
        co_return;
    }
    // Counted from the landing, and needed before coMove starts, or a player still in the box
    // would set off the next leap at once.
    jumpCooldown = kLeapCooldown;
    startCo<&cEm10b::coStay>(this, kGroupUpdate);
    switchAction<&cEm10b::coMove>(this);
    co_return;
}

void registerEm10aParamSheet() { registerSheet(kTitleA); }
void registerEm10bParamSheet() { registerSheet(kTitleB); }
