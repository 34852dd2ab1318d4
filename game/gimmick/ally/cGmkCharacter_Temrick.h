#pragma once
// The alchemist among the scripted allies: it arcs in front of a dying rabbit head, holds it
// with a spell circle while it charges, and is thrown back by its last charge.
#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cGmkCharacter_Temrick : public cGmkCharacter_Base, public cAllyOneSlot<cGmkCharacter_Temrick> {
    QOR_DECLARE_DTI()
public:
    static constexpr uint32_t kCharacterId = 2;
    // Outlives the assist action, so the spell plays to its end.
    static constexpr uint32_t kGroupSpell = 384;
    static constexpr uint32_t kCirclePart = 2;
    static constexpr uint32_t kShellPart = 3;

    static cGmkCharacter_Temrick* create(const cCreateParam* param);

    explicit cGmkCharacter_Temrick(const cCreateParam& param);
    ~cGmkCharacter_Temrick() override;

    uint32_t getCharacterId() override;
    QorCo coAction_Bs12_Helper(QorCoArgsAction& args) override;
    QorCo coUpdate_W1(QorTask::QorCoArgs& args);

    // The spell sprites show while it is set.
    bool w1 = false;
};

}  // namespace GmkAlly
