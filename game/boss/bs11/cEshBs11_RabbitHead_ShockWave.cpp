/*
 * Sends a row of waves out one after another, each a side coroutine with its own picture part.
 * coActStart only paces the starts and waits for the last one, while coUpdate_Wave plays, holds
 * and removes its wave.
 */
#include "game/boss/bs11/cEshBs11_RabbitHead_ShockWave.h"

#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/Bs11Shells.h"

namespace {

using namespace Bs11Shells;
using namespace Bs11AttackLabel;

void playWaveSounds(cWork* work) {
    playCue(work, 0x5a11f34cu, 0x8003);
    playCue(work, 0x5a133b90u, 0x8004);
    playCue(work, 0x5a116a27u, 0x8001);
}

}  // namespace

cEshBs11_RabbitHead_ShockWave::cEshBs11_RabbitHead_ShockWave(const cCreateParam& param)
    : cEshBs11_RabbitHead_Base(param), interval(param.interval), spacing(param.spacing), holdTime(param.holdTime) {
    movement().directionFlags = param.params[1] != 0 ? 1u : 0u;
    hits().flags |= kHitActive;
}

cEshBs11_RabbitHead_ShockWave* cEshBs11_RabbitHead_ShockWave::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_RabbitHead_ShockWave>(param);
}

QorCo cEshBs11_RabbitHead_ShockWave::coActStart(QorTask::QorCoArgs&) {
    // Starting at 0 lets the first wave out on the first pass. Each start sets the full interval
    // again, and the break after the last one skips any further wait.
    float countdown = 0.0f;
    int32_t index = 0;
    QorTSharedPointer<QorCoArgscoUpdate_Wave> last;
    for (;;) {
        countdown -= getDeltaTime();
        if (countdown <= 0.0f) {
            countdown = interval;
            last = startCo<&cEshBs11_RabbitHead_ShockWave::coUpdate_Wave>(this, kGroupPost, index);
            if (++index >= kWaveCount) break;
        }
        co_await qorNextFrame();
    }
    while (last->isEnd == 0) co_await qorNextFrame();
    endRequest = 1;
    co_return;
}

QorCo cEshBs11_RabbitHead_ShockWave::coUpdate_Wave(QorCoArgscoUpdate_Wave& args) {
    const uint32_t part = static_cast<uint32_t>(args.index);
    // Registered before the part is created, so the picture goes however the wave ends.
    auto cleanup = co_await qorCleanup([this, part] { removeObjSeq(part); });
    playWaveSounds(this);
    createObjSeq(kEffectOsb, kRenderPass, part);
    // The table holds a pair for each wave, its start and its end: wave 2 plays entry 4, holds,
    // then plays entry 5.
    playObjSeq(kShockWaves[2 * part], part);
    attachHitParamsToObjSeq(part);
    // In the sprite frame, which the facing mirrors.
    if (QorMatrix* m = getObjSeqParams(part)) m->setTranslation(QorVec3(static_cast<float>(args.index) * spacing, 0.0f, 0.0f));
    co_await qorCall<&QorWorkBase::waitProc>(this, holdTime);
    playObjSeq(kShockWaves[2 * part + 1], part);
    while (isObjSeqPlaying(part)) co_await qorNextFrame();
    co_return;
}
