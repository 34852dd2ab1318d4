#pragma once
// The stage-start title card as a test plays it, answering the framework's links while it lives;
// an empty member gives the "nothing there" answer (no card, and nothing to wait for).
#include <functional>

#include "game/framework/links/cStageTitleLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeStageTitleLinks : public cStageTitleLinks {
public:
    std::function<QorWorkBase*()> create;
    std::function<void(QorWorkBase& title)> start;
    std::function<bool(QorWorkBase& title)> isDone;

    QorWorkBase* createStageStartTitle() override { return create ? create() : nullptr; }
    void startStageStartTitle(QorWorkBase& title) override {
        if (start) start(title);
    }
    bool isStageStartTitleDone(QorWorkBase& title) const override { return !isDone || isDone(title); }

private:
    cLinkInstall<cStageTitleLinks> install_{*this};
};
