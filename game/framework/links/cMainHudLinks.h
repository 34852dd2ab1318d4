#pragma once
// The main game's HUD sub-screen, which the menus make and the main-game scene hosts. The menus
// install it; until then there is no sub-screen and nothing to fade.
class QorTask;
class cHudWork;

class cMainHudLinks {
public:
    // The sub-screen, not yet in the task tree.
    virtual QorTask* createSubMainGame() = 0;
    // The sub-screen's HUD fades, and the boss gauge put back to its closed, unbound start;
    // nothing for null.
    virtual void showMainHud(QorTask* subScreen) = 0;
    virtual void fadeOutMainHud(QorTask* subScreen) = 0;
    virtual void initMainBossGauge(QorTask* subScreen) = 0;
    // The main HUD that the sub-screen hosts; null for null and once it has gone.
    virtual cHudWork* mainHudOf(QorTask* subScreen) const = 0;
    // Whether that HUD is drawn: shown and not faded out; false for null and once it has gone.
    virtual bool isMainHudShown(QorTask* subScreen) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cMainHudLinks() = default;
};

class cNullMainHudLinks : public cMainHudLinks {
public:
    QorTask* createSubMainGame() override { return nullptr; }
    void showMainHud(QorTask*) override {}
    void fadeOutMainHud(QorTask*) override {}
    void initMainBossGauge(QorTask*) override {}
    cHudWork* mainHudOf(QorTask*) const override { return nullptr; }
    bool isMainHudShown(QorTask*) const override { return false; }
};
