// The body's per-frame bookkeeping: registration, buttons, requests, timers, landing, the
// partner's catch-up and the second player's join.
#include "game/player/body/cBody.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/sApplication.h"
#include "game/framework/effects/EffAfterShadow.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/app/sGameManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

namespace {

// How long a real press stays buffered while the button is held; letting go empties the buffer at
// once.
constexpr float kPressFrames = 3.0f;
constexpr float kRequestPressFrames = 6.0f;
constexpr float kDoubleTapFrames = 16.0f;
constexpr float kJoinBlinkFrames = 180.0f;
constexpr uint32_t kNoCatchUpArea = 15;
constexpr int32_t kAfterShadowLayer = 6;
constexpr int32_t kSteamLayer = 16;

uint32_t chipAt(float x, float y) { return getMapChipAttr(x, y); }

} // namespace

// Each pass runs in a fixed order: register the body, read input, apply requests, then advance
// timers and the checks that depend on them. A body without a character still registers and reads
// input, but skips the rest.
QorCo cBody::coMain(QorTask::QorCoArgs&) {
    if (getCharacter() != kNoCharacter) {
        switchAction<&cBody::coActionStay>(this);
    }
    float tapDirection = 0.0f;
    float tapTime = 0.0f;
    float lastStickX = 0.0f;
    wasOnFloor_ = true;
    lastY_ = getPosition().y;
    for (;;) {
        setPlayerBody(this, getPlayerIndex());
        const uint32_t character = getCharacter();
        // The stored character life is copied over the hit parameters on every pass, so a change
        // made only to the parameters would be lost on the next one.
        hits().params->life = getCurrentCharacterLife(character);
        readButtons();

        const float step = getDeltaTime();
        // The window runs from the first tap and is not extended by a second. With a step of 1, a
        // tap 15 frames later still counts, while one 16 frames later finds the window closed and
        // starts a new one.
        if (tapDirection != 0.0f) {
            tapTime += step;
            if (tapTime >= kDoubleTapFrames) tapDirection = tapTime = 0.0f;
        }
        // A tap needs a neutral stick on the frame before, so swinging straight from left to right
        // does not count as one.
        if (stickX != 0.0f && lastStickX == 0.0f) {
            if (tapDirection == 0.0f) {
                tapDirection = stickX;
            } else if (tapDirection == stickX) {
                // The direction stays remembered after a match, so a third tap inside the same
                // window raises the flag again. readButtons clears the flag on the next pass, so
                // it lasts one frame.
                dashDoubleTap = 1;
            } else {
                tapDirection = stickX;
                tapTime = 0.0f;
            }
        }
        lastStickX = stickX;

        // Requests must come after readButtons, which would otherwise overwrite their stick and
        // button values. Coming after the tap check also keeps a requested stick from counting as
        // a tap.
        applyRequests();
        if (character != kNoCharacter) {
            // All the timers, invincibility included, stand still while the character change
            // action runs.
            if (actionId != kActionCharaChange) updateTimers();
            updateBodyBoxes(false);
            stateFlags &= ~kStateOrvick;
            if ((stateFlags & kStateJump) != 0 && (isOnGround() || onStairs != 0) && (stateFlags & kStateBatForm) == 0) {
                stateFlags &= ~kStateJump;
            }
            playLandingSound();
            catchUpWithPartner();
            joinSecondPlayer();
        }
        co_await qorNextFrame();
    }
    co_return;
}

void cBody::readButtons() {
    const uint32_t player = getPlayerIndex();
    const float step = getDeltaTime();
    for (uint32_t b = 0; b < kButtonCount; ++b) {
        // With a step of 1 a held button reads 3, 2, 1, 0 and stays at 0 until it is triggered
        // again, so holding does not repeat the press.
        if (isButtonTriggeredForWork(this, b, player)) buttonBuffer[b] = kPressFrames;
        else if (isButtonHeldForWork(this, b, player)) buttonBuffer[b] = std::max(0.0f, buttonBuffer[b] - step);
        else buttonBuffer[b] = 0.0f;
    }
    stickX = getStickAxis(0);
    stickY = getStickAxis(1);
    dashDoubleTap = 0;
}

void cBody::applyRequests() {
    const float step = getDeltaTime();
    // Requests apply in list order, so the later of two for the same axis wins. Stick requests act
    // on every pass they live through, button requests only on their first.
    for (auto it = requests.begin(); it != requests.end();) {
        if (it->kind == kRequestStick && it->index == 0) {
            stickX = it->value;
        } else if (it->kind == kRequestStick && it->index == 1) {
            stickY = it->value;
        } else if (it->kind == kRequestButton && it->elapsed == 0.0f && it->index < kButtonCount) {
            // A request names its button by a number that nothing checks on the way in.
            buttonBuffer[it->index] = kRequestPressFrames;
        }
        it->elapsed += step;
        // The age is tested after the request was applied: with a step of 1 a duration of 3 acts
        // on three passes, and a duration of 0 still acts once.
        if (it->elapsed >= it->duration) it = requests.erase(it);
        else ++it;
    }
}

