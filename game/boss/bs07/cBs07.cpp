/*
 * Runs the boss from its construction through its appearance and the start of each attack cycle.
 * Phases are coroutines that hand over with switchAction: coActApp leads to stay, stay picks a
 * colour and goes to majestyOfBaal, which goes to moonDive or moonStep, and startAfterCamel closes
 * the cycle through stay or backMove. Beside that chain run a watch that polls kFlagDead and a
 * sound loop that lives as long as kFlagRumble. The appearance goes forward in step with the
 * fight's event, each side waiting on battle states.
 */
#include "game/boss/bs07/cBs07.h"

#include <cmath>

#include "game/boss/bs07/Bs07Labels.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs07 {

namespace {

using namespace Bs07Label;

// The constructor keeps pointers to the life records and to kFreeze, so these must stay in static
// storage and not become locals.
constexpr HitParam::LifeRecord kLife{256.0f, 4500};
constexpr HitParam::LifeRecord kLifeHard{288.0f, 4500};
constexpr HitParam::AttackEntry kAttack[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 0.0f}, 0, 0.5f, 1.0f)};
constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 40.0f, 96.0f, 80.0f}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, 0, kTable[kFrozen0], kTable[kFrozen1], 0x01010010, 0};

struct Cue {
    uint32_t label;
    uint32_t bank;
};
constexpr Cue kRiseCues[] = {{0xc6f27d2cu, 0x8003}, {0xc6f3c570u, 0x8004}, {0xc6f1f407u, 0x8001}};
constexpr Cue kDescendCues[] = {{0x2a41bd07u, 0x8002}, {0x2a41bd94u, 0x8003}, {0x2a4305d8u, 0x8004}, {0x2a41346fu, 0x8001}};
constexpr Cue kShowoffCues[] = {{0xbb4af12bu, 0x8002}, {0xbb4af1b8u, 0x8003}, {0xbb4c39fcu, 0x8004}, {0xbb4a6893u, 0x8001}};
// The death's.
constexpr Cue kTrembleCues[] = {{0x8bbea59cu, 0x8003}};
constexpr Cue kDeathFlyUpCues[] = {{0x191fe066u, 0x8003}, {0x192128aau, 0x8004}, {0x191f5741u, 0x8001}};
constexpr Cue kWingOpenCues[] = {{0x1c7d8276u, 0x8003}, {0x1c7cf951u, 0x8001}};
constexpr Cue kMoonChargeCues[] = {{0x195b03c9u, 0x8002}};
constexpr Cue kMoonChargeLostCues[] = {{0xbbc056b2u, 0x8003}, {0xbbbfcd8du, 0x8001}};
constexpr Cue kMoonSlamCues[] = {{0x3fc38b31u, 0x8001}};
constexpr Cue kDeadInCues[] = {{0x96ad6004u, 0x8001}};
constexpr Cue kDeadTransCues[] = {{0xe9bcb6a4u, 0x8002}, {0xe9bcb731u, 0x8003}, {0xe9bdff75u, 0x8004}, {0xe9bc2e0cu, 0x8001}};

// The players are dropped at once, so a cue started here cannot be stopped later. A sound that
// needs stopping has to keep its SePlayer, as playSeMajesty does.
template <size_t N>
void playCues(cWork& work, const Cue (&cues)[N]) {
    for (const Cue& c : cues) {
        cWork::SePlayer dropped;
        work.playSe(dropped, c.label, c.bank, 0.0f);
    }
}

// The name is hashed to find the value, so the text must match the sheet's key exactly; even a
// changed full-width character gives another hash.
float appParam(const char* name) { return getParamValue(kSheetApp, hashName(name)); }

QorVec3 cameraPosition() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

}  // namespace

