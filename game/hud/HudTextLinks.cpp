/*
 * Answers the framework's requests for text parts with newly allocated HUD sprites and scrolls.
 */
#include "game/hud/HudTextLinks.h"

#include "game/hud/cTextScroll.h"
#include "game/hud/cTextSprite.h"

cTextPart* cHudTextLinks::createTextPart(const char* fontFile) { return new cTextSprite(fontFile); }

cTextScrollPart* cHudTextLinks::createTextScroll() { return new cTextScroll(); }
