#include "game/menu/SubMainGame.h"

#include "engine/render/QorObjSeq.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/MenuParts.h"

namespace SubMainGame {

namespace {

// Every sequence and text of the subtree draws `lift` layers higher, each once: the walk meets
// every child sequence itself, so a sequence's own number moves without the propagation of
// setRenderPass, which lifted a child once for each sequence above it (the HUD's frame, two
// sequences deep, went to layer 96, past the graph's last, and was never drawn).
void liftLayers(QorTaskNode& node, uint32_t lift) {
    if (auto* seq = dynamic_cast<QorObjSeq*>(&node)) seq->renderPass += lift;
    if (auto* text = dynamic_cast<cTextSprite*>(&node)) text->renderPass += static_cast<int32_t>(lift);
    for (const auto& child : node.childList()) {
        if (child) liftLayers(*child, lift);
    }
}

} // namespace

cSubMainGame::cSubMainGame() {
    HudMainGame::cHudMainGame::SPtr hud(new HudMainGame::cHudMainGame());
    // Fixed to the screen: the HUD stays where the screen is while the camera moves the stage.
    addChildWork(hud.get(), MenuParts::screenFixedParams());
    liftLayers(*hud, kHudLayerLift);
    hud_ = hud;
    startCo<&cSubMainGame::coSubMain>(this, kGroupIdle);
}

cSubMainGame::~cSubMainGame() { hud_.reset(); }

void cSubMainGame::showHud() {
    if (HudMainGame::cHudMainGame::SPtr hud = hud_.lock()) hud->fadeIn();
}

void cSubMainGame::fadeOutHud() {
    if (HudMainGame::cHudMainGame::SPtr hud = hud_.lock()) hud->fadeOut();
}

void cSubMainGame::initBossGauge() {
    HudMainGame::cHudMainGame::SPtr hud = hud_.lock();
    if (!hud) return;
    if (HudBossGauge::cBody* gauge = hud->getBossGauge()) gauge->init();
}

QorCo cSubMainGame::coSubMain(QorCoArgs&) {
    for (;;) co_await qorNextFrame();
}

} // namespace SubMainGame
