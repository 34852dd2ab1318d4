// The mech dog: his bite, his stomp with its shock wave, the iron body that drains weapon points,
// his parts, intro flame and death explosion, his walk and squat, his floor labels and his hover
// at the top of a jump.
#include "game/player/body/cBody.h"

#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/effects/cPlayEff.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/BreakableFloor.h"
#include "game/player/body/c2ndFloorObj.h"

namespace PlBase {

namespace {

// Drives the bite, stomp, iron body and hover through flags and timers shared with the common body
// code. startPumbleAction starts the action coroutines, which hand back to kActionStay when they
// finish, while updatePumble advances the iron body and the hover. kActionFlagIronBody ties
// together the defence flags, the visible part and the point drain, so the attack table has to be
// rebuilt when it changes. Floor animations pass through selectPumbleFloorLabel, which picks one
// of three labels by the cells under the feet.
constexpr uint32_t kStateHoverArmed = cBody::kStateDamage20;
// The same two bits are used under their other names in the stay action: stayFloor sets
// kStateDamage20, which arms the hover, and stayAir leaves the label alone while kStateDamage40 is
// set.
constexpr uint32_t kStateHovering = cBody::kStateDamage40;
constexpr uint32_t kIronBodyDefence = 12;
constexpr uint32_t kPartIntroFire = 38;
constexpr uint32_t kPartHoverJet = 37;
constexpr uint32_t kStompShellKey = 30;
constexpr uint32_t kStompShellKind = 41;
constexpr float kStompLandingFrames = 3.0f;
constexpr float kIronPoseFrames = 20.0f;
constexpr float kHoverPulseFrames = 6.0f;
constexpr int32_t kPumbleEffectLayer = 16;

// The sheet is searched by the hash of the name, so a key passed here has to match the sheet's
// spelling exactly.
float itemPumble(const char* name) { return getCharacterSheetValue(kPumble, hashName(name)); }

} // namespace

// Dispatcher and records.

bool cBody::startPumbleAction(uint32_t id) {
    switch (id) {
        case kActionAttack:
            return startCharacterAction<&cBody::coActionPumbleAttack>();
        case kActionSubWeapon1:
            // Ending the form returns false because no action starts; the running action and
            // actionId stay as they were.
            if ((actionFlags & kActionFlagIronBody) != 0) {
                // Selecting the form again ends it, free of cost.
                endPumbleIronBody(true);
                return false;
            }
            // The floor test comes first, so a press in the air costs no weapon points.
            if (!isOnFloor() || !consumeWeaponPoints()) return false;
            return startCharacterAction<&cBody::coActionPumbleSubWeapon00>();
        case kActionAirDownAttack:
            return startCharacterAction<&cBody::coActionPumbleStompAttack>();
        default:
            return false;
    }
}

// The bonus goes to all three bite values but just to the first value of the second record. With
// powers 3, 4 and 2 and a bonus of 1, the records hold 4, 4, 4 and 5, 2, 2.
void cBody::applyPumbleAttackTable(float bonus) {
    const float bite = getAttackPower(0, 1) + bonus;
    attackTable[0] = AttackRecord{{bite, bite, bite}, 1, 4, 6.0f};
    const float later = getAttackPower(1, 2);
    attackTable[1] = AttackRecord{{getAttackPower(1, 1) + bonus, later, later}, 1, 4, 6.0f};
    // Read from the flag at this moment, so code that changes kActionFlagIronBody must do so
    // before it rebuilds the table.
    defence.flags = (actionFlags & kActionFlagIronBody) != 0 ? kIronBodyDefence : 0;
}

// Covers the labels that getPostureKind does not settle itself, which is why plain "squat" is
// absent. A new squatting or airborne label has to be added to its list here, or the stance reads
// as 0.
int cBody::getPumblePostureKind() const {
    static const uint32_t squat[] = {
        hashName("attack_squat0"), hashName("attack_squat1"), hashName("attack_squat2"), hashName("squat_tank"),
        hashName("squat_spike"), hashName("squatwalk"), hashName("squatwalk_tank"), hashName("squatwalk_spike"),
        hashName("attack_squat_tank0"), hashName("attack_squat_tank1"), hashName("attack_squat_tank2"),
        hashName("attack_squat_spike0"), hashName("attack_squat_spike1"), hashName("attack_squat_spike2"),
    };
    static const uint32_t air[] = {
        hashName("weapon_jump"), hashName("stomp"), hashName("hover"), hashName("hover_back"), hashName("weapon_hover"),
        hashName("attack_hover0"), hashName("attack_hover1"), hashName("muteki_jump"),
    };
    const uint32_t current = getObjSeqLabel(kPumble);
    for (uint32_t l : squat) {
        if (current == l) return 1;
    }
    for (uint32_t l : air) {
        if (current == l) return 2;
    }
    return 0;
}

// Actions.

QorCo cBody::coActionPumbleAttack(QorTask::QorCoArgs&) {
    // One row per phase. The three squat and three stand names are ordered normal, spike, tank,
    // the order in which selectPumbleFloorLabel takes its arguments.
    struct PhaseLabels {
        const char* hover;
        const char* squat[3];
        const char* stand[3];
        const char* air;
        const char* up;
        const char* down;
    };
    static const PhaseLabels phases[3] = {
        {"attack_hover0", {"attack_squat0", "attack_squat_spike0", "attack_squat_tank0"},
         {"attack_stand0", "attack_stand_spike0", "attack_stand_tank0"}, "attack_jump0", "attack_up0", "attack_down0"},
        {"attack_hover1", {"attack_squat1", "attack_squat_spike1", "attack_squat_tank1"},
         {"attack_stand1", "attack_stand_spike1", "attack_stand_tank1"}, "attack_jump1", "attack_up1", "attack_down1"},
        {nullptr, {"attack_squat2", "attack_squat_spike2", "attack_squat_tank2"},
         {"attack_stand2", "attack_stand_spike2", "attack_stand_tank2"}, "attack_stand2", "attack_up2", "attack_down2"},
    };
    // Sampled once for the whole bite, whereas the hover flag is read again on each pass because
    // the hover can end midway.
    const bool airborne = !isOnFloor();
    auto hovering = [this] { return (stateFlags & kStateHovering) != 0; };
    // While hovering he keeps his facing, so he can bite forward as he drifts back.
    if (!hovering()) turnToStick();
    uint32_t phase = 0;
    float phaseTime = 0.0f;
    for (;;) {
        updateAttackPosture(phase == 0, airborne);
        // Stairs and the hover both hold the body up themselves; gravity would pull against them.
        if (onStairs == 0 && !hovering()) movement().flags |= kMoveGravity;
        else movement().flags &= ~kMoveGravity;

        const PhaseLabels& l = phases[phase];
        auto variant = [this](const char* const (&names)[3]) {
            return selectPumbleFloorLabel(hashName(names[0]), hashName(names[1]), hashName(names[2]));
        };
        // The last phase has no hover label, and off the floor the branch below is skipped as
        // well, so the label of the phase before stays on.
        if (hovering() && l.hover != nullptr) {
            if (getObjSeqLabel(kPumble) != hashName(l.hover)) playCharacterAnim(hashName(l.hover));
        } else if (phase < 2 || isOnFloor()) {
            // Under a low ceiling the squat label is forced, whatever the stick says.
            if (mustPumbleStaySquatting() && onStairs == 0) {
                const uint32_t squatLabel = variant(l.squat);
                if (getObjSeqLabel(kPumble) != squatLabel) playCharacterAnim(squatLabel);
            } else {
                playPostureAnim(variant(l.stand), variant(l.squat), hashName(l.air), hashName(l.up), hashName(l.down), -1.0f);
            }
        }
        // The animation time is set from phaseTime on each pass, so the pictures follow the
        // sheet's phase lengths. The overlay gets the same time and stays in step when the iron
        // body is shown instead of the normal one.
        for (uint32_t key : {static_cast<uint32_t>(kPumble), kPartPumbleOverlay}) {
            if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(key)) player->seek(phaseTime);
        }

        // The time is tested before it is advanced. With a step of 1 and a lead time of 4, the
        // passes see 0, 1, 2, 3 and 4, and the fifth one switches. The next phase is then first
        // seen at 1, not 0.
        if (phase == 0 && phaseTime >= getAttackLeadTime()) {
            if (!hovering() && isOnFloor()) turnToStick();
            // The stance comes from the playing label, so this has to follow the label choice
            // above.
            createCommonEffect(2, getPosition(), movement().directionFlags, 3, getPostureKind() == 1 ? 1 : 0, 20);
            playVoice(0xedd6b275u, 0x8001);
            phase = 1;
            phaseTime = 0.0f;
        } else if (phase == 1 && phaseTime >= getAttackActiveTime()) {
            phase = 2;
            phaseTime = 0.0f;
        } else if (phase == 2 && phaseTime >= getAttackRecoverTime()) {
            changeAction(kActionStay);
            co_return;
        }
        phaseTime += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionPumbleStompAttack(QorTask::QorCoArgs&) {
    // The wind-up switches the attack hit off. The cleanup switches it back on even if the action
    // is cut short before the dive.
    auto cleanup = co_await qorCleanup([this] { hits().flags |= kHitAttack; });
    // stayFloor loads this timer at a jump and zeroes it on the floor. During the wait, gravity
    // and the attack hit are still as they were.
    co_await waitFrames(stompLockTimer);

    playVoice(0x9409d915u, 0x8001);
    movement().flags &= ~kMoveGravity;
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    playCharacterAnim(hashName("stomp"));
    motion.stopPositionMoves();
    const float riseTime = itemPumble("ふみつけ:予兆上昇時間");
    // A distance of 12 over 6 frames gives a speed of 2. The test above keeps a zero time out of
    // the division.
    if (riseTime > 0.0f) setSpeed(1, itemPumble("ふみつけ:予兆上昇距離") / riseTime, riseTime);
    // This covers the whole wind-up, rise included. With 10 frames here and a rise of 6, he hangs
    // for the last 4, as gravity is off.
    co_await waitFrames(itemPumble("ふみつけ:予兆全体時間"));

    const float dive = itemPumble("ふみつけ:下降速度");
    setSpeed(1, dive, QorObjMotion::kNeverEnds);
    movement().flags |= kMoveGravity;
    hits().flags |= kHitAttack;
    // A hit left over from an earlier stomp would otherwise stop the dive on its first pass.
    actionFlags &= ~kActionFlagPumbleStompHit;
    float hitStop = 0.0f;
    float landing = 0.0f;
    for (;;) {
        const float step = getDeltaTime();
        // The flag stays up for the whole pause, and the move is stopped again on each pass
        // because gravity is on. With a pause of 4 and a step of 1, the fourth pass restores the
        // dive speed and lowers the flag.
        if ((actionFlags & kActionFlagPumbleStompHit) != 0) {
            // Each hit holds the dive in the air for a moment.
            motion.stopMove(1);
            hitStop += step;
            if (hitStop >= itemPumble("ふみつけ:ヒットストップ時間")) {
                hitStop = 0.0f;
                setSpeed(1, dive, QorObjMotion::kNeverEnds);
                actionFlags &= ~kActionFlagPumbleStompHit;
            }
        }
        // Floor contact must last three frames in a row. Losing the floor resets the count and the
        // dive goes on.
        if (!isOnFloor()) {
            landing = 0.0f;
        } else {
            landing += step;
            if (landing >= kStompLandingFrames) break;
        }
        co_await qorNextFrame();
    }
    playCharacterAnim(selectPumbleFloorLabel(hashName("landing"), hashName("landing_spike"), hashName("landing_tank")));
    shakeCamera(1.0f, 15.0f);
    vibrate(0.5f, 15.0f);
    playVoice(0x58d80698u, 0x8004);
    playVoice(0x58d6352fu, 0x8001);
    firePlayerShell(kStompShellKey, getPosition(), movement().directionFlags, kPumble, kStompShellKind, 1);
    while (isObjSeqPlaying(kPumble)) co_await qorNextFrame();
    co_await waitFrames(itemPumble("ふみつけ:着地後の硬直時間"));
    changeAction(kActionStay);
    co_return;
}

QorCo cBody::coActionPumbleSubWeapon00(QorTask::QorCoArgs&) {
    stateFlags &= ~kStateSquat;
    movement().flags |= kMoveFriction;
    // Set before applyAttackTable, which has to see the flag to turn the defence on.
    actionFlags |= kActionFlagIronBody;
    applyAttackTable();
    playVoice(0xcd3d13deu, 0x8002);
    playVoice(0xcd3d146bu, 0x8003);
    playVoice(0xcd3c8b46u, 0x8001);
    vibrate(0.25f, 20.0f);
    const uint32_t pose = selectPumbleFloorLabel(hashName("muteki"), hashName("muteki_spike"), hashName("muteki_tank"));
    // The same pose is passed for standing and squatting, since the floor decides it and not the
    // stance.
    playPostureAnim(pose, pose, hashName("muteki_jump"), hashName("muteki_up"), hashName("muteki_down"), -1.0f);
    float left = kIronPoseFrames;
    // Leaving the floor ends the pose early, but not the form: the flag stays set and the drain
    // goes on.
    while (left > 0.0f && isOnFloor()) {
        left -= getDeltaTime();
        co_await qorNextFrame();
    }
    changeAction(kActionStay);
    co_return;
}

// The iron body and the parts.

void cBody::updatePumble() {
    if (getCharacter() != kPumble) return;
    updatePumbleIronBody();
    updatePumbleHover();
}

void cBody::updatePumbleLanding(bool landed) { checkPumbleBreakableFloor(landed); }

void cBody::updatePumbleIronBody() {
    if ((actionFlags & kActionFlagIronBody) == 0) return;
    if (isDemoMode()) {
        endPumbleIronBody(true);
        return;
    }
    // One point is taken per full interval. With an interval of 60 and a step of 1, the sixtieth
    // call pays. The timer restarts from zero, so time beyond the interval is dropped. A payment
    // that fails ends the form.
    ironBodyTime += getDeltaTime();
    if (ironBodyTime < getWpConsumeInterval(kPumble)) return;
    ironBodyTime = 0.0f;
    if (!consumeWeaponPointsAmount(1)) endPumbleIronBody(true);
}

void cBody::endPumbleIronBody(bool withEffects) {
    // Calling this when the form is not active does nothing, so callers need not check first.
    if (getCharacter() != kPumble || (actionFlags & kActionFlagIronBody) == 0) return;
    // Cleared before the table is rebuilt, so that the defence flags fall back to 0.
    actionFlags &= ~kActionFlagIronBody;
    applyAttackTable();
    if (!withEffects) return;
    playVoice(0x567790f0u, 0x8002);
    playVoice(0x5677917du, 0x8003);
    playVoice(0x5678d9c1u, 0x8004);
    createCommonEffect(2, getPosition(), movement().directionFlags, 3, 2, 20);
    createCommonEffect(2, getPosition(), movement().directionFlags, 3, 3, 14);
}

void cBody::updatePumbleParts() {
    if (getCharacter() == kPumble) {
        // The body and its iron overlay swap places; showing both would draw him twice.
        const bool iron = (actionFlags & kActionFlagIronBody) != 0;
        setObjSeqVisible(!iron, kPumble);
        setObjSeqVisible(iron, kPartPumbleOverlay);
        return;
    }
    setObjSeqVisible(false, kPartPumbleOverlay);
    static const uint32_t hidden = hashName("hidden");
    // Played just when the label differs, so the part is not restarted on each call.
    if (getObjSeqLabel(kPartPumbleOverlay) != hidden) playObjSeq(hidden, kPartPumbleOverlay);
}

void cBody::showPumbleIntroFire() {
    if (getCharacter() != kPumble) return;
    playObjSeq(hashName("pose1_fire"), kPartIntroFire);
    setObjSeqVisible(true, kPartIntroFire);
}

void cBody::explodePumbleOnDeath() {
    if (getCharacter() != kPumble) return;
    motion.stopPositionMoves();
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    // Without the scene layer the blast and the pieces are left out, but the sounds and the
    // vibration still play.
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kPumbleEffectLayer) : nullptr;
    if (root != nullptr) {
        const QorTSharedPointer<EffPl::cPlayEff> blast(new EffPl::cPlayEff(getPosition(), movement().directionFlags, 0, 1));
        addToSceneLayer(blast.get(), kPumbleEffectLayer, nullptr);
    }
    playVoice(0x6a5e0c0eu, 0x8002);
    playVoice(0x6a5e0c9bu, 0x8003);
    playVoice(0x6a5f54dfu, 0x8004);
    playVoice(0x6a5d8376u, 0x8001);
    vibrate(1.0f, 60.0f);
    if (root == nullptr) return;
    static const float speeds[6] = {2.5f, 2.5f, 3.5f, 3.5f, 4.0f, 4.0f};
    for (uint32_t i = 0; i < 6; ++i) {
        // Names run from explosion_junk1 to explosion_junk6, and speeds rise in pairs: the first
        // piece gets 2.5 and the sixth 4.0. The set points at this local hash, so it has to be
        // used within the same pass.
        const uint32_t piece = hashName(("explosion_junk" + std::to_string(i + 1)).c_str());
        EffBrokenPiece::PieceSet set{"PlPumble.osb", &piece, 1, 0};
        EffBrokenPiece::BurstParam burst{1, 0.0f, 4.0f, 8.0f, 8.0f, speeds[i], speeds[i], 0, 0, 0};
        EffBrokenPiece::Origin origin;
        initBrokenPieceParam(origin);
        origin.position = getPosition();
        origin.flags = movement().directionFlags;
        origin.velocity = QorVec3(0.0f, 4.0f, 0.0f);
        const EffBrokenPiece::cManager::SPtr debris = createBrokenPieces(set, burst, origin);
        if (debris) addToSceneLayer(debris.get(), kPumbleEffectLayer, nullptr);
    }
}

// Walking, squatting and the floor labels.

void cBody::updatePumbleGroundMove(float localX, float localY) {
    // A centred stick sets no new speed and leaves the stopping to friction. Otherwise the speed
    // is set outright: a walk speed of 1.2 with the stick at -0.5 gives -0.6, and the facing bit
    // is set for left.
    if (localX == 0.0f) {
        movement().flags |= kMoveFriction;
    } else {
        movement().flags &= ~kMoveFriction;
        setSpeed(0, getWalkSpeed() * localX, QorObjMotion::kNeverEnds);
        if (localX < 0.0f) movement().directionFlags |= 1u;
        else movement().directionFlags &= ~1u;
    }
    const bool squat = localY < 0.0f || mustPumbleStaySquatting();
    if (squat) stateFlags |= kStateSquat;
    else stateFlags &= ~kStateSquat;
    const bool moving = localX != 0.0f;
    static const char* const names[2][2][3] = {
        {{"stay0", "stay0_spike", "stay0_tank"}, {"squat", "squat_spike", "squat_tank"}},
        {{"walk", "walk_spike", "walk_tank"}, {"squatwalk", "squatwalk_spike", "squatwalk_tank"}},
    };
    // Indexed by moving, then squatting. Walking upright reads the "walk" row; walking under a low
    // ceiling reads "squatwalk", even with the stick level.
    const auto& choice = names[moving ? 1 : 0][squat ? 1 : 0];
    const uint32_t chosen = selectPumbleFloorLabel(hashName(choice[0]), hashName(choice[1]), hashName(choice[2]));
    if (getObjSeqLabel(kPumble) != chosen) playCharacterAnim(chosen);
}

bool cBody::mustPumbleStaySquatting() {
    if (getCharacter() != kPumble || (stateFlags & (kStateJump | kStateBatForm)) != 0) return false;
    if (!isOnGround() && onStairs == 0) return false;
    const QorVec3 p = getPosition();
    // The side probes reach one unit past the body: a width of 20 gives 11.
    const float d = movement().body.width / 2.0f + 1.0f;
    auto solid = [this, &p](float dx, float dy) { return isSolidAt(QorVec3(p.x + dx, p.y + dy, 0.0f)); };
    if (solid(0.0f, 36.0f)) return true;
    // A ceiling edge overhead, not a wall beside him.
    for (float side : {-d, d}) {
        // Solid at 36 but open at 24 and 8 means an overhang. A wall is solid lower down too and
        // fails the test, so standing beside one does not force a squat.
        if (solid(side, 36.0f) && !solid(side, 24.0f) && !solid(side, 8.0f)) return true;
    }
    return false;
}

// The parameter names do not match the cells one to one: ice gives the spike label, while spikes
// that do not hurt him and damaging chips give the tank label. The left foot is tested first and
// the first match wins, so ice on the left beats spikes on the right.
uint32_t cBody::selectPumbleFloorLabel(uint32_t normal, uint32_t spike, uint32_t tank) {
    if (onStairs != 0) return normal;
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    for (float side : {-w, w}) {
        const QorVec3 at(p.x + side, p.y - 1.0f, 0.0f);
        const uint32_t chip = getMapChipAttr(at.x, at.y);
        if ((chip & kCellIce) != 0) return spike;
        const uint32_t cell = chip | getTouchedCellFlags(at);
        if ((cell & kCellSpike) != 0) {
            // Two bits of the cell word, 29 and 30, give a kind from 0 to 3. A kind that still
            // hurts him gives no label here, and the checks go on.
            const uint32_t kind = (cell >> 29) & 3u;
            if (!isHurtBySpike(getSpikeFlags(currentMapNumber(), kind))) return tank;
        }
        if (isDamagedChip(getMapChipNumber(cellOf(at.x), cellOf(at.y)))) return tank;
    }
    return normal;
}

// The hover.

void cBody::updatePumbleHover() {
    const bool inAir = isAirborne() || !isOnGround();
    const bool applies = getCharacter() == kPumble && onStairs == 0 && inAir &&
                         (actionId == kActionStay || actionId == kActionAttack);
    // Disarms just when a hover was running, so an unused hover stays armed. Once used, it needs
    // the floor again, where stayFloor sets the bit.
    auto stopHover = [this] {
        if ((stateFlags & kStateHovering) != 0) stateFlags &= ~kStateHoverArmed;
        stateFlags &= ~kStateHovering;
    };
    if (!applies) {
        stopHover();
        hoverTime = 0.0f;
        setObjSeqVisible(false, kPartHoverJet);
        return;
    }
    const float duration = itemPumble("ホバー持続時間");
    const float vy = hasSpeed(1) ? getSpeed(1) : 0.0f;
    if (vy > 0.0f) {
        // Loaded anew on each rising pass while jump is held. Letting go before the top sets it to
        // zero, and no hover follows.
        hoverTime = isButtonHeld(kJump) && (stateFlags & kStateHoverArmed) != 0 ? duration : 0.0f;
    }
    if (!(vy > 0.0f) && hoverTime > 0.0f) {
        // Sounds at 0, 6, 12 and so on: with a duration of 60 and 54 left, the elapsed 6 divides
        // evenly.
        const int32_t elapsed = static_cast<int32_t>(duration - hoverTime);
        if (elapsed % static_cast<int32_t>(kHoverPulseFrames) == 0) {
            playVoice(0x30388d7au, 0x8001);
            vibrate(0.25f, 3.0f);
        }
        movement().flags &= ~kMoveGravity;
        const float vx = hasSpeed(0) ? getSpeed(0) : 0.0f;
        // Speed times facing is negative when he drifts backwards.
        const uint32_t jet = hashName(vx * mirrorX() < 0.0f ? "hoverBack_eff" : "hover_eff");
        if (!isObjSeqVisible(kPartHoverJet)) {
            setObjSeqVisible(true, kPartHoverJet);
            playObjSeq(hashName("hover_eff"), kPartHoverJet);
        }
        if (getObjSeqLabel(kPartHoverJet) != jet) playObjSeq(jet, kPartHoverJet);
        // In the stay action the stick still steers him sideways; during a bite he hangs still.
        if (actionId == kActionStay) {
            motion.stopMove(1);
            updatePumbleHoverMove();
        } else {
            motion.stopPositionMoves();
        }
        stateFlags |= kStateHovering;
        hoverTime -= getDeltaTime();
        if (buttonBuffer[kJump] > 0.0f) {
            // A fresh press lets go at once.
            stateFlags &= ~(kStateHoverArmed | kStateHovering);
            hoverTime = 0.0f;
        }
    } else {
        // Remembered before stopHover clears the bit, because stayAir kept off the label during
        // the hover and the falling one has to be started now.
        const bool wasHovering = (stateFlags & kStateHovering) != 0;
        stopHover();
        if (wasHovering && actionId == kActionStay) playCharacterAnim(hashName("jump1"));
    }
    // Set last, so the jet also goes out on the pass where a press ends the hover.
    setObjSeqVisible((stateFlags & kStateHovering) != 0, kPartHoverJet);
}

// The facing is left alone, so moving against it shows the backward label. With no stick the
// product is 0 and the forward label plays.
void cBody::updatePumbleHoverMove() {
    setSpeed(0, getWalkSpeed() * stickX, QorObjMotion::kNeverEnds);
    const float vx = getSpeed(0);
    const uint32_t chosen = hashName(vx * mirrorX() < 0.0f ? "hover_back" : "hover");
    if (getObjSeqLabel(kPumble) != chosen) playCharacterAnim(chosen);
}

} // namespace PlBase
