#pragma once
// The mech dog among the scripted allies: it flies straight in front of a dying rabbit head,
// braces and is thrown back by its last charge. The events also switch its invincible form and
// its hover.
#include <cstdint>

#include "engine/core/QorDTI.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

// The mech dog stands on its wider back.
inline constexpr SolidBoxRecord kSolidBoxC = {{0.0f, 32.0f, 28.0f, 16.0f}, 0x10000};

class cGmkCharacter_Pumble : public cGmkCharacter_Base, public cAllyOneSlot<cGmkCharacter_Pumble> {
    QOR_DECLARE_DTI()
public:
    static constexpr uint32_t kCharacterId = 6;
    static constexpr uint32_t kGroupHoverSound = 321;
    static constexpr uint32_t kHoverPart = 2;
    static constexpr float kHoverCueFrames = 8.0f;
    static constexpr float kPoseLead = 4.0f;

    static cGmkCharacter_Pumble* create(const cCreateParam* param, bool invincible);

    cGmkCharacter_Pumble(const cCreateParam& param, bool invincible);
    ~cGmkCharacter_Pumble() override;

    uint32_t getCharacterId() override;
    const SolidBoxRecord& getStandBox() override;
    QorCo coCreateObjSeq(QorTask::QorCoArgs& args) override;
    QorCo coAction_Bs12_Helper(QorCoArgsAction& args) override;

    void setInvincibleForm();
    void setNormalForm();
    void startHover();
    QorCo coPlaySound_GMK_PUMBLE_HOVER(QorTask::QorCoArgs& args);

    bool invincibleForm = false;

private:
    const char* bodyFile();
};

}  // namespace GmkAlly
