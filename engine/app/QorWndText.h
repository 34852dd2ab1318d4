#pragma once
// A laid-out piece of window text (a caption, a title, a message): the text, its size, wrap width
// and alignment, where it sits on its owner, and the laid-out width and height. The font engine
// lays it out and its text sprite draws it; without a font engine the text is kept and placed but
// measures 0 x 0 and draws nothing.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorTextSprite.h"

#include <cstdint>

class QorSceneGraph;

class QorWndText : public QorTSharedInstance<QorWndText> {
public:
    using SPtr = QorTSharedPointer<QorWndText>;

    // The text is placed relative to owner (the owner's object parameters).
    explicit QorWndText(QorObjParams* owner);
    ~QorWndText() override;
    QorWndText(const QorWndText&) = delete;
    QorWndText& operator=(const QorWndText&) = delete;

    // Lays the text out at the current size and wrap width (0: no wrapping). Alignment 0 puts the
    // text's start (left or top) at the origin, 1 centres it, 2 puts its end there.
    void layout(const QorKEMString& value, int32_t alignX, int32_t alignY);
    // Where the origin of the text lies on its owner.
    void setPosition(float x, float y);
    // Into a layer of the graph it is drawn with; a null graph takes it out of every graph.
    void moveToLayer(QorSceneGraph* graph, int32_t index);

    QorKEMString text;
    float textSize = 16.0f;
    float wrapWidth = 0.0f;
    QorColor4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t alignX = 0;
    int32_t alignY = 0;
    // The laid-out size.
    float width = 0.0f;
    float height = 0.0f;
    // The text's own placement; its parent is the owner's.
    QorObjParams params;
    // The font engine's text: the layout's results and the sprite that draws them.
    QorSFontEng::QorTextSprite::SPtr sprite;
    QorSceneGraph* graph = nullptr;
    int32_t layer = -1;
};
