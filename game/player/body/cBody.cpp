/*
 * Sets up the playable body with its parts, hit tables and child works, and answers what the rest
 * of the body asks about it: sheet values, posture, surroundings, shells and weapon points. The
 * character is looked up through the player index whenever it is needed, so an answer changes as
 * soon as the player's character does. updateBodyBoxes turns the posture into a terrain box, and
 * the place probes in turn measure from that box's width. Checks that need the current game data
 * answer false without it.
 */
#include "game/player/body/cBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cPshWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/play/HudPopupMessage.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

const cBody::ChargeRecord cBody::kChargeRecord = {kAttack, 90.0f, 30.0f, kActionChargeAttack};

namespace {

// Either of these two bits, 0x800000 or 0x10000, keeps a cell from counting as solid in isSolidAt,
// even when its solid bit is set.
constexpr uint32_t kFloorAny = 0x810000;

// Held weakly, so it does not keep the body alive; it is null until a body has been set.
QorTWeakPointer<cBody> gJoinCandidate;

uint32_t chipAt(float x, float y) { return getMapChipAttr(x, y); }

GameData::cGameData* slot() { return GameData::getCurrentGameData(); }

// Without flags from the game manager every bit reads as off, so weapon points are then charged as
// usual.
uint32_t playFlags() {
    const uint32_t* flags = cWorkLinks::gameManager().playFlags();
    return flags != nullptr ? *flags : 0;
}

} // namespace

cBody::cBody(int32_t playerIndex) : cPlWork(0, playerIndex, 0, 0) {
    movement().centerOffset = QorVec3(0.0f, 16.0f, 0.0f);
    lifeRecord_.maxLife = maxLifeValue;
    // The hit block points at members of this body, here the life record and below the defence
    // entry, so neither may move or go away while the block is in use.
    hits().params->lifeRecord = &lifeRecord_;
    hits().params->life = maxLifeValue;
    // Replaces the struct's defaults of power 1 and interval 30: only the third power stays at 1.
    // It has to run before applyAttackTable.
    for (AttackRecord& record : attackTable) record = AttackRecord{{0.0f, 0.0f, 1.0f}, 1, 0, 0.0f};
    applyAttackTable();
    hits().params->setDefenceTable(&defence, 1);
    movement().flags = 0x8027;

    // Each character's part gets the character's number as its key, so a switch only has to change
    // which key is visible. A character without a file name gets no part.
    for (uint32_t key = 0; key < kCharacterCount; ++key) {
        if (const char* osb = getCharacterOsbName(key)) createObjSeq(osb, 19, key);
    }
    // Missing system data counts as costume 0. Keys 33 to 35, 37 and 38 are created here only for
    // that costume, so code that uses them cannot take the parts for granted.
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const uint32_t swordCostume = system != nullptr ? system->params().costume[0] : 0;
    const uint32_t pumbleCostume = system != nullptr ? system->params().costume[kPumble] : 0;
    createObjSeq("PshWeapon.osb", 14, kPartMask);
    if (swordCostume == 0) {
        for (uint32_t key : {33u, 34u, 35u}) createObjSeq("PlKessrin.osb", 20, key);
    }
    createObjSeq("PshWeapon.osb", 20, 36);
    if (pumbleCostume == 0) {
        for (uint32_t key : {37u, 38u}) createObjSeq("PlPumble.osb", 14, key);
    }
    createObjSeq("PlPumbleInv.osb", 19, kPartPumbleOverlay);
    for (uint32_t key : {40u, 41u, 42u}) createObjSeq("PshWeapon.osb", 20, key);

    const uint32_t character = getCharacter();
    // With no character (0xff) no key matches, and all eight character parts stay hidden.
    for (uint32_t key = 0; key < kCharacterCount; ++key) setObjSeqVisible(key == character, key);
    for (uint32_t key = 32; key <= 42; ++key) setObjSeqVisible(false, key);
    for (uint32_t key : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 35u, 42u, 39u}) attachHitParamsToObjSeq(key);

    c2ndFloorObj* floor = new c2ndFloorObj(this);
    // The member is a weak pointer that only observes the box; addChildWork is what places it
    // under this body. The pop-up manager below is handled the same way.
    secondFloor = floor;
    addChildWork(floor, this);

    updateBodyBoxes(true);
    // asValidBody judges a body by this copy of the character number, so it must be kept in step
    // with the character.
    subKind = character;
    std::fill(std::begin(buttonBuffer), std::end(buttonBuffer), 0.0f);

    auto* messages = new HudPopupMessage::cManager();
    popupMessages = messages;
    addChildWork(messages, this);

    addWorkToList(this, getPlayerIndex());
    if (getPlayerIndex() == 1) setJoinCandidate(this);
    startCo<&cBody::coPostUpdate>(this, kGroupPost);
    splashFlags |= kSplashOn;
    lastY_ = getPosition().y;
}

