// The body's answers to the hit framework: what its attacks are worth, what a hit on it or by
// it does, which gravity and friction it moves with, and how it takes on a character.
#include "game/player/body/cBody.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

namespace {

// Bit of spikeFlags that, together with a map hazard, lets a hit through the invincible time and
// past the rule in onDamage that can leave one point of life.
constexpr uint32_t kUnavoidable = 0x8;
constexpr float kHitBlinkFrames = 90.0f;
// Largest distance in y that the body may lie past the camera position before updateMove pulls it
// back.
constexpr float kCameraFloor = 200.0f;

// The sheet hashes are function-local statics: each is computed on its first use and then reused,
// so nothing depends on the order in which globals of different source files are initialised.
uint32_t oldSheet() {
    static const uint32_t h = hashName("PL:攻撃力:前作キャラ");
    return h;
}
uint32_t newSheet() {
    static const uint32_t h = hashName("PL:攻撃力:新キャラ");
    return h;
}
uint32_t commonSheet() {
    static const uint32_t h = hashName("PL:共通項目");
    return h;
}
float oldItem(const char* name) { return getParamValue(oldSheet(), hashName(name)); }
float newItem(const char* name) { return getParamValue(newSheet(), hashName(name)); }

// Both conditions are needed. The spike bit without a map hazard counts as an ordinary hit, and so
// does a map hazard without the bit.
bool unavoidable(const DamageInfo& info) { return info.mapHazard != 0 && (info.spikeFlags & kUnavoidable) != 0; }

// Without game data the result is 3. That equals none of the values compared in these methods (0
// and 2), so no damage adjustment applies and the hit-stop factor stays at 1.
uint32_t currentDifficulty() {
    const GameData::cGameData* s = GameData::getCurrentGameData();
    return s != nullptr ? s->params().difficulty : 3;
}

uint32_t playFlagsHit() {
    const uint32_t* flags = cWorkLinks::gameManager().playFlags();
    return flags != nullptr ? *flags : 0;
}

// The attack-power item of the kinds that depend on the character (0-6).
float characterPower(uint32_t character, uint32_t kind, int hit, bool enhanced) {
    // The sword users share one set of items, so they are settled before the switch on the
    // character. In this branch enhanced matters for kind 6 alone and hit is ignored.
    if (isSwordUser(character)) {
        switch (kind) {
            case 0: return oldItem("ケスリン:通常");
            case 1: return oldItem("ケスリン:三段斬り:二段目");
            case 2: return oldItem("ケスリン:三段斬り:三段目");
            case 3: return oldItem("ケスリン:チャージ");
            case 4: return oldItem("ケスリン:強化空中");
            case 5: return oldItem("ケスリン:夜叉の面:回転斬り");
            case 6: return oldItem(enhanced ? "ケスリン:爆裂鎖分銅" : "ケスリン:鎖分銅");
            default: return 0.0f;
        }
    }
    switch (character) {
        case kLuvira:
            return kind == 0 ? oldItem("ルヴィラ:通常") : kind == 1 ? oldItem("ルヴィラ:斧") : 0.0f;
        case kTemrick:
            return kind == 0 ? oldItem("テムリック:通常") : kind == 1 ? oldItem("テムリック:ソウルビジョン") : 0.0f;
        case kDrevan:
            return kind == 0 ? oldItem("ドレヴァン:吸血ダッシュ") : 0.0f;
        case kPalvena: {
            static const char* const names[] = {"パルヴェナ:通常", "パルヴェナ:上突き", "パルヴェナ:空中下突き",
                                                "パルヴェナ:インパクトランス"};
            // getAttackPower passes kinds up to 6 here, so the bound keeps 4 to 6 from reading
            // past the four names.
            return kind < 4 ? newItem(names[kind]) : 0.0f;
        }
        case kOrvick: {
            static const char* const names[] = {"オルヴィック:通常", "オルヴィック:通常:乱反射",
                                                "オルヴィック:ラピッド射撃", "オルヴィック:ラピッド射撃:乱反射"};
            return kind < 4 ? newItem(names[kind]) : 0.0f;
        }
        case kPumble:
            if (kind == 0) return newItem("パンブル:通常");
            if (kind == 1) return newItem(hit == 2 ? "パンブル:スタンプ:2ヒット目" : "パンブル:スタンプ");
            return 0.0f;
        default:
            return 0.0f;
    }
}

} // namespace

