/*
 * Works on the title card through a QorWorkBase reference and casts it back on each call, so a
 * work of another type is never started and counts as done, leaving no intro waiting on it.
 */
#include "game/main/StageTitleLinks.h"

#include "game/hud/menu/HudStageStartDemo.h"

namespace {

HudStageStartDemo::cBody* asTitle(QorWorkBase& work) { return dynamic_cast<HudStageStartDemo::cBody*>(&work); }

}  // namespace

QorWorkBase* cStageTitleCard::createStageStartTitle() { return new HudStageStartDemo::cBody(); }

void cStageTitleCard::startStageStartTitle(QorWorkBase& work) {
    if (HudStageStartDemo::cBody* title = asTitle(work)) title->start();
}

bool cStageTitleCard::isStageStartTitleDone(QorWorkBase& work) const {
    const HudStageStartDemo::cBody* title = asTitle(work);
    return title == nullptr || !title->player || title->player->ended != 0;
}