cBody::~cBody() {
    removeWorkFromList(this, 0);
    popupMessages = nullptr;
    demoCommands.clear();
    secondFloor = nullptr;
    burningShell = nullptr;
    carrier = nullptr;
}

bool cBody::main(QorContext& context, Stack& entry) { return qorCoRun<&cBody::coMain>(this, context, entry); }

// Accessors.

uint32_t cBody::getCharacter() const { return getPlayerCharacter(static_cast<int>(getPlayerIndex())); }

float cBody::getStickAxis(int axis) const {
    return getStickAxisForWork(this, static_cast<uint32_t>(axis), getPlayerIndex());
}

bool cBody::isButtonHeld(uint32_t action) const { return isButtonHeldForWork(this, action, getPlayerIndex()); }

// Only the floor accelerations are scaled by friction. Top speeds and the stairs values come
// straight from the sheet, so slippery ground changes how fast a speed is reached, not the speed
// itself.
float cBody::getWalkAccel() { return getCharacterWalkAccel(getCharacter()) * getFriction(); }
float cBody::getWalkSpeed() { return getCharacterWalkSpeed(getCharacter()); }
float cBody::getStairsWalkAccel() { return getCharacterStairsWalkAccel(getCharacter()); }
float cBody::getStairsWalkSpeed() { return getCharacterStairsWalkSpeed(getCharacter()); }
float cBody::getRunAccel() { return getCharacterRunAccel(getCharacter()) * getFriction(); }
float cBody::getRunSpeed() { return getCharacterRunSpeed(getCharacter()); }
float cBody::getJumpSpeed() { return getCharacterJumpSpeed(getCharacter()); }
float cBody::getDoubleJumpSpeed() { return getCharacterDoubleJumpSpeed(getCharacter()); }

namespace {
// The item text is hashed to find the sheet value, so the strings passed in must match the sheet's
// item names exactly. Without a character the time is 8.
float attackTime(uint32_t character, const char* item) {
    if (character >= cBody::kCharacterCount) return 8.0f;
    return getCharacterSheetValue(character, hashName(item));
}
} // namespace

float cBody::getAttackLeadTime() { return attackTime(getCharacter(), "通常攻撃:予兆時間"); }
float cBody::getAttackActiveTime() { return attackTime(getCharacter(), "通常攻撃:攻撃時間"); }
float cBody::getAttackRecoverTime() { return attackTime(getCharacter(), "通常攻撃:戻り時間"); }

bool cBody::canDash() const {
    const GameData::cGameData* s = slot();
    return s != nullptr && isSwordUser(getCharacter()) && s->params().optionWord == 2;
}

// Option 1 forces the enhancement off and option 2 forces it on. With any other value the progress
// decides: the final stage alone, or flag 96.
bool cBody::isKessrinEnhanced() const {
    const GameData::cGameData* s = slot();
    if (s == nullptr || !isSwordUser(getCharacter())) return false;
    if (s->params().optionWord == 1) return false;
    if (s->params().optionWord == 2) return true;
    return isFinalStageAlone() || s->isFlagSet(96);
}