// Looks up the power of one attack kind in the parameter sheets. Kinds 0 to 6 mean something
// different for each character and go through characterPower; from 7 on, a kind names the same
// attack whoever is being played. A kind without a case, such as 14 or 17, is worth 0.
float cBody::getAttackPower(uint32_t kind, int hit) const {
    const uint32_t character = getCharacter();
    if (character >= kCharacterCount) return 0.0f;
    const bool enhanced = isKessrinEnhanced();
    if (kind <= 6) return characterPower(character, kind, hit, enhanced);
    switch (kind) {
        case 7: return oldItem(enhanced ? "ケスリン:滅魂符" : "ケスリン:呪符");
        case 8: return oldItem("ケスリン:滅魂符の爆発初段");
        case 9: return oldItem("ケスリン:滅魂符の終わり際");
        case 10: return oldItem("ルヴィラ:ダガー");
        // Hits 2 and 3 have items of their own; any other hit number reads the item of the first.
        case 11: return oldItem(hit == 2 ? "ルヴィラ:突剣:2ヒット目" : hit == 3 ? "ルヴィラ:突剣:3ヒット目" : "ルヴィラ:突剣");
        case 12: return oldItem("ルヴィラ:鎌");
        case 13: return oldItem("テムリック:バーニング");
        case 15: return oldItem("テムリック:ヴォルティック");
        case 16: return oldItem(hit >= 2 ? "ドレヴァン:通常:2ヒット以降" : "ドレヴァン:通常");
        case 18: return newItem("パルヴェナ:プリズムコンボ");
        case 19: return newItem("パルヴェナ:エレクトロ:上昇");
        case 20: return newItem("パルヴェナ:エレクトロ:分裂後");
        case 21: return newItem("パルヴェナ:ライジング:横移動");
        case 22: return newItem("パルヴェナ:ライジング:上昇");
        case 23: return newItem("オルヴィック:手投げ弾");
        case 24: return newItem(hit == 2 ? "オルヴィック:パルチザン:2ヒット目" : "オルヴィック:パルチザン");
        case 25: return newItem("オルヴィック:ドレイクキャノン");
        default: return 0.0f;
    }
}