cBs07::cBs07(const Bs07CreateRecord& record)
    : cBsWork(record.words[0], record.words[1], record.words[2], record.words[3],
              static_cast<uint32_t>(record.words[4])) {
    // The battle record is found by the event's slot, which is 0 for this fight; the boss number
    // goes into the sub-kind.
    bossId = 0;
    subKind = kSubKind;
    setPosition(record.position);

    movement().centerOffset = QorVec3(0.0f, 48.0f, 0.0f);
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = isHardBossDifficulty() ? &kLifeHard : &kLife;
    params.life = params.lifeRecord->maxLife;
    params.setAttackTable(kAttack, 1);
    params.setDefenceTable(kDefence);
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;
    // The boss cannot take part in hits while it appears; coActApp sets kHitActive again just
    // before the fight starts.
    hits().flags &= static_cast<uint8_t>(~kHitActive);

    createObjSeq(kOsbName, 16, 0);
    playLabel(kAppearStay);
    attachHitParamsToObjSeq(0);

    // The mask keeps the start within 0 to 15, the range of kDirections.
    directionCursor = static_cast<int32_t>(randomInt(0) & 15u);
    // majestyOfBaal flips this flag before it reads it, so a set flag here makes the first attack
    // a moon step, and a clear one a moon dive.
    if (randomInt(0) % 2 == 0) flags |= kFlagDive;
    else flags &= ~kFlagDive;
    // kColourNone equals no real colour, so the first pick always counts as a change and starts
    // the repeat count at 0.
    colour = prevColour = kColourNone;
    colourRepeats = 0;
    damageDir = QorVec3();

    startCo<&cBs07::check>(this, kGroupWatch);
    startCo<&cBs07::regionSound>(this, kGroupPost);
}

cBs07::~cBs07() { camelShells.clear(); }

// The index is remembered as well as played, because onFreezeEnd starts the same label again after
// a thaw.
void cBs07::playLabel(uint32_t index) {
    labelIndex = index;
    playObjSeq(getBs07Label(index), 0);
}

// Stores the unit direction from the contact point to the boss, for the knock-back in
// coDeathTakeOff. With the boss at x 100 and a contact at x 130 on the same height, it is (-1, 0).
// A contact exactly at the boss's position gives the zero vector instead of a division by zero. It
// is stored before the base handling, so it is current if this hit is the last one.
void cBs07::onDamage(DamageInfo& info) {
    const QorVec3 p = getPosition();
    const QorVec3 away(p.x - info.contactX, p.y - info.contactY, 0.0f);
    damageDir = away.length() > 0.0f ? away.normalized() : QorVec3();
    cEmWork::onDamage(info);
}

void cBs07::onDead() {
    // Every further hit that reaches the empty life lands here too: the fall already runs.
    if (!death_.take()) return;
    cBsWork::onDead();
    // The death is not started here: check sees the flag on its next pass and switches the action.
    flags |= kFlagDead;
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    setBattleState8();
}

// The table has 76 labels, so an index outside it falls back to label 0.
void cBs07::onFreezeEnd() { playLabel(labelIndex < 76 ? labelIndex : 0); }

// ---------------------------------------------------------------------------------------------
// Targets and sounds

uint32_t cBs07::targetPlayer() const {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    return order.count > 0 ? order.player[0] : 0;
}

QorVec3 cBs07::targetPosition() const {
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, targetPlayer());
    return p;
}

float cBs07::targetSign() const { return getPosition().x > targetPosition().x ? -1.0f : 1.0f; }

void cBs07::playSeRise() { playCues(*this, kRiseCues); }
void cBs07::playSeDescend() { playCues(*this, kDescendCues); }
void cBs07::playSeShowoff() { playCues(*this, kShowoffCues); }
void cBs07::playSeMajesty(SePlayer& first, SePlayer& second) {
    playSe(first, 0x2e49ed98u, 0x8002, 0.0f);
    playSe(second, 0x2e49ee25u, 0x8003, 0.0f);
}
void cBs07::playSeCamelShell() {
    SePlayer dropped;
    playSe(dropped, 0xe517b6b8u, 0x8002, 0.0f);
}
void cBs07::playSeTremble() { playCues(*this, kTrembleCues); }
void cBs07::playSeDeathFlyUp() { playCues(*this, kDeathFlyUpCues); }
void cBs07::playSeWingOpen() { playCues(*this, kWingOpenCues); }
void cBs07::playSeMoonCharge() { playCues(*this, kMoonChargeCues); }
void cBs07::playSeMoonChargeLost() { playCues(*this, kMoonChargeLostCues); }
void cBs07::playSeMoonSlam() { playCues(*this, kMoonSlamCues); }
void cBs07::playSeDeadIn() { playCues(*this, kDeadInCues); }
void cBs07::playSeDeadTrans() { playCues(*this, kDeadTransCues); }

