/*
 * Forwards each sub-screen call to the callback a test has set, after checking that one is there,
 * because calling an empty std::function throws.
 */
#pragma once
// The menus' sub-screens as a test scripts them, answering the framework's links while it lives;
// an empty member gives the "nothing there" answer.
#include <cstdint>
#include <functional>

#include "game/framework/links/cSubScreenLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeSubScreenLinks : public cSubScreenLinks {
public:
    std::function<cSubWork*(uint32_t kind, int32_t argument)> create;
    std::function<cSubWork*(uint32_t kind, const SubScreen::RouteArgs& args)> createRoute;
    std::function<void(cSubWork& screen, uint32_t action)> start;
    std::function<bool(const cSubWork& screen)> isBusy;
    std::function<int32_t(const cSubWork& screen, uint32_t word)> word;

    cSubWork* createSubScreen(uint32_t kind, int32_t argument) override {
        return create ? create(kind, argument) : nullptr;
    }
    cSubWork* createRouteSubScreen(uint32_t kind, const SubScreen::RouteArgs& args) override {
        return createRoute ? createRoute(kind, args) : nullptr;
    }
    void startSubScreenAction(cSubWork& screen, uint32_t action) override {
        if (start) start(screen, action);
    }
    // An empty isBusy means not busy, so a loop waiting on the screen ends at its first look.
    bool isSubScreenBusy(const cSubWork& screen) const override { return isBusy && isBusy(screen); }
    int32_t subScreenWord(const cSubWork& screen, uint32_t index) const override {
        return word ? word(screen, index) : 0;
    }

private:
    // Declared last, so the fake is installed once its callbacks exist and is withdrawn before
    // they are destroyed.
    cLinkInstall<cSubScreenLinks> install_{*this};
};
