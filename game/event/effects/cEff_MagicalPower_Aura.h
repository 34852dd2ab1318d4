#pragma once
// The aura of magical power that sits on an ally: it follows its master, or glides eased in and
// out to a point it is sent to (after which it stays put), and plays its end where it is.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace FinalEffects {

struct AuraParams {
    // Word 0 is 1 for an aura that follows its master.
    int32_t work[4] = {0, 0, 0, 0};
    uint32_t nameHash = 0;  // 0: the effects' default
    cWork* master = nullptr;
    QorVec3 position;
    int32_t renderPass = 0;
};

class cEff_MagicalPower_Aura : public cEffWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEff_MagicalPower_Aura>;
    using WPtr = QorTWeakPointer<cEff_MagicalPower_Aura>;

    static constexpr uint32_t kFollowMaster = 1;

    class QorCoArgscoUpdateMove_Point_EaseInOut : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdateMove_Point_EaseInOut(const QorVec3& to, float frames) : target(to), duration(frames) {}
        QorVec3 target;
        float duration;
    };

    // Null, adding nothing, without the effects' layer.
    static cEff_MagicalPower_Aura* create(const AuraParams& params);

    explicit cEff_MagicalPower_Aura(const AuraParams& params);
    ~cEff_MagicalPower_Aura() override;

    // Callers steer the aura through these fields: a move (target and duration, then the
    // request byte set) and the end byte.
    QorTWeakPointer<cWork> master;
    struct MoveRequest {
        QorVec3 target;
        float duration = 0.0f;
        uint8_t request = 0;
    } move;
    uint8_t end = 0;

    void requestMove(const QorVec3& target, float frames);

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coAction_Stay(QorTask::QorCoArgs& args);
    QorCo coUpdateMove_Point_EaseInOut(QorCoArgscoUpdateMove_Point_EaseInOut& args);
    QorCo coMasterFollowing(QorTask::QorCoArgs& args);
    QorCo coAction_End(QorTask::QorCoArgs& args);
};

}  // namespace FinalEffects