void cBody::updateTimers() {
    const float step = getDeltaTime();
    stateTime += step;
    // The timer counts only while the flag is up, and the flag falls when it runs out. Setting the
    // flag without a time therefore loses it on the next update.
    if ((hits().flags & kHitInvincible) != 0) {
        changeInvincibleTimer -= step;
        if (changeInvincibleTimer <= 0.0f) {
            changeInvincibleTimer = 0.0f;
            hits().flags &= static_cast<uint8_t>(~kHitInvincible);
        }
    }
    // For character 3 the cooldown is held during the attack itself and starts to run down only
    // once that action is over.
    if (attackCooldown > 0.0f && !(getCharacter() == 3 && actionId == kActionAttack)) attackCooldown -= step;
    if (stompLockTimer > 0.0f) stompLockTimer -= step;
    updateBatForm();
    updatePumble();
    updateOrvick();
    updateMask();
    updateCharge();
    updateRenderPasses();
}

void cBody::updateRenderPasses() {
    const uint32_t character = getCharacter();
    auto pass = [this](uint32_t key, uint32_t value) {
        if (QorObjSeq* part = getObjSeq(key)) part->setRenderPass(value);
    };
    // On stairs the rank alone decides the order, and renderPass is ignored. The mask always gets
    // a pass one lower than the body, 8 under 9 or 10 under 11.
    if (onStairs != 0) {
        const bool upper = getPlayerStairsRank(getPlayerIndex()) != 0;
        pass(character, upper ? 9 : 11);
        pass(kPartPumbleOverlay, upper ? 9 : 11);
        pass(kPartMask, upper ? 8 : 10);
        pass(41, upper ? 8 : 10);
        return;
    }
    cBody* other = otherBody();
    if (cWorkLinks::gameManager().playerCount() == 2) {
        const QorVec3 p = getPosition();
        const float w = movement().body.width / 2.0f;
        const bool standing = !isAirborne() && (isOnGround() || onStairs != 0);
        bool oneWay = false;
        // Both chips 8 units below the body's edges must be empty of attributes before the touched
        // cells are asked, so map ground under either edge rules the case out. At x 100 and width
        // 16 the probes are at 92 and 108.
        if (standing && chipAt(p.x - w, p.y - 8.0f) == 0 && chipAt(p.x + w, p.y - 8.0f) == 0) {
            const uint32_t touched = getTouchedCellFlags(QorVec3(p.x - w, p.y - 8.0f, 0.0f)) |
                                     getTouchedCellFlags(QorVec3(p.x + w, p.y - 8.0f, 0.0f));
            oneWay = (touched & 0x180000u) != 0;
        }
        // A body standing on the other's head is drawn behind it.
        if (oneWay) setFrontPlayer(false);
        else if (other != nullptr && other->getCharacter() == kPumble) setFrontPlayer(true);
    }
    pass(character, renderPass);
    pass(kPartPumbleOverlay, renderPass);
    pass(kPartMask, 14);
    pass(41, 14);
}

void cBody::spawnAfterShadow() {
    if (!canDash()) return;
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    // The layer is checked before the shadow is created, so nothing is built that could not be
    // added to the scene.
    if (contexts == nullptr || contexts->getLayerRoot(kAfterShadowLayer) == nullptr) return;
    const uint32_t character = getCharacter();
    const QorTSharedPointer<EffAfterShadow::cEffAfterShadow> shadow(
        new EffAfterShadow::cEffAfterShadow(this, character, getCharacterOsbName(character), 0, 0));
    addToSceneLayer(shadow.get(), kAfterShadowLayer, nullptr);
}

