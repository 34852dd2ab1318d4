#pragma once
// The full-screen animated background of the menu screens, in three kinds (0 the menus, 1 the
// game over, 2 the resurrection, which also has a resurrection animation).
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"

#include <cstdint>

namespace HudWallPaper {

class cBody : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr uint32_t kBusy = 0x1;
    static constexpr uint32_t kPart = 0;
    static constexpr int32_t kKindCount = 3;

    // The kind must be 0, 1 or 2.
    cBody(int32_t kind, int32_t priority);
    ~cBody() override;

    void open();
    void close();
    // Plays the resurrection animation, then rests on the revived loop.
    void resurrect();
    bool isBusy() const { return (stateFlags & kBusy) != 0; }

    uint32_t stateFlags = 0;
    FadeComponent::List fades;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coActionResurrection(QorCoArgs& args);
};

cBody* createWallPaper(int32_t kind, int32_t priority);

} // namespace HudWallPaper
