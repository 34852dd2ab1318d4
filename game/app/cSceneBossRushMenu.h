#pragma once
// The boss-rush menu, pushed by the title: its sub-screen takes the settings; a confirmed start
// stores them in the system data, saves it, sets up the players and plays the boss rush in
// slot 32 on top of the menu. When the menu runs again it gives way to a fresh menu. Going
// back, or a run that ends with no start, pops to the title.
#include "game/app/cSceneBossRushBase.h"

#include <cstdint>

namespace SceneBossRushMenu {

// What the menu hands to its sub-screen, which copies it.
struct Settings {
    static constexpr uint32_t kWords = 6;
    static constexpr uint32_t kFlags = 6;
    // The chosen indices; 3 and 2 lie above the largest index: nothing chosen yet.
    uint32_t settings[kWords] = {3, 2, 2, 2, 2, 2};
    // 1 and 1, then the released options (system-data flags 16 to 19).
    uint8_t optionFlags[kFlags] = {1, 1, 0, 0, 0, 0};
};

class cSceneBossRushMenu : public cSceneBossRushBase {
public:
    static constexpr int32_t kMusic = 33;
    static constexpr uint32_t kFirstReleaseFlag = 16;
    static constexpr uint32_t kTwoPlayerFlag = 71;
    static constexpr uint32_t kSecondPlayerCharacter = 7;
    static constexpr uint32_t kNoCharacter = 0xff;
    static constexpr uint32_t kBossRushSlot = 32;

    cSceneBossRushMenu();
    ~cSceneBossRushMenu() override;
    const char* getSceneName() const override { return "cSceneBossRushMenu"; }

    const Settings& settings() const { return settings_; }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);

    // The chosen settings into the system data, the players for slot 32.
    void applyStart();

    Settings settings_;
};

cScene* createSceneBossRushMenu();

} // namespace SceneBossRushMenu
