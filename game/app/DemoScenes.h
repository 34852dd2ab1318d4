#pragma once
// What the demo scenes (opening, ending demo, credits) share: player 1's fresh press of an
// action, the fast-forward that actions 8 and 9 give their scrolling texts, the wait for the
// music to fall silent and the making of their text scroll.
#include "engine/core/QorTaskNode.h"

#include <cstdint>

class cScene;
class cTextScrollPart;

namespace DemoScenes {

// The held bits of the fast-forward actions.
constexpr uint32_t kFastForwardBits = 0x300;
constexpr float kFastTimeScale = 12.0f;

// Held, and in the first frame of the hold; false without an input manager.
bool isActionTriggered(uint32_t action);
// 12.0 while player 1 holds action 8 or 9, else 1.0.
float scrollTimeScale();
// Whether a track of the music still plays; false without an application.
bool isMusicPlaying();
// A new text scroll below the owner's parameters, as its child task, kept in held (whose former
// scroll is asked to end); null while no text scroll can be made.
cTextScrollPart* makeTextScroll(cScene& owner, QorTaskNode::SPtr& held);

} // namespace DemoScenes
