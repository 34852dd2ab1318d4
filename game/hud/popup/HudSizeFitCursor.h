#pragma once
// A two-ended menu cursor whose ends sit left and right of a text at a distance that follows the
// text's width; its decide animation blinks the ends and then hides the cursor.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"

#include <cstdint>

namespace HudSizeFitCursor {

class cBody : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr uint32_t kLeftPart = 0;
    static constexpr uint32_t kRightPart = 1;
    static constexpr int32_t kStyleCount = 3;
    static constexpr int32_t kBlinkSteps = 8;
    static constexpr float kBlinkFrames = 6.0f;

    // Styles: 0 the plain cursor, 1 the copy cursor, 2 the delete cursor.
    cBody(float width, int32_t style, int32_t renderPass);
    ~cBody() override;

    // Nothing when the width is the one the ends are fitted to already.
    void resize(float newWidth);
    // Shows or hides the cursor at rest; a decide animation that runs is cut off.
    void show();
    void hide();
    void decide();

    uint8_t busy = 0;
    float width = 0.0f;

private:
    void rest(bool shown);
    QorCo coActionDecide(QorCoArgs& args);
};

} // namespace HudSizeFitCursor