bool cBody::isFinalStageAlone() const {
    const GameData::cGameData* s = slot();
    if (s == nullptr || s->params().episode != 3 || s->params().stage != 11) return false;
    // One joined character among 1 to 6 is enough to fail; 0 and 7 are not asked about.
    for (uint32_t c = 1; c <= 6; ++c) {
        if (hasCharacterJoined(c)) return false;
    }
    return true;
}

// With two players the bodies always take opposite passes, 19 in front and 18 behind. A lone body
// gets 19 whatever the argument says.
void cBody::setFrontPlayer(bool front) {
    cBody* other = otherBody();
    if (cWorkLinks::gameManager().playerCount() == 2 && other != nullptr) {
        renderPass = front ? 19 : 18;
        other->renderPass = front ? 18 : 19;
    } else {
        renderPass = 19;
    }
}

QorObjSeq::QorPlayer* cBody::playCharacterAnim(uint32_t labelHash) {
    const uint32_t character = getCharacter();
    if (character >= kCharacterCount) return nullptr;
    // The overlay plays the same label so that it matches the body; only the character part's
    // player is returned.
    if (character == kPumble && !isDemoMode()) playObjSeq(labelHash, kPartPumbleOverlay);
    return playObjSeq(labelHash, character);
}

bool cBody::isWalkingAnim() const {
    static const uint32_t walk = hashName("walk"), up = hashName("stairs_up"), down = hashName("stairs_down");
    const uint32_t current = getObjSeqLabel(getCharacter());
    return current == walk || current == up || current == down;
}

float cBody::getWalkAnimTime() const {
    if (!isWalkingAnim()) return 0.0f;
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(getCharacter());
    return player != nullptr ? player->time : 0.0f;
}

// Standing on stairs counts as floor even without ground contact, while a jump or the bat form
// (0x1000) rules it out even when the ground is touched.
bool cBody::isOnFloor() const {
    return (stateFlags & (kStateJump | 0x1000u)) == 0 && (isOnGround() || onStairs != 0);
}

// Null also stands for a body without a character, whose subKind is 0xff, so callers need only one
// check.
cBody* cBody::asValidBody(cBody* body) {
    if (body == nullptr || body->getWorkKind() != kKindPlayer || body->subKind >= kCharacterCount) return nullptr;
    return body;
}

bool cBody::isInactive() const { return (workFlags & 1u) != 0; }

// Both ends are included. For keys 3 to 5 with 3 and 4 alive the result is 5; with all three alive
// it is 3, so the returned key may still belong to a living shell.
uint32_t cBody::findFreeShellKey(uint32_t first, uint32_t last) {
    for (uint32_t key = first; key <= last; ++key) {
        if (!isShellAlive(key)) return key;
    }
    return first;
}

cWork* cBody::getShell(uint32_t key) const {
    auto it = shells.find(key);
    return it != shells.end() ? it->second.get() : nullptr;
}

void cBody::endShells() {
    for (auto& [key, shell] : shells) {
        // Shells under keys 9, 14 and above 30 are left running.
        if (key > 30 || key == 9 || key == 14) continue;
        if (cPshWork* live = shell.get()) live->requestEnd();
    }
}

void cBody::setJoinCandidate(cBody* body) { gJoinCandidate = body; }

cBody* cBody::getJoinCandidate() { return gJoinCandidate.get(); }

HudPopupMessage::cManager* cBody::getPopupMessages() const { return popupMessages.get(); }

bool cBody::canJoinSecondPlayer() {
    const GameData::cGameData* s = slot();
    if (s == nullptr || s->params().episode == 4) return false;
    if (cWorkLinks::gameManager().playerCount() == 2 || getPlayerIndex() != 0) return false;
    const uint32_t character = getCharacter();
    // The range check comes first, so that the life is never asked for with the number 0xff.
    if (character >= kCharacterCount || !(getCurrentCharacterLife(character) > 0.0f)) return false;
    if (isInactive() || isDemoMode() || gPlayerInputBlock != 0) return false;
    if (getPlayerCharacter(1) != kNoCharacter || actionId == kActionCharaChange) return false;
    if (isUnderLowCeiling() || isInNarrowPlace()) return false;
    // A bat may take part only if it could return to its normal form where it is.
    return (stateFlags & kStateBatForm) == 0 || canLeaveBatForm();
}

