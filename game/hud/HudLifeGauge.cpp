/*
 * Builds a row of life cells from one layout sprite and lights them by swapping the animation
 * labels of the cells' fades. The constructor measures the spacing between two layout nodes and
 * places cells and right cap by it; setMax then chooses how many cells show and setValue how many
 * are lit, each skipping unchanged values. Fades run over one list holding caps and cells, and
 * busy stays set from the request until the fade has ended.
 */
#include "game/hud/HudLifeGauge.h"

#include "engine/core/QorHashName.h"
#include "game/hud/HudParts.h"

#include <algorithm>

namespace HudLifeGauge {
namespace {

// These keys continue in the header with 4 for the right cap and 5 to 22 for the cells.
constexpr uint32_t kFramePart = 0;
constexpr uint32_t kFirstNodePart = 1;
constexpr uint32_t kSecondNodePart = 2;
constexpr uint32_t kLeftCapPart = 3;

} // namespace

cHudLifeGauge::cHudLifeGauge() {
    using HudParts::kSpriteFile;
    createObjSeq(kSpriteFile, kRenderPass, kFramePart);
    playObjSeq(hashName("LifeGauge"), kFramePart);
    const uint32_t first = hashName("LifeGauge01");
    addObjSeqNodePart(kFramePart, first, kFirstNodePart);
    addObjSeqNodePart(kFramePart, hashName("LifeGauge02"), kSecondNodePart);
    setObjSeqVisible(false, kFirstNodePart);
    setObjSeqVisible(false, kSecondNodePart);
    QorVec3 a, b;
    // The distance between neighbouring cells; cell i sits at the first node plus i times this.
    cellSpacing = getObjSeqNodePosition(b, hashName("LifeGauge02"), kFramePart).x -
                  getObjSeqNodePosition(a, first, kFramePart).x;

    addObjSeqNodePart(kFramePart, hashName("LifeGauge_Left"), kLeftCapPart);
    addFade(kLeftCapPart, "LifeGauge_Left_In", "LifeGauge_Left_Out", "LifeGauge_Left");
    HudParts::createNodeSeq(*this, kRenderPass, kRightCapPart, kFramePart, first, {cellCount * cellSpacing, 0.0f, 0.0f});
    addFade(kRightCapPart, "LifeGauge_Right_In", "LifeGauge_Right_Out", "LifeGauge_Right");
    for (uint32_t i = 0; i < kMaxCells; ++i) {
        HudParts::createNodeSeq(*this, kRenderPass, kFirstCellPart + i, kFramePart, first, {float(i) * cellSpacing, 0.0f, 0.0f});
        // The cells get no labels yet; setValue gives them the lit or unlit set.
        cellFades[i] = addFade(kFirstCellPart + i, nullptr, nullptr, nullptr);
    }
    visible = 0;
    // value and cellCount start at 18, not 0, so these two calls get past the checks for an
    // unchanged value and really hide the cells and set their labels.
    setMax(0);
    setValue(0);
}

cHudLifeGauge::~cHudLifeGauge() = default;

SeqFadeComponent::cSeqFade* cHudLifeGauge::addFade(uint32_t partKey, const char* in, const char* out, const char* loop) {
    // A missing name becomes label 0.
    auto hashOf = [](const char* name) { return name != nullptr ? hashName(name) : 0u; };
    SeqFadeComponent::cSeqFade* fade =
        SeqFadeComponent::cSeqFade::create(getObjSeq(partKey), hashOf(in), hashOf(out), hashOf(loop));
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
    return fade;
}

void cHudLifeGauge::setMax(uint32_t n) {
    // Clamped before the comparison, so 25 counts as 18 and a repeated 25 does nothing.
    n = std::min(n, kMaxCells);
    if (n == cellCount) return;
    cellCount = n;
    for (uint32_t i = 0; i < kMaxCells; ++i) setObjSeqVisible(i < n, kFirstCellPart + i);
    // With 10 cells, numbered 0 to 9, the cap takes the place cell 10 would have.
    if (QorMatrix* cap = getObjSeqParams(kRightCapPart)) cap->setTranslation({float(n) * cellSpacing, 0.0f, 0.0f});
}

// n is not clamped: anything from 18 up lights the whole row. A change sets all the cells again,
// so their resting animations start together.
void cHudLifeGauge::setValue(uint32_t n) {
    if (n == value) return;
    value = n;
    for (uint32_t i = 0; i < kMaxCells; ++i) {
        SeqFadeComponent::cSeqFade* fade = cellFades[i].get();
        if (fade == nullptr) continue;
        if (i < n) {
            fade->setLabels(hashName("LifeGauge_On_In"), hashName("LifeGauge_On_Out"), hashName("LifeGauge_On"));
        } else {
            fade->setLabels(hashName("LifeGauge_Off_In"), hashName("LifeGauge_Off_Out"), hashName("LifeGauge_Off"));
        }
        // New labels take effect through a fade, and this one goes straight to the resting
        // animation.
        fade->fadeIn(true);
    }
}

void cHudLifeGauge::startAction(bool in) {
    // Set before the action's first step, so the HUD, which leaves a busy gauge alone, sees it at
    // once.
    busy = true;
    if (in) {
        switchAction<&cHudLifeGauge::coActionFadeIn>(this);
    } else {
        switchAction<&cHudLifeGauge::coActionFadeOut>(this);
    }
}

void cHudLifeGauge::fadeIn() { startAction(true); }

void cHudLifeGauge::fadeOut() { startAction(false); }

QorCo cHudLifeGauge::coActionFadeIn(QorCoArgs&) {
    visible = 1;
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    busy = false;
    co_return;
}

QorCo cHudLifeGauge::coActionFadeOut(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // The gauge stays visible until its last fade has ended.
    visible = 0;
    busy = false;
    co_return;
}

cHudLifeGauge* createLifeGauge() { return new cHudLifeGauge(); }

void setLifeGaugeMax(cHudLifeGauge* gauge, uint32_t n) {
    if (gauge != nullptr) gauge->setMax(n);
}

void setLifeGaugeValue(cHudLifeGauge* gauge, uint32_t n) {
    if (gauge != nullptr) gauge->setValue(n);
}

} // namespace HudLifeGauge
