#pragma once
// The bat user among the scripted allies: it flies straight in front of a dying rabbit head,
// braces against it and drops as its last charge throws it back.
#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cGmkCharacter_Drevan : public cGmkCharacter_Base, public cAllyOneSlot<cGmkCharacter_Drevan> {
    QOR_DECLARE_DTI()
public:
    static constexpr uint32_t kCharacterId = 3;
    static constexpr float kMarkerHeight = 32.0f;
    static constexpr float kThrownDrop = 16.0f;

    static cGmkCharacter_Drevan* create(const cCreateParam* param);

    explicit cGmkCharacter_Drevan(const cCreateParam& param);
    ~cGmkCharacter_Drevan() override;

    uint32_t getCharacterId() override;
    float getArrowMarkerHeight() override;
    QorCo coAction_Bs12_Helper(QorCoArgsAction& args) override;
};

}  // namespace GmkAlly
