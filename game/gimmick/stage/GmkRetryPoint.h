#pragma once
// The brazier of a restart point: it files itself as start point b with the stage event manager
// and, when a player first walks past it, becomes the current start point, forgets the return
// point and lights up. Variants of 2 or more exist only on the difficulty with unlimited lives.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkRetryPoint {

constexpr uint32_t kSubKind = 3;
constexpr const char* kSheetTitle = "[Gmk] リトライポイント";
constexpr const char* kPassWidth = "通過判定幅[セル]";
constexpr const char* kPassHeight = "通過判定高さ[セル]";

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    // a bit 0: the players face left there; b: start index; d low 4 bits 1: pass 13, else 8.
    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    void onFreezeEnd() override;
    void onDamage(DamageInfo&) override {}
    void onDamageFrozen(DamageInfo&) override {}

    int32_t startIndex() const { return createWord1; }
    uint32_t renderPass() const { return (createWord3 & 0xf) == 1 ? 13u : 8u; }
    // Any live player within the pass area standing on the point's foot.
    bool isPassed() const;

private:
    QorCo coActionCheck(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
    int32_t currentIndex() const;
};

void registerRetryPointParamSheet();

// The rows 0x60003 and 0x60018 (which raises a by 2).
QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
QorWorkBase::SPtr createCasual(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                               uint32_t e);

}  // namespace GmkRetryPoint
