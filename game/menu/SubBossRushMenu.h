#pragma once
// The settings shown before a boss rush: six rows of two or three values and a start row. Rows
// not yet released show a question mark and keep their first value. Starting and going back are
// each confirmed by a yes/no question that opens on "No".
#include "engine/core/QorVec3.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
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

    static constexpr uint32_t kWallPaperPart = 0;
    static constexpr uint32_t kTitlePart = 1;
    static constexpr uint32_t kLayoutPart = 2;
    static constexpr uint32_t kStartPart = 3;
    static constexpr uint32_t kShortBoxPart = 4;
    static constexpr uint32_t kLongBoxPart = 11;
    static constexpr uint32_t kLeftCursorPart = 18;
    static constexpr uint32_t kRightCursorPart = 19;
    static constexpr uint32_t kMarkerPart = 20;
    // Text parts: the row names, then two or three values a row.
    static constexpr uint32_t kNameText = 50;
    static constexpr uint32_t kValueText = 60;

    void startRun();
    // Fades or the guide still moving.
    bool isFading();
    bool isReleased(int32_t row) const;
    static int32_t valueCount(int32_t row);
    // The text part of value v of a row.
    static uint32_t valueText(int32_t row, int32_t value) { return kValueText + uint32_t(row) * 3 + uint32_t(value); }
    // The guide key the row shows.
    const char* guideKey(int32_t row) const;
    QorVec3 getValuePosition(int32_t value, int32_t row) const;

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

    QorVec3 leftCursor[kRowCount];
    QorVec3 rightCursor[kRowCount];
    QorVec3 valuePositions[3][kSettingRows];
    QorTWeakPointer<SeqFadeComponent::cSeqFade> shortFades[kSettingRows];
    QorTWeakPointer<SeqFadeComponent::cSeqFade> longFades[kSettingRows];
    QorTWeakPointer<SeqFadeComponent::cSeqFade> startFade;

private:
    void createTexts();
    void refreshRowHighlights();
    void setCursorRow(int32_t row);
    void placeValueMarker(uint32_t part, const QorVec3& position);
    void showValueMarkers(bool show);
    void setGuideText(int32_t row);
    void moveRow();
    void changeValue();
    // Asks the popup's question; true when Yes was decided.
    class QorCoArgscoConfirm : public QorTask::QorCoArgs {
    public:
        QorCoArgscoConfirm(const char* key, bool* yesOut) : message(key), yes(yesOut) {}
        const char* message;
        bool* yes;
    };
    QorCo coConfirm(QorCoArgscoConfirm& args);
    QorCo coSetup(QorCoArgs& args);
    QorCo coRun(QorCoArgs& args);
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};
