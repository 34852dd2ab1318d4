#include "game/main/StageTitleLinks.h"

#include "game/framework/cWorkLinks.h"
#include "game/hud/menu/HudStageStartDemo.h"

namespace {

HudStageStartDemo::cBody* asTitle(QorWorkBase& work) { return dynamic_cast<HudStageStartDemo::cBody*>(&work); }

}  // namespace

void installStageTitleLinks() {
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    answers.createStageStartTitle = []() -> QorWorkBase* { return new HudStageStartDemo::cBody(); };
    answers.startStageStartTitle = [](QorWorkBase& work) {
        if (HudStageStartDemo::cBody* title = asTitle(work)) title->start();
    };
    // A card that played nothing (no character for player 0) has nothing to wait for.
    answers.isStageStartTitleDone = [](QorWorkBase& work) {
        const HudStageStartDemo::cBody* title = asTitle(work);
        return title == nullptr || !title->player || title->player->ended != 0;
    };
}
