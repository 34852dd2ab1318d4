#pragma once
// Where a blue or yellow camel breaks, its end animation plays once at the camel's centre.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cEffWork.h"

namespace Bs07 {

class cEffBs07CamelGDead : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs07CamelGDead>;
    static constexpr int32_t kEffectLayer = 16;
    static constexpr uint32_t kRenderPass = 20;

    cEffBs07CamelGDead(cHitWork& source, uint32_t label);

    // The effect in the effect layer; null without that layer.
    static cEffBs07CamelGDead* create(cHitWork& source, uint32_t label);

    bool main(QorContext& context, Stack& entry) override;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

}  // namespace Bs07
