#pragma once
// A text of the raised bitmap font that scrolls vertically through a window between two edges:
// the credits and the demo texts. Its motion keeps the colours that fades set on the text.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/talk/cTextScrollPart.h"
#include "game/hud/cTextSprite.h"

class cTextScroll : public cTextSprite, public cTextScrollPart {
public:
    using SPtr = QorTSharedPointer<cTextScroll>;

    cTextScroll();
    ~cTextScroll() override;

    // The text's centre runs from just outside the edge at fromY until, with scrollOut, it has
    // left at toY, or else until its far end has come in at fromY; speed is in units a frame.
    // Only the window between the edges shows the text. A scroll without distance or speed
    // leaves the text at its start.
    void setupScroll(float fromY, float toY, float speed, bool scrollOut) override;

    cTextPart& textPart() override { return *this; }
    bool isScrolling() const override { return motion.hasTrack(QorObjMotion::kPositionY); }
    void placeText(const QorVec3& position) override;
    void setTextClip(float x, float y, float width, float height) override;
    QorKEMString& lookupTableText(QorKEMString& out, const char* key) const override {
        return getTableText(out, key);
    }

    QorObjMotion motion;

private:
    QorCo coUpdate(QorCoArgs& args);
};