// Rebuilds the defence entry, the maximum life and the attack records from the current character,
// mask and game data, then hands the records to the hit framework. It must run again whenever one
// of those inputs changes, as onGetItem, applyCharacter and the mask action do. Records that the
// chosen branch doesn't write keep their earlier contents.
void cBody::applyAttackTable() {
    maxLifeValue = 0.0f;
    reserved = 0;
    defence = HitParam::DefenceEntry{};
    defence.defence = getDefenceBonus();
    defence.weakness = 1.0f;
    defence.freezeTime = 1.0f;
    // On difficulty 2 the factor is 0 instead of 1.
    defence.hitStopFactor = currentDifficulty() == 2 ? 0.0f : 1.0f;

    const uint32_t character = getCharacter();
    if (character < kCharacterCount) {
        maxLifeValue = getCurrentCharacterMaxLife(character);
        const GameData::cGameData* s = GameData::getCurrentGameData();
        // The mask adds one point and the game data its own bonus. The sum goes to the main
        // attacks; the records of the sub weapons set below are written without it.
        const float plus = (isMaskActive() ? 1.0f : 0.0f) + (s != nullptr ? s->getAttackBonus() : 0.0f);
        // The three powers belong to the first, second and third hit of one attack; same() below
        // gives all three the same value.
        auto set = [this](uint32_t index, float p0, float p1, float p2, uint32_t bits, uint32_t flags, float interval) {
            attackTable[index] = AttackRecord{{p0, p1, p2}, bits, flags, interval};
        };
        auto same = [&](uint32_t index, float p, uint32_t bits, uint32_t flags, float interval) {
            set(index, p, p, p, bits, flags, interval);
        };
        if (isSwordUser(character)) {
            // With an item of 5 for the charge attack, the mask on and a bonus of 2, record 3
            // holds 5 + 1 + 2 = 8 for all three hits. Records 6 to 9 stay at the bare item value.
            for (uint32_t k = 0; k <= 5; ++k) same(k, getAttackPower(k, 1) + plus, 1, k == 3 ? 0x84 : 0x80, k == 3 ? 12.0f : 6.0f);
            for (uint32_t k = 6; k <= 9; ++k) same(k, getAttackPower(k, 1), 1, 0, 12.0f);
        } else if (character == kLuvira) {
            same(0, getAttackPower(0, 1) + plus, 1, 0, 6.0f);
            same(1, getAttackPower(1, 1), 8, 0x84, 12.0f);
            same(10, getAttackPower(10, 1), 2, 0, 0.0f);
            set(11, getAttackPower(11, 1), getAttackPower(11, 2), getAttackPower(11, 3), 2, 0, 0.0f);
            same(12, getAttackPower(12, 1), 1, 0, 6.0f);
        } else if (character == kTemrick) {
            same(0, getAttackPower(0, 1) + plus, 1, 0, 6.0f);
            same(1, getAttackPower(1, 1), 0, 0, 6.0f);
            same(13, getAttackPower(13, 1), 0, 0, 6.0f);
            // The ice sword carries no power: its freezing bit stops what it strikes.
            same(14, 0.0f, 4, 8, 6.0f);
            same(15, getAttackPower(15, 1), 0, 0, 6.0f);
        } else if (character == kDrevan) {
            // In record 16 just the first hit takes the bonus. With items of 4 and 2 and a bonus
            // of 1, its powers are 5, 2 and 2.
            same(0, getAttackPower(0, 1) + plus, 1, 0, 6.0f);
            set(16, getAttackPower(16, 1) + plus, getAttackPower(16, 2), getAttackPower(16, 2), 2, 0, 6.0f);
        } else if (character == kPalvena) {
            applyPalvenaAttackTable(plus);
        } else if (character == kOrvick) {
            applyOrvickAttackTable(plus);
        } else if (character == kPumble) {
            applyPumbleAttackTable(plus);
        }
    }
    lifeRecord_.maxLife = maxLifeValue;
    // The body's own records are copied field by field into the framework's entries; note that
    // interval ends up as the entry's hitStop. The copy runs before setAttackTable, so the table
    // is handed over filled.
    for (uint32_t i = 0; i < kAttackRecords; ++i) {
        const AttackRecord& r = attackTable[i];
        HitParam::AttackEntry& e = attackEntries->entries[i];
        std::copy(std::begin(r.power), std::end(r.power), std::begin(e.power));
        e.kind = r.hitBits;
        e.flags = r.flags;
        e.hitStop = r.interval;
    }
    hits().params->setAttackTable(attackEntries->entries);
}

// The value is added to the damage in onDamage. Difficulties 0 and 2 each read their own item, and
// every other value, including the 3 used without game data, leaves the damage alone.
float cBody::getDifficultyDamageAdjust(uint32_t difficulty) {
    if (difficulty == 0) return getParamValue(commonSheet(), hashName("レジェンドハンター:増減ダメージ値"));
    if (difficulty == 2) return getParamValue(commonSheet(), hashName("カジュアル:増減ダメージ値"));
    return 0.0f;
}

// Extra damage for episode 3, given once enough allies have joined. Characters 1 to 6 are counted.
// With a threshold of 4, three allies give no bonus and four give the full one; it doesn't grow
// with further allies.
float cBody::getFinalEpisodeDamageBonus() {
    const GameData::cGameData* s = GameData::getCurrentGameData();
    if (s == nullptr || s->params().episode != 3) return 0.0f;
    uint32_t allies = 0;
    for (uint32_t c = 1; c <= 6; ++c) allies += hasCharacterJoined(c) ? 1 : 0;
    if (allies < getParamValueInt(commonSheet(), hashName("EPファイナル:受けるダメージが増える仲間数"))) return 0.0f;
    return getParamValue(commonSheet(), hashName("EPファイナル:仲間数によって増えるダメージ"));
}

// The last field is a bit mask of players, so player index 1 yields 2 and just that player's pad
// is addressed.
void cBody::vibrate(float power, float frames) const {
    requestVibration(VibrationRequest{power, frames, 1, 0, 1u << getPlayerIndex()});
}

void cBody::playVoice(uint32_t cue, uint32_t bank) {
    SePlayer se;
    playSe(se, cue, bank, 0.0f);
}

