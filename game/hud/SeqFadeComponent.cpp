/*
 * Fades a part in or out by playing labels on its sprite sequence. Both directions raise busy and
 * start coFade, which plays the given label, waits frame by frame for it to end, then starts the
 * resting label if there is one and clears busy. The sequence is held weakly, so each use checks
 * first that it still exists.
 */
#include "game/hud/SeqFadeComponent.h"

#include "game/hud/HudParts.h"

namespace SeqFadeComponent {

using HudParts::mainVariant;

cSeqFade* cSeqFade::create(QorObjSeq* seq, uint32_t inLabel, uint32_t outLabel, uint32_t loopLabel) {
    cSeqFade* fade = new cSeqFade();
    fade->seq = seq;
    fade->setLabels(inLabel, outLabel, loopLabel);
    return fade;
}

cSeqFade::~cSeqFade() = default;

void cSeqFade::setLabels(uint32_t in, uint32_t out, uint32_t loop) {
    inLabel = in;
    outLabel = out;
    loopLabel = loop;
}

void cSeqFade::fadeIn(bool instant) {
    if (inLabel == 0) return;
    // Raised before the coroutine starts, so that a caller polling busy already sees the fade
    // running.
    busy = true;
    startCo<&cSeqFade::coFade>(this, 0, inLabel, loopLabel, instant);
}

void cSeqFade::fadeOut(bool instant) {
    if (outLabel == 0) return;
    busy = true;
    startCo<&cSeqFade::coFade>(this, 0, outLabel, 0u, instant);
}

QorCo cSeqFade::coFade(QorCoArgscoFade& args) {
    if (!args.instant && args.label != 0 && seq.get() != nullptr) {
        QorObjSeq::QorPlayer::SPtr player = seq.get()->play(args.label, &mainVariant(), 1, 0.0f);
        // A part that dies while its label plays ends the wait.
        while (player && player->ended == 0 && seq.get() != nullptr) co_await qorNextFrame();
    }
    // An instant fade-in comes straight here; an instant fade-out has 0 as its next label and only
    // clears busy.
    if (args.nextLabel != 0 && seq.get() != nullptr) seq.get()->play(args.nextLabel, &mainVariant(), 1, 0.0f);
    busy = false;
    co_return;
}

} // namespace SeqFadeComponent
