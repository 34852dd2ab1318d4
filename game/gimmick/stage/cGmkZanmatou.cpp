/*
 * Shows an item whose visibility follows one game-data flag. The constructor prepares the sequence
 * and hands control to coStay, which reads the flag again every frame until its task is told to
 * end.
 */
#include "game/gimmick/stage/cGmkZanmatou.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/SlotQueries.h"

cGmkZanmatou::cGmkZanmatou(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    visible = 1;
    createObjSeq("Item01.osb", 14, 0);
    playObjSeq(hashName("sword03_sleep"), 0);
    switchAction<&cGmkZanmatou::coStay>(this);
}

cGmkZanmatou::~cGmkZanmatou() = default;

QorCo cGmkZanmatou::coStay(QorTask::QorCoArgs& args) {
    // Visibility is rewritten on each pass, so a flag that is cleared again brings the sword back.
    while (args.isEnd == 0) {
        // Without a slot no flag is set, so the sword stays.
        visible = isGameDataFlagSet(kAwakeFlag) ? 0 : 1;
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr cGmkZanmatou::create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                                       uint32_t e) {
    return QorWorkBase::SPtr(new cGmkZanmatou(position, a, b, c, d, e));
}
