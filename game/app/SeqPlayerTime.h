#pragma once
// How much of a sprite animation is left. A label the file lacks gives no player, and a missing
// player counts as an ended animation, so that a scene waiting on it goes on.
#include "engine/render/QorObjSeq.h"

float remainingLength(const QorObjSeq::QorPlayer* player);
// Ended, or no player at all.
bool isPlayerFinished(const QorObjSeq::QorPlayer* player);
