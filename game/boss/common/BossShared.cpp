/*
 * Reads and drives sprite parts through their sequence or player, testing each pointer on the way.
 */
#include "game/boss/common/BossShared.h"

#include "engine/core/QorSSceneContext.h"

namespace BossShared {

float partTime(const cWork& work, uint32_t partKey) {
    const QorObjSeq::QorPlayer* player = work.getObjSeqPlayer(partKey);
    return player != nullptr ? player->time : 0.0f;
}

float labelLength(const cWork& work, uint32_t partKey, uint32_t label) {
    QorObjSeq* seq = work.getObjSeq(partKey);
    // The order matters: the label is looked up through the setup, so the setup is tested first.
    if (seq == nullptr || !seq->setup || !seq->setup->hasLabel(*seq, label)) return 0.0f;
    return seq->setup->getLabelLength(*seq, label);
}

void playFromTime(cWork& work, uint32_t partKey, uint32_t label, float time) {
    // The label has to be started first, because the seek acts on the player that this call
    // returns.
    if (QorObjSeq::QorPlayer* player = work.playObjSeqEx(label, true, partKey, 0.0f)) player->seek(time);
}

void setPartRate(cWork& work, uint32_t partKey, float rate) {
    if (QorObjSeq* seq = work.getObjSeq(partKey)) seq->timeScale = rate;
}

bool hasSceneLayer(int32_t index) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    return contexts != nullptr && contexts->getLayerRoot(index) != nullptr;
}

}  // namespace BossShared
