/*
 * Runs the boss from construction to its patrol: it loads the tuning, plays the entrance, then
 * moves and chooses attacks. Once the fight begins, two loops run side by side: coActMove, with
 * coSubUpDown beside it, moves the body around home and counts the ends of the swing, while
 * coActSelect reads those counts each frame and starts the attack coroutines. Foothold and press
 * attacks take over the body and hand it back by switching to coActMove. The damage and freeze
 * handlers can cut in at any of these points, so they save what they need in members.
 */
#include "game/boss/bs02/cBs02.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs02/cEshBs02AshibaControl.h"
#include "game/boss/bs02/cEshBs02DeathAttackControl.h"
#include "game/boss/bs02/cEshBs02HoushiControl.h"
#include "game/boss/bs02/cEshBs02PressControl.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs02 {

namespace {

// The maximum also sets when the press opens: canStartPress wants half of it or less, so 48 here
// and 72 on hard.
constexpr HitParam::LifeRecord kLife{96.0f, 3500};
constexpr HitParam::LifeRecord kLifeHard{144.0f, 3500};
constexpr HitParam::AttackEntry kAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};

constexpr cLabelWord kStartShaking{"start_shaking"};
constexpr cLabelWord kStartFloat{"start_float"};
constexpr cLabelWord kSporeCharge{"spore_charge"};
constexpr cLabelWord kMove{"move"};
// While one of these plays, the body's position is shifted by kPressBodyDrop against the other
// animations. An animation added to the press in that pose must be listed here too, or freezing in
// it skips the shift.
constexpr cLabelWord kPressBody[] = {"press_fall", "press_landing", "mushbody_change", "poison_mushbody",
                                     "beauty_change"};

// Sheet entries: body sheet, then body sheet 2; the hard entry when there is one.
struct FloatEntry {
    // Points to the member that readParams fills, so a new float parameter needs just a member and
    // a row in the table.
    float cBs02::* field;
    bool second;
    const char* normal;
    // Null means that the hard difficulty shares the normal entry.
    const char* hard;
};
const FloatEntry kFloatEntries[] = {
    {&cBs02::riseTime, false, "開始演出上昇時間", nullptr},
    {&cBs02::riseDistance, false, "開始演出上昇距離", nullptr},
    {&cBs02::speedX, false, "移動速度X", "移動速度X(高難度)"},
    {&cBs02::speedY, false, "移動速度Y", "移動速度Y(高難度)"},
    {&cBs02::swingHeight, false, "上下移動幅", nullptr},
    {&cBs02::pressWarnTime, false, "プレス攻撃ボス本体の予兆時間", "プレス攻撃ボス本体の予兆時間(高難度)"},
    {&cBs02::pressFallAccel, false, "プレス攻撃ボス本体の落下加速度", "プレス攻撃ボス本体の落下加速度(高難度)"},
    {&cBs02::pressChangeDelay, false, "プレス攻撃着地後、変身に移るまでの時間", nullptr},
    {&cBs02::riseMaxSpeed, false, "プレス攻撃終了後、ボス本体上昇時の最高速度", nullptr},
    {&cBs02::chanceTime, false, "プレス攻撃上昇前のチャンスタイム", "プレス攻撃上昇前のチャンスタイム(高難度)"},
    {&cBs02::knockDistance, true, "死亡リアクション吹っ飛び距離", nullptr},
    {&cBs02::knockTime, true, "死亡リアクション吹っ飛び時間", nullptr},
    {&cBs02::beautyReactionWait, true, "死亡リアクション後待機時間(美女)", nullptr},
    {&cBs02::mushroomReactionWait, true, "死亡リアクション後待機時間(キノコ)", nullptr},
    {&cBs02::finalSpeedX, true, "死に際の一撃中移動速度X", nullptr},
    {&cBs02::finalRiseSpeedY, true, "死に際の一撃中上昇時初速Y", nullptr},
    {&cBs02::finalFallSpeedY, true, "死に際の一撃中降下速度Y", nullptr},
    {&cBs02::finalRiseAccelY, true, "死に際の一撃中加速度Y", nullptr},
    {&cBs02::finalBlinkDelay, true, "最後の吸引行動からボス最終点滅までの時間(通常)", nullptr},
    {&cBs02::finalBlinkTime, true, "死に際の一撃ボス最終点滅時間(通常)", nullptr},
    {&cBs02::explosionTime, true, "死に際の一撃爆発展開時間", nullptr},
};

