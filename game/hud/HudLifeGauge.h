#pragma once
// One player's life as a row of up to 18 cells between two end caps: the row is as long as the
// maximum life and the cells up to the current life are lit.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/SeqFadeComponent.h"

#include <cstdint>

namespace HudLifeGauge {

class cHudLifeGauge : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudLifeGauge>;
    static constexpr uint32_t kMaxCells = 18;
    static constexpr uint32_t kRightCapPart = 4;
    static constexpr uint32_t kFirstCellPart = 5;
    static constexpr uint32_t kRenderPass = 2;

    // Invisible, with no cells shown and none lit.
    cHudLifeGauge();
    ~cHudLifeGauge() override;

    // Shows min(n, 18) cells and moves the right cap behind them.
    void setMax(uint32_t n);
    // Lights the first n cells, each showing its resting animation at once.
    void setValue(uint32_t n);
    // Fade actions; busy until they end.
    void fadeIn();
    void fadeOut();

    // End caps first, then the cells.
    FadeComponent::List fades;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> cellFades[kMaxCells];
    float cellSpacing = 0.0f;
    uint32_t value = kMaxCells;
    uint32_t cellCount = kMaxCells;
    bool busy = false;

private:
    SeqFadeComponent::cSeqFade* addFade(uint32_t partKey, const char* in, const char* out, const char* loop);
    void startAction(bool in);
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
};

cHudLifeGauge* createLifeGauge();
// Nothing for a null gauge.
void setLifeGaugeMax(cHudLifeGauge* gauge, uint32_t n);
void setLifeGaugeValue(cHudLifeGauge* gauge, uint32_t n);

} // namespace HudLifeGauge
