#include "engine/render/QorTextSprite.h"

#include "engine/render/QorSOSprite.h"

QorSFontEng::QorTextSprite::QorTextSprite() : sprite(new QorSOSprite()) {
    sprite->snapToPixels = 1;
    glyphBoxes.reserve(256);
    if (const QorSFontEng* fonts = QorSFontEng::instance()) {
        style.size = fonts->textSpriteSize;
        style.lineSpacing = fonts->textSpriteLineSpacing;
    }
}

QorSFontEng::QorTextSprite::~QorTextSprite() {
    clear();
    // The atlas's own map keeps its entries: the glyphs stay placed until the atlas goes.
    namedPositions.clear();
    glyphBoxes.clear();
    sprite.reset();
    glyphPlaces.clear();
    atlas.reset();
}

void QorSFontEng::QorTextSprite::clear() {
    glyphBoxes.clear();
    layoutBox = QorBox{};
    namedPositions.clear();
    glyphCount = 0;
}

void QorSFontEng::QorTextSprite::releaseGlyphPlaces() {
    if (!atlas) return;
    // Two holders left, this map's and the atlas's: erasing the atlas's entry frees the space.
    for (const auto& [key, place] : glyphPlaces) {
        if (place && place->sharedCount() == 2) atlas->glyphPlaces.erase(key);
    }
    QorSFontEng* engine = QorSFontEng::instance();
    if (engine != nullptr && atlas->listed && atlas->sharedCount() == 2 && engine->atlases.size() > 1) {
        atlas->listed = false;
        engine->atlases.erase(atlas->listPosition);
    }
    glyphPlaces.clear();
}
