/*
 * Builds a title screen and runs it through coroutine actions for opening, selecting and closing.
 * The constructor creates the layout, the logo, the texts and the cursor parts, and sorts the
 * fades into openingFades and menuFades, which the actions then drive. Opening registers this work
 * for the player's input and selecting removes it again, so selecting is meant to follow opening.
 * Selecting first waits at a blinking prompt, then lets the player move through the item table and
 * leaves the chosen item's value in result. The cursor field ties the menu together: the input
 * loop moves it, and the row texts and arrow animations read it.
 */
#include "game/menu/SubTitle.h"

#include "engine/core/QorHashName.h"
#include "game/app/MusicTable.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"

#include <limits>

namespace SubTitle {

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr const char* kFile = "Title.osb";
constexpr const char* kFont = "BMPFont2.bfb";
constexpr uint32_t kTextPass = 3;
constexpr uint32_t kPlayer = 0;
// Buttons 0 to 9 count as "any button". kDecide, 8, is among them, so the press that leaves the
// prompt can be the same button that confirms a row.
constexpr uint32_t kButtonCount = 10;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kVerticalAxis = 1;

// The number is what the select action reports, not the row's position: row 1, OPTIONS, gives 2.
// Rows can therefore move without changing what a choice means, as long as text and value stay
// together. Row 0 also gets its own decide sounds.
constexpr MenuItem kItems[cSubTitle::kItemCount] = {
    {"GAME START", 0}, {"OPTIONS", 2}, {"CONTROL SETTINGS P1", 3}, {"CONTROL SETTINGS P2", 4}, {"QUIT GAME", 5},
};

using MenuParts::Sound;
constexpr Sound kLogoSounds[3] = {{0x256E275E, 0x8001}, {0x256FADDF, 0x8007}, {0x25708279, 0x8006}};
constexpr Sound kSecondSounds[3] = {{0x9B50C990, 0x8001}, {0x9B525011, 0x8007}, {0x9B5324AB, 0x8006}};
constexpr Sound kDecideSound = {0x996BD611, 0x8003};
constexpr Sound kStartSounds[2] = {{0xC6BC842F, 0x8003}, {0xC6BBFB0A, 0x8001}};
constexpr Sound kCursorSound = {0x8244D607, 0x8003};

} // namespace

// Returns the array by reference, so the caller keeps its length in the type.
const MenuItem (&cSubTitle::items())[kItemCount] { return kItems; }

