/*
 * Gives the demo scenes their shared input tests, text speed and text scroll. The input helpers
 * look up player 0's record on each call and answer as if nothing were held when there is none.
 */
#include "game/app/DemoScenes.h"

#include "game/app/cScene.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cTextLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/talk/cTextScrollPart.h"
#include "game/framework/links/cWorkLinks.h"

namespace DemoScenes {

bool isActionTriggered(uint32_t action) {
    const Input::cPlayerRecord* player = cWorkLinks::input().playerInput(0);
    // The range check guards both the shift and the index into actionTimer below.
    if (player == nullptr || action >= uint32_t(Input::kActionCount)) return false;
    return (player->actionHeldBits & (1u << action)) != 0 && player->actionTimer[action] == 0.0f;
}

float scrollTimeScale() {
    const Input::cPlayerRecord* player = cWorkLinks::input().playerInput(0);
    return player != nullptr && (player->actionHeldBits & kFastForwardBits) != 0 ? kFastTimeScale : 1.0f;
}

bool isMusicPlaying() {
    return applicationLinks().isBGMPlaying();
}

cTextScrollPart* makeTextScroll(cScene& owner, QorTaskNode::SPtr& held) {
    cTextScrollPart* created = cWorkLinks::text().createTextScroll();
    // The former scroll is asked to end even if no new one was made, so held is null whenever null
    // is returned.
    if (auto* former = dynamic_cast<QorTask*>(held.get())) former->requestEnd();
    held = nullptr;
    if (created == nullptr) return nullptr;
    cTextPart& text = created->textPart();
    text.textParams().parent = &owner;
    held = text.textTask();
    owner.addChild(text.textTask());
    return created;
}

} // namespace DemoScenes