void cBody::playLandingSound() {
    const bool onFloor = isOnFloor();
    // The very first contact with the floor only sets the flag and stays silent; sounds begin with
    // the landing after it.
    if ((stateFlags & kStateHasLanded) == 0) {
        if (onFloor) stateFlags |= kStateHasLanded;
    } else if (!wasOnFloor_ && onFloor) {
        const QorVec3 p = getPosition();
        // The height must also differ from the last frame, so regaining the floor at an unchanged
        // height makes no sound.
        if ((chipAt(p.x, p.y) & 0x2000000u) == 0 && visible != 0 && lastY_ != p.y) {
            const float w = movement().body.width / 2.0f;
            // The chips under both edges are merged, so an attribute found under one foot is
            // enough to silence the landing.
            const uint32_t under = chipAt(p.x - w, p.y - 1.0f) | chipAt(p.x + w, p.y - 1.0f);
            // The top bit counts as spikes unless the two bits below it read 01: 0x80000000 and
            // 0xC0000000 are spikes, 0xA0000000 is not.
            const bool spikes = (under & 0x80000000u) != 0 && (under & 0x60000000u) != 0x20000000u;
            if (!spikes && (under & 0x800000u) == 0) {
                SePlayer se;
                playSe(se, getCharacter() == kPumble ? 0x380bda25u : 0x367e3277u, 0x8001, 0.0f);
            }
        }
    }
    wasOnFloor_ = onFloor;
    lastY_ = getPosition().y;
}

// Shared by the catch-up and the join. The position has to be set first, because the stairs
// segment is looked up from where the body now stands.
void cBody::placeAtPartner(cBody& partner) {
    hits().flags |= kHitInvincible;
    // updateTimers counts this down and then drops the invincible flag set above.
    changeInvincibleTimer = kJoinBlinkFrames;
    setPosition(partner.getPosition());
    if (partner.onStairs != 0) {
        movement().flags &= ~kMoveGravity;
        onStairs = 1;
        motion.stopPositionMoves();
        findStairsSegment(stairsSegment, 0.0f, getPosition());
    }
    changeAction(kActionStay);
}

// Brings a living, active body that has left the screen back to its partner. It is either placed
// there directly or, when the partner's spot has no room, switched to kActionHyoutan. A body
// already in that action is left alone.
void cBody::catchUpWithPartner() {
    const bool twoPlayers = cWorkLinks::gameManager().playerCount() == 2;
    if (!twoPlayers || !(getCurrentCharacterLife(getCharacter()) > 0.0f) || isInactive() || actionId == kActionHyoutan) {
        return;
    }
    cBody* other = otherBody();
    cStageEventLink* events = cWorkLinks::events().stageEvents();
    if (other == nullptr || events == nullptr) return;
    if (isDemoMode() && cWorkLinks::events().isDoorEventRunning()) {
        // The partner walks on through the door: a body left where it cannot follow rides along.
        if (other->stickX != 0.0f && other->isCramped()) changeAction(kActionHyoutan);
        return;
    }
    // Stage events, stairs warps and doors move the bodies themselves.
    if (events->isAnyEventRunning()) return;
    if (getMapAreaAt(getPosition()) == kNoCatchUpArea) return;
    const float box[4] = {movement().body.anchorX, movement().body.anchorY, movement().body.width, movement().body.height};
    if (isBoxInScreenRange(box)) return;
    // The partner must itself be alive, active and out of kActionHyoutan, or there would be no
    // proper place to return to.
    if (other->actionId == kActionHyoutan || !(getCurrentCharacterLife(other->getCharacter()) > 0.0f) ||
        other->isInactive()) {
        return;
    }
    setFrontPlayer(true);
    // A low ceiling, a narrow place, or a bat form that cannot be left here means a body of normal
    // size may not fit, so it is not put down at the partner's position.
    if (other->isUnderLowCeiling() || other->isInNarrowPlace() ||
        ((other->stateFlags & kStateBatForm) != 0 && !other->canLeaveBatForm())) {
        changeAction(kActionHyoutan);
        return;
    }
    // Holds a reference to the partner for as long as its position and stairs state are being
    // read.
    const QorTSharedPointer<cBody> keep(other);
    placeAtPartner(*other);
}

// Only the first player's body polls for this, so the join runs once per press. The button is read
// through the waiting candidate as player 1.
void cBody::joinSecondPlayer() {
    if (getPlayerIndex() != 0 || !canJoinSecondPlayer()) return;
    const QorTSharedPointer<cBody> candidate(getJoinCandidate());
    if (!candidate || !isButtonTriggeredForWork(candidate.get(), kMenu, 1)) return;
    if (sGameManager* manager = sGameManager::instance()) manager->localParams->playerCount = 2;
    if (GameData::cGameData* slot = GameData::getCurrentGameData()) slot->setFlag(71);
    // The character is stored in the game data and in subKind before applyCharacter runs, and the
    // body is woken before it is placed. placeAtPartner comes last and starts the stay action on
    // the finished body.
    setPlayerCharacter(1, kSecondForm);
    candidate->subKind = kSecondForm;
    setPlayerBody(candidate.get(), 1);
    SePlayer se;
    playSe(se, 0xf69cb549u, 0x8003, 0.0f);
    playSe(se, 0xf69c2c24u, 0x8001, 0.0f);
    cWorkLinks::scene().setCameraFollow(hashName("player1"), true);
    candidate->sleeping = 0;
    candidate->applyCharacter();
    setFrontPlayer(false);
    candidate->placeAtPartner(*this);
}

