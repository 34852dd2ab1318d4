/*
 * Declares the link object through which the final battle events reach the allies without
 * including their classes. The events first get a member by character number from create, make or
 * instance, then pass it back as a cHitWork to the other calls.
 */
#pragma once
// The scripted party behind the final battles' events' links while this lives: each member made
// of its own class, its commands, platform, aura and sound cues.
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace GmkAlly {

// Holds no party state of its own: members are found through their classes' instances or handed in
// by the caller.
class cAllyEventLinks final : public EventBoss::cFinalBattleAllyLinks {
public:
    cHitWork* create(uint32_t character, const QorVec3& position) override;
    cHitWork* make(uint32_t character, const EventBoss::AllyMake& record) override;
    // Answers null for an unknown character number, so test the result before dereferencing it for
    // another call.
    cHitWork* instance(uint32_t character) override;
    void destroy(uint32_t character) override;
    void queueMove(cHitWork& ally, float targetX) override;
    void setArrowMarker(cHitWork& ally, bool on) override;
    void setPlatform(cHitWork& ally, bool on) override;
    void movePlatformTo(cHitWork& ally, const QorVec3& offset) override;
    bool arePlayersStandingOn(cHitWork& ally) override;
    void perform(cHitWork& ally, EventBoss::AllyFeat feat) override;
    bool isIdle(cHitWork& ally) override;
    int32_t actionNumber(cHitWork& ally) override;
    void setActionNumber(cHitWork& ally, int32_t number) override;
    void queueJump(cHitWork& ally, const EventBoss::AllyJump& jump) override;
    void queueOrder(cHitWork& ally, EventBoss::AllyOrder order, cWork* target) override;
    void startAura(cHitWork& ally, int32_t mode) override;
    void stopAura(cHitWork& ally) override;
    FinalEffects::cEff_MagicalPower_Aura* aura(cHitWork& ally) override;
    void playCues(cHitWork& ally, EventBoss::AllyCueSet set) override;

private:
    // Built with the object and destroyed with it, so the object must outlive the events' use of
    // the links.
    cLinkInstall<EventBoss::cFinalBattleAllyLinks> install_{*this};
};

}  // namespace GmkAlly
