/*
 * Flies a crow across the view and lets its toad go either in flight or at its death. The variant
 * picks the sprite, the numbers and the factory of the matching toad. coActionWait sets the
 * direction and passes on to coActionMove, which tests each frame for the release and then for
 * leaving. Leaving and dying both end in coActionDelete, the latter by way of onDead and
 * coActionDead. These steps share released, which keeps a second toad from being made, and
 * droppedToad, which decides how long the hidden crow lasts.
 */
#include "game/enemy/em12/cEm12.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em11/cEm11.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em12 {

namespace {

constexpr const char* kMoveSpeedItem = "移動速度";
constexpr const char* kSearchRangeItem = "索敵範囲";

struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    EnemyFactory toad;
};
constexpr Variant kVariants[2] = {
    {"Em12_a.osb", "[EM]12a ダーククロウ", 23, {1.0f, 200}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, createEm11a},
    {"Em12_b.osb", "[EM]12b オオガラス", 24, {1.0f, 250}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, createEm11b},
};

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 32.0f, 24.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
// Empty-clawed, the crow freezes as the plain enemies do; carrying, it shows the toad in the ice.
const cHitWork::FreezeSpriteEntry kEmptyIce = EmShared::solidIce(kIceBoxes, 1);
cHitWork::FreezeSpriteEntry carryingIce() {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(kIceBoxes, 1);
    entry.freezeLabel = hashName("frozen2");
    entry.blinkLabel = hashName("frozen3");
    return entry;
}
const cHitWork::FreezeSpriteEntry kCarryingIce = carryingIce();

constexpr uint32_t kDefeated = 0x1;
constexpr uint32_t kCryCue = 0xc63b0ba4u;
constexpr uint32_t kCryBank = 0x8003u;
constexpr int32_t kToadLayer = 10;
// The leaving test: the crow's half size, and the top margin of the view.
constexpr float kHalfWidth = 24.0f;
constexpr float kHalfHeight = 12.0f;
constexpr float kTopMargin = 32.0f;

struct Labels {
    uint32_t carry = hashName("carry");
    uint32_t move = hashName("move");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

void registerSheet(uint32_t variant) {
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle, {{kMoveSpeedItem, 3.0f}, {kSearchRangeItem, 64.0f}});
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, variantIndex, p2, p3, drawLayer), variant(variantIndex == 1 ? 1u : 0u) {
    // The initialiser list has already reduced variant to 0 or 1, so this lookup and the one in
    // releaseToad stay inside the table.
    const Variant& v = kVariants[variant];
    QorVec3 camera;
    getCameraPosition(camera);
    homePosition = camera;
    subKind = v.subKind;
    setHitRecords(v.life, v.attack, kDefence, kCarryingIce);
    createMainPart(v.osbName);
    moveSpeed = EmShared::readSheetFloat(v.sheetTitle, kMoveSpeedItem);
    searchRange = EmShared::readSheetFloat(v.sheetTitle, kSearchRangeItem);
    setGroundBody(QorVec3(), 48.0f, 24.0f);
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    // It flies through the map and through solid boxes.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    setAimPointAtCentre();
}

cBody::~cBody() { droppedToad = nullptr; }

void cBody::onStartAction() { switchAction<&cBody::coActionWait>(this); }

// The ice can come before or after the release, so the pose to return to is taken from released.
void cBody::onFreezeEnd() { playObjSeq(released ? labels().move : labels().carry, 0); }

void cBody::onDead() { switchAction<&cBody::coActionDead>(this); }

void cBody::releaseToad() {
    if (!EmShared::hasSceneLayer(kToadLayer)) return;
    const QorVec3 p = getPosition();
    const QorVec3 at(p.x, p.y + toadOffsetY, p.z);
    // The argument 1 is the toad's p0, which makes it hop as soon as it has landed instead of
    // waiting for a player. variant gives it the size that matches the crow. A crow at y 100 makes
    // it at y 84.
    cEmWork* toad = kVariants[variant].toad(&at, 0, 1, variant, 0, 0, getGroupLabel());
    addToSceneLayer(toad, kToadLayer, nullptr);
    droppedToad = toad;
}

// False when no toad was made, when its object is gone, and also when it still exists but has
// ended or been asked to end.
bool cBody::isToadAlive() const {
    const cEmWork* toad = droppedToad.get();
    return toad != nullptr && !toad->hasEnded() && toad->endRequested == 0;
}

QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    QorVec3 camera;
    getCameraPosition(camera);
    // Turns the crow towards the camera, 0 for right and 1 for left. Nothing later in its actions
    // turns it, which keeps the flight straight and lets the leaving test look only at the side
    // ahead.
    movement().directionFlags = camera.x > getPosition().x ? 0u : 1u;
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    playObjSeq(labels().carry, 0);
    switchAction<&cBody::coActionMove>(this);
    co_return;
}

QorCo cBody::coActionMove(QorTask::QorCoArgs&) {
    for (;;) {
        const QorVec3 p = getPosition();
        if (!released) {
            // With nobody to sort the empty answer stands at the origin.
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, EmShared::nearestPlayer(p));
            // The test is strict: with a range of 64, a player 63 to the side sets the toad free
            // and one at 64 does not.
            if (std::fabs(c.x - p.x) < searchRange) {
                released = true;
                playObjSeq(labels().move, 0);
                freezing().sprites = &kEmptyIce;
                SePlayer se;
                playSe(se, kCryCue, kCryBank, 0.0f);
                releaseToad();
            }
        }
        QorVec3 camera;
        getCameraPosition(camera);
        // Only the side edge ahead counts, so a crow that starts beyond the edge behind it is not
        // removed at once. At the top the limit lies 32 inside the view: with the half height of
        // 12, a centre less than 20 below the top edge already counts as gone.
        const bool gone = (movement().directionFlags == 0u && p.x - kHalfWidth > camera.x + kScreenRangeX) ||
                          (movement().directionFlags == 1u && camera.x - kScreenRangeX > p.x + kHalfWidth) ||
                          p.y - kHalfHeight > camera.y + kScreenRangeY - kTopMargin ||
                          camera.y - kScreenRangeY > p.y + kHalfHeight;
        if (gone) {
            switchAction<&cBody::coActionDelete>(this);
            co_return;
        }
        setSpeed(QorObjMotion::kPositionX, moveSpeed * facingSign(), QorObjMotion::kNeverEnds);
        co_await qorNextFrame();
    }
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    if (!released) releaseToad();
    workFlags |= kDefeated;
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    switchAction<&cBody::coActionDelete>(this);
    co_return;
}

QorCo cBody::coActionDelete(QorTask::QorCoArgs&) {
    // Hits, drawing and movement are stopped before the wait, since the task may run on for as
    // long as the toad lives. With no toad the loop is passed at once.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    motion.stopPositionMoves();
    clearOffsetPoint();
    while (isToadAlive()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em12

using cEm12Body = Em12::cBody;

void registerEm12aParamSheet() { Em12::registerSheet(cEm12Body::kVariantSmall); }
void registerEm12bParamSheet() { Em12::registerSheet(cEm12Body::kVariantBig); }
