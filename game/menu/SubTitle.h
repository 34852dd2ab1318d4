#pragma once
// The title screen: the game logo fading in over the title layout with its jingle, the legal
// notice and version lines, a blinking "PRESS ANY BUTTON" prompt, then a five-item vertical menu
// with up and down arrows. Only player 1's input is read; the decided item's value is the result
// word the title scene turns into the next scene.
#include "game/hud/FadeComponent.h"
#include "game/hud/popup/HudSizeFitCursor.h"
#include "game/menu/MenuParts.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubTitle {

struct MenuItem {
    const char* text;
    uint32_t value;
};

class cSubTitle : public cMenuScreen {
public:
    static constexpr uint32_t kItemCount = 5;
    static constexpr uint32_t kNoChoice = 255;
    static constexpr uint32_t kGroupMusic = 352;
    static constexpr uint32_t kOpeningWait = 15;
    static constexpr float kSecondJingleFrame = 172.0f;
    static constexpr float kMusicWait = 30.0f;
    static constexpr float kBlinkFrames = 20.0f;
    static constexpr int32_t kTitleMusic = 20;

    enum Part : uint32_t {
        kLayoutPart = 0, kCursorPart = 1, kBlackPart = 2, kLogoPart = 3, kUpArrowPart = 5, kDownArrowPart = 6,
    };
    enum Text : uint32_t {
        kCopyrightText = 7, kVersionText = 8, kPromptText = 9, kAboveText = 10, kCurrentText = 11, kBelowText = 12,
    };

    class QorCoArgscoSeqCtrl_Cursor : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSeqCtrl_Cursor(uint32_t push, uint32_t loop, bool shown, uint32_t key)
            : pushLabel(push), loopLabel(loop), visibleAfter(shown), part(key) {}
        uint32_t pushLabel;
        uint32_t loopLabel;
        bool visibleAfter;
        uint32_t part;
    };

    cSubTitle();
    ~cSubTitle() override;

    static const MenuItem (&items())[kItemCount];

    void startActionOpen();
    void startActionSelect();
    void startActionClose();
    // The three lines around the cursor.
    void updateMenuTexts();

    uint32_t result = kNoChoice;
    uint32_t cursor = 0;
    FadeComponent::List openingFades;
    FadeComponent::List menuFades;
    QorTWeakPointer<HudSizeFitCursor::cBody> cursorWidget;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionSelect_AnyButton(QorCoArgs& args);
    QorCo coActionSelect_ItemSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coPlayBGM(QorCoArgs& args);
    QorCo coSeqCtrl_Cursor(QorCoArgscoSeqCtrl_Cursor& args);
    bool anyButtonPressed() const;
    void playSound(const MenuParts::Sound& sound);

    // Arrow animations started on the up and down arrows.
    uint32_t arrowPlays_[2] = {0, 0};
};

} // namespace SubTitle