// The cues of one list are requested together in the same frame, each from its own bank.
constexpr cBs02::Cue kStartCues[] = {{0x1dc98009u, 0x8002}, {0x1dc98096u, 0x8003}, {0x1dcac8dau, 0x8004}, {0x1dc8f771u, 0x8001}};
constexpr cBs02::Cue kRoarCues[] = {{0x9abbf24au, 0x8002}, {0x9abbf2d7u, 0x8003}, {0x9abd3b1bu, 0x8004}, {0x9abb69b2u, 0x8001}};
constexpr cBs02::Cue kSporeShotCue[] = {{0x3ead85beu, 0x8003}};
constexpr cBs02::Cue kFootholdChargeCues[] = {{0x9d046111u, 0x8003}, {0x9d03d7ecu, 0x8001}};
constexpr cBs02::Cue kFootholdReturnCues[] = {{0xc6e6f694u, 0x8003}, {0xc6e66d6fu, 0x8001}};
constexpr cBs02::Cue kPressChargeCues[] = {{0x5b787115u, 0x8003}, {0x5b77e7f0u, 0x8001}};
constexpr cBs02::Cue kPressLandingCues[] = {{0xe37a5ed9u, 0x8003}, {0xe379d5b4u, 0x8001}};
constexpr cBs02::Cue kBeautyChangeCues[] = {{0xe1715708u, 0x8003}, {0xe170cde3u, 0x8001}};
constexpr cBs02::Cue kDeathTurnCues[] = {{0x6f1742e6u, 0x8002}, {0x6f174373u, 0x8003}, {0x6f16ba4eu, 0x8001}};
constexpr cBs02::Cue kFinalJumpCues[] = {{0x7d521cc9u, 0x8002}, {0x7d521d56u, 0x8003}, {0x7d53659au, 0x8004}, {0x7d519431u, 0x8001}};
constexpr cBs02::Cue kInhaleCue[] = {{0xf88c315fu, 0x8001}};
constexpr cBs02::Cue kInhaleStageCues[] = {{0xba384dbeu, 0x8003}, {0xba399602u, 0x8004}};
constexpr cBs02::Cue kExplosionChargeCues[] = {{0xacc416a6u, 0x8003}, {0xacc38d81u, 0x8001}};
constexpr cBs02::Cue kAllyFinishCues[] = {{0xb9ca3632u, 0x8002}, {0xb9ca36bfu, 0x8003}, {0xb9cb7f03u, 0x8004}, {0xb9c9ad9au, 0x8001}};
constexpr cBs02::Cue kExplosionCues[] = {{0x82c50dcbu, 0x8002}, {0x82c50e58u, 0x8003}, {0x82c6569cu, 0x8004}, {0x82c48533u, 0x8001}};

}  // namespace

// Returns a reference to one of two constants, so the constructor can keep the address in the hit
// parameters without owning anything.
const HitParam::LifeRecord& cBs02::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

cBs02::cBs02() : cBsWork(0, 0, 0, 0, 0) {
    subKind = 2;
    setPosition(QorVec3(kStartX, kStartY, 0.0f));
    movement().directionFlags = 0;

    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &lifeRecordFor(isHardBossDifficulty());
    params.life = params.lifeRecord->maxLife;
    params.setAttackTable(kAttack, static_cast<uint32_t>(std::size(kAttack)));
    params.setDefenceTable(Bs02Record::kDefence);
    freezing().sprites = &Bs02Record::kFreezeA;
    freezing().spriteCount = 1;

    createObjSeq(kOsbName, 16, 0);
    attachHitParamsToObjSeq(0);
    // The hovering body ignores the map. coActAttackPress turns kMoveMap on for its fall and off
    // again before it climbs.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    setFlyingBody();
    movement().centerOffset = QorVec3(0.0f, 40.0f, 0.0f);
    // The boss cannot take part in hits during the entrance; coActApp turns this flag on once the
    // battle has started.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // coActApp uses riseDistance and riseTime without reading the sheets itself, so they must be
    // loaded here.
    readParams();
}

