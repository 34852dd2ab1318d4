#pragma once
// A ticker for a text wider than its clip: it holds the text at its start for 120 frames,
// scrolls it left one pixel a frame until its end edge meets the clip's, holds 60 frames and
// jumps back. A text that fits stays at its base position. Frames are counted by the frame
// step, never by a time scale.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/hud/cTaskComponent.h"
#include "game/hud/cTextSprite.h"

#include <cstdint>

namespace TextScrollComponent {

class cBody : public cTaskComponent {
public:
    using SPtr = QorTSharedPointer<cBody>;

    enum State : int32_t { kHoldStart = 0, kScrolling = 1, kHoldEnd = 2 };
    static constexpr float kStartHold = 120.0f;
    static constexpr float kEndHold = 60.0f;

    // Null is allowed: the ticker then does nothing.
    explicit cBody(cTextSprite* text);
    ~cBody() override;

    // x, y, width, height in world units; with apply also the clip of the text's renderer, in
    // target pixels, kept to the picture's scale every frame.
    void setClipRect(const float rect[4], bool apply);
    void setBasePosition(const QorVec3& position);
    // Back to the start: called after the text changes.
    void restart();
    void update();
    void scrollStep();

    QorTWeakPointer<cTextSprite> text;
    float clipRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool clipApplied = false;
    QorVec3 basePosition;
    float scrollOffset = 0.0f;
    int32_t scrollState = kHoldStart;
    float holdTimer = 0.0f;

private:
    void applyClip();
    QorCo coMove(QorCoArgs& args);
};

} // namespace TextScrollComponent
