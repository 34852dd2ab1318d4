/*
 * Runs an effect as one coroutine: sound, then animation, then a wait for the animation's end.
 * Derived classes supply file, label and sound through three virtual getters, whose defaults here
 * supply nothing.
 */
#include "game/framework/effects/cEffVfxBase.h"

#include "game/framework/helpers/SoundHelpers.h"

cEffVfxBase::cEffVfxBase(const QorVec3& position, uint32_t direction, int32_t category, int32_t index,
                         int32_t renderPass)
    : cEffWork(category, index, renderPass, 0) {
    subKind = 1;
    setPosition(position);
    movement().directionFlags = direction;
}

bool cEffVfxBase::main(QorContext& context, Stack& entry) { return qorCoRun<&cEffVfxBase::coMain>(this, context, entry); }

const char* cEffVfxBase::getOsbName(int32_t) { return nullptr; }

uint32_t cEffVfxBase::getAnimLabel(int32_t) { return 0; }

cEffVfxBase::SoundId cEffVfxBase::getSoundId(int32_t) { return SoundId{}; }

QorCo cEffVfxBase::coMain(QorTask::QorCoArgs&) {
    // The getters are called here and not in the constructor, where a derived override would not
    // be reached yet. The sound comes before the label test, so an index with a sound but no
    // animation is still heard.
    const SoundId sound = getSoundId(index());
    if (!sound.isNone()) {
        QorSSoundEng::PlayerPtr dropped;
        playSound(dropped, sound.label, sound.bank);
    }
    const uint32_t label = getAnimLabel(index());
    if (label == 0) {
        requestEnd();
        co_return;
    }
    createObjSeq(getOsbName(category()), static_cast<uint32_t>(createWord2), 0);
    playObjSeq(label, 0);
    for (;;) {
        const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
        // A null player ends the effect too, as there would be no end to wait for.
        if (player == nullptr || player->ended != 0) break;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}
