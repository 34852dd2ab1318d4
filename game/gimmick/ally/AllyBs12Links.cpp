#include "game/gimmick/ally/AllyBs12Links.h"

#include "game/boss/bs12/Bs12AllyLinks.h"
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
    return kPartyMechDog;
}

cHitWork* createHelper(const Bs12HelperParam& in) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = in.position;
    param.startAnimation = in.startAnimation;
    // The helpers come in from the side of the tower, in the air.
    param.snapToFloor = false;
    return createPartyMember(characterOf(in.helper), param);
}

cHitWork* createExorcist(const QorVec3& position) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = position;
    param.hitParamWord = 1;
    return createPartyMember(kPartyExorcist, param);
}

}  // namespace

void installBs12AllyLinks() {
    Bs12AllyLinks& links = bs12AllyLinks();
    links.createHelper = &createHelper;
    links.queueHelperCommand = [](cHitWork& work, const QorVec3& target, float frames, cWork* head) {
        if (cGmkCharacter_Base* ally = allyOf(work)) ally->createCommandBs12Helper(frames, target, head);
    };
    links.setArrowMarker = [](cHitWork& work, bool on) {
        if (cGmkCharacter_Base* ally = allyOf(work)) ally->setArrowMarker(on);
    };
    links.queueEndCommand = [](cHitWork& work) {
        if (cGmkCharacter_Base* ally = allyOf(work)) ally->queueEndCommand();
    };
    links.isIdle = [](cHitWork& work) {
        const cGmkCharacter_Base* ally = allyOf(work);
        return ally == nullptr || ally->isIdle();
    };
    links.createExorcist = &createExorcist;
    links.queueExorcistEntrance = [](cHitWork& work, cWork* boss) {
        if (cGmkCharacter_Palvena* exorcist = exorcistOf(work)) exorcist->queueBs12AppCommand(boss);
    };
    links.queueExorcistAssist = [](cHitWork& work, cWork* boss, bool move) {
        if (cGmkCharacter_Palvena* exorcist = exorcistOf(work))
            exorcist->queueBs12SatelliteForceAttackCommand(boss, move);
    };
    links.liftCurse = [](cHitWork& work) {
        if (cGmkCharacter_Palvena* exorcist = exorcistOf(work)) exorcist->cursed = false;
    };
}

}  // namespace GmkAlly
