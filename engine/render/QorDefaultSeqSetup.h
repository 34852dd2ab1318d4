#pragma once
// The setup of sequences over ".osb" data: binds a pooled QorResObjSeq, builds the nodes and key
// players of a label from its part list, and answers label and cell-box questions.
#include "engine/render/QorObjSeq.h"

#include <cstdint>

class QorDefaultSeqSetup : public QorObjSeq::QorSeqSetup {
public:
    using SPtr = QorTSharedPointer<QorDefaultSeqSetup>;
    ~QorDefaultSeqSetup() override = default;

    bool bindResource(QorObjSeq& seq, uint32_t resourceHash) override;
    QorObjSeq::QorPlayer::SPtr playLabel(QorObjSeq& seq, uint32_t labelHash, const void* userData,
                                         float freshPlayer) override;
    QorTSharedPointer<QorPaletteAnimePlayer> createPaletteAnimePlayer(QorObjSeq& seq, uint32_t animationKey,
                                                                     uint32_t trackKey) override;
    bool hasLabel(QorObjSeq& seq, uint32_t labelHash) override;
    float getLabelLength(QorObjSeq& seq, uint32_t labelHash) override;
    const QorSHitEng::QorHitBox* getAttackBoxes(QorObjSeq& seq, uint32_t cell, uint32_t& count) override;
    const QorSHitEng::QorHitBox* getDamageBoxes(QorObjSeq& seq, uint32_t cell, uint32_t& count) override;

    // Record sizes from which a part carries its later fields.
    static constexpr uint32_t kPartWithLight = 52;
    static constexpr uint32_t kPartWithTrail = 60;
    static constexpr uint32_t kPartWithShader = 72;
};
