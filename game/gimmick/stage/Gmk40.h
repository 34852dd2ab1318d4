#pragma once
// The backdrop picture of a stage: it shows the picture of the current episode and stage, and
// picks it anew whenever either changes.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk40 {

constexpr uint32_t kSubKind = 18;

// The picture's label name of an episode and stage, or null for none; story flags 65-70 choose
// between the two pictures of stage 11.
const char* backdropLabel(uint32_t episode, uint32_t stage, bool spaceFlag);

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    bool isClipToPlayArea() override { return true; }

    static QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c,
                                    int32_t d, uint32_t e);

    int32_t shownEpisode = -1;
    int32_t shownStage = -1;

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
    void refresh();
};

}  // namespace Gmk40