cBs02::~cBs02() = default;

// The box used whenever the boss hovers. The press swaps in a smaller one, so whatever ends or
// interrupts the press has to call this again.
void cBs02::setFlyingBody() { movement().body = {0.0f, 0.0f, 80.0f, 80.0f, 2, 2, 0}; }

// Runs in the constructor and again at each start of coActMove, so the values can change between
// two patrols but not within one.
void cBs02::readParams() {
    const bool hard = isHardBossDifficulty();
    for (const FloatEntry& e : kFloatEntries) {
        const uint32_t sheet = e.second ? uint32_t(Bs02Label::kSheetBody02) : uint32_t(Bs02Label::kSheetBody);
        // A missing hard name falls back to the normal entry, so on hard a parameter is looked up
        // under its own hard name only where the table gives one.
        const char* name = hard && e.hard != nullptr ? e.hard : e.normal;
        this->*e.field = getParamValue(sheet, hashName(name));
    }
    // Zero switches the spore attack off, since coActSelect tests for it before dividing;
    // footholdEvery follows the same rule.
    sporeEvery = static_cast<int32_t>(getParamValueInt(
        Bs02Label::kSheetBody, hashName(hard ? "胞子攻撃を最底位置到達何回目に行うか(高難度)"
                                             : "胞子攻撃を最底位置到達何回目に行うか")));
    footholdEvery = static_cast<int32_t>(getParamValueInt(Bs02Label::kSheetBody, hashName("足場攻撃を最高位置到達何回目に行うか")));
}

// Recomputes the patrol limits from home and records in outOfRange whether the body, with its
// margin, sticks out of them. coActMove calls it before each leg, and canStartPress reads the
// limits and the flag left by the latest call.
bool cBs02::updateMoveRange() {
    rangeRight = home.x + kPatrolHalfWidth;
    rangeLeft = home.x - kPatrolHalfWidth;
    outOfRange = 0;
    const float x = getPosition().x;
    // With home.x at 20088 the limits are 19920 and 20256, so any x from 19960 to 20216 counts as
    // inside.
    if (rangeRight >= x + kPatrolMargin && x - kPatrolMargin >= rangeLeft) return true;
    outOfRange = 1;
    return false;
}

bool cBs02::isPressBodyAnim() const {
    const uint32_t label = getObjSeqLabel(0);
    for (const cLabelWord& l : kPressBody)
        if (label == l.word) return true;
    return false;
}

// Tells coActSelect whether a press may begin. The state checks come first, then either a player
// nearly below or above the boss, or, when the boss is out of its range, a living player past the
// limit it is moving away from.
bool cBs02::canStartPress() {
    // attackedOnce is set at the end of a spore or foothold attack, so a press is never the first
    // attack.
    if (actionState == kActionFoothold || actionState == kActionPress || attackedOnce == 0) return false;
    const HitParam::cHitParams& params = *getHitParams();
    // Exactly half still passes: 48 of 96 allows the press, anything above it does not.
    if (params.life > params.lifeRecord->maxLife * 0.5f) return false;
    // coActSelect spends this flag when it starts a press, and a foothold attack restores it, so
    // two presses always have a foothold attack between them.
    if (pressReady == 0) return false;
    const float x = getPosition().x;
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerAbsent(player)) continue;
        QorVec3 p;
        cWorkLinks::players().playerPosition(p, player);
        // Only the horizontal distance counts: a player at most 20 units to either side of the
        // boss is enough, at any height.
        if (p.x >= x - kPressReach && p.x <= x + kPressReach) return true;
    }
    if (outOfRange == 0) return false;
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        // Moving left while a player stands at or beyond the right limit, or the mirror case
        // below, means the patrol is leaving that player behind.
        if (movingRight == 0 && c.x >= rangeRight) return true;
        if (movingRight == 1 && c.x <= rangeLeft) return true;
    }
    return false;
}

