/*
 * Waits hidden for a player, then rises and marches. The constructor fills the tuning values
 * through readParams, and startFirstAction starts coAppear, which polls isTargetInRange once a
 * frame, plays the rise and hands over to coMove. coMove has no exit of its own: it walks until
 * another action replaces it or the work ends. The placement word createWord0 steers both the
 * values read and the search test, so the two must decode it alike. Being frozen and thawed
 * changes the attack flag and the animation without touching the action.
 */
#include "game/enemy/em41/cEm41.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em41 {

namespace {

constexpr const char* kShortItem = "水平方向索敵範囲(短)";
constexpr const char* kLongItem = "水平方向索敵範囲(長)";
constexpr const char* kUpItem = "上方向索敵範囲";
constexpr const char* kDownItem = "下方向索敵範囲";
constexpr const char* kOmenItem = "攻撃予兆時間";
constexpr const char* kSpeedItem = "移動速度";

constexpr HitParam::LifeRecord kLife = {4.0f, 300};
constexpr HitParam::AttackEntry kAttack = {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{12.0f, 20.0f, 56.0f, 40.0f}};
constexpr uint32_t kFreezingAttack = 0x4;
constexpr uint32_t kRiseCue = 0xf2782ab1u;
constexpr uint32_t kRiseBank = 0x8003u;
constexpr float kGeneratorMarginX = 48.0f;
constexpr float kGeneratorMarginY = 80.0f;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// Hashed on first use and kept, since the label is compared every frame while the soldier rises.
uint32_t attackLabel() {
    static const uint32_t label = hashName("attack");
    return label;
}

}  // namespace

cEm41::cEm41(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kKindWord;
    createMainPart("Em_41.osb");
    setHitRecords(kLife, kAttack, kDefence, kIce);
    setGroundBody(QorVec3(0.0f, 20.0f, 0.0f), 24.0f, 28.0f);
    readParams();
    if (p0 >= 0 && p0 <= 3) toggleFacing();
    if (p0 == kGeneratorOption) {
        movement().outOfRangeX = kGeneratorMarginX;
        movement().outOfRangeY = kGeneratorMarginY;
    }
    facesPlayerOnLanding = p0 == kGeneratorOption;
}

// Options 0 to 7 are three bits: bit 0 adds the height band, bit 1 picks the long range, bit 2
// searches on the right. Option 6, for example, needs a player at least 302 to the right at any
// height, with the registered values. Outside 0 to 7 the search values stay 0, which does no harm
// because isTargetInRange refuses those options before using them.
void cEm41::readParams() {
    const int32_t option = createWord0;
    if (option >= 0 && option <= 7) {
        const bool longRange = (option & 2) != 0;
        searchRange = EmShared::readSheetFloat(kSheetTitle, longRange ? kLongItem : kShortItem);
        if ((option & 1) != 0) {
            searchUp = EmShared::readSheetFloat(kSheetTitle, kUpItem);
            searchDown = EmShared::readSheetFloat(kSheetTitle, kDownItem);
        }
    }
    omenTime = EmShared::readSheetFloat(kSheetTitle, kOmenItem);
    walkSpeed = EmShared::readSheetFloat(kSheetTitle, kSpeedItem);
}

bool cEm41::isTargetInRange(uint32_t player) const {
    const int32_t option = createWord0;
    if (option < 0 || option > 7) return false;
    QorVec3 c;
    cWorkLinks::players().playerCenter(c, player);
    const QorVec3 own = getPosition();
    if (option <= 3) {
        // The left search is half open: a player exactly overhead counts, one exactly searchRange
        // away does not. On the right, exactly searchRange does count.
        const float ahead = own.x - c.x;
        if (!(0.0f <= ahead && ahead < searchRange)) return false;
    } else if (!(c.x - own.x >= searchRange)) {
        return false;
    }
    if ((option & 1) == 0) return true;
    // With 80 up and 16 down, a player 79 above or 16 below is accepted, and one 80 above or 17
    // below is not.
    const float dy = c.y - own.y;
    return (0.0f <= dy && dy < searchUp) || (dy < 0.0f && dy >= -searchDown);
}

// The rise may run on into the march label or simply stop; accepting both keeps coAppear from
// waiting forever in either case.
bool cEm41::isAnimationDone() const { return getObjSeqLabel(0) == attackLabel() || !isObjSeqPlaying(0); }

void cEm41::startFirstAction() { switchAction<&cEm41::coAppear>(this); }

QorCo cEm41::coAppear(QorTask::QorCoArgs&) {
    // A generator's soldier skips the search without losing a frame. For options below 0 or above
    // 8 the test never succeeds, so the loop goes on for good.
    bool risen = createWord0 == kGeneratorOption;
    while (!risen) {
        for (uint32_t player : {0u, 1u}) {
            if (EmShared::isQualifyingPlayer(player) && isTargetInRange(player)) {
                risen = true;
                break;
            }
        }
        if (!risen) co_await qorNextFrame();
    }
    SePlayer se;
    playSe(se, kRiseCue, kRiseBank, 0.0f);
    playObjSeq(EmShared::labels().appear, 0);
    setAimPointAtCentre();
    while (!isAnimationDone()) co_await qorNextFrame();
    switchAction<&cEm41::coMove>(this);
    co_return;
}

QorCo cEm41::coMove(QorTask::QorCoArgs&) {
    motion.stopPositionMoves();
    co_await qorCall<&cEm41::waitProc>(this, omenTime);
    playObjSeq(attackLabel(), 0);
    // The sign of the facing is taken only at this call, so a later turn has to set the speed
    // again, as the loop does: 2.0 one way becomes -2.0 the other.
    setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), FLT_MAX);
    for (;;) {
        if (isWallOrLedgeAhead()) {
            toggleFacing();
            setSpeed(QorObjMotion::kPositionX, walkSpeed * facingSign(), FLT_MAX);
        }
        co_await qorNextFrame();
    }
}

void cEm41::onDamage(DamageInfo& info) {
    // Its own attack boxes hurt nobody while it stands in ice.
    if ((info.attackKind & kFreezingAttack) != 0) hits().flags &= static_cast<uint8_t>(~kHitAttack);
    cEmWork::onDamage(info);
}

// Gives back the attack flag that onDamage took away; without this a thawed soldier would touch
// players harmlessly. The march label is replayed as well.
void cEm41::onFreezeEnd() {
    hits().flags |= kHitAttack;
    playObjSeq(attackLabel(), 0);
}

}  // namespace Em41

// The item names are the same constants readParams looks up, so an item renamed or added has to
// change in both places.
void registerEm41ParamSheet() {
    using Em41::cEm41;
    EmShared::registerFloatSheet(cEm41::kSheetTitle, {{Em41::kShortItem, 176.0f},
                                                      {Em41::kLongItem, 302.0f},
                                                      {Em41::kUpItem, 80.0f},
                                                      {Em41::kDownItem, 16.0f},
                                                      {Em41::kOmenItem, 5.0f},
                                                      {Em41::kSpeedItem, 2.0f}});
}
