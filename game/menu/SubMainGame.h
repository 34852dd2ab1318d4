#pragma once
// The main game's host of the in-play HUD: it owns the HUD as a child task and only passes the
// scene's requests on to it. It has no actions; an idle coroutine keeps it stepping until the
// main-game scene ends it.
#include "engine/core/QorSharedPointer.h"
#include "game/menu/cMenuScreen.h"
#include "game/hud/HudMainGame.h"

#include <cstdint>

namespace SubMainGame {

class cSubMainGame : public cMenuScreen {
public:
    static constexpr uint32_t kGroupIdle = 384;
    // The HUD draws this many scene-graph layers above its own numbering, over every layer the
    // stage's scroll, works and effects draw in.
    static constexpr uint32_t kHudLayerLift = 32;

    cSubMainGame();
    ~cSubMainGame() override;

    QorTWeakPointer<HudMainGame::cHudMainGame> getHud() const { return hud_; }
    // Each does nothing once the HUD (or its boss gauge) has gone.
    void showHud();
    void fadeOutHud();
    void initBossGauge();

private:
    QorCo coSubMain(QorCoArgs& args);
    QorTWeakPointer<HudMainGame::cHudMainGame> hud_;
};

} // namespace SubMainGame
