#pragma once
// The boss-rush clear, which replaces the won boss rush: its sub-screen records the clear and
// the released options in the system data, which this scene saves; then it shows the screen
// and pops itself, waking the boss-rush menu below.
#include "game/app/cSceneBossRushBase.h"

namespace SceneBossRushClear {

class cSceneBossRushClear : public cSceneBossRushBase {
public:
    cSceneBossRushClear();
    ~cSceneBossRushClear() override;
    const char* getSceneName() const override { return "cSceneBossRushClear"; }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
};

cScene* createSceneBossRushClear();

} // namespace SceneBossRushClear