// Builds the controller, puts it in the scene layer and gives the caller a weak pointer only. An
// attack that must wait for its shells polls that pointer until it is empty, so the boss never
// keeps a controller alive.
QorTWeakPointer<cWork> cBs02::createControl(Control kind, uint8_t hard) {
    cWork::SPtr control;
    switch (kind) {
    case Control::Houshi:
        control = cWork::SPtr(new EshBs02::cEshBs02HoushiControl(QorTWeakPointer<cBs02>(this), hard != 0));
        break;
    case Control::Ashiba:
        control = cWork::SPtr(new EshBs02::cEshBs02AshibaControl(QorTWeakPointer<cBs02>(this), hard != 0));
        break;
    case Control::Press:
        control = cWork::SPtr(new EshBs02::cEshBs02PressControl(QorTWeakPointer<cBs02>(this), hard != 0));
        break;
    case Control::DeathAttack:
        control = cWork::SPtr(new EshBs02::cEshBs02DeathAttackControl(QorTWeakPointer<cBs02>(this), hard != 0));
        break;
    // The empty pointer makes a wait on the controller end at once.
    default:
        return {};
    }
    addToSceneLayer(control.get(), kControlLayer, nullptr);
    return QorTWeakPointer<cWork>(control);
}

// ---------------------------------------------------------------------------------------------
// Hits

void cBs02::onDamage(DamageInfo& info) {
    const QorVec3 p = getPosition();
    float dx = p.x - info.contactX;
    float dy = p.y - info.contactY;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A contact point exactly on the boss's position has no direction; the vector then stays zero
    // instead of dividing by zero.
    if (length > 0.0f) {
        dx /= length;
        dy /= length;
    }
    // Points from the contact to the boss. With the boss at (100, 50) and the contact at (103, 54)
    // it is (-0.6, -0.8), and coActOnDeathAttack takes the negative x as a push to the left.
    hitDirection = QorVec3(dx, dy, 0.0f);
    // In the last action of an ally battle, the ally's shot does no ordinary damage: it goes
    // straight to coActDead, which is the way out of the endless wait in coActOnDeathAttackAssist.
    if (actionState == kActionLast && isAllyAssistBattle() && info.other != nullptr &&
        info.other->subKind == kAllyShotSubKind) {
        switchAction<&cBs02::coActDead>(this);
        return;
    }
    cEmWork::onDamage(info);
}

// Saves the label and time of the running animation so that onFreezeEnd can resume it at the same
// point.
void cBs02::onFreezeStart() {
    frozenLabel = getObjSeqLabel(0);
    if (const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0)) frozenTime = player->time;
    // The shift made here must be undone by exactly the same amount on thawing: a y of 200 becomes
    // 248 and then 200 again.
    if (isPressBodyAnim()) {
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x, p.y + kPressBodyDrop, p.z));
    }
}

void cBs02::onFreezeEnd() {
    for (const cLabelWord& l : kPressBody) {
        // Tests the saved label and not the current one, because the freeze may have changed what
        // is playing since the shift was decided.
        if (frozenLabel == l.word) {
            const QorVec3 p = getPosition();
            setPosition(QorVec3(p.x, p.y - kPressBodyDrop, p.z));
            break;
        }
    }
    playObjSeqEx(frozenLabel, true, 0, frozenTime);
}

// ---------------------------------------------------------------------------------------------
// Sounds

void cBs02::playCues(std::span<const Cue> cues) {
    for (const Cue& cue : cues) {
        SePlayer handle;
        playSe(handle, cue.label, cue.bank, 0.0f);
    }
}

