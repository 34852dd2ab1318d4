#pragma once
// The stage event manager behind the framework's links, for as long as this lives: its factory,
// its instance and its boss events, and the stages' talk window, which the events' conversations
// open.
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Event {

class cLinks final : public cEventLinks, public cTalkLinks {
public:
    cStageEventLink* stageEvents() const override;
    cStageEventLink* createStageEvents() override;
    cBossEventLink* bossEvent(uint32_t bossId) override;
    bool isRegisteredEventRunning() const override;
    bool isDoorEventRunning() const override;
    void markLastAttackEvents() override;
    void setStageHudVisible(uint32_t reason, bool visible) override;

    QorWorkBase* createTalkWindow(uint32_t owner, uint32_t style) override;
    void openTalkLines(QorWorkBase& window, const std::vector<TalkLine>& lines,
                       const std::map<int32_t, std::vector<TalkLine>>& extra, bool pauseEventRoots,
                       bool option) override;
    bool talkWindowState(QorWorkBase& window, int32_t& line, int32_t& answer) const override;
    bool isTalkWindowOpen() const override { return talkWindowOpen_; }
    void markTalkWindowOpen(bool open) override { talkWindowOpen_ = open; }

private:
    bool talkWindowOpen_ = false;
    cLinkInstall<cEventLinks> events_{*this};
    cLinkInstall<cTalkLinks> talk_{*this};
};

}  // namespace Event
