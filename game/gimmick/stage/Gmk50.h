#pragma once
// The thrusting pillar: a solid stone pillar that rises, faster and faster, while a player stands
// on its top and sinks slowly back when nobody does. A player landing on it in the stomp drives
// it down until its top lies 88 units below the camera's centre, its new rest. Only freezing
// attacks touch it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk50 {

constexpr const char* kSheetTitle = "[Gmk]50 突き上げ柱";
constexpr uint32_t kSubKind = 29;
constexpr uint32_t kLooks = 2;
constexpr uint32_t kStompAction = 20;
constexpr float kStompDepth = 88.0f;

class cGmk50 : public cGmkWork {
public:
    cGmk50(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk50() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;

    // The first of players 0 and 1 that is present, free and standing on the top; its index is
    // kept.
    bool findStandingPlayer();

    float restHeight = 0.0f;
    float topHeight = 0.0f;
    uint32_t standingPlayer = 0;

private:
    uint32_t label(const char* stem) const;
    void startAction(bool upDown);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionUpDown(QorTask::QorCoArgs& args);
    QorCo coActionStompDown(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk50ParamSheet();

}  // namespace Gmk50
