/*
 * Maps the fifth battle's helper names to party members and passes its orders on to them. The
 * creating calls fill a cCreateParam and leave the choice of class to createPartyMember; the later
 * calls get the member back as a cHitWork and cast it to the ally base, or to the exorcist's class
 * for her own commands. When the cast fails, the order is dropped without a sign to the caller.
 */
#include "game/gimmick/ally/AllyBs12Links.h"

#include "game/gimmick/ally/AllyParty.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"

namespace GmkAlly {

namespace {

cGmkCharacter_Base* allyOf(cHitWork& work) { return dynamic_cast<cGmkCharacter_Base*>(&work); }
cGmkCharacter_Palvena* exorcistOf(cHitWork& work) { return dynamic_cast<cGmkCharacter_Palvena*>(&work); }

uint32_t characterOf(Bs12Helper helper) {
    switch (helper) {
        case Bs12Helper::kMechDog: return kPartyMechDog;
        case Bs12Helper::kBatUser: return kPartyBatUser;
        case Bs12Helper::kGunner: return kPartyGunner;
        case Bs12Helper::kAlchemist: return kPartyAlchemist;
        case Bs12Helper::kWhipUser: return kPartyWhipUser;
    }
    // Reached only by a value outside the five cases, which then gets the mech dog rather than an
    // undefined number.
    return kPartyMechDog;
}

}  // namespace

cHitWork* cAllyBs12Links::createHelper(const Bs12HelperParam& in) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = in.position;
    param.startAnimation = in.startAnimation;
    // The helpers come in from the side of the tower, in the air.
    param.snapToFloor = false;
    return createPartyMember(characterOf(in.helper), param);
}

void cAllyBs12Links::queueHelperCommand(cHitWork& work, const QorVec3& target, float frames, cWork* head) {
    // The ally's command takes the frames before the target, the reverse of this link's order.
    if (cGmkCharacter_Base* ally = allyOf(work)) ally->createCommandBs12Helper(frames, target, head);
}

void cAllyBs12Links::setArrowMarker(cHitWork& work, bool on) {
    if (cGmkCharacter_Base* ally = allyOf(work)) ally->setArrowMarker(on);
}

void cAllyBs12Links::queueEndCommand(cHitWork& work) {
    if (cGmkCharacter_Base* ally = allyOf(work)) ally->queueEndCommand();
}

bool cAllyBs12Links::isIdle(cHitWork& work) {
    const cGmkCharacter_Base* ally = allyOf(work);
    // A work that is no ally counts as idle, so a script waiting for it to finish is not held up.
    return ally == nullptr || ally->isIdle();
}

cHitWork* cAllyBs12Links::createExorcist(const QorVec3& position) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = position;
    param.hitParamWord = 1;
    return createPartyMember(kPartyExorcist, param);
}

void cAllyBs12Links::queueExorcistEntrance(cHitWork& work, cWork* boss) {
    if (cGmkCharacter_Palvena* exorcist = exorcistOf(work)) exorcist->queueBs12AppCommand(boss);
}

void cAllyBs12Links::queueExorcistAssist(cHitWork& work, cWork* boss, bool move) {
    if (cGmkCharacter_Palvena* exorcist = exorcistOf(work)) exorcist->queueBs12SatelliteForceAttackCommand(boss, move);
}

void cAllyBs12Links::liftCurse(cHitWork& work) {
    // Clears the flag directly; no command is queued.
    if (cGmkCharacter_Palvena* exorcist = exorcistOf(work)) exorcist->cursed = false;
}

}  // namespace GmkAlly
