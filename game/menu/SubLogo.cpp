/*
 * Plays one sequence in three stages: opening shows it, runs the in label and leaves the hold
 * label up, and closing runs the out label and hides it again. The constructor fixes the labels by
 * kind and the file by language.
 */
#include "game/menu/SubLogo.h"

#include "game/app/SystemData.h"
#include "game/menu/MenuLabels.h"

namespace SubLogo {

cSubLogo::cSubLogo(int32_t kind)
    : inLabel_(kind == 0 ? MenuLabels::kLogoBriselIn : MenuLabels::kLogoUnderIn),
      holdLabel_(kind == 0 ? MenuLabels::kLogoBrisel : MenuLabels::kLogoUnder),
      outLabel_(kind == 0 ? MenuLabels::kLogoBriselOut : MenuLabels::kLogoUnderOut) {
    // Without system data the language falls back to 1, the English file.
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    createObjSeq(logoFile(system != nullptr ? system->params().option.language : 1), kRenderPass, kLogoPart);
    setObjSeqVisible(false, kLogoPart);
}

cSubLogo::~cSubLogo() = default;

const char* cSubLogo::logoFile(uint32_t language) {
    return language == 0 ? "Logo_Brisel_Jp.osb" : "Logo_Brisel_En.osb";
}

void cSubLogo::startActionOpen() { startAction<&cSubLogo::coActionOpen>(this); }

void cSubLogo::startActionClose() { startAction<&cSubLogo::coActionClose>(this); }

QorCo cSubLogo::coActionOpen(QorCoArgs&) {
    setObjSeqVisible(true, kLogoPart);
    playObjSeq(inLabel_, kLogoPart);
    while (isObjSeqPlaying(kLogoPart)) co_await qorNextFrame();
    playObjSeq(holdLabel_, kLogoPart);
    // The action ends with the hold label still up, so the logo stays until startActionClose.
    endAction();
    co_return;
}

QorCo cSubLogo::coActionClose(QorCoArgs&) {
    playObjSeq(outLabel_, kLogoPart);
    while (isObjSeqPlaying(kLogoPart)) co_await qorNextFrame();
    setObjSeqVisible(false, kLogoPart);
    endAction();
    co_return;
}

} // namespace SubLogo
