#pragma once
// The settings shown before a boss rush: six rows of two or three values and a start row. Rows
// not yet released show a question mark and keep their first value. Starting and going back are
// each confirmed by a yes/no question that opens on "No".
#include "engine/core/QorVec3.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

// The values the scene hands in; 3, 2, 2, 2, 2, 2 mean unset.
struct BossRushMenuRecord {
    int32_t style = 3;
    int32_t difficulty = 2;
    int32_t playerType = 2;
    int32_t itemMode = 2;
    int32_t weaponPointMode = 2;
    int32_t players = 2;
    uint8_t released[8] = {1, 1, 0, 0, 0, 0, 0, 0};
};

class cSubBossRushMenu : public cMenuScreen {
public:
    static constexpr int32_t kRowCount = 7;
    static constexpr int32_t kSettingRows = 6;
    static constexpr int32_t kStartRow = 6;
    static constexpr int32_t kWordCount = 6;

    explicit cSubBossRushMenu(const BossRushMenuRecord& record);
    ~cSubBossRushMenu() override;

    static cSubBossRushMenu* create(const BossRushMenuRecord* record);

    // The scene's three steps: set up then fade in; the run; fade out.
    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    void startRun();
    // Fades or the guide still moving.
    bool isFading() const;
    bool isReleased(int32_t row) const;
    static int32_t valueCount(int32_t row);

    bool setUp = false;
    bool running = false;
    bool startChosen = false;
    bool returnChosen = false;
    int32_t row = 0;
    int32_t values[kSettingRows] = {};
    BossRushMenuRecord record;
    int32_t words[kWordCount] = {3, 2, 2, 2, 2, 2};
    FadeComponent::List fades;
    QorTSharedPointer<HudTitleGuide::cGuide> guide;
    QorTWeakPointer<HudPopup::cYesNo> popup;

private:
    QorCo coSetup(QorCoArgs& args);
    QorCo coRun(QorCoArgs& args);
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};
