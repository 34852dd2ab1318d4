#pragma once
// The menus' sub-screens as the scenes drive them (the kinds, actions and words of
// SubScreenLink.h). The menus install them; until then there is no sub-screen, none is busy
// and every word reads 0.
#include <cstdint>

class cSubWork;
namespace SubScreen {
struct RouteArgs;
}

class cSubScreenLinks {
public:
    // A new sub-screen of the kind, not yet in the task tree; null for a kind the menus lack.
    virtual cSubWork* createSubScreen(uint32_t kind, int32_t argument) = 0;
    // The stage-rewind, road-map and stage-select screens; null for any other kind.
    virtual cSubWork* createRouteSubScreen(uint32_t kind, const SubScreen::RouteArgs& args) = 0;
    virtual void startSubScreenAction(cSubWork& screen, uint32_t action) = 0;
    virtual bool isSubScreenBusy(const cSubWork& screen) const = 0;
    virtual int32_t subScreenWord(const cSubWork& screen, uint32_t word) const = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cSubScreenLinks() = default;
};

class cNullSubScreenLinks : public cSubScreenLinks {
public:
    cSubWork* createSubScreen(uint32_t, int32_t) override { return nullptr; }
    cSubWork* createRouteSubScreen(uint32_t, const SubScreen::RouteArgs&) override { return nullptr; }
    void startSubScreenAction(cSubWork&, uint32_t) override {}
    bool isSubScreenBusy(const cSubWork&) const override { return false; }
    int32_t subScreenWord(const cSubWork&, uint32_t) const override { return 0; }
};
