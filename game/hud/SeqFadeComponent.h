#pragma once
// A fade that plays labels on a sprite sequence: the in label and then the resting loop label
// for a fade-in, the out label for a fade-out. A label of 0 means none; an instant fade plays
// only what it leaves the part resting on.
#include "engine/core/QorCoroutine.h"
#include "engine/render/QorObjSeq.h"
#include "game/hud/FadeComponent.h"

#include <cstdint>

namespace SeqFadeComponent {

class cSeqFade : public FadeComponent::cBase {
public:
    using SPtr = QorTSharedPointer<cSeqFade>;

    class QorCoArgscoFade : public QorTask::QorCoArgs {
    public:
        QorCoArgscoFade(uint32_t played, uint32_t following, bool instantFade)
            : label(played), nextLabel(following), instant(instantFade) {}
        uint32_t label;
        uint32_t nextLabel;
        bool instant;
    };

    static cSeqFade* create(QorObjSeq* seq, uint32_t inLabel, uint32_t outLabel, uint32_t loopLabel);
    ~cSeqFade() override;

    // Nothing without an in (out) label. A fade still running is not stopped: the later play
    // decides what the part shows and the first fade to finish clears busy.
    void fadeIn(bool instant) override;
    void fadeOut(bool instant) override;
    void setLabels(uint32_t in, uint32_t out, uint32_t loop);

    QorTWeakPointer<QorObjSeq> seq;
    uint32_t inLabel = 0;
    uint32_t outLabel = 0;
    uint32_t loopLabel = 0;

private:
    cSeqFade() = default;
    QorCo coFade(QorCoArgscoFade& args);
};

} // namespace SeqFadeComponent
