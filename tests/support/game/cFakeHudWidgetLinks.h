#pragma once
// The HUD's full-screen widgets as a test scripts them, answering the framework's links while it
// lives; an empty member gives the "nothing there" answer.
#include <cstdint>
#include <functional>

#include "game/framework/links/cHudWidgetLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeHudWidgetLinks : public cHudWidgetLinks {
public:
    std::function<cHudWork*(uint32_t kind, int32_t first, int32_t second)> create;
    std::function<void(cHudWork& widget, uint32_t action)> start;
    std::function<bool(const cHudWork& widget)> isBusy;

    cHudWork* createHudWidget(uint32_t kind, int32_t first, int32_t second) override {
        return create ? create(kind, first, second) : nullptr;
    }
    void startHudWidgetAction(cHudWork& widget, uint32_t action) override {
        if (start) start(widget, action);
    }
    bool isHudWidgetBusy(const cHudWork& widget) const override { return isBusy && isBusy(widget); }

private:
    cLinkInstall<cHudWidgetLinks> install_{*this};
};