// The id names the request, so that cancelVibration can later end it, as coActDead does with the
// press vibration.
void cBs02::vibrate(float power, float frames, uint32_t id) { requestVibration({power, frames, 1, id, kAlivePlayers}); }

void cBs02::playStartCues() { playCues(kStartCues); }
void cBs02::playRoarCues() { playCues(kRoarCues); }
void cBs02::playSporeShotCue() { playCues(kSporeShotCue); }
void cBs02::playFootholdChargeCues() { playCues(kFootholdChargeCues); }
void cBs02::playFootholdReturnCues() { playCues(kFootholdReturnCues); }
void cBs02::playPressChargeCues() { playCues(kPressChargeCues); }
void cBs02::playPressLandingCues() { playCues(kPressLandingCues); }
void cBs02::playBeautyChangeCues() { playCues(kBeautyChangeCues); }
void cBs02::playDeathTurnCues() { playCues(kDeathTurnCues); }
void cBs02::playFinalJumpCues() { playCues(kFinalJumpCues); }
void cBs02::playInhaleCue() { playCues(kInhaleCue); }
void cBs02::playInhaleStageCues() { playCues(kInhaleStageCues); }
void cBs02::playExplosionChargeCues() { playCues(kExplosionChargeCues); }
void cBs02::playAllyFinishCues() { playCues(kAllyFinishCues); }
void cBs02::playExplosionCues() { playCues(kExplosionCues); }

// ---------------------------------------------------------------------------------------------
// Appearance, selection and patrol

void cBs02::startAction(int32_t action) {
    // Only records the state that canStartPress and onDamage test; it starts no coroutine.
    prevAction = actionState;
    actionState = action;
}

