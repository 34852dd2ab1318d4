#pragma once
// The whip user among the scripted allies: sent against a dying rabbit head, it arcs in, poses
// as it lands, braces against the head and is thrown back by its last charge.
#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cGmkCharacter_Luvira : public cGmkCharacter_Base, public cAllyOneSlot<cGmkCharacter_Luvira> {
    QOR_DECLARE_DTI()
public:
    static constexpr uint32_t kCharacterId = 1;
    // The pose starts this many frames before the landing.
    static constexpr float kPoseLead = 12.0f;

    static cGmkCharacter_Luvira* create(const cCreateParam* param);

    explicit cGmkCharacter_Luvira(const cCreateParam& param);
    ~cGmkCharacter_Luvira() override;

    uint32_t getCharacterId() override;
    QorCo coAction_Bs12_Helper(QorCoArgsAction& args) override;
};

}  // namespace GmkAlly
