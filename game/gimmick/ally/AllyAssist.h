#pragma once
// What the allies that the last boss sends against its rabbit heads share: the head of their
// assist command, the two states of its death assault that they brace against, and the arc
// they approach on.
#include "engine/core/QorVec3.h"

class cEmBs11;

namespace GmkAlly {

class cCommand_Bs12_Helper;

// The command's rabbit head while it lives, else null.
cEmBs11* assistHead(const cCommand_Bs12_Helper& command);
// The head is held back (state 9) or makes its last charge (state 10); true once it is gone.
bool isHeadHeldBack(const cCommand_Bs12_Helper& command);
// The head makes its last charge; true once it is gone.
bool isHeadCharging(const cCommand_Bs12_Helper& command);
// The control point of an approach: the midpoint raised by rise.
QorVec3 raisedMidpoint(const QorVec3& from, const QorVec3& to, float rise);

inline constexpr float kApproachRise = 96.0f;
inline constexpr float kResistAmplitude = 3.0f;

}  // namespace GmkAlly
