/*
 * Turns the final battle events' character numbers and orders into calls on the ally classes. A
 * number picks the class when a member is made, looked up or destroyed; after that the events hold
 * the member as a cHitWork, and the later calls, playCues aside, cast it back to the class they
 * need. If the cast fails, commands do nothing and questions give a fixed answer, so the events
 * need not know which class they hold. The switches in instance and destroy must keep the same
 * pairing of numbers and classes.
 */
#include "game/gimmick/ally/AllyEventLinks.h"

#include "game/gimmick/ally/AllyParty.h"
#include "game/gimmick/ally/AllySoundCues.h"
#include "game/gimmick/ally/cGmkCharacter_Drevan.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"
#include "game/gimmick/ally/cGmkCharacter_Luvira.h"
#include "game/gimmick/ally/cGmkCharacter_Orvick.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/gimmick/ally/cGmkCharacter_Pumble.h"
#include "game/gimmick/ally/cGmkCharacter_Temrick.h"

namespace GmkAlly {

namespace {

using EventBoss::AllyCueSet;
using EventBoss::AllyOrder;

// The argument is a reference, so a caller must test a pointer from create, make or instance for
// null before passing it on.
cGmkCharacter_Base* allyOfLinked(cHitWork& work) { return dynamic_cast<cGmkCharacter_Base*>(&work); }

cHitWork* createFrom(uint32_t character, const cGmkCharacter_Base::cCreateParam& param, bool invincible) {
    // The mech dog's invincible form is the one choice the common factory leaves out.
    if (character == EventBoss::kCharMechDog && invincible) {
        // The caller's parameters are const, so create is given the address of a local copy.
        cGmkCharacter_Base::cCreateParam made = param;
        return cGmkCharacter_Pumble::create(&made, true);
    }
    return createPartyMember(character, param);
}

}  // namespace

cHitWork* cAllyEventLinks::create(uint32_t character, const QorVec3& position) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = position;
    // Members made this way never take the invincible form; only make can ask for it.
    return createFrom(character, param, false);
}

cHitWork* cAllyEventLinks::make(uint32_t character, const EventBoss::AllyMake& record) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = record.position;
    param.renderPass = record.renderPass;
    // A start animation of 0 means none was chosen, and the default of cCreateParam stays in
    // place.
    if (record.startAnimation != 0) param.startAnimation = record.startAnimation;
    param.snapToFloor = record.snapToFloor;
    // The extra word only matters for the mech dog; createFrom ignores it for the other
    // characters.
    cHitWork* member = createFrom(character, param, record.extra != 0);
    // Facing is not part of the creation parameters, so it is set on the finished member, and only
    // if one was made. Without facingLeft the direction stays as creation left it.
    if (member != nullptr && record.facingLeft) member->movement().directionFlags = 1;
    return member;
}

cHitWork* cAllyEventLinks::instance(uint32_t character) {
    switch (character) {
        // Both sword users share one class, which keeps them apart by instance 0 and 1.
        case EventBoss::kCharSwordUser: return cGmkCharacter_Kessrin::getInstance(0);
        case EventBoss::kCharSwordUser2: return cGmkCharacter_Kessrin::getInstance(1);
        case EventBoss::kCharWhipUser: return cGmkCharacter_Luvira::getInstance();
        case EventBoss::kCharAlchemist: return cGmkCharacter_Temrick::getInstance();
        case EventBoss::kCharBatUser: return cGmkCharacter_Drevan::getInstance();
        case EventBoss::kCharExorcist: return cGmkCharacter_Palvena::getInstance();
        case EventBoss::kCharGunner: return cGmkCharacter_Orvick::getInstance();
        case EventBoss::kCharMechDog: return cGmkCharacter_Pumble::getInstance();
        // An unknown number gives null, the same answer a caller must be ready for before using
        // the result.
        default: return nullptr;
    }
}

void cAllyEventLinks::destroy(uint32_t character) {
    // Destroys by character number, not by pointer, so pointers the caller got earlier for this
    // member must not be used afterwards.
    switch (character) {
        case EventBoss::kCharSwordUser: cGmkCharacter_Kessrin::destroyInstance(0); break;
        case EventBoss::kCharSwordUser2: cGmkCharacter_Kessrin::destroyInstance(1); break;
        case EventBoss::kCharWhipUser: cGmkCharacter_Luvira::destroyInstance(); break;
        case EventBoss::kCharAlchemist: cGmkCharacter_Temrick::destroyInstance(); break;
        case EventBoss::kCharBatUser: cGmkCharacter_Drevan::destroyInstance(); break;
        case EventBoss::kCharExorcist: cGmkCharacter_Palvena::destroyInstance(); break;
        case EventBoss::kCharGunner: cGmkCharacter_Orvick::destroyInstance(); break;
        case EventBoss::kCharMechDog: cGmkCharacter_Pumble::destroyInstance(); break;
        default: break;
    }
}