cSubTitle::cSubTitle() {
    using namespace MenuLabels;
    createObjSeq(kFile, 0, kLayoutPart);
    playObjSeq(kLayoutTitle, kLayoutPart);
    MenuParts::createSeqAtNode(*this, kFile, 0, kCursorPart, kLayoutPart, hashNameConst("SelectMenu01"));
    playObjSeq(kCursorLoop, kCursorPart);
    MenuParts::createSeqAtNode(*this, kFile, 1, kBlackPart, kLayoutPart, hashNameConst("Black"));
    playObjSeq(kBlack, kBlackPart);
    // The logo is hidden here until coActionOpen shows it and starts its fade.
    MenuParts::createSeqAtNode(*this, kFile, 2, kLogoPart, kLayoutPart, hashNameConst("TitleLogo"));
    // The logo starts gone: its disappear animation, already at its end.
    if (QorObjSeq::QorPlayer* logo = playObjSeq(kTitleLogoOut, kLogoPart)) logo->seek(logo->length);
    setObjSeqVisible(false, kLogoPart);
    // Both arrows hang on nodes of the cursor part, so that part has to be created before them.
    MenuParts::createSeqAtNode(*this, kFile, 2, kUpArrowPart, kCursorPart, hashNameConst("Up"));
    playObjSeq(kCursorUp, kUpArrowPart);
    setObjSeqVisible(false, kUpArrowPart);
    MenuParts::createSeqAtNode(*this, kFile, 2, kDownArrowPart, kCursorPart, hashNameConst("Down"));
    playObjSeq(kCursorDown, kDownArrowPart);
    setObjSeqVisible(false, kDownArrowPart);

    static constexpr const char* kTextNodes[6] = {"Copyright", "Ver", "PressAnyButton",
                                                  "SelectMenu00", "SelectMenu01", "SelectMenu02"};
    // Text ids are counted up from kCopyrightText, so the order of the node names must match the
    // order of the ids. Swapping two names would put texts at each other's places.
    for (uint32_t k = 0; k < 6; ++k) {
        MenuParts::createTextAtNode(*this, kFont, kTextPass, kCopyrightText + k, kLayoutPart, hashName(kTextNodes[k]));
    }
    if (setTextTable("CommonText.ttb", kCopyrightText)) setTableText(1, 0, "COPY_RIGHT", kCopyrightText);
    setTextAligned(0, 0, "Ver 1.1.0", kVersionText);
    setTextAligned(1, 0, "PRESS ANY BUTTON", kPromptText);

    auto* frame = new HudSizeFitCursor::cBody(0.0f, 0, 2);
    addChildWork(frame, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("SelectMenu01")));
    // Kept so that later steps can show, resize and confirm the frame; each of them tests the
    // pointer for null first.
    cursorWidget = frame;

    MenuParts::addSeqFade(*this, openingFades, kLogoPart, kTitleLogoIn, kTitleLogoOut, kTitleLogo);
    MenuParts::addPalFade(*this, openingFades, MenuParts::textParams(*this, kCopyrightText), gPalFadeInFull, gPalFadeOutFull);
    MenuParts::addPalFade(*this, openingFades, MenuParts::textParams(*this, kVersionText), gPalFadeInFull, gPalFadeOutFull);
    // The rows above and below the cursor use the dim fades and the middle row the full ones. The
    // prompt belongs to neither list, since it blinks by being shown and hidden.
    MenuParts::addPalFade(*this, menuFades, MenuParts::textParams(*this, kAboveText), gPalFadeInDim, gPalFadeOutDim);
    MenuParts::addPalFade(*this, menuFades, MenuParts::textParams(*this, kCurrentText), gPalFadeInFull, gPalFadeOutFull);
    MenuParts::addPalFade(*this, menuFades, MenuParts::textParams(*this, kBelowText), gPalFadeInDim, gPalFadeOutDim);
}

cSubTitle::~cSubTitle() = default;

void cSubTitle::startActionOpen() { startAction<&cSubTitle::coActionOpen>(this); }

void cSubTitle::startActionSelect() { startAction<&cSubTitle::coActionSelect>(this); }

void cSubTitle::startActionClose() { startAction<&cSubTitle::coActionClose>(this); }

void cSubTitle::playSound(const Sound& sound) { MenuParts::playSound(*this, sound); }

bool cSubTitle::anyButtonPressed() const {
    for (uint32_t button = 0; button < kButtonCount; ++button) {
        if (isButtonTriggeredForWork(this, button, kPlayer)) return true;
    }
    return false;
}

// Fills three lines with the rows around the cursor, which is why the middle line is the selected
// one. With the cursor at 0 the indices are -1, 0 and 1, so the upper line is hidden; at 4 they
// are 3, 4 and 5, and the lower line is hidden. The index is signed so that the row before the
// first compares as negative instead of wrapping.
void cSubTitle::updateMenuTexts() {
    for (int32_t line = 0; line < 3; ++line) {
        const uint32_t text = kAboveText + uint32_t(line);
        const int32_t index = int32_t(cursor) - 1 + line;
        if (index < 0 || index >= int32_t(kItemCount)) {
            setTextVisible(false, text);
            continue;
        }
        setTextAligned(1, 0, kItems[index].text, text);
        setTextVisible(true, text);
    }
    HudSizeFitCursor::cBody* frame = cursorWidget.get();
    if (frame == nullptr) return;
    // Measured after the new text is set, so the frame fits the row now selected.
    if (auto* current = dynamic_cast<cTextSprite*>(getTextSprite(kCurrentText))) frame->resize(current->textWidth());
}

