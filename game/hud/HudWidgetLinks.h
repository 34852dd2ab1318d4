#pragma once
// Makes the HUD's full-screen widgets (the resurrection display and the wallpaper) what the
// scenes create, start and watch through the framework's links, for as long as this lives.
#include "game/framework/links/cHudWidgetLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cHudWidgetFactory final : public cHudWidgetLinks {
public:
    cHudWork* createHudWidget(uint32_t kind, int32_t first, int32_t second) override;
    void startHudWidgetAction(cHudWork& widget, uint32_t action) override;
    bool isHudWidgetBusy(const cHudWork& widget) const override;

private:
    cLinkInstall<cHudWidgetLinks> install_{*this};
};
