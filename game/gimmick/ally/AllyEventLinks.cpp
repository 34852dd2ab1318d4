#include "game/gimmick/ally/AllyEventLinks.h"

#include "game/event/FinalBattleAllyLinks.h"
#include "game/gimmick/ally/AllyParty.h"
#include "game/gimmick/ally/AllySoundCues.h"
#include "game/gimmick/ally/cGmkCharacter_Kessrin.h"

namespace GmkAlly {

namespace {

using EventBoss::AllyCueSet;
using EventBoss::AllyOrder;

cGmkCharacter_Base* allyOf(cHitWork& work) { return dynamic_cast<cGmkCharacter_Base*>(&work); }

cHitWork* createMember(uint32_t character, const QorVec3& position) {
    cGmkCharacter_Base::cCreateParam param;
    param.position = position;
    return createPartyMember(character, param);
}

void queueOrder(cHitWork& work, AllyOrder order, cWork* target) {
    cGmkCharacter_Base* ally = allyOf(work);
    if (ally == nullptr) return;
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
        case AllyOrder::kBs11JumpLastSlash: sword->queueBs11JumpLastSlashCommand(target); break;
        default: break;
    }
}

void playCues(cHitWork& work, AllyCueSet set) {
    switch (set) {
        case AllyCueSet::kSet2A: playSoundCueSet2A(work); break;
        case AllyCueSet::kSet4A: playSoundCueSet4A(work); break;
        case AllyCueSet::kSet4B: playSoundCueSet4B(work); break;
    }
}

}  // namespace

void installFinalBattleAllyLinks() {
    EventBoss::FinalBattleAllyLinks& links = EventBoss::finalBattleAllyLinks();
    links.create = &createMember;
    links.isIdle = [](cHitWork& work) {
        const cGmkCharacter_Base* ally = allyOf(work);
        return ally == nullptr || ally->isIdle();
    };
    links.actionNumber = [](cHitWork& work) {
        const cGmkCharacter_Base* ally = allyOf(work);
        return ally != nullptr ? ally->actionNumber : 0;
    };
    links.setActionNumber = [](cHitWork& work, int32_t number) {
        if (cGmkCharacter_Base* ally = allyOf(work)) ally->actionNumber = number;
    };
    links.queueJump = [](cHitWork& work, const EventBoss::AllyJump& jump) {
        if (cGmkCharacter_Base* ally = allyOf(work))
            ally->queueJumpCommand(jump.height, jump.targetX, jump.frames, jump.keepMapCollision, jump.faceTarget,
                                   jump.landingSound);
    };
    links.queueOrder = &queueOrder;
    links.startAura = [](cHitWork& work, int32_t mode) {
        if (cGmkCharacter_Base* ally = allyOf(work)) ally->startMagicalPowerAura(mode);
    };
    links.stopAura = [](cHitWork& work) {
        if (cGmkCharacter_Base* ally = allyOf(work)) ally->stopMagicalPowerAura();
    };
    links.aura = [](cHitWork& work) -> FinalEffects::cEff_MagicalPower_Aura* {
        const cGmkCharacter_Base* ally = allyOf(work);
        return ally != nullptr ? ally->getAura() : nullptr;
    };
    links.playCues = &playCues;
}

}  // namespace GmkAlly