QorCo cSubTitle::coActionOpen(QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, float(kOpeningWait));
    addWorkToList(this, kPlayer);
    setObjSeqVisible(true, kLogoPart);
    for (const Sound& s : kLogoSounds) playSound(s);
    float countdown = kSecondJingleFrame;
    FadeComponent::fadeInAll(openingFades, false);
    for (;;) {
        co_await qorNextFrame();
        // Tested before the countdown, so an opening that finishes or is skipped early ends
        // without the second set of sounds.
        if (!FadeComponent::isAnyBusy(openingFades)) break;
        countdown -= getDeltaTime();
        if (countdown <= 0.0f) {
            for (const Sound& s : kSecondSounds) playSound(s);
            // Makes the second set play once: taking a frame's time from the largest float leaves
            // it unchanged, so the countdown does not reach zero again.
            countdown = std::numeric_limits<float>::max();
        }
        // A button skips the opening: the fades jump to their ends.
        if (anyButtonPressed()) FadeComponent::fadeInAll(openingFades, true);
    }
    setTextVisible(true, kCopyrightText);
    setTextVisible(true, kVersionText);
    // Runs as its own coroutine, so the opening action ends now instead of lasting through the
    // music delay.
    startCo<&cSubTitle::coPlayBGM>(this, kGroupMusic);
    endAction();
    co_return;
}

QorCo cSubTitle::coPlayBGM(QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, kMusicWait);
    sApplication* application = sApplication::instance();
    // Checked after the wait, because the scene or the music may have changed meanwhile. Music
    // that is already playing is left alone.
    if (application != nullptr && application->getCurrentScene() != nullptr && !application->isBGMPlaying()) {
        application->playBGM(kTitleMusic, &gameMusicTable()[kTitleMusic], false);
    }
    co_return;
}

QorCo cSubTitle::coActionSelect(QorCoArgs&) {
    co_await qorCall<&cSubTitle::coActionSelect_AnyButton>(this);
    co_await qorCall<&cSubTitle::coActionSelect_ItemSelect>(this);
    removeWorkFromList(this, kPlayer);
    endAction();
    co_return;
}

QorCo cSubTitle::coActionSelect_AnyButton(QorCoArgs&) {
    MenuParts::setTextColor(*this, kPromptText, MenuParts::kWhite);
    setTextVisible(true, kPromptText);
    bool shown = true;
    float blink = kBlinkFrames;
    for (;;) {
        blink -= getDeltaTime();
        if (blink <= 0.0f) {
            blink = kBlinkFrames;
            shown = !shown;
            setTextVisible(shown, kPromptText);
        }
        if (anyButtonPressed()) {
            playSound(kDecideSound);
            break;
        }
        co_await qorNextFrame();
    }
    // Lets the frame of the press pass. Otherwise the item loop, which tests the decide button
    // before its first yield, could take the same press as a choice of row 0.
    co_await qorNextFrame();
    // The blink may have stopped in either phase, so the prompt is hidden explicitly.
    setTextVisible(false, kPromptText);
    co_return;
}