// One voice cue for each character, indexed by character id, so the order must follow the ids. The
// first and last entries share a cue. An id out of range stays silent.
void cBody::playDamageVoice() {
    static const uint32_t voices[kCharacterCount] = {0xa411c25au, 0xedc93224u, 0xb83f099au, 0x2301d2d1u,
                                                     0xdff98836u, 0x66905549u, 0x54d27514u, 0xa411c25au};
    const uint32_t character = getCharacter();
    if (character < kCharacterCount) playVoice(voices[character], 0x8000);
}

// Hits on the body.

bool cBody::isHurtBySpike(uint32_t spikeFlags) {
    // While dying or changing character the body ignores spikes altogether.
    if (actionId == kActionDead || actionId == kActionCharaChange) return false;
    // kPumble is spared when the kMoveFloor flag is set and bit 0 of the spike flags is present.
    // Spikes without that bit still hurt him.
    return !(getCharacter() == kPumble && (movement().flags & kMoveFloor) != 0 && (spikeFlags & 1u) != 0);
}

// Decides whether a hit counts at all. Demo mode and blocked input refuse every hit, and the aura
// test comes after them because it needs a living shell 9 and a known attacker.
bool cBody::canTakeDamage(DamageInfo& info) {
    if (isDemoMode() || gPlayerInputBlock != 0) return false;
    if (!isShellAlive(9) || info.other == nullptr) return true;
    // The attacker dies in the fire of the burning aura before it can hurt.
    const float burning = getCharacter() < kCharacterCount ? oldItem("テムリック:バーニング") : 0.0f;
    // An aura worth 3 stops an attacker with 3 life or less; one with 4 life still hurts the body.
    // A hit with no attacker, having no life to compare, has already been accepted above.
    return !(burning >= info.other->getHitParams()->life);
}

// Invincibility holds against everything but an unavoidable map hazard. The demo and input tests
// of canTakeDamage are repeated here, but not its test of the aura.
void cBody::onDamageInvincible(DamageInfo& info) {
    if (unavoidable(info) && !isDemoMode() && gPlayerInputBlock == 0) onDamage(info);
}

void cBody::onGuard(DamageInfo& info) {
    createCommonEffect(8, QorVec3(info.contactX, info.contactY, info.contactZ), info.side, 0, 26, 20);
}

// Works out the damage, stores the new life, starts the invincible time and then picks a reaction:
// the damage action, the death action, or none beyond a voice and a light vibration. Life is
// written before the reaction is chosen, since the choice reads it back.
void cBody::onDamage(DamageInfo& info) {
    cWorkLinks::events().markLastAttackEvents();
    GameData::cGameData* s = GameData::getCurrentGameData();
    const uint32_t character = getCharacter();
    const bool hasCharacter = s != nullptr && character < kCharacterCount;
    const float life = hasCharacter ? getCurrentCharacterLife(character) : 0.0f;
    const uint32_t difficulty = currentDifficulty();
    float power = info.damage + getDifficultyDamageAdjust(difficulty) + getFinalEpisodeDamageBonus();
    // Adjustments may lower the damage, but a hit of at least one point keeps costing one. A hit
    // of 2 with an adjustment of -3 gives -1, raised to 1, so a life of 5 falls to 4. A hit below
    // one point has no such minimum.
    if (info.damage >= 1.0f) power = std::max(power, 1.0f);
    float newLife = life - power;
    // A blow that would use up the life leaves 1 when bit 0x4 of the play flags is set, the
    // difficulty is not 0 and the hit is avoidable. Otherwise the life becomes exactly 0, never
    // negative.
    if (power >= life) newLife = (playFlagsHit() & 0x4u) != 0 && difficulty != 0 && !unavoidable(info) ? 1.0f : 0.0f;

    hits().flags |= kHitInvincible;
    changeInvincibleTimer = kHitBlinkFrames;
    if (hasCharacter) setCurrentCharacterLife(character, newLife);
    // The hit framework keeps its own copy of the life, so both must be written together.
    hits().params->life = newLife;
    if (newLife <= 0.0f) vibrate(1.0f, 60.0f);
    // A hit discards any stored charge: the full-charge flag, the record and the time are dropped
    // as a set.
    actionFlags &= ~kActionFlagChargeFull;
    chargeRecord = nullptr;
    chargeTime = 0.0f;

    const DamageArgs args{info.mapHazard, info.spikeFlags};
    // Read back from the stored life, so it reflects the value just written. A body without a
    // valid character counts as out.
    const bool out = !hasCharacter || getCurrentCharacterLife(character) <= 0.0f;
    // A bat that can't leave its form here must not be forced into the damage action.
    const bool batStuck = (stateFlags & kStateBatForm) != 0 && !canLeaveBatForm();
    // On difficulty 2 a surviving body isn't thrown into the damage action and goes on with what
    // it was doing. On the others it is, unless a stuck bat form, a low ceiling or a narrow place
    // rules that out.
    if ((s == nullptr || out || difficulty != 2) && !batStuck && !isUnderLowCeiling() && !isInNarrowPlace()) {
        QorVec3 source(info.contactX, info.contactY, info.contactZ);
        if (info.other != nullptr) info.other->getCenter(source);
        QorVec3 centre;
        getCenter(centre);
        // Points away from the source of the hit. With the source at x 120 and the body at x 100
        // the direction is -1. When both share the same x, the body goes against its facing.
        damageDirection = source.x > centre.x ? -1.0f : source.x < centre.x ? 1.0f : -mirrorX();
        changeAction(kActionDamage, &args);
        return;
    }
    // Reached when the damage action was skipped, so the voice is played from here.
    if (!unavoidable(info)) playDamageVoice();
    if (newLife > 0.0f) {
        vibrate(0.25f, 15.0f);
        return;
    }
    // With no damage action to go through, a fatal hit leads straight to death. Horizontal motion
    // and the squat and double-jump states are ended first so that they don't carry over into it.
    motion.stopMove(QorObjMotion::kPositionX);
    stateFlags &= ~(kStateSquat | kStateDoubleJumping);
    changeAction(kActionDead, &args);
}

