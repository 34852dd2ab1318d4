#pragma once
// The stage-start title card that the stage events show. Its owner installs it; without it
// there is no card, and the events do not wait for one.
class QorWorkBase;

class cStageTitleLinks {
public:
    // The card, not yet in the task tree.
    virtual QorWorkBase* createStageStartTitle() = 0;
    virtual void startStageStartTitle(QorWorkBase& title) = 0;
    // Whether it has finished.
    virtual bool isStageStartTitleDone(QorWorkBase& title) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cStageTitleLinks() = default;
};

class cNullStageTitleLinks : public cStageTitleLinks {
public:
    QorWorkBase* createStageStartTitle() override { return nullptr; }
    void startStageStartTitle(QorWorkBase&) override {}
    bool isStageStartTitleDone(QorWorkBase&) const override { return true; }
};
