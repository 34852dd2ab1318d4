/*
 * Lays out one piece of text through the font engine and draws it at its own place on the owner.
 * textSize, colour and wrapWidth take effect at the next layout, not when they are set. Placement
 * runs as a chain: the sprite hangs under params, and params under the owner.
 */
#include "engine/app/QorWndText.h"

#include "engine/core/QorVec3.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/render/QorTextSprite.h"

#include <limits>

QorWndText::QorWndText(QorObjParams* owner) : sprite(new QorSFontEng::QorTextSprite()) {
    params.parent = owner;
    if (sprite->sprite) sprite->sprite->QorObjParams::parent = &params;
}

QorWndText::~QorWndText() {
    if (sprite && sprite->sprite) {
        sprite->sprite->unlink();
        // params dies with this object while the sprite is shared, so the link has to be cut here.
        sprite->sprite->QorObjParams::parent = nullptr;
    }
}

void QorWndText::layout(const QorKEMString& value, int32_t horizontal, int32_t vertical) {
    text = value;
    alignX = horizontal;
    alignY = vertical;
    width = 0.0f;
    height = 0.0f;
    QorSFontEng* fonts = QorSFontEng::instance();
    if (fonts == nullptr || !sprite) return;
    sprite->style.size = textSize;
    sprite->style.color = colour;
    sprite->style.maxWidth = wrapWidth > 0.0f ? wrapWidth : std::numeric_limits<float>::max();
    fonts->layoutText(*sprite, alignX, alignY, text, true);
    width = sprite->layoutBox.width;
    height = sprite->layoutBox.height;
    // Set again so that a sprite put in place by the layout also follows params.
    if (sprite->sprite) sprite->sprite->QorObjParams::parent = &params;
}

void QorWndText::setPosition(float x, float y) { params.localMatrix.setTranslation(QorVec3(x, y, 0.0f)); }

void QorWndText::moveToLayer(QorSceneGraph* target, int32_t index) {
    if (target == nullptr) {
        if (sprite && sprite->sprite) sprite->sprite->unlink();
        graph = nullptr;
        layer = -1;
        return;
    }
    if (index < 0 || index >= QorSceneGraph::kLayerCount) return;
    if (sprite && sprite->sprite) target->moveToLayer(sprite->sprite.get(), index);
    graph = target;
    layer = index;
}
