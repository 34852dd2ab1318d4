/*
 * Builds a two-ended cursor from two sprite parts and plays the same label on both, chosen by
 * style. The style is kept in createWord0, so every later label change reads it back from there.
 * Resting cuts a running decide animation off, and busy tells a poller whether that animation
 * still runs.
 */
#include "game/hud/popup/HudSizeFitCursor.h"

#include "engine/core/QorHashName.h"
#include "game/hud/HudParts.h"
#include "platform/os/Assert.h"

namespace HudSizeFitCursor {
namespace {

struct StyleLabels {
    const char* rest;
    const char* decide;
};
constexpr StyleLabels kLabels[cBody::kStyleCount] = {
    {"Cursor", "Cursor_Push"},
    {"Cursor_Copy", "Cursor_Copy_Push"},
    {"Cursor_Delete", "Cursor_Delete_Push"},
};
// How far beyond the text's edge each end sits, and how far below its line.
constexpr float kEndMargin = 16.0f;
constexpr float kEndDrop = -4.0f;

const StyleLabels& labelsOf(int32_t style) {
    QOR_ASSERT(style >= 0 && style < cBody::kStyleCount && "a size-fit cursor style is 0 to 2");
    return kLabels[style];
}

} // namespace

cBody::cBody(float initialWidth, int32_t style, int32_t renderPass) {
    createWord0 = style;
    createWord1 = renderPass;
    for (uint32_t key : {kLeftPart, kRightPart}) {
        createObjSeq(HudParts::kSpriteFile, uint32_t(renderPass), key);
        playObjSeq(hashName(labelsOf(style).rest), key);
    }
    visible = 0;
    resize(initialWidth);
}

cBody::~cBody() = default;

void cBody::resize(float newWidth) {
    if (newWidth == width) return;
    width = newWidth;
    // The ends sit evenly about the origin: a width of 100 gives x = 66, so the left end goes to
    // -66 and the right end to 66.
    const float x = width * 0.5f + kEndMargin;
    if (QorMatrix* left = getObjSeqParams(kLeftPart)) left->setTranslation({-x, kEndDrop, 0.0f});
    if (QorMatrix* right = getObjSeqParams(kRightPart)) {
        right->setScaling({-1.0f, 1.0f, 1.0f});
        right->translate({x, kEndDrop, 0.0f});
    }
}

void cBody::rest(bool shown) {
    visible = shown ? 1 : 0;
    for (uint32_t key : {kLeftPart, kRightPart}) playObjSeq(hashName(labelsOf(createWord0).rest), key);
    // Cleared here because a stopped decide coroutine does not reach its own line that clears it.
    busy = 0;
    stopCoroutines(kGroupAction);
}

void cBody::show() { rest(true); }

void cBody::hide() { rest(false); }

void cBody::decide() {
    // Set before the coroutine starts, so a caller that polls right after this call already reads
    // busy.
    busy = 1;
    switchAction<&cBody::coActionDecide>(this);
}

QorCo cBody::coActionDecide(QorCoArgs&) {
    for (uint32_t key : {kLeftPart, kRightPart}) playObjSeq(hashName(labelsOf(createWord0).decide), key);
    bool on = true;
    // Eight steps of 6 frames make 48 frames; the first step shows the ends and the eighth hides
    // them.
    for (int32_t count = kBlinkSteps; count != 0; --count) {
        setObjSeqVisible(on, kLeftPart);
        setObjSeqVisible(on, kRightPart);
        on = !on;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kBlinkFrames);
    }
    visible = 0;
    busy = 0;
    co_return;
}

} // namespace HudSizeFitCursor
