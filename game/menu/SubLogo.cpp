#include "game/menu/SubLogo.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"

namespace SubLogo {

cSubLogo::cSubLogo(int32_t) {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    createObjSeq(logoFile(system != nullptr ? system->params().option.language : 1), kRenderPass, kLogoPart);
    setObjSeqVisible(false, kLogoPart);
}

cSubLogo::~cSubLogo() = default;

const char* cSubLogo::logoFile(uint32_t language) {
    return language == 0 ? "Logo_Brisel_Jp.osb" : "Logo_Brisel_En.osb";
}

void cSubLogo::open() { startAction<&cSubLogo::coActionOpen>(this); }

void cSubLogo::close() { startAction<&cSubLogo::coActionClose>(this); }

QorCo cSubLogo::coActionOpen(QorCoArgs&) {
    setObjSeqVisible(true, kLogoPart);
    playObjSeq(hashName("Logo_Brisel_In"), kLogoPart);
    while (isObjSeqPlaying(kLogoPart)) co_await qorNextFrame();
    playObjSeq(hashName("Logo_Brisel"), kLogoPart);
    endAction();
    co_return;
}

QorCo cSubLogo::coActionClose(QorCoArgs&) {
    playObjSeq(hashName("Logo_Brisel_Out"), kLogoPart);
    while (isObjSeqPlaying(kLogoPart)) co_await qorNextFrame();
    setObjSeqVisible(false, kLogoPart);
    endAction();
    co_return;
}

} // namespace SubLogo