// The caller owns both values and resets them whenever the body leaves the conditions for steam;
// here they are reset when the ground is not ice.
void cBody::steamOnIce(bool& steaming, float& timer) {
    // The low 16 bits hold the number of columns to probe. With zero columns the loop does not run
    // and the ground counts as not ice.
    const uint32_t columns = boxProbeWord & 0xffffu;
    const QorVec3 p = getPosition();
    const float y = p.y - 1.0f / 256.0f;
    bool ice = false;
    for (uint32_t i = 0; i < columns; ++i) {
        // Spreads the probes from edge to edge: three columns on a width of 16 look at x - 8, x
        // and x + 8. A single column uses the centre, which also avoids dividing by zero.
        const float t = columns > 1 ? -0.5f + static_cast<float>(i) / static_cast<float>(columns - 1) : 0.0f;
        const uint32_t a = chipAt(p.x + t * movement().body.width, y);
        // One solid column that is not ice cancels the steam altogether, while columns that are
        // neither solid nor ice are passed over.
        if ((a & kCellSolid) != 0 && (a & kCellIce) == 0) {
            ice = false;
            break;
        }
        if ((a & kCellIce) != 0) ice = true;
    }
    if (!ice) {
        steaming = false;
        timer = 0.0f;
        return;
    }
    if (!steaming) {
        SePlayer se;
        playSe(se, 0x1cf8a8f9u, 0x8001, 0.0f);
        steaming = true;
    }
    // The timer starts at 0, so the first puffs come on the first frame of contact and later ones
    // every 6 units of time.
    timer -= getDeltaTime();
    if (timer > 0.0f) return;
    timer = 6.0f;
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr || contexts->getLayerRoot(kSteamLayer) == nullptr) return;
    // One puff goes to each side, the sign turning the speed to the left or right. If one cannot
    // be created, the other is still tried.
    for (float side : {-1.0f, 1.0f}) {
        const EffVFX::cEffVfxCmm::SPtr steam =
            EffVFX::cEffVfxCmm::create(p, side < 0.0f ? 1u : 0u, 0, 18, 20);
        if (!steam) continue;
        sApplication* app = sApplication::instance();
        const float speed = app != nullptr ? app->randomRange(1.0f, 2.0f) : 1.0f;
        const float rise = app != nullptr ? app->randomRange(0.05f, 0.15f) : 0.05f;
        steam->setSpeed(0, side * speed, QorObjMotion::kNeverEnds);
        steam->setSpeedAccel(1, 0.0f, rise, QorObjMotion::kNeverEnds);
        addToSceneLayer(steam.get(), kSteamLayer, nullptr);
    }
}

// Runs beside coMain for things that must see the result of the frame's action. The ground state
// and the steam values live as locals across frames.
QorCo cBody::coPostUpdate(QorTask::QorCoArgs&) {
    bool wasOnGround = isOnGround();
    bool steaming = false;
    float steamTimer = 0.0f;
    for (;;) {
        if (getCharacter() != kNoCharacter) {
            if (!isOnFloor() && hasSpeed(0) && getAccel(0) != 0.0f && actionId != kActionDamage &&
                !(getCharacter() == kOrvick && actionId == kActionSubWeapon3) && (stateFlags & kStateBatForm) == 0) {
                // A turning acceleration taken on the floor does not carry into the air.
                motion.stopMove(0);
            }
            if (canDash()) {
                if ((stateFlags & kStateRun) == 0) movement().flags |= kMoveStopOnLeave;
                else movement().flags &= ~kMoveStopOnLeave;
                // With a step of 1 the running body leaves a shadow when stateTime is 0, 6, 12 and
                // so on.
                if ((stateFlags & kStateRun) != 0 && onStairs == 0 && static_cast<int32_t>(stateTime) % 6 == 0) {
                    spawnAfterShadow();
                }
            }
            // True only on the pass where the ground is regained, since wasOnGround is refreshed
            // at the end of each pass.
            const bool landed = isOnGround() && !wasOnGround;
            if (getCharacter() == kPumble) updatePumbleLanding(landed);
            // After the action, so that a form it takes or leaves shows in the same frame.
            updatePumbleParts();
            if (burningShell.get() != nullptr && isOnGround() && (stateFlags & kStateBatForm) == 0 && !isDemoMode() &&
                onStairs == 0) {
                steamOnIce(steaming, steamTimer);
            } else {
                // Clearing both here makes the next contact with ice start over with its sound and
                // an immediate puff.
                steaming = false;
                steamTimer = 0.0f;
            }
            wasOnGround = isOnGround();
        }
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace PlBase