// ---------------------------------------------------------------------------------------------
// The watch, the appearance and the loop

QorCo cBs07::check(QorTask::QorCoArgs&) {
    // Runs in its own group beside the current action, so the death can cut in on whichever phase
    // is running. It ends after the switch, since there is nothing left to watch.
    for (;;) {
        if ((flags & kFlagDead) != 0) {
            // The rumble would otherwise go on for ever without its pose.
            flags &= ~kFlagRumble;
            switchAction<&cBs07::death>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
}

QorCo cBs07::coActApp(QorTask::QorCoArgs&) {
    playLabel(kAppearStay);
    const float y0 = getPosition().y;
    while (!isBattleState(kStateCameraOnBoss)) {
        const QorVec3 p = getPosition();
        // Until the camera is on the boss, it follows three quarters of the camera's height
        // difference, so it seems to drift against the view. From y0 1098 with the camera at 1200
        // it stands at 1098 + 0.75 * 102 = 1174.5. The drift is taken back to y0 afterwards.
        setPosition(QorVec3(p.x, y0 + 0.75f * (cameraPosition().y - y0), p.z));
        co_await qorNextFrame();
    }
    {
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x, y0, p.z));
    }
    // The player's height is taken before the rise; the descent further down ends relative to this
    // value, not to where the player stands by then.
    appearTargetY = targetPosition().y;
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("カメラ停止後の待機時間"));

    playLabel(kAppearFlyStart);
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("シルエット上昇開始待機時間"));

    playLabel(kAppearFly);
    playSeRise();
    {
        const float d = (cameraPosition().y + 184.0f) - getPosition().y;
        const float T = appParam("シルエット上昇移動時間");
        // From rest, a distance d in time T needs an acceleration of 2d / T². For d 200 and T 100
        // that is 0.04. A T of 0 gives no acceleration rather than a division by zero.
        const float accel = T != 0.0f ? 2.0f * d / (T * T) : 0.0f;
        setSpeedAccel(QorObjMotion::kPositionY, 0.0f, accel, T);
    }
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("シルエット上昇後の待機時間"));

    // Hands control to the event and waits until it sets kStateAppear. The same exchange happens
    // again after the descent, so both sides must keep to this order.
    setBattleState(kStateBossShown);
    while (!isBattleState(kStateAppear)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("カメラが戻った後の待機時間"));

    playLabel(kStay);
    playSeDescend();
    {
        const QorVec3 camera = cameraPosition();
        const float x = camera.x + kScreenRangeX - (appParam("登場位置の右壁からの距離") + 16.0f);
        setPosition(QorVec3(x, camera.y + 360.0f, getPosition().z));
        const float T = appParam("登場時の下降移動時間");
        const float d = (appearTargetY + appParam("登場位置の高さ")) - getPosition().y;
        QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kPositionY);
        if (track != nullptr) {
            // The reverse of the rise: it starts at full speed and slows to a stop at the target.
            // For d -300 and T 60 the speed is -10 and the acceleration about 0.167, which covers
            // -600 + 300 = -300 and ends at speed 0.
            track->speed = T != 0.0f ? 2.0f * d / T : 0.0f;
            track->acceleration = T != 0.0f ? -2.0f * d / (T * T) : 0.0f;
            track->elapsed = 0.0f;
            track->duration = T;
        }
    }
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("登場後の待機時間"));

    // Taken only once the descent track is gone, so it holds the height where the boss really came
    // to rest.
    homeY = getPosition().y;
    setBattleState(kStateBossShown);
    while (!isBattleState(kStateAppear)) co_await qorNextFrame();

    playLabel(kShowoff);
    playSeShowoff();
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("登場待機後の見栄切り時間"));
    playLabel(kStay);
    co_await qorCall<&cBsWork::coWaitProc>(this, appParam("登場見栄切り後の待機時間"));

    setBattleState(kStateAppeared);
    while (!isBattleState7()) co_await qorNextFrame();

    hits().flags |= kHitActive;
    switchAction<&cBs07::stay>(this);
    co_return;
}

QorCo cBs07::stay(QorTask::QorCoArgs&) {
    playLabel(kStay);
    chooseNextColour();
    switchAction<&cBs07::majestyOfBaal>(this);
    co_return;
}

