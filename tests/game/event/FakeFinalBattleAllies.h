#pragma once
// The scripted party for the final battles' event tests: the party below it answers, while the
// orders the event gives are recorded on their way and, once the test says so, whether the
// players stand on a member is the test's answer.
#include <optional>
#include <vector>

#include "game/event/cFinalBattleAllyLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeFinalBattleAllies final : public EventBoss::cFinalBattleAllyLinks {
public:
    struct Order {
        cHitWork* ally;
        EventBoss::AllyOrder order;
        cWork* target;
    };

    explicit cFakeFinalBattleAllies(EventBoss::cFinalBattleAllyLinks& party) : party_(party) {}

    cHitWork* create(uint32_t character, const QorVec3& position) override {
        return party_.create(character, position);
    }
    cHitWork* make(uint32_t character, const EventBoss::AllyMake& record) override {
        return party_.make(character, record);
    }
    cHitWork* instance(uint32_t character) override { return party_.instance(character); }
    void destroy(uint32_t character) override { party_.destroy(character); }
    void queueMove(cHitWork& ally, float targetX) override { party_.queueMove(ally, targetX); }
    void setArrowMarker(cHitWork& ally, bool on) override { party_.setArrowMarker(ally, on); }
    void setPlatform(cHitWork& ally, bool on) override { party_.setPlatform(ally, on); }
    void movePlatformTo(cHitWork& ally, const QorVec3& offset) override { party_.movePlatformTo(ally, offset); }
    bool arePlayersStandingOn(cHitWork& ally) override {
        return standing ? *standing : party_.arePlayersStandingOn(ally);
    }
    void perform(cHitWork& ally, EventBoss::AllyFeat feat) override { party_.perform(ally, feat); }
    bool isIdle(cHitWork& ally) override { return party_.isIdle(ally); }
    int32_t actionNumber(cHitWork& ally) override { return party_.actionNumber(ally); }
    void setActionNumber(cHitWork& ally, int32_t number) override { party_.setActionNumber(ally, number); }
    void queueJump(cHitWork& ally, const EventBoss::AllyJump& jump) override { party_.queueJump(ally, jump); }
    void queueOrder(cHitWork& ally, EventBoss::AllyOrder order, cWork* target) override {
        orders.push_back({&ally, order, target});
        party_.queueOrder(ally, order, target);
    }
    void startAura(cHitWork& ally, int32_t mode) override { party_.startAura(ally, mode); }
    void stopAura(cHitWork& ally) override { party_.stopAura(ally); }
    FinalEffects::cEff_MagicalPower_Aura* aura(cHitWork& ally) override { return party_.aura(ally); }
    void playCues(cHitWork& ally, EventBoss::AllyCueSet set) override { party_.playCues(ally, set); }

    // Every order given, in turn.
    std::vector<Order> orders;
    // While set, whether the players stand on any member.
    std::optional<bool> standing;

private:
    EventBoss::cFinalBattleAllyLinks& party_;
    cLinkInstall<EventBoss::cFinalBattleAllyLinks> install_{*this};
};
