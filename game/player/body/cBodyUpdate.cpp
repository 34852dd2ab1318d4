// The body's per-frame bookkeeping: registration, buttons, requests, timers, landing, the
// partner's catch-up and the second player's join.
#include "game/player/body/cBody.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/sGameManager.h"
#include "game/framework/InputFocus.h"
#include "game/framework/InputPlayerRecord.h"
#include "game/framework/cWorkLinks.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace PlBase {

namespace {

constexpr uint32_t kPumble = 6;
constexpr uint32_t kSecondForm = 7;
constexpr float kPressFrames = 3.0f;
constexpr float kRequestPressFrames = 6.0f;
constexpr float kDoubleTapFrames = 16.0f;
constexpr float kJoinBlinkFrames = 180.0f;
constexpr uint32_t kNoCatchUpArea = 15;

uint32_t chipAt(float x, float y) { return getMapChipAttr(x, y); }

} // namespace

QorCo cBody::coMain(QorTask::QorCoArgs&) {
    if (getCharacter() != kNoCharacter) {
        stopCoroutines(kGroupAction);
        stopCoroutines(kGroupAction2);
        startCo<&cBody::coActionStay>(this, kGroupAction);
    }
    float tapDirection = 0.0f;
    float tapTime = 0.0f;
    float lastStickX = 0.0f;
    wasOnFloor_ = true;
    lastY_ = getPosition().y;
    for (;;) {
        setPlayerBody(this, getPlayerIndex());
        const uint32_t character = getCharacter();
        hitParams->life = getCurrentCharacterLife(character);
        readButtons();

        const float step = getDeltaTime();
        if (tapDirection != 0.0f) {
            tapTime += step;
            if (tapTime >= kDoubleTapFrames) tapDirection = tapTime = 0.0f;
        }
        if (stickX != 0.0f && lastStickX == 0.0f) {
            if (tapDirection == 0.0f) {
                tapDirection = stickX;
            } else if (tapDirection == stickX) {
                dashDoubleTap = 1;
            } else {
                tapDirection = stickX;
                tapTime = 0.0f;
            }
        }
        lastStickX = stickX;

        applyRequests();
        if (character != kNoCharacter) {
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
        if (it->elapsed >= it->duration) it = requests.erase(it);
        else ++it;
    }
}

void cBody::updateTimers() {
    const float step = getDeltaTime();
    stateTime += step;
    if ((hitFlags & kHitInvincible) != 0) {
        changeInvincibleTimer -= step;
        if (changeInvincibleTimer <= 0.0f) {
            changeInvincibleTimer = 0.0f;
            hitFlags &= static_cast<uint8_t>(~kHitInvincible);
        }
    }
    if (attackCooldown > 0.0f && !(getCharacter() == 3 && actionId == kActionAttack)) attackCooldown -= step;
    if (stompLockTimer > 0.0f) stompLockTimer -= step;
    updateMask();
    updateCharge();
}

void cBody::playLandingSound() {
    const bool onFloor = isOnFloor();
    if ((stateFlags & kStateHasLanded) == 0) {
        if (onFloor) stateFlags |= kStateHasLanded;
    } else if (!wasOnFloor_ && onFloor) {
        const QorVec3 p = getPosition();
        if ((chipAt(p.x, p.y) & 0x2000000u) == 0 && visible != 0 && lastY_ != p.y) {
            const float w = body.width / 2.0f;
            const uint32_t under = chipAt(p.x - w, p.y - 1.0f) | chipAt(p.x + w, p.y - 1.0f);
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

void cBody::placeAtPartner(cBody& partner) {
    hitFlags |= kHitInvincible;
    changeInvincibleTimer = kJoinBlinkFrames;
    setPosition(partner.getPosition());
    if (partner.onStairs != 0) {
        moveFlags &= ~kMoveGravity;
        onStairs = 1;
        motion.stopPositionMoves();
        findStairsSegment(stairsSegment, 0.0f, getPosition());
    }
    changeAction(kActionStay);
}

void cBody::catchUpWithPartner() {
    cWorkLinks& links = cWorkLinks::instance();
    if (links.playerCount() != 2 || !(getCurrentCharacterLife(getCharacter()) > 0.0f) || isInactive() ||
        actionId == kActionHyoutan) {
        return;
    }
    cBody* other = otherBody();
    if (other == nullptr || isDemoMode() || links.isRegisteredEventRunning()) return;
    if (getMapAreaAt(getPosition()) == kNoCatchUpArea) return;
    const float box[4] = {body.anchorX, body.anchorY, body.width, body.height};
    if (isBoxInScreenRange(box)) return;
    if (other->actionId == kActionHyoutan || !(getCurrentCharacterLife(other->getCharacter()) > 0.0f) ||
        other->isInactive()) {
        return;
    }
    setFrontPlayer(true);
    if (other->isUnderLowCeiling() || other->isInNarrowPlace() ||
        ((other->stateFlags & kStateBatForm) != 0 && !other->canLeaveBatForm())) {
        changeAction(kActionHyoutan);
        return;
    }
    const QorTSharedPointer<cBody> keep(other);
    placeAtPartner(*other);
}

void cBody::joinSecondPlayer() {
    if (getPlayerIndex() != 0 || !canJoinSecondPlayer()) return;
    const QorTSharedPointer<cBody> candidate(getJoinCandidate());
    if (!candidate || !isButtonTriggeredForWork(candidate.get(), kMenu, 1)) return;
    if (sGameManager* manager = sGameManager::instance()) manager->localParams->playerCount = 2;
    if (GameData::cGameData* slot = GameData::getCurrentGameData()) slot->setFlag(71);
    setPlayerCharacter(1, kSecondForm);
    candidate->subKind = kSecondForm;
    setPlayerBody(candidate.get(), 1);
    SePlayer se;
    playSe(se, 0xf69cb549u, 0x8003, 0.0f);
    playSe(se, 0xf69c2c24u, 0x8001, 0.0f);
    candidate->sleeping = 0;
    candidate->applyCharacter();
    setFrontPlayer(false);
    candidate->placeAtPartner(*this);
}

QorCo cBody::coPostUpdate(QorTask::QorCoArgs&) {
    for (;;) {
        if (getCharacter() != kNoCharacter) {
            if (!isOnFloor() && hasSpeed(0) && getAccel(0) != 0.0f && actionId != kActionDamage &&
                !(getCharacter() == 5 && actionId == 14) && (stateFlags & kStateBatForm) == 0) {
                // A turning acceleration taken on the floor does not carry into the air.
                motion.stopMove(0);
            }
            if (canDash()) {
                if ((stateFlags & kStateRun) == 0) moveFlags |= kMoveStopOnLeave;
                else moveFlags &= ~kMoveStopOnLeave;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace PlBase
