/*
 * Looks up layout nodes in the works passed in, hangs new sprite parts from them and stretches
 * bars, keeping no state of its own but one shared string.
 */
#include "game/hud/HudParts.h"

#include "engine/core/QorHashName.h"

namespace HudParts {

uint32_t labelHash(const std::string& name) { return hashName(name.c_str()); }

QorObjParams* nodeParams(cWork& work, uint32_t partKey, uint32_t nodeLabel) {
    QorObjSeq* seq = work.getObjSeq(partKey);
    return seq != nullptr ? seq->findNode(nodeLabel) : nullptr;
}

QorObjSeq* createNodeSeq(cWork& work, uint32_t renderPass, uint32_t partKey, uint32_t parentPart, uint32_t nodeLabel,
                         const QorVec3& offset) {
    QorObjParams* anchor = nodeParams(work, parentPart, nodeLabel);
    QorObjSeq* seq = work.createObjSeq(kSpriteFile, renderPass, partKey);
    // The qualified name reaches the parent field of the QorObjParams base. With no anchor the
    // part keeps the parent it was created with.
    if (anchor != nullptr) seq->QorObjParams::parent = anchor;
    seq->localMatrix.setTranslation(offset);
    return seq;
}

void setScaleX(cWork& work, uint32_t partKey, float x) {
    if (QorMatrix* m = work.getObjSeqParams(partKey)) m->setScaling({x, 1.0f, 1.0f});
}

} // namespace HudParts

namespace HudParts {

const QorKEMString& mainVariant() {
    // Built on the first call and kept until program exit, so callers may hold the reference.
    static const QorKEMString variant("main");
    return variant;
}

void playSound(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer player;
    work.playSe(player, cue, bank, 0.0f);
}

} // namespace HudParts
