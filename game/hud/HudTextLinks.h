#pragma once
// The HUD's text sprites and text scrolls, made by the framework's works and the scenes through
// the links while this lives.
#include "game/framework/links/cTextLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cHudTextLinks final : public cTextLinks {
public:
    cTextPart* createTextPart(const char* fontFile) override;
    cTextScrollPart* createTextScroll() override;

private:
    cLinkInstall<cTextLinks> install_{*this};
};