QorCo cBs02::coActApp(QorTask::QorCoArgs&) {
    startAction(kActionApp);
    playObjSeq(kStartShaking, 0);
    playStartCues();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(kStartFloat, 0);
    // The rise is made of two equal halves with different move modes. With a riseDistance of 80
    // and a riseTime of 60, each half covers 40 in 30, and the second starts only when the first
    // track is gone.
    motion.startMove(1, 1, 0, riseDistance * 0.5f, riseTime * 0.5f);
    while (motion.hasTrack(1)) co_await qorNextFrame();
    motion.startMove(1, 2, 0, riseDistance * 0.5f, riseTime * 0.5f);
    while (motion.hasTrack(1)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    playObjSeq(kSporeCharge, 0);
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    // The battle state is shared with the fight's event, so the order matters: this value goes out
    // before the roar and the next one after it.
    setBattleState(kStateMusicOff);
    playRoarCues();
    co_await qorCall<&cBsWork::coWaitProc>(this, BossShared::labelLength(*this, 0, kSporeCharge));
    setBattleState(kStateRoarOver);
    co_await qorCall<&cBsWork::coWaitProc>(this, 20.0f);
    // The entrance stops here until the event moves the battle state on to 7; nothing in this
    // class sets that value.
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();

    hits().flags |= kHitActive;
    // Taken after the rise, because patrol and swing are both measured from this point. homeX
    // keeps the column for the descent in coActOnDeathAttack.
    home = getPosition();
    homeX = home.x;
    setFlyingBody();
    // The selector has a group of its own, so it survives when it stops the patrol and attack
    // groups; only onDead ends it.
    startCo<&cBs02::coActSelect>(this, kGroupSelect);
    switchAction<&cBs02::coActMove>(this);
    co_return;
}

QorCo cBs02::coActSelect(QorTask::QorCoArgs&) {
    // A count stays the same for many frames. Remembering the last one used makes each count start
    // its attack once.
    uint32_t lastBottom = bottomCount;
    uint32_t lastTop = topCount;
    for (;;) {
        if (canStartPress()) {
            // Spent at once, so the press has to be earned again through a foothold attack.
            pressReady = 0;
            // Moves that have been started run on without the coroutine that began them, so the
            // tracks are stopped as well as the groups; otherwise the patrol would pull at the
            // falling body.
            motion.stopPositionMoves();
            stopCoroutines(kGroupAction);
            stopCoroutines(kGroupAttack);
            startCo<&cBs02::coActAttackPress>(this, kGroupAttack);
        }
        const uint32_t every = static_cast<uint32_t>(sporeEvery);
        // With sporeEvery at 3, the spores come at bottom counts 1, 4 and 7. The patrol is left
        // running, as this attack does not move the body.
        if (bottomCount != 0 && every != 0 && bottomCount % every == 1 && bottomCount != lastBottom) {
            lastBottom = bottomCount;
            stopCoroutines(kGroupAttack);
            startCo<&cBs02::coActAttackHoushi>(this, kGroupAttack);
        }
        const uint32_t foothold = static_cast<uint32_t>(footholdEvery);
        // With footholdEvery at 2, this starts at top counts 2, 4 and 6. The first top never
        // triggers it, even with a value of 1.
        if (topCount > 1 && foothold != 0 && topCount % foothold == 0 && topCount != lastTop) {
            motion.stopPositionMoves();
            stopCoroutines(kGroupAction);
            pressReady = 1;
            lastTop = topCount;
            stopCoroutines(kGroupAttack);
            startCo<&cBs02::coActAttackAshiba>(this, kGroupAttack);
        }
        co_await qorNextFrame();
    }
}

QorCo cBs02::coActMove(QorTask::QorCoArgs&) {
    startAction(kActionMove);
    readParams();
    motion.stopPositionMoves();
    // After a spore attack or a press the move animation is already playing, and restarting it
    // would make it jump back to its first frame.
    if (getObjSeqLabel(0) != kMove.word) playObjSeq(kMove, 0);
    // The swing sits in kGroupAction, so the selector's stop of that group ends it before a press
    // or a foothold attack.
    startCo<&cBs02::coSubUpDown>(this, kGroupAction);
    bool firstTurn = true;
    for (;;) {
        updateMoveRange();
        const float x = getPosition().x;
        // The signed distance to the turning point, a margin short of the limit. With limits of
        // 19920 and 20256, x at 20088 and movement to the right, it is 128; a speedX of 2 then
        // gives two halves of 64 in 32 each.
        const float d = movingRight != 0 ? rangeRight - x - kPatrolMargin : rangeLeft - x + kPatrolMargin;
        const float half = d * 0.5f;
        const float t = std::fabs(half / speedX);
        motion.startMove(0, 1, 0, half, t);
        while (motion.hasTrack(0)) co_await qorNextFrame();
        motion.startMove(0, 2, 0, half, t);
        while (motion.hasTrack(0)) co_await qorNextFrame();
        movingRight = movingRight != 0 ? 0 : 1;
        if (!firstTurn) co_await qorNextFrame();
        firstTurn = false;
    }
}

// Swings between home.y minus and plus swingHeight, on its own timing, independent of the
// horizontal legs.
QorCo cBs02::coSubUpDown(QorTask::QorCoArgs&) {
    for (;;) {
        const float target = goingDown != 0 ? home.y - swingHeight : home.y + swingHeight;
        // Measured from the current height, so a swing restarted after an attack still ends at the
        // same extremes. With home.y at 600 and swingHeight at 32, the first leg down covers 32
        // and the later ones 64.
        const float half = (target - getPosition().y) * 0.5f;
        const float t = std::fabs(half / speedY);
        if (half != 0.0f) motion.startMove(1, 1, 0, half, t);
        co_await qorCall<&cBsWork::coWaitProc>(this, t);
        if (half != 0.0f) motion.startMove(1, 2, 0, half, t);
        co_await qorCall<&cBsWork::coWaitProc>(this, t);
        // Counted on arrival, so an interrupted leg does not count. No frame passes between the
        // count and the change of direction below; when the selector stops this coroutine because
        // of the new count, goingDown already holds the next direction.
        if (goingDown != 0) ++bottomCount;
        else ++topCount;
        goingDown = goingDown != 0 ? 0 : 1;
        co_await qorNextFrame();
    }
}

}  // namespace Bs02
