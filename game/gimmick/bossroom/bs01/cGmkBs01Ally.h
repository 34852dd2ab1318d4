#pragma once
// The exorcist who helps finish the wyvern: she appears beside its lance, and on the fight's
// request leaps back, readies her weapon and releases the lance strike, telling the fight when
// the lance is let go and when it has ended; a second request plays her parting pose.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Lance.h"

namespace GmkBs01 {

// The exorcist's body file for the system data's costume of her; null for a costume without one.
const char* exorcistBodyFile();

class cGmkBs01Ally : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs01Ally>;

    enum Request : int32_t { kRequestNone = 0, kRequestAttack = 1, kRequestLeave = 2 };
    static constexpr int32_t kStateReleased = 11;
    static constexpr int32_t kStateLanceOver = 12;
    static constexpr float kAppearHeight = 16.0f;
    static constexpr float kLeapHeight = 48.0f;
    static constexpr float kLeapDistance = 64.0f;
    static constexpr float kGravity = 0.2f;
    static constexpr uint32_t kBodyPass = 19;
    static constexpr int32_t kLanceLayer = 16;

    explicit cGmkBs01Ally(const QorVec3& position);
    ~cGmkBs01Ally() override;

    int32_t eventSlot = 0;
    int32_t request = kRequestNone;
    cGmkBs01Lance::WPtr lance;

private:
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttackLance(QorTask::QorCoArgs& args);
    QorCo coOutroAction(QorTask::QorCoArgs& args);
    void writeEventState(int32_t state);
    void backToStay();
};

// What the fight's links answer for boss 1: the exorcist at the lance, and her request word.
cWork* createAlly(uint32_t boss, const QorVec3& position);
void setAllyRequest(cWork& ally, int32_t request);

}  // namespace GmkBs01
