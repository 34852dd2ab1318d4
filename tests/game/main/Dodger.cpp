/*
 * Tries every allowed move from one position against where the hazards will be on each coming
 * frame, and picks the move that stays untouched longest. Equal moves are settled by rank, which
 * prefers staying, then walking towards the middle of the range.
 */
#include "tests/game/main/Dodger.h"

#include <algorithm>
#include <cmath>

namespace stagewalk {

std::pair<int, unsigned> Dodger::bestMove(const QorVec3& p, const std::vector<Hazard>& hazards) const {
    int best = -1;
    unsigned bestContact = 0;
    for (int m = kStay; m < kMoves; ++m) {
        if (jumps(m) && (!jumps_ || (!sidewaysJumps_ && direction(m) != 0.0f))) continue;
        const unsigned c = contact(p, m, hazards);
        if (best < 0 || c > bestContact || (c == bestContact && rank(p, m) < rank(p, best))) {
            best = m;
            bestContact = c;
        }
    }
    return {best, bestContact};
}

unsigned Dodger::contact(const QorVec3& p, int m, const std::vector<Hazard>& hazards) const {
    // Counting starts at 1, so an overlap at the present moment is not seen.
    for (unsigned t = 1; t <= kPlanFrames; ++t) {
        const QorVec3 q = at(p, m, t);
        for (const Hazard& h : hazards) {
            const QorVec3 c = h.after(static_cast<float>(t));
            const float r = h.strike / 2.0f;
            const float up = h.tall > 0.0f ? h.tall / 2.0f : r;
            if (std::fabs(c.x - q.x) < r + kBodyHalf && c.y + up > q.y + kBodyBottom && c.y - up < q.y + kBodyTop) return t;
        }
    }
    // One past the last planned frame means no contact, and so beats any real contact.
    return kPlanFrames + 1;
}

QorVec3 Dodger::at(const QorVec3& p, int m, unsigned t) const {
    float x = p.x + direction(m) * kWalkSpeed * static_cast<float>(t);
    // A body already outside the range is not pulled in at once: with a range of 100 to 200 and a
    // start at 90, x is held to 90 to 200.
    x = std::clamp(x, std::min(p.x, left_), std::max(p.x, right_));
    const float y = p.y + (jumps(m) && t < kJumpFramesTotal ? kJumpRise[t] : 0.0f);
    return QorVec3(x, y, 0.0f);
}

int Dodger::rank(const QorVec3& p, int m) const {
    if (m == kStay) return 0;
    const float middle = (left_ + right_) / 2.0f;
    // Positive only when the step and the middle lie the same way; exactly at the middle both
    // walks rank 2.
    if (!jumps(m) && direction(m) * (middle - p.x) > 0.0f) return 1;
    return jumps(m) ? 3 : 2;
}

}  // namespace stagewalk
