#pragma once
// The HUD's full-screen widgets as the scenes drive them (the kinds and actions of
// HudWidgetLink.h). The HUD installs them; until then there is no widget.
#include <cstdint>

class cHudWork;

class cHudWidgetLinks {
public:
    // A new widget of the kind, not yet in the task tree; null for an unknown kind.
    virtual cHudWork* createHudWidget(uint32_t kind, int32_t first, int32_t second) = 0;
    virtual void startHudWidgetAction(cHudWork& widget, uint32_t action) = 0;
    virtual bool isHudWidgetBusy(const cHudWork& widget) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cHudWidgetLinks() = default;
};

class cNullHudWidgetLinks : public cHudWidgetLinks {
public:
    cHudWork* createHudWidget(uint32_t, int32_t, int32_t) override { return nullptr; }
    void startHudWidgetAction(cHudWork&, uint32_t) override {}
    bool isHudWidgetBusy(const cHudWork&) const override { return false; }
};
