/*
 * Runs one cloud as a chain of coroutines. The constructor sets up the sprite and the hit data and
 * starts coGasMain, which hands over at once to coApp. That one counts time up to spreadTime and
 * then switches to coDisappear, which plays the closing label and requests the end.
 * startCoDisappear enters the same last step from outside, so both ways out share one fade.
 */
#include "game/boss/bs02/cEshBs02PoisonGasLarge.h"

#include "game/boss/bs02/cBs02.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EshBs02 {

namespace {

constexpr HitParam::LifeRecord kLargeLife{5.0f, 10};
constexpr HitParam::AttackEntry kLargeAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};

constexpr cLabelWord kBigPoisonGas{"bigpoison_gas"};
constexpr cLabelWord kLargeGasBigPoisonEnd{"bigpoison_end"};
constexpr cLabelWord kLandPoisonGas{"land_poisongas"};
constexpr cLabelWord kLandPoisonGasEnd{"land_poisongasend"};
constexpr cLabelWord kLargeRumble{"cEshBs02PoisonGasLarge 毒ガス"};

void playNowLargeGas(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer handle;
    work.playSe(handle, cue, bank, 0.0f);
}

}  // namespace

cEshBs02PoisonGasLarge::cEshBs02PoisonGasLarge(float x, float y, float z, float spread, bool landing)
    : cEshWork(0, 0, 0, 0, 0), spreadTime(spread), landingGas(landing) {
    setPosition(QorVec3(x, y, z));
    subKind = kSubKind;
    createObjSeq(Bs02::cBs02::kOsbName, kRenderPass, 0);
    HitParam::cHitParams& params = *getHitParams();
    // The params point at this record instead of holding its values, so it has to outlive the
    // cloud.
    params.lifeRecord = &kLargeLife;
    params.life = kLargeLife.maxLife;
    params.setAttackTable(kLargeAttack, 1);
    attachHitParamsToObjSeq(0);
    clearOffsetPoint();
    startCo<&cEshBs02PoisonGasLarge::coGasMain>(this, kGroupOwnerCheck);
}

cEshBs02PoisonGasLarge::~cEshBs02PoisonGasLarge() = default;

void cEshBs02PoisonGasLarge::startCoDisappear() {
    switchAction<&cEshBs02PoisonGasLarge::coDisappear>(this);
}

QorCo cEshBs02PoisonGasLarge::coGasMain(QorTask::QorCoArgs&) {
    startCo<&cEshBs02PoisonGasLarge::coApp>(this, kGroupAction);
    co_return;
}

QorCo cEshBs02PoisonGasLarge::coApp(QorTask::QorCoArgs&) {
    float elapsed = 0.0f;
    if (landingGas) {
        playObjSeq(kLandPoisonGas, 0);
    } else {
        playObjSeq(kBigPoisonGas, 0);
        playNowLargeGas(*this, 0x1fcb83d5u, 0x8003);
        playNowLargeGas(*this, 0x1fcafab0u, 0x8001);
    }
    // The test comes before the first frame: a spread time of 0 goes straight to the fade without
    // a rumble. Each request lasts one frame, so it is renewed on every pass and lapses with the
    // loop.
    while (elapsed < spreadTime) {
        requestVibration({0.25f, 1.0f, 1, kLargeRumble, kAlivePlayers});
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEshBs02PoisonGasLarge::coDisappear>(this);
    co_return;
}

QorCo cEshBs02PoisonGasLarge::coDisappear(QorTask::QorCoArgs&) {
    // Read once, so that the label played and the label whose length is waited for stay the same.
    const uint32_t label = landingGas ? kLandPoisonGasEnd.word : kLargeGasBigPoisonEnd.word;
    playObjSeq(label, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, BossShared::labelLength(*this, 0, label));
    requestEnd();
    co_return;
}

}  // namespace EshBs02
