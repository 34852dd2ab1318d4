/*
 * Drives a stationary shooter in three variants through a loop of coroutines: coOnCreate leads to
 * coStay or straight to coAttack, and coAttack ends by going back to coStay. A round faces a
 * target, warns, fires, recovers and then holds until the shell is gone; shellOut and the shell
 * pointer carry that state between fireShell and coAttack. Death leaves the loop: onDamage stores
 * the direction of the blow, onDead rules out fragments for a frozen enemy, and coOnDestroy throws
 * them if allowed and ends it.
 */
#include "game/enemy/em04/cEm04.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEm04Esh.h"

namespace Em04 {

namespace {

constexpr const char* kWarnItem = "攻撃予兆時間";
constexpr const char* kRecoverItem = "攻撃硬直時間";
constexpr const char* kSearchItem = "水平索敵範囲";
constexpr int32_t kCandleShellLayer = 16;
constexpr int32_t kFragmentLayer = 14;

// searchRange is only the default for the sheet. The range used in play is searchRangeX, which the
// constructor reads back from the sheet.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t subKind;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    float searchRange;
    uint32_t attackCue;
    // Where the shell starts, from the centre (x turned by the facing).
    float muzzleX;
    float muzzleY;
};
// Indexed by kVariantA, kVariantB and kVariantC, so the rows must stay in that order.
constexpr Variant kVariants[3] = {
    {"Em_04_a.osb", "[EM]04a ゴーストランタン", 5, {0.1f, 200}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 128.0f,
     0x3c43518cu, 8.0f, 0.0f},
    {"Em_04_b.osb", "[EM]04b イビルキャンドル", 6, {0.1f, 250}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 96.0f,
     0x139dcb7du, 0.0f, 18.0f},
    {"Em_04_c.osb", "[EM]04c デビルキャンドル", 7, {0.1f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, 204.0f,
     0x139dcb7du, 0.0f, 16.0f},
};
constexpr uint32_t kCueBank = 0x8001u;

constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 8.0f, 16.0f, 16.0f}};
const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t fragments[5] = {hashName("fragment0"), hashName("fragment1"), hashName("fragment2"),
                             hashName("fragment3"), hashName("fragment4")};
};
// The names are hashed once, on the first call, and the table then lives to the end of the
// program, so pointers into it such as the fragment list stay valid.
const Labels& labels() {
    static const Labels table;
    return table;
}

void registerSheet(uint32_t variant) {
    EmShared::registerFloatSheet(kVariants[variant].sheetTitle, {{kWarnItem, 5.0f},
                                                                 {kRecoverItem, 180.0f},
                                                                 {kSearchItem, kVariants[variant].searchRange}});
}

}  // namespace

cEm04::cEm04(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             uint32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    waitsForPlayer = variant == kVariantA;
    createMainPart(v.osbName);
    warnTime = EmShared::readSheetFloat(v.sheetTitle, kWarnItem);
    recoverTime = EmShared::readSheetFloat(v.sheetTitle, kRecoverItem);
    searchRangeX = EmShared::readSheetFloat(v.sheetTitle, kSearchItem);
    setHitRecords(v.life, v.attack, kDefence, kIce);
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // It hangs in the air: nothing moves it against the map.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
}

bool cEm04::isTargetable(uint32_t player) { return EmShared::isQualifyingPlayer(player); }

// Only the horizontal distance counts, and both ends are open: with a range of 128 a player at 127
// is inside and one at exactly 128 is not.
bool cEm04::isPlayerInSearchRange(uint32_t player) {
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, player);
    const float dx = c.x - getPosition().x;
    return -searchRangeX < dx && dx < searchRangeX;
}

void cEm04::onStartAction() { switchAction<&cEm04::coOnCreate>(this); }

QorCo cEm04::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(EmShared::labels().stay, 0);
    faceNearestPlayer();
    if (waitsForPlayer) switchAction<&cEm04::coStay>(this);
    else switchAction<&cEm04::coAttack>(this);
    co_return;
}

// A variant that does not wait is ready at once and spends just one frame here. Otherwise both
// players are tested anew each frame, and the attack begins one frame after the first match, so
// coAttack has to check the range again.
QorCo cEm04::coStay(QorTask::QorCoArgs&) {
    playObjSeq(EmShared::labels().stay, 0);
    for (;;) {
        bool ready = !waitsForPlayer;
        for (uint32_t player : {0u, 1u})
            if (!ready && isTargetable(player) && isPlayerInSearchRange(player)) ready = true;
        co_await qorNextFrame();
        if (ready) break;
    }
    switchAction<&cEm04::coAttack>(this);
    co_return;
}