cBody* cBody::otherBody() const {
    return asValidBody(getPlayerBody(getPlayerIndex() ^ 1u));
}

// Terrain and body boxes.

void cBody::updateBodyBoxes(bool keepWalkProbe) {
    const uint32_t character = getCharacter();
    const bool squat = (stateFlags & kStateSquat) != 0;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.5f;
    // The width must be set before the branches below, because isUnderLowCeiling and
    // isInNarrowPlace probe at half of it: 7 units to either side.
    movement().body.width = 14.0f;
    movement().body.height = 24.0f;
    boxProbeWord = 0x30003;
    bool pumbleOrBat = false;
    if (character == kPumble) {
        movement().body.height = squat ? 24.0f : 40.0f;
        boxProbeWord = squat ? 0x30003 : 0x50003;
        splashFlags |= kSplashSecond;
        stateFlags |= kStateBodyBox;
        movement().flags = (movement().flags & ~kMoveCeiling) | kMoveWallColumns;
        pumbleOrBat = true;
    } else if (character == kDrevan && (stateFlags & kStateBatForm) != 0) {
        movement().body.height = 12.0f;
        movement().flags = (movement().flags & ~kMoveWallColumns) | kMoveCeiling;
        pumbleOrBat = true;
    } else if ((character == kOrvick && squat) ||
               (character == kLuvira && (isUnderLowCeiling() || actionId == kActionSlide))) {
        // Neither this posture nor the bat form touches kStateBodyBox, so the bit keeps its
        // earlier value unless the check further down clears it.
        movement().body.height = 12.0f;
        movement().flags &= ~(kMoveCeiling | kMoveWallColumns);
    } else {
        stateFlags |= kStateBodyBox;
        movement().flags &= ~kMoveCeiling;
        // Passing true clears the wall columns without probing; otherwise they are cleared only in
        // a narrow place.
        if (keepWalkProbe || isInNarrowPlace()) movement().flags &= ~kMoveWallColumns;
        else movement().flags |= kMoveWallColumns;
    }
    // The low half holds the columns and the high half the rows: 0x30003 is 3 by 3, and 0x50003
    // gives the 40 unit box 3 columns and 5 rows.
    movement().body.probeColumns = static_cast<uint16_t>(boxProbeWord & 0xffff);
    movement().body.probeRows = static_cast<uint16_t>(boxProbeWord >> 16);
    // Each player has one bit, 0x80000 or 0x100000; Pumble and the bat skip both, which makes
    // 0x180000.
    boxMask = pumbleOrBat ? 0x180000u : (getPlayerIndex() == 0 ? 0x80000u : 0x100000u);
    movement().body.skipMask = boxMask;
    // This has to follow the branches above, since two of them set the bit again.
    if (actionId == kActionHyoutan || actionId == kActionDead || isInactive() || isDemoMode() || onStairs != 0) {
        stateFlags &= ~kStateBodyBox;
    }
    if (HudPopupMessage::cManager* messages = getPopupMessages()) {
        messages->setPosition(QorVec3(0.0f, movement().body.height + 8.0f, 0.0f));
    }
}

// Place probes.

bool cBody::isSolidAt(const QorVec3& pos) {
    // The map chip and the touched cells are judged separately: a kFloorAny bit in one does not
    // cancel the solid bit of the other.
    const uint32_t chip = chipAt(pos.x, pos.y);
    if ((chip & kCellSolid) != 0 && (chip & kFloorAny) == 0) return true;
    const uint32_t touched = getTouchedCellFlags(pos);
    return (touched & kCellSolid) != 0 && (touched & kFloorAny) == 0;
}