// Hits by the body.

bool cBody::canHitTarget(AttackInfo& info) {
    const cHitWork* target = info.other;
    // The restrictions below concern gimmicks alone; a missing target or any other kind of work
    // may be hit.
    if (target == nullptr || target->getWorkKind() != kKindGimmick) return true;
    // Freeze cells accept a hit just when a freezable cell lies near the contact point.
    if (target->subKind == cGmkWork::kSubKindFreezeCells &&
        !cWorkLinks::gimmicks().isFreezableCellNear(QorVec3(info.contactX, info.contactY, info.contactZ))) {
        return false;
    }
    // A breakable block resists all five sub weapons. The range test relies on their action ids
    // being consecutive.
    return !(target->subKind == cGmkWork::kSubKindBreakableBlock && actionId >= kActionSubWeapon1 &&
             actionId <= kActionSubWeapon5);
}

namespace {
bool isEnemyOrBoss(const cHitWork* target) {
    return target != nullptr && (target->getWorkKind() == cWork::kKindEnemy || target->getWorkKind() == cWork::kKindBoss);
}
} // namespace

void cBody::onHitTarget(AttackInfo& info) {
    if ((stateFlags & kStateBatForm) != 0) vibrate(0.5f, 30.0f);
    else vibrate(0.25f, 15.0f);
    const uint32_t character = getCharacter();
    // Recorded before the character-specific rewards, so the running action can learn that its
    // blow landed whatever the target was.
    markLandedHit(character);
    // Weapon points come back from the normal attack on enemies and bosses, not from striking
    // gimmicks.
    if (character == kTemrick && actionId == kActionAttack && isEnemyOrBoss(info.other)) {
        const uint32_t percent = getParamValueInt(getPlayerSheetHash(kTemrick), hashName("通常攻撃でWP回復するパーセンテージ"));
        if (randomInt(0) % 100 <= percent) {
            setCurrentWeaponPoints(getCurrentWeaponPoints() + 1);
            if (HudPopupMessage::cManager* messages = getPopupMessages()) messages->addMessage(5);
        }
    }
    // The first sub weapon gives back one point of life for each hit on an enemy or a boss.
    if (character == kDrevan && actionId == kActionSubWeapon1 && isEnemyOrBoss(info.other)) {
        setCurrentCharacterLife(kDrevan, getCurrentCharacterLife(kDrevan) + 1.0f);
        if (HudPopupMessage::cManager* messages = getPopupMessages()) messages->addMessage(4);
    }
}

void cBody::onHitFrozen(AttackInfo& info) {
    // The same as a hit, with the light vibration even in bat form.
    const uint32_t flags = stateFlags;
    stateFlags &= ~kStateBatForm;
    onHitTarget(info);
    // Only the bat bit is put back from the saved value, so any other state change made during the
    // call is kept.
    stateFlags = (stateFlags & ~kStateBatForm) | (flags & kStateBatForm);
}

