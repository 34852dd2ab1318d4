#pragma once
// What a scene needs of a scrolling text: a text part that moves vertically through a window
// between two edges and reports when it has arrived. The text scroll itself sits above the
// framework and makes itself through the links' factory; a scene holds it as a child task.
#include <cstdint>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"

class cTextPart;

class cTextScrollPart {
public:
    virtual ~cTextScrollPart() = default;

    // The same object as a text part: table, text, visibility, task and parameters.
    virtual cTextPart& textPart() = 0;
    // The text's centre runs from just outside the edge at fromY until, with scrollOut, it has
    // left at toY, or else until its far end has come in at fromY; speed is in units a frame.
    virtual void setupScroll(float fromY, float toY, float speed, bool scrollOut) = 0;
    // True while the vertical motion of the last set-up still runs.
    virtual bool isScrolling() const = 0;
    // Puts the text at the position (the motion's position and previous position).
    virtual void placeText(const QorVec3& position) = 0;
    // The window the text shows through; all zero shows nothing of a scroll's clipping.
    virtual void setTextClip(float x, float y, float width, float height) = 0;
    // The key's text in the sprite's table, the empty text when the table lacks it.
    virtual QorKEMString& lookupTableText(QorKEMString& out, const char* key) const = 0;
};