QorCo cSubTitle::coActionSelect_ItemSelect(QorCoArgs&) {
    using namespace MenuLabels;
    cursor = 0;
    if (HudSizeFitCursor::cBody* frame = cursorWidget.get()) frame->show();
    MenuParts::setTextColor(*this, kAboveText, MenuParts::kGrey);
    MenuParts::setTextColor(*this, kBelowText, MenuParts::kGrey);
    MenuParts::setTextColor(*this, kCurrentText, MenuParts::kWhite);
    updateMenuTexts();
    setObjSeqVisible(cursor != 0, kUpArrowPart);
    setObjSeqVisible(cursor != kItemCount - 1, kDownArrowPart);
    for (;;) {
        // Deciding is tested before moving, so when both arrive in one frame the row already shown
        // is the one chosen.
        if (isButtonTriggeredForWork(this, kDecide, kPlayer)) {
            result = kItems[cursor].value;
            if (cursor == 0) {
                for (const Sound& s : kStartSounds) playSound(s);
            } else {
                playSound(kDecideSound);
            }
            break;
        }
        if (isButtonRepeatForWork(this, kVerticalAxis, kPlayer)) {
            const float direction = getStickAxisForWork(this, kVerticalAxis, kPlayer);
            // A negative axis value moves down the list. The cursor stops at both ends rather than
            // wrapping, and a push against an end plays no sound or animation.
            if (direction < 0.0f && cursor + 1 < kItemCount) {
                ++cursor;
                // After a step down there is a row above, so the up arrow can appear at once. The
                // down arrow plays its push first and may vanish afterwards: stepping from row 3
                // to row 4 passes false, as 4 is the last row.
                setObjSeqVisible(true, kUpArrowPart);
                startCo<&cSubTitle::coSeqCtrl_Cursor>(this, 0, kCursorDownPush, kCursorDown,
                                                      cursor != kItemCount - 1, uint32_t(kDownArrowPart));
                playSound(kCursorSound);
            } else if (direction > 0.0f && cursor > 0) {
                --cursor;
                setObjSeqVisible(true, kDownArrowPart);
                startCo<&cSubTitle::coSeqCtrl_Cursor>(this, 0, kCursorUpPush, kCursorUp, cursor != 0,
                                                      uint32_t(kUpArrowPart));
                playSound(kCursorSound);
            }
            updateMenuTexts();
        }
        co_await qorNextFrame();
    }
    // The wait tests the pointer again each frame, since the frame widget could go away while this
    // coroutine is suspended.
    if (HudSizeFitCursor::cBody* frame = cursorWidget.get()) {
        frame->decide();
        while (cursorWidget && cursorWidget->busy != 0) co_await qorNextFrame();
    }
    co_return;
}

QorCo cSubTitle::coSeqCtrl_Cursor(QorCoArgscoSeqCtrl_Cursor& args) {
    // A press while an earlier one still animates takes the arrow over: the earlier animation
    // leaves the arrow to it, so that the newest press decides whether the arrow stays.
    const uint32_t play = ++arrowPlays_[args.part == kUpArrowPart ? 0 : 1];
    // A reference, so the loop sees increments made by later presses. If this run took number 5
    // and another press makes it 6, this run returns without touching the arrow. Up and down count
    // separately and do not interrupt each other.
    const uint32_t& latest = arrowPlays_[args.part == kUpArrowPart ? 0 : 1];
    setObjSeqVisible(true, args.part);
    playObjSeq(args.pushLabel, args.part);
    while (latest == play && isObjSeqPlaying(args.part)) co_await qorNextFrame();
    if (latest != play) co_return;
    playObjSeq(args.loopLabel, args.part);
    // A move the other way may have shown this arrow again while it animated: the cursor, not
    // the flag of the move that started the animation, says whether there is an item that way.
    const bool wanted = args.part == kUpArrowPart ? cursor != 0 : cursor != kItemCount - 1;
    // Going down from row 3 to 4 passes false, but an up press before the animation ends puts the
    // cursor back on 3, so wanted keeps the down arrow. A true flag cannot go stale: a further
    // step the same way starts a newer run, and a step back only adds rows on this side.
    setObjSeqVisible(args.visibleAfter || wanted, args.part);
    co_return;
}

QorCo cSubTitle::coActionClose(QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, float(kOpeningWait));
    // The arrows are in neither fade list, so they are hidden outright before the rest fades.
    setObjSeqVisible(false, kUpArrowPart);
    setObjSeqVisible(false, kDownArrowPart);
    FadeComponent::fadeOutAll(menuFades, false);
    FadeComponent::fadeOutAll(openingFades, false);
    while (FadeComponent::isAnyBusy(openingFades)) co_await qorNextFrame();
    endAction();
    co_return;
}

} // namespace SubTitle
