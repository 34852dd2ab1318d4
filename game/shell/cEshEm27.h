#pragma once
// The flash of enemy 27: a short burst that plays its "shell" animation once where it was made
// and ends. It takes no damage and does not follow its enemy: the enemy makes two at once, one
// to either side of it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

class cEshEm27 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshEm27>;

    // The creation record, filled by the enemy on its stack.
    struct Params {
        int32_t drawLayer = 0;
        QorVec3 position;
        uint32_t dirFlags = 0;
        uint8_t variant = 0;
        const char* osbName = nullptr;

        // A new flash in layer 14 of the current scene; null, making none, without that layer.
        cEshEm27* create() const;
    };

    explicit cEshEm27(const Params& params);

    bool main(QorContext& context, Stack& entry) override;

    QorKEMString text;
    const char* osbName = nullptr;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);
};
