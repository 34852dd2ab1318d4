/*
 * Sets up the type B leaper and its burst attack, which is carried out standing on the floor. The
 * common standing action asks canStartAttack each frame once the pause is over, then hands over to
 * the attack coroutine. That one winds up by timer, fires shell after shell at the pace of the
 * shot animation and returns to standing. Losing the floor at any of these waits drops the rest of
 * the attack, since the fall has then become the current action.
 */
#include "game/enemy/em21/cEm21b.h"

#include <cmath>
#include <cstdio>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em21/Em21Shared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEm21Esh.h"

namespace Em21::TypeB {

namespace {

constexpr const char* kSheet = "[EM]21b ディシーマ";
constexpr const char* kAppearHeightItem = "登場後ジャンプ高度";
constexpr const char* kBurstItem = "連射回数";
constexpr const char* kMinDistanceItem = "シェル着弾最短距離";
constexpr const char* kWarnItem = "射撃予兆時間";
constexpr const char* kRecoveryItem = "射撃硬直時間";
constexpr uint32_t kSubKind = 44;
constexpr HitParam::LifeRecord kLife{5.0f, 350};
constexpr float kSearchRects[5][4] = {
    {0.0f, -120.0f, 144.0f, 120.0f}, {0.0f, -120.0f, 184.0f, 120.0f}, {-128.0f, -120.0f, -32.0f, 120.0f},
    {0.0f, -120.0f, 0.0f, 120.0f},   {0.0f, -120.0f, 0.0f, 120.0f},
};
// The reach in front within which it shoots: {min x, min y, max x, max y}.
constexpr float kShotRect[4] = {0.0f, -120.0f, 128.0f, 80.0f};
constexpr uint32_t kShotCue = 0x71f849ceu;
constexpr uint32_t kCueBank = 0x8003u;
constexpr int32_t kLobLayer = 16;
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();

}  // namespace

cEm21b::cEm21b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cBase(position, p0, p1, p2, p3, drawLayer) {
    subKind = kSubKind;
    setHitRecords(kLife, Shared::kAttack, kDefence, Shared::ice());
    appearWait = EmShared::readSheetFloat(kSheet, Shared::kAppearWaitItem);
    burstCount = EmShared::readSheetInt(kSheet, kBurstItem);
    shellMinDistance = EmShared::readSheetFloat(kSheet, kMinDistanceItem);
    shotWarnTime = EmShared::readSheetFloat(kSheet, kWarnItem);
    shotRecovery = EmShared::readSheetFloat(kSheet, kRecoveryItem);
    // The first pause is the appear wait; each attack replaces it with the shot recovery.
    actionTimer = appearWait;
    createMainPart("Em_21_b.osb");
    chooseSearchRect(kSearchRects);
}

void cEm21b::startAttack() { switchAction<&cEm21b::coActionAttack>(this); }

// Standing turns the leaper to its target just before this, so the reach normally lies on the
// player's side. At x 300 facing left it runs from 172 to 300, edges excluded, and is measured
// against the player's centre rather than the feet.
bool cEm21b::canStartAttack() {
    if (target >= 2 || cWorkLinks::players().isPlayerAbsent(target)) return false;
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, target);
    const QorVec3 p = getPosition();
    float minX = p.x + kShotRect[0], maxX = p.x + kShotRect[2];
    if ((movement().directionFlags & 1u) != 0) {
        minX = p.x - kShotRect[2];
        maxX = p.x - kShotRect[0];
    }
    return c.x > minX && c.x < maxX && c.y > p.y + kShotRect[1] && c.y < p.y + kShotRect[3];
}

bool cEm21b::isActionAnimDone() {
    return getObjSeqLabel(0) == Shared::labels().shotStart0 || cBase::isActionAnimDone();
}

void cEm21b::fireShell(int32_t shot) {
    const QorVec3 p = getPosition();
    // Off screen only the shell is left out: the burst goes on with its animation, cue and count.
    if (!isInScreenRange(p)) return;

    if (!EmShared::hasSceneLayer(kLobLayer)) return;
    QorVec3 offset;
    getObjSeqNodePosition(offset, Shared::labels().shellPos, 0);
    // The node's offset is turned to the side the leaper faces, so the shell leaves from the same
    // point of the body either way.
    offset.x *= facingSign();
    Em21Esh::cEm21Esh::SPtr shell(
        new Em21Esh::cEm21Esh(p + offset, movement().directionFlags, static_cast<int32_t>(getGroupLabel())));
    // With a least distance of 64 the shots go 64, 72 and 80 far. Distance and height are set
    // before the shell joins its layer.
    shell->distance = static_cast<float>(shot) * kShellStep + shellMinDistance;
    shell->height = Em21Esh::cEm21Esh::kLobHeight;
    addToSceneLayer(shell.get(), kLobLayer, nullptr);
}

// A false result means that the action has been switched, so the caller has to return at once.
bool cEm21b::windUp(float& timer) {
    timer -= getDeltaTime();
    return !fallIfOffFloor();
}

QorCo cEm21b::coActionAttack(QorTask::QorCoArgs&) {
    // The recovery is stored up front and runs only once the leaper stands again, after the burst
    // or after a fall and landing.
    actionTimer = shotRecovery;
    playObjSeq(Shared::labels().shotStart0, 0);
    // Each pose gets half of the warning: 30 gives 15 and 15. With a time of 0 both loops are
    // skipped and the first shot follows directly.
    float timer = shotWarnTime * 0.5f;
    while (timer > 0.0f) {
        if (!windUp(timer)) co_return;
        co_await qorNextFrame();
    }
    playObjSeq(Shared::labels().shotStart1, 0);
    timer = shotWarnTime * 0.5f;
    while (timer > 0.0f) {
        if (!windUp(timer)) co_return;
        co_await qorNextFrame();
    }
    // The last turn before the burst, so a player who slips behind during it is not followed. If
    // the target is no longer alive the facing stays.
    if (cWorkLinks::players().isPlayerAlive(target)) faceTarget(getPosition().x);
    for (int32_t shot = 0;; ++shot) {
        // Tested before each shot, so a count of 0 or less returns to standing without firing.
        if (shot >= burstCount) {
            switchAction<&cEm21b::coActionStay>(this);
            co_return;
        }
        playObjSeq(Shared::labels().shot, 0);
        fireShell(shot);
        SePlayer se;
        playSe(se, kShotCue, kCueBank, 0.0f);
        // The next shot waits for this animation to finish; a fall here gives up the shots still
        // left.
        while (!isActionAnimDone()) {
            if (fallIfOffFloor()) co_return;
            co_await qorNextFrame();
        }
    }
}

}  // namespace Em21::TypeB

void registerEm21bParamSheet() {
    using namespace Em21::TypeB;
    // The burst count is marked apart from the other items, as the constructor reads it as an
    // integer.
    EmShared::registerSheet(kSheet, {{Em21::Shared::kAppearWaitItem, 30.0f},
                                     {kAppearHeightItem, 96.0f},
                                     {kBurstItem, 3.0f, true},
                                     {kMinDistanceItem, 64.0f},
                                     {kWarnItem, 30.0f},
                                     {kRecoveryItem, 40.0f}});
}
