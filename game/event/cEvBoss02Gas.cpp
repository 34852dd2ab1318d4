/*
 * Runs a two-phase animation: the base class owns the position, the phase logic and the sounds,
 * while the derived class supplies the animation file. Setting outRequested is the only signal
 * needed; coActMain polls it every frame.
 */
#include "game/event/cEvBoss02Gas.h"

#include "engine/core/QorHashName.h"

namespace EventBoss {

namespace {

constexpr uint32_t kWaitLabel = hashNameConst("Kiri_Front_Wait");
constexpr uint32_t kOutLabel = hashNameConst("Kiri_Front_Out");

struct EvBoss02GasCue {
    uint32_t label;
    uint32_t bank;
};
constexpr EvBoss02GasCue kClearCues[4] = {
    {0x724fd878u, 0x8002}, {0x724fd905u, 0x8003}, {0x72512149u, 0x8004}, {0x724f4fe0u, 0x8001}};

}  // namespace

StageGasBase::StageGasBase() : cGmkWork(0, 0, 0, 0, 0, 3) {
    setPosition(QorVec3(kGasX, kGasY, 0.0f));
    startCo<&StageGasBase::coActMain>(this, kMainGroup);
}

StageGasBase::~StageGasBase() = default;

// The answer depends on outRequested, which is why coActMain can make the same call twice and get
// the waiting animation first and the clearing one after the request.
uint32_t StageGasBase::getSeqLabel() { return outRequested != 0 ? kOutLabel : kWaitLabel; }

QorCo StageGasBase::coActMain(QorTask::QorCoArgs&) {
    playObjSeq(getSeqLabel(), 0);
    while (outRequested == 0) co_await qorNextFrame();
    for (const EvBoss02GasCue& cue : kClearCues) {
        SePlayer handle;
        playSe(handle, cue.label, cue.bank, 0.0f);
    }
    playObjSeq(getSeqLabel(), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

StageGasFront::StageGasFront() { createObjSeq("Set38_01.osb", kRenderPass, 0); }

uint32_t StageGasFront::getSeqLabel() { return StageGasBase::getSeqLabel(); }

}  // namespace EventBoss