void cBody::onHitGuard(AttackInfo& info) {
    const cHitWork* target = info.other;
    // A breakable wall that guards gives no vibration and doesn't count as a landed hit.
    if (target != nullptr && target->getWorkKind() == kKindGimmick && target->subKind == cGmkWork::kSubKindBreakableWall) return;
    vibrate(0.25f, 15.0f);
    markLandedHit(getCharacter());
}

// Leaves a flag for the action that struck. The sword user's chain action, for example, polls
// kActionFlagChainHit to set off its explosion, so the flag matters just while that action runs.
void cBody::markLandedHit(uint32_t character) {
    if (isSwordUser(character) && actionId == kActionSubWeapon1 && isKessrinEnhanced()) actionFlags |= kActionFlagChainHit;
    if (character == kPalvena && actionId == kActionAirDown) actionFlags |= kActionFlagStompHit;
    if (character == kPumble && actionId == kActionAirDownAttack) actionFlags |= kActionFlagPumbleStompHit;
}

// Physics.

uint32_t cBody::getGravityType() {
    // The type follows jumpCharacter, not getCharacter(), so changing character in mid-air doesn't
    // by itself alter the jump. Outside a jump the type is 2 for everyone.
    if ((stateFlags & kStateJump) == 0) return 2;
    return jumpCharacter == kLuvira || jumpCharacter == kPalvena ? 1 : 0;
}

// The same choice as getGravityType, shifted by three: 0, 1 and 2 become 3, 4 and 5. The two must
// be changed together.
uint32_t cBody::getLowGravityType() {
    if ((stateFlags & kStateJump) == 0) return 5;
    return jumpCharacter == kLuvira || jumpCharacter == kPalvena ? 4 : 3;
}

float cBody::getGravity() { return (stateFlags & kStateJump) != 0 ? jumpGravity : cHitWork::getGravity(); }

uint32_t cBody::getIcyFrictionType() {
    return getCharacter() == kOrvick && (stateFlags & kStateSquat) != 0 ? 2 : 1;
}

// In these cases the friction is fixed at 1 and the base class isn't asked, so whatever it would
// answer has no effect on them.
float cBody::getFriction() {
    if (getCharacter() == kPumble || isDemoMode() || onStairs != 0 || actionId == kActionDamage ||
        actionId == kActionDead || burningShell.get() != nullptr) {
        return 1.0f;
    }
    return cHitWork::getFriction();
}

uint32_t cBody::getMapCellFlags(const QorVec3& pos) {
    // The probes are made on behalf of the second-floor object, so that the body never stands
    // on its own head.
    if (const QorTSharedPointer<c2ndFloorObj> floor(secondFloor.get()); floor) return floor->getMapCellFlags(pos);
    return cHitWork::getMapCellFlags(pos);
}

void cBody::updateMove() {
    if ((stateFlags & kStateBatForm) != 0) stopBatAtCeiling();
    // The horizontal speed is cancelled before the base class moves the body; done afterwards,
    // this frame would still have used it.
    if (getCharacter() == kOrvick && (stateFlags & kStateOrvick) != 0 && hasSpeed(0)) setSpeed(0, 0.0f, QorObjMotion::kNeverEnds);
    cHitWork::updateMove();
    QorVec3 camera;
    if (cWorkLinks::scene().cameraPosition(camera) && gPlayerInputBlock == 0 && !isDemoMode() &&
        actionId != kActionDead) {
        QorVec3 p = getPosition();
        // Runs after the move, so the correction applies to this frame's final position. With the
        // camera at y 1000, a body at 1230 is put back to 1200. A dead body, a demo or blocked
        // input is left unbounded.
        if (p.y > camera.y + kCameraFloor) {
            p.y = camera.y + kCameraFloor;
            motion.setPosition(p);
        }
    }
}

// Items and characters.