QorCo cEm04::coAttack(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    playObjSeq(labels().standby, 0);
    // Variants that do not wait for a player skip the choice below and face player 0.
    uint32_t target = 0;
    if (waitsForPlayer) {
        cWorkLinks::players().sortPlayersByLife(playerOrder);
        const uint32_t strongest = playerOrder.player[0];
        // With two players in the order, its first entry is preferred, provided that player is
        // targetable and in range. If not, the first match in the order 0, 1 is taken.
        if (playerOrder.count == 2 && isPlayerInSearchRange(strongest) && isTargetable(strongest)) {
            target = strongest;
        } else {
            // 2 is no player's index and stands for nobody found, as when the player seen by
            // coStay has left the range since.
            target = 2;
            for (uint32_t player : {0u, 1u}) {
                if (!isTargetable(player) || !isPlayerInSearchRange(player)) continue;
                target = player;
                break;
            }
            // Chosen without the strongest player, the round (or the return to waiting) goes on
            // in the next frame.
            co_await qorNextFrame();
            if (target == 2) {
                faceTowardsPlayer(0);
                playObjSeq(EmShared::labels().stay, 0);
                switchAction<&cEm04::coStay>(this);
                co_return;
            }
        }
    }
    faceTowardsPlayer(target);
    while (shellOut) co_await qorNextFrame();
    // warnTime is used twice: as the warning before the shot, and again below as the time the
    // attack animation is held after it. With the defaults that is 5 before, 5 after and then 180
    // of recovery.
    while (warnTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    timer = 0.0f;
    // The result is not used: cue and animation follow even when nothing was fired. In that case
    // no new shell is set, so the wait for it at the end of the round does not hold.
    fireShell();
    SePlayer se;
    playSe(se, kVariants[variant].attackCue, kCueBank, 0.0f);
    playObjSeq(labels().attack, 0);
    while (warnTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    playObjSeq(EmShared::labels().stay, 0);
    timer = 0.0f;
    while (recoverTime > timer) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    while (shell.get() != nullptr) co_await qorNextFrame();
    // Cleared only after the shell is gone; until then fireShell would refuse the next shot.
    shellOut = false;
    playObjSeq(EmShared::labels().stay, 0);
    switchAction<&cEm04::coStay>(this);
    co_return;
}

bool cEm04::fireShell() {
    if (shellOut) return false;
    // The layer is checked before the shell is created, so a scene without it leaves both shell
    // and shellOut unchanged.
    if (!EmShared::hasSceneLayer(kCandleShellLayer)) return false;
    const Variant& v = kVariants[variant];
    QorVec3 at;
    getCenter(at);
    at.x += v.muzzleX * facingSign();
    at.y += v.muzzleY;
    Em04Esh::cEm04Esh::SPtr fired(new Em04Esh::cEm04Esh(at, movement().directionFlags, static_cast<int32_t>(variant),
                                                        static_cast<int32_t>(getGroupLabel())));
    addToSceneLayer(fired.get(), kCandleShellLayer, nullptr);
    // The member is a weak pointer and does not keep the shell alive. It turns null when the shell
    // is destroyed, which is what coAttack waits for.
    shell = fired.get();
    shellOut = true;
    return true;
}

void cEm04::onDamage(DamageInfo& info) {
    if (info.other != nullptr) {
        QorVec3 from, to;
        info.other->getCenter(from);
        getCenter(to);
        // Points from the attacker to this enemy and is stored before the base call, so that a
        // death set off there already finds it. Without an attacker the burst goes straight up.
        hitDirection = (to - from).normalized();
    } else {
        hitDirection = QorVec3(0.0f, 1.0f, 0.0f);
    }
    cEmWork::onDamage(info);
}

void cEm04::onFreezeEnd() { playObjSeq(EmShared::labels().stay, 0); }

void cEm04::onDead() {
    // coOnDestroy reads flameLit as its permission to throw fragments, so an enemy that dies
    // frozen leaves none.
    if (isFrozen()) flameLit = false;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm04::coOnDestroy>(this);
}

void cEm04::breakIntoFragments() {
    if (!EmShared::hasSceneLayer(kFragmentLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = kVariants[variant].osbName;
    set.labels = labels().fragments;
    set.labelCount = 5;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    // The lowest random bit adds 0 or 1, so a burst has 3 or 4 pieces, drawn from the five
    // fragment labels.
    param.count = 3 + (randomInt(0) & 1u);
    param.offsetX = 0.0f;
    param.offsetY = 8.0f;
    param.rangeX = 16.0f;
    param.rangeY = 16.0f;
    param.speedMin = 2.0f;
    param.speedMax = 4.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    initBrokenPieceParam(origin);
    getCenter(origin.position);
    // Only a blow straight from the side mirrors the burst.
    origin.flags = static_cast<uint32_t>(static_cast<int32_t>(hitDirection.x));
    origin.velocity = hitDirection * 2.0f;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    addToSceneLayer(burst.get(), kFragmentLayer, nullptr);
}

QorCo cEm04::coOnDestroy(QorTask::QorCoArgs&) {
    // The fragments come first because they take their origin from this enemy's centre.
    if (flameLit) breakIntoFragments();
    dieNow();
    co_return;
}

}  // namespace Em04

using Em04::cEm04;

void registerEm04aParamSheet() { Em04::registerSheet(cEm04::kVariantA); }
void registerEm04bParamSheet() { Em04::registerSheet(cEm04::kVariantB); }
void registerEm04cParamSheet() { Em04::registerSheet(cEm04::kVariantC); }
