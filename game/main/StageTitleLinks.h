#pragma once
// The stage event's intro asks for the title card that opens a stage; the card is the HUD's, which
// stands above the events: the installation hands it down through the framework's links for as
// long as this lives.
#include "game/framework/links/cStageTitleLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cStageTitleCard final : public cStageTitleLinks {
public:
    QorWorkBase* createStageStartTitle() override;
    void startStageStartTitle(QorWorkBase& title) override;
    // A card that played nothing (no character for player 0) has nothing to wait for.
    bool isStageStartTitleDone(QorWorkBase& title) const override;

private:
    cLinkInstall<cStageTitleLinks> install_{*this};
};