void cBody::onGetItem(int32_t itemKind) {
    GameData::cGameData* s = GameData::getCurrentGameData();
    // The maxima are recomputed first, because both the refill below and applyAttackTable read the
    // maximum life.
    if ((itemKind == 2 || itemKind == 5) && s != nullptr) {
        s->recomputeMaxima();
        const uint32_t character = getCharacter();
        if (itemKind == 2 && character < kCharacterCount) {
            setCurrentCharacterLife(character, getCurrentCharacterMaxLife(character));
        }
    }
    // Any item may have changed the attack bonus or the maximum life, so the table is rebuilt for
    // all kinds.
    applyAttackTable();
    int32_t message = -1;
    switch (itemKind) {
        case 2: message = 0; break;
        case 5: message = 1; break;
        case 6: message = 2; break;
        case 7: message = 3; break;
        default:
            if (itemKind >= 46 && itemKind <= 53) {
                // Items 46 to 53 belong to one character each. Item 48 gives message 7 when
                // character 2 picks it up and message 6 for anyone else.
                message = static_cast<uint32_t>(itemKind) == 46 + getCharacter() ? 7 : 6;
            }
    }
    if (HudPopupMessage::cManager* messages = getPopupMessages(); messages != nullptr && message >= 0) {
        messages->addMessage(static_cast<uint32_t>(message));
    }
}

// Resets the body to a neutral state for its current character: timers and flags, attack table,
// ground contact, life status, then the visible parts.
void cBody::applyCharacter() {
    hits().flags &= static_cast<uint8_t>(~kHitInvincible);
    movement().flags |= kMoveConveyor;
    chargeRecord = nullptr;
    chargeTime = 0.0f;
    actionFlags = 0;
    stateFlags = 0;
    bodyFlags = 0;
    maskTime = 0.0f;
    attackCooldown = 0.0f;
    stompLockTimer = 0.0f;
    changeInvincibleTimer = 0.0f;

    // Comes after maskTime is cleared, so that the new character's table is not built with the
    // previous mask still running.
    applyAttackTable();
    hits().flags |= kHitActive;
    // Set after stateFlags was zeroed, as the reset would otherwise wipe it.
    stateFlags |= kStateHasLanded;
    // Ground contact is taken from the cell at the feet instead of being inherited from before the
    // change.
    if ((getFootCellFlags() & kCellSolid) != 0) movement().flags |= kMoveOnGround;
    else movement().flags &= ~kMoveOnGround;

    const uint32_t character = getCharacter();
    subKind = character;
    requests.clear();
    // A living character becomes active again and leaves the death action; one without life, or an
    // invalid id, marks the body as out.
    if (character < kCharacterCount && getCurrentCharacterLife(character) > 0.0f) {
        workFlags &= ~1u;
        if (actionId == kActionDead) changeAction(kActionStay);
    } else {
        bodyFlags |= kBodyOut;
        workFlags |= 1u;
    }

    static const uint32_t hidden = hashName("hidden");
    // All character models are put on the hidden sequence and only the current one is made
    // visible; its real pose is started after the loop, which would otherwise overwrite it.
    for (uint32_t key = 0; key < kCharacterCount; ++key) {
        playObjSeq(hidden, key);
        setObjSeqVisible(key == character, key);
    }
    if (character < kCharacterCount) {
        playObjSeq(hashName(actionId == kActionHyoutan ? "portable" : "stay0"), character);
    }
    // Clears the extra parts, among them the sword user's effect part 35 and explosion part 42, so
    // that no effect of an interrupted action stays on screen.
    for (uint32_t key = 32; key <= 42; ++key) setObjSeqVisible(false, key);
    playObjSeq(hidden, kPartPumbleOverlay);
    if (HudPopupMessage::cManager* messages = getPopupMessages()) messages->clearMessages();
}

// Needs two players, this body inactive and dead, and a partner who is under control, alive,
// active and not changing character. Finally there must be another character left for this player
// to come back as.
bool cBody::canBeRescued() const {
    if (cWorkLinks::gameManager().playerCount() != 2 || !isInactive() || actionId != kActionDead) return false;
    cBody* other = otherBody();
    if (other == nullptr || other->isDemoMode() || gPlayerInputBlock != 0) return false;
    if (!(getCurrentCharacterLife(other->getCharacter()) > 0.0f) || other->isInactive()) return false;
    if (other->actionId == kActionCharaChange) return false;
    return getNextCharacterForward(static_cast<int>(getPlayerIndex())) != kNoCharacter;
}

// Sums up the places where a change of posture has no room, including a bat that can't return to
// its form.
bool cBody::isCramped() {
    return isUnderLowCeiling() || isInNarrowPlace() || ((stateFlags & kStateBatForm) != 0 && !canLeaveBatForm());
}

} // namespace PlBase
