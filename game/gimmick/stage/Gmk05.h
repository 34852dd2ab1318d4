#pragma once
// A crumbling floor block: while a player stands on it, it cracks through four looks and
// shatters; once it has left the screen it grows back in its placed look. Attacks pass it by.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk05 {

constexpr uint32_t kSubKind = 9;
constexpr uint32_t kShattered = 4;
constexpr uint32_t kDefaultFramesPerStage = 40;

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    // Whether a player stands on the block this frame.
    bool isStoodOn() const;

    uint32_t stage = 0;
    float counter = 1.0f;
    uint32_t framesPerStage = kDefaultFramesPerStage;

private:
    QorCo coActionCheck(QorTask::QorCoArgs& args);
    void crack();
    void shatter();
    void growBack();
    void showStage();
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk05
