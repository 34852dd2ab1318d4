/*
 * Measures what is left as length minus time, so length 30 at time 32 gives 0, not -2.
 */
#include "game/app/SeqPlayerTime.h"

#include <algorithm>

float remainingLength(const QorObjSeq::QorPlayer* player) {
    if (player == nullptr) return 0.0f;
    return std::max(0.0f, player->length - player->time);
}

bool isPlayerFinished(const QorObjSeq::QorPlayer* player) { return player == nullptr || player->ended != 0; }
