/*
 * Holds the sprite on the last frame of its animation and leaves one action to blink it and end
 * it.
 */
#include "game/framework/effects/cDeadEffect.h"

#include "engine/core/QorHashName.h"
#include "game/framework/effects/PlayerEffects.h"

namespace EffPl {

cDeadEffect::cDeadEffect(const QorVec3& position, uint32_t dirFlags, int32_t p0, int32_t character)
    : cEffWork(p0, 0, 0, 0) {
    static const uint32_t deadLabel = hashName("dead");
    setPosition(position);
    movement().directionFlags = dirFlags;
    createObjSeq(getPlayerOsbName(character), kRenderPass, 0);
    // The body lies still: the last frame shows at once.
    if (QorObjSeq::QorPlayer* player = playObjSeq(deadLabel, 0)) player->seek(player->length);
    switchAction<&cDeadEffect::coActionMove>(this);
}

QorCo cDeadEffect::coActionMove(QorTask::QorCoArgs&) {
    float remaining = kDuration;
    uint32_t counter = 0;
    // The time left falls by delta time while the blink counts steps. At a delta of 1 the body
    // lasts 60 steps and is visible in 20 of them, the first included.
    while (remaining > 0.0f) {
        remaining -= getDeltaTime();
        setObjSeqVisible(counter == 0, 0);
        counter = (counter + 1) % 3;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

} // namespace EffPl
