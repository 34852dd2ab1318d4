/*
 * Runs the two-answer box in the same open, select and close steps as the selectors, but with an
 * input loop of its own. Each call sets busy and switches to a coroutine that clears it at its
 * end. The select step moves cursor between the two answers and leaves the outcome in result and
 * cursor for the owner to read.
 */
#include "game/hud/popup/HudPopupYesNo.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"

namespace HudPopup {
namespace {

constexpr const char* kAnswerNodes[2] = {"Yes", "No"};
constexpr uint32_t kHorizontal = 0;

} // namespace

cYesNo::cYesNo(int32_t style, int32_t renderPass, int32_t drivingPlayer) : cBase(style, renderPass, drivingPlayer) {
    addObjSeqNodePart(kLayoutPart, hashName("Window01"), kWindowPart);
    for (uint32_t i = 0; i < 2; ++i) {
        addObjSeqNodePart(kLayoutPart, hashName(kAnswerNodes[i]), kFirstItemPart + i);
        setObjSeqVisible(false, kFirstItemPart + i);
    }
}

cYesNo::~cYesNo() = default;

void cYesNo::setMessageText(const char* tableName, const char* key) {
    if (makeTableText(kMessageText, "BMPFont.bfb", tableName, key, layoutNode("Window01")) == nullptr) return;
    getTextParams(kMessageText)->translate({0.0f, halfTextHeight(kMessageText), 0.0f});
}

// Any other index is ignored, as kAnswerNodes has just two entries.
void cYesNo::setItemText(int32_t index, const char* tableName, const char* key) {
    if (index < 0 || index > 1) return;
    makeTableText(kFirstItemText + uint32_t(index), "BMPFont2.bfb", tableName, key, layoutNode(kAnswerNodes[index]));
}

void cYesNo::open() {
    busy = 1;
    switchAction<&cYesNo::coActionOpen>(this);
}

void cYesNo::close() {
    busy = 1;
    switchAction<&cYesNo::coActionClose>(this);
}

void cYesNo::select(int32_t startCursor) {
    cursor = startCursor;
    busy = 1;
    switchAction<&cYesNo::coActionSelect>(this);
}

// Covers text keys 55 to 57, the message and both answers, and so relies on these being
// consecutive. The title at 54 isn't touched.
void cYesNo::hideAnswers() {
    for (uint32_t i = 0; i < 2; ++i) setObjSeqVisible(false, kFirstItemPart + i);
    for (uint32_t key = kMessageText; key <= kFirstItemText + 1; ++key) setTextVisible(false, key);
}

void cYesNo::showCursorLabels() {
    for (int32_t i = 0; i < 2; ++i) {
        playOnPart(i == cursor ? "Window_YesNo_On" : "Window_YesNo_Off", kFirstItemPart + uint32_t(i));
    }
}

QorCo cYesNo::coActionOpen(QorCoArgs&) {
    visible = 1;
    addWorkToList(this, uint32_t(player));
    playSound(HudParts::kOpenCue, HudParts::kOpenBank);
    playObjSeq(windowInLabel(), kWindowPart);
    hideAnswers();
    while (!hasPartEnded(kWindowPart)) co_await qorNextFrame();
    playObjSeq(windowLoopLabel(), kWindowPart);
    busy = 0;
    co_return;
}

// The answers and the message stay on screen after the choice; coActionClose hides them.
QorCo cYesNo::coActionSelect(QorCoArgs&) {
    showCursorLabels();
    for (uint32_t i = 0; i < 2; ++i) {
        setObjSeqVisible(true, kFirstItemPart + i);
        setTextVisible(true, kFirstItemText + i);
    }
    setTextVisible(true, kMessageText);
    const uint32_t pad = uint32_t(player);
    for (;;) {
        if (isButtonTriggeredForWork(this, kDecideButton, pad)) {
            playSound(HudParts::kDecideCue, HudParts::kMenuBank);
            // Deciding on "No" gives kDecided as well, so the owner has to look at cursor: 0 is
            // "Yes", 1 is "No".
            result = kDecided;
            break;
        }
        if (isButtonTriggeredForWork(this, kCancelButton, pad)) {
            playSound(HudParts::kCancelCue, HudParts::kMenuBank);
            result = kCancelled;
            break;
        }
        if (isButtonRepeatForWork(this, kHorizontal, pad)) {
            playSound(HudParts::kMoveCue, HudParts::kMenuBank);
            const int32_t axis = int32_t(getStickAxisForWork(this, kHorizontal, pad));
            // Adding 2 keeps the sum from going negative, and the lowest bit wraps it: cursor 0
            // with axis -1 gives 1, cursor 1 with axis 1 gives 4 & 1 = 0. Left and right thus both
            // switch the answer.
            cursor = int32_t(uint32_t(cursor + 2 + axis) & 1u);
            showCursorLabels();
        }
        co_await qorNextFrame();
    }
    busy = 0;
    co_return;
}

QorCo cYesNo::coActionClose(QorCoArgs&) {
    playObjSeq(windowOutLabel(), kWindowPart);
    hideAnswers();
    while (!hasPartEnded(kWindowPart)) co_await qorNextFrame();
    removeWorkFromList(this, uint32_t(player));
    visible = 0;
    busy = 0;
    co_return;
}

} // namespace HudPopup