bool cBody::isUnderLowCeiling() {
    const uint32_t character = getCharacter();
    if (character != kLuvira && character != kOrvick) return false;
    if (isAirborne() || !isOnGround() || onStairs != 0) return false;
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    bool floorUnder = false;
    for (float side : {-w, w}) {
        const uint32_t chip = chipAt(p.x + side, p.y - 8.0f);
        const uint32_t touched = getTouchedCellFlags(QorVec3(p.x + side, p.y - 8.0f, 0.0f));
        // A side fails only when its chip is neither solid nor sinking and the touched cells carry
        // a player's mask bit. One passing side is enough.
        if ((chip & (kCellSolid | kCellSinking)) != 0 || (touched & 0x180000u) == 0) floorUnder = true;
    }
    if (!floorUnder) return false;
    // A point 17 units up lies above the 12 unit box but inside the 24 unit one, so a solid there
    // means that the taller box does not fit. Solids at foot height as well are a wall, not a low
    // ceiling.
    const bool head = isSolidAt(QorVec3(p.x + w, p.y + 17.0f, 0.0f)) || isSolidAt(QorVec3(p.x - w, p.y + 17.0f, 0.0f));
    const bool feet = isSolidAt(QorVec3(p.x + w, p.y, 0.0f)) || isSolidAt(QorVec3(p.x - w, p.y, 0.0f));
    return head && !feet;
}

bool cBody::isInNarrowPlace() {
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    // At height 100 this probes 124 and 92 at both sides, and one solid side is enough for each.
    // The open centre at 108 rules out a body that is inside a solid.
    const bool above = isSolidAt(QorVec3(p.x + w, p.y + 24.0f, 0.0f)) || isSolidAt(QorVec3(p.x - w, p.y + 24.0f, 0.0f));
    const bool below = isSolidAt(QorVec3(p.x + w, p.y - 8.0f, 0.0f)) || isSolidAt(QorVec3(p.x - w, p.y - 8.0f, 0.0f));
    return above && below && !isSolidAt(QorVec3(p.x, p.y + 8.0f, 0.0f));
}

bool cBody::isOutsideOnewayStairs() const { return !cWorkLinks::gimmicks().isInOnewayStairsRect(getPosition()); }

// Weapon points.

uint32_t cBody::getSelectedSubWeaponCost() const {
    const uint32_t character = getCharacter();
    return getSubWeaponCost(character, character < kCharacterCount ? getCharacterSubWeapon(character) : 0, 0);
}

bool cBody::hasWeaponPoints() const {
    if ((playFlags() & 0x1u) != 0) return true;
    return getCurrentWeaponPoints() >= getSelectedSubWeaponCost();
}

bool cBody::consumeWeaponPoints() { return consumeWeaponPointsAmount(getSelectedSubWeaponCost()); }

bool cBody::consumeWeaponPointsAmount(uint32_t amount) {
    if ((playFlags() & 0x1u) != 0) return true;
    const uint32_t points = getCurrentWeaponPoints();
    // The points are unsigned, so this check must precede the subtraction or it would wrap around.
    // With 5 points a cost of 8 is refused and nothing is paid; with 8 points a cost of 5 leaves
    // 3.
    if (points < amount) return false;
    setCurrentWeaponPoints(points - amount);
    return true;
}

uint32_t cBody::getSubWeaponAction() const {
    const uint32_t selection = getCharacterSubWeapon(getCharacter());
    // Selection 3 gives 12 + 3 - 1 = 14. The 0 for no valid selection is also the number of the
    // stay action, so callers must test for it before starting anything.
    return selection >= 1 && selection <= kSubWeaponSelections ? kActionSubWeapon1 + selection - 1 : 0;
}

// Remaining mask time does not count once the life is used up.
bool cBody::isMaskActive() const { return maskTime != 0.0f && hits().params->life > 0.0f; }

} // namespace PlBase