void cAllyEventLinks::perform(cHitWork& work, EventBoss::AllyFeat feat) {
    using EventBoss::AllyFeat;
    // The three form and hover feats belong to the mech dog and the lance to the exorcist. A feat
    // asked of any other class falls through both tests and does nothing.
    if (auto* dog = dynamic_cast<cGmkCharacter_Pumble*>(&work)) {
        if (feat == AllyFeat::kInvincibleForm) dog->setInvincibleForm();
        if (feat == AllyFeat::kNormalForm) dog->setNormalForm();
        if (feat == AllyFeat::kHover) dog->startHover();
    }
    if (auto* exorcist = dynamic_cast<cGmkCharacter_Palvena*>(&work); exorcist != nullptr && feat == AllyFeat::kImpactLance)
        exorcist->createImpactLanceEffect();
}

void cAllyEventLinks::queueOrder(cHitWork& work, AllyOrder order, cWork* target) {
    cGmkCharacter_Base* ally = allyOfLinked(work);
    if (ally == nullptr) return;
    // Handled before the cast to the sword user, because every ally can strike this pose; below
    // that cast, the other members would drop the order.
    if (order == AllyOrder::kHandOverPose) {
        ally->createCommandMagicalPowerHandOverPose();
        return;
    }
    // The slashes are the sword user's own.
    auto* sword = dynamic_cast<cGmkCharacter_Kessrin*>(ally);
    if (sword == nullptr) return;
    switch (order) {
        case AllyOrder::kBs11ChargeSlash: sword->queueBs11ChargeSlashCommand(); break;
        case AllyOrder::kBs11RushSlash: sword->queueBs11RushSlashCommand(); break;
        // The only order that uses the target; the others ignore it, so their callers may pass
        // null.
        case AllyOrder::kBs11JumpLastSlash: sword->queueBs11JumpLastSlashCommand(target); break;
        case AllyOrder::kBs12ChargeSlash: sword->queueBs12ChargeSlashCommand(); break;
        case AllyOrder::kBs12ChargeSlashInputWait: sword->queueBs12ChargeSlashInputWaitCommand(); break;
        default: break;
    }
}

void cAllyEventLinks::playCues(cHitWork& work, AllyCueSet set) {
    // The work goes to the cue functions without a cast, so the set is chosen by the caller alone
    // and not checked against the member's class. A value outside the list plays nothing.
    switch (set) {
        case AllyCueSet::kSet2A: playSoundCueSet2A(work); break;
        case AllyCueSet::kSet2B: playSoundCueSet2B(work); break;
        case AllyCueSet::kSet2C: playSoundCueSet2C(work); break;
        case AllyCueSet::kSet3: playSoundCueSet3(work); break;
        case AllyCueSet::kSet4A: playSoundCueSet4A(work); break;
        case AllyCueSet::kSet4B: playSoundCueSet4B(work); break;
        case AllyCueSet::kSet4C: playSoundCueSet4C(work); break;
        case AllyCueSet::kSet6: playSoundCueSet6(work); break;
    }
}

void cAllyEventLinks::queueMove(cHitWork& work, float x) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->queueMoveCommand(x);
}

void cAllyEventLinks::setArrowMarker(cHitWork& work, bool on) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->setArrowMarker(on);
}

void cAllyEventLinks::setPlatform(cHitWork& work, bool on) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->setObjAdjActive(on);
}

void cAllyEventLinks::movePlatformTo(cHitWork& work, const QorVec3& offset) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->moveObjAdjTo(offset);
}

bool cAllyEventLinks::arePlayersStandingOn(cHitWork& work) {
    cGmkCharacter_Base* ally = allyOfLinked(work);
    // A work that is no ally has nobody standing on it, so the answer is false.
    return ally != nullptr && ally->arePlayersStandingOn();
}

bool cAllyEventLinks::isIdle(cHitWork& work) {
    const cGmkCharacter_Base* ally = allyOfLinked(work);
    // Here a failed cast answers true, unlike the platform question above, so an event that waits
    // for idle can go on.
    return ally == nullptr || ally->isIdle();
}

int32_t cAllyEventLinks::actionNumber(cHitWork& work) {
    const cGmkCharacter_Base* ally = allyOfLinked(work);
    // 0 is also the answer for a work that is no ally, so it does not prove that the ally's own
    // number is 0.
    return ally != nullptr ? ally->actionNumber : 0;
}

void cAllyEventLinks::setActionNumber(cHitWork& work, int32_t number) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->actionNumber = number;
}

void cAllyEventLinks::queueJump(cHitWork& work, const EventBoss::AllyJump& jump) {
    // The jump record is unpacked into separate arguments, so a new field in AllyJump has no
    // effect until it is passed on here as well.
    if (cGmkCharacter_Base* ally = allyOfLinked(work))
        ally->queueJumpCommand(jump.height, jump.targetX, jump.frames, jump.keepMapCollision, jump.faceTarget,
                               jump.landingSound);
}

void cAllyEventLinks::startAura(cHitWork& work, int32_t mode) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->startMagicalPowerAura(mode);
}

void cAllyEventLinks::stopAura(cHitWork& work) {
    if (cGmkCharacter_Base* ally = allyOfLinked(work)) ally->stopMagicalPowerAura();
}

FinalEffects::cEff_MagicalPower_Aura* cAllyEventLinks::aura(cHitWork& work) {
    const cGmkCharacter_Base* ally = allyOfLinked(work);
    // Callers must allow for null, which a work that is no ally gives.
    return ally != nullptr ? ally->getAura() : nullptr;
}

}  // namespace GmkAlly