// Picks the next colour at random under three rules. Blue or yellow can come at most three times
// running, as two repeats exclude it. After a red, the next two picks cannot be red, the third and
// fourth may be, and the fifth must be if none came before. At the start there is no cooldown, so
// any of the first four may be red. At least one of blue and yellow stays in the list, so count is
// never 0.
void cBs07::chooseNextColour() {
    prevColour = colour;
    const int32_t excluded = colourRepeats >= 2 ? colour : -1;
    int32_t candidates[3];
    uint32_t count = 0;
    if (picksBeforeRed <= 0) {
        candidates[count++] = kColourRed;
    } else {
        if (redCooldown > 0) --redCooldown;
        else candidates[count++] = kColourRed;
        if (excluded != kColourBlue) candidates[count++] = kColourBlue;
        if (excluded != kColourYellow) candidates[count++] = kColourYellow;
    }
    const uint32_t r = randomInt(0);
    const int32_t choice = candidates[r % count];
    // Counted down before the reset below, so a red pick leaves exactly 4 and not 3.
    --picksBeforeRed;
    if (choice == prevColour) {
        ++colourRepeats;
    } else {
        colourRepeats = 0;
        if (choice == kColourRed) {
            redCooldown = 2;
            picksBeforeRed = 4;
        }
    }
    colour = choice;
}

QorCo cBs07::majestyOfBaal(QorTask::QorCoArgs&) {
    flags &= ~kFlagRumble;
    // Takes the next entry of the fixed walk and wraps after the sixteenth, so the order is the
    // same each round and only the starting point varies.
    direction = kDirections[directionCursor & 15];
    directionCursor = (directionCursor + 1) % 16;
    startCo<&cBs07::majestyOfBaalSound>(this, kGroupRumble);
    // Direction 2 with colour 1 gives 2 * 3 + 1 = 7, and kRegionPose[7] is 18, the label
    // "region_up_blue".
    const uint32_t pose = static_cast<uint32_t>(direction * 3 + colour);
    playLabel(pose < 12 ? kRegionPose[pose] : 0u);

    const bool hard = isHardBossDifficulty();
    for (float timer = hard ? 100.0f : 150.0f; timer > 0.0f;) {
        timer -= getDeltaTime();
        requestVibration({0.5f, 30.0f, 1, kVibMajesty, kAlivePlayers});
        co_await qorNextFrame();
    }

    // Ends the loop in majestyOfBaalSound, which stops both sounds on its next pass.
    flags &= ~kFlagRumble;
    targetX = targetPosition().x;
    playLabel(kJumpStandby);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playLabel(kStay);
    co_await qorCall<&cBsWork::coWaitProc>(this, hard ? 12.0f : 30.0f);

    // The legion runs in a group of its own beside the coming step or dive; the death has to stop
    // it by that group.
    startCo<&cBs07::degionMove>(this, kGroupLegion, direction);
    flags ^= kFlagDive;
    if ((flags & kFlagDive) != 0) switchAction<&cBs07::moonDive>(this);
    else switchAction<&cBs07::moonStep>(this);
    co_return;
}

QorCo cBs07::majestyOfBaalSound(QorTask::QorCoArgs&) {
    // Set by the sound coroutine itself, so majestyOfBaal must clear the flag before it starts
    // this one, not after.
    flags |= kFlagRumble;
    SePlayer first, second;
    const auto playing = [&] { return (first && first->isPlaying()) || (second && second->isPlaying()); };
    const auto stopBoth = [&] {
        if (first) first->stop(0.0f, 0.0f);
        if (second) second->stop(0.0f, 0.0f);
    };
    while ((flags & kFlagRumble) != 0) {
        const bool frozen = isFrozen();
        // Starts the pair again once neither sounds, which also brings it back after a thaw; while
        // the boss is frozen the pair is silenced.
        if (!playing() && !frozen) playSeMajesty(first, second);
        else if (playing() && frozen) stopBoth();
        co_await qorNextFrame();
    }
    stopBoth();
    co_return;
}

// A dive's cycle goes straight to the next one, while a step's cycle first takes the way back
// through backMove. The flag still holds the choice majestyOfBaal made.
void cBs07::startAfterCamel() {
    if ((flags & kFlagDive) != 0) switchAction<&cBs07::stay>(this);
    else switchAction<&cBs07::backMove>(this);
}

}  // namespace Bs07
