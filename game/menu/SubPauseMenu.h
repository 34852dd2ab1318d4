#pragma once
// The pause menu of the player who paused: over the wallpaper, the title "PAUSE", a help line,
// the menu (options, retry, stage rewind or, in the final episode, stage select, and exit; only
// exit in boss rush), the party with faces, life gauges and names, lives, time, weapon points,
// the extra-life gauge, the items taken and one scrolling tip. Rows that cannot apply stay
// reachable but refuse with a buzz; retry, stage select and exit ask first.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/HudFaceIcon.h"
#include "game/hud/HudLifeGauge.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/menu/HudWallPaper.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

class cTextPart;

namespace SubPauseMenu {

struct PauseMenuItem {
    const char* textKey;
    const char* helpKey;
    uint32_t action;
};

enum Action : uint32_t { kLeave = 0, kOptions = 1, kRetry = 2, kStageRewind = 3, kStageSelect = 4, kExitGame = 5 };

// The rows of the current play, top to bottom.
uint32_t getPauseItemCount();
const PauseMenuItem& getPauseItem(int32_t row);
uint32_t getPauseItemAction(int32_t row);
bool isPauseItemEnabled(int32_t row);
// The weapon-point cost a tip row shows for the character; -1 for none.
int32_t getTipCost(uint32_t tipRow, uint32_t character);

class cSubPauseMenu : public cMenuScreen {
public:
    static constexpr uint32_t kGroupTipScroll = 96;
    static constexpr uint32_t kNoTip = 52;
    static constexpr uint32_t kMaxRows = 4;
    static constexpr uint32_t kMaxStatus = 8;
    enum Part : uint32_t {
        kLayoutPart = 0, kStatusPart = 3, kOneUpPart = 55, kMenuPart = 62, kCursorLeftPart = 63,
        kCursorRightPart = 64, kHintPart = 67, kHintWpPart = 68, kFirstPowerUpPart = 70, kFirstKeyItemPart = 84,
        kTipImagePart = 98, kWpMugenPart = 99, kLivesMugenPart = 100, kTimeMugenPart = 101,
    };
    enum Text : uint32_t {
        kWpText = 102, kPowerUpText = 103, kKeyItemText = 104, kTipTitleText = 105, kCostFrontText = 106,
        kCostBackText = 107, kCostNumberText = 108, kTipBodyText = 109, kFirstRowText = 110, kPText = 114,
        kLivesText = 115, kTimeText = 116, kOneUpText = 117, kFirstNameText = 118,
    };

    explicit cSubPauseMenu(int32_t player);
    ~cSubPauseMenu() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();
    void refreshTipTexts();
    void updateCursor();
    void updateItemColors();

    uint32_t owner = 0;
    uint32_t choice = 0;
    HudWallPaper::cBody::SPtr wallpaper;
    HudTitleGuide::cTitle::SPtr title;
    HudTitleGuide::cGuide::SPtr guide;
    FadeComponent::List fades;
    QorTWeakPointer<PaletteAnimLikeFadeComponent::cPalFade> itemFades[kMaxRows];
    float rowSpacing = 0.0f;
    int32_t cursor = 0;
    QorTWeakPointer<HudFaceIcon::cHudFaceIcon> faceIcons[kMaxStatus];
    QorTWeakPointer<HudLifeGauge::cHudLifeGauge> lifeGauges[kMaxStatus];
    uint32_t statusCount = 0;
    uint32_t tipIndex = kNoTip;
    QorKEMString guideKey;
    // The tip's cost as last laid out, -1 for none.
    int32_t tipCost = -1;
    // Message key of the last question asked.
    const char* questionKey = nullptr;
    // The extra-life gauge's x scale and the tip body's scroll offset.
    float oneUpScale = 0.0f;
    float tipScroll = 0.0f;

    class QorCoArgscoConfirm : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoConfirm(uint32_t item) : action(item) {}
        uint32_t action;
    };

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coCursorPush(QorCoArgs& args);
    QorCo coTipsTextScroll(QorCoArgs& args);
    QorCo coConfirm(QorCoArgscoConfirm& args);
    void buildLayout();
    void buildRows();
    void buildTip();
    void setTipKeys();
    void layoutTip();
    void buildCounters();
    void buildItems();
    void buildStatus();
    void buildWidgets();
    bool widgetsBusy();
    // A shown text part at a layout node.
    cTextPart* makeText(uint32_t key, const char* node);
    void addBrightFade(QorObjParams* target);
    bool confirmed_ = false;
    float powerUpStep_ = 0.0f;
    float keyItemStep_ = 0.0f;
    float powerUpRowGap_ = 0.0f;
};

} // namespace SubPauseMenu
