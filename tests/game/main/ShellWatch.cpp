/*
 * Tracks the striking works of one scene layer and answers where they are heading.
 * ShellWatch::update rebuilds the table of tracks from the layer, and the const queries read only
 * that table, so their answers are as old as the last update. Speeds are differences between
 * successive updates, so they are per frame only if update runs once each frame.
 */
#include "tests/game/main/ShellWatch.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/framework/work/cHitWork.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace stagewalk {

namespace {

// How far below it a shell hanging still reaches when it falls.
constexpr float kFallReach = 240.0f;

bool hasAttack(const cHitWork& w) {
    const HitParam::cHitParams* hit = w.getHitParams();
    if (hit == nullptr) return false;
    for (const auto& entry : hit->attackEntries) {
        if (entry.boxCount != 0) return true;
    }
    return false;
}

// The bounds of the work's attack boxes in its own units: left, bottom, right, top.
std::array<float, 4> attackBounds(const cHitWork& w) {
    // Callers check hasAttack first, since the hit params are read here without a null test. A box
    // 40 wide centred at 10 with scale 0.5 spans -5 to 15.
    std::array<float, 4> b{0.0f, 0.0f, 0.0f, 0.0f};
    bool first = true;
    for (const auto& entry : w.getHitParams()->attackEntries) {
        for (uint32_t k = 0; k < entry.boxCount; ++k) {
            const auto& box = entry.boxes[k];
            const float halfW = static_cast<float>(box.width) * entry.scaleX / 2.0f;
            const float halfH = static_cast<float>(box.height) * entry.scaleY / 2.0f;
            const float cx = static_cast<float>(box.centerX) * entry.scaleX;
            const float cy = static_cast<float>(box.centerY) * entry.scaleY;
            const std::array<float, 4> one{cx - halfW, cy - halfH, cx + halfW, cy + halfH};
            // The first box replaces the zeros; merged with them, a lone box from 20 to 40 would
            // come out as 0 to 40.
            if (first) {
                b = one;
                first = false;
            } else {
                b = {std::min(b[0], one[0]), std::min(b[1], one[1]), std::max(b[2], one[2]), std::max(b[3], one[3])};
            }
        }
    }
    return b;
}

}  // namespace

void ShellWatch::update(int layer) {
    std::map<const void*, Track> next;
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(layer) : nullptr;
    if (root != nullptr) {
        for (const auto& child : root->childList()) {
            const auto* w = dynamic_cast<const cHitWork*>(child.get());
            if (w == nullptr || w->isFinished() || !hasAttack(*w)) continue;
            Track track{};
            track.at = w->getPosition();
            const std::array<float, 4> b = attackBounds(*w);
            track.boxCentre = QorVec3((b[0] + b[2]) / 2.0f, (b[1] + b[3]) / 2.0f, 0.0f);
            track.boxWidth = b[2] - b[0];
            track.boxHeight = b[3] - b[1];
            const auto was = seen_.find(w);
            // Speed needs one earlier sighting and its change needs the speed stored with it, so a
            // newly seen work gets neither.
            if (was != seen_.end()) {
                track.v = track.at - was->second.at;
                track.a = track.v - was->second.v;
            }
            next[w] = track;
        }
    }
    // Works that left, finished or lost their attack boxes drop out here; without a layer root the
    // table empties.
    seen_ = std::move(next);
}

void ShellWatch::addHazards(std::vector<Hazard>& out, float strike, float struck) const {
    for (const auto& [w, t] : seen_) out.push_back({t.at, t.v, strike, struck, t.a});
}

void ShellWatch::addBoxHazards(std::vector<Hazard>& out, float strike) const {
    for (const auto& [w, t] : seen_) {
        Hazard h{t.at + t.boxCentre, t.v, std::max(strike, t.boxWidth), 0.0f, t.a};
        h.tall = std::max(strike, t.boxHeight);
        out.push_back(h);
    }
}

bool ShellWatch::near(const QorVec3& p, float reach, bool moving) const {
    for (const auto& [w, t] : seen_) {
        // A work seen for the first time counts as still here.
        if (moving && t.v.x == 0.0f && t.v.y == 0.0f) continue;
        if (std::fabs(t.at.x - p.x) < reach) return true;
    }
    return false;
}

bool ShellWatch::threatens(const QorVec3& p, const Box& box, unsigned frames, float* away) const {
    for (const auto& [w, t] : seen_) {
        const QorVec3 d = t.at - p;
        // One hanging still above the box is about to fall.
        if (hangingFalls_ && t.v.x == 0.0f && t.v.y == 0.0f && std::fabs(d.x) < box.halfWidth && d.y > box.bottom &&
            d.y < kFallReach) {
            if (away != nullptr) *away = d.x;
            return true;
        }
        // The path is a straight line at the last speed, tested at whole frames with both ends
        // included; the change of speed is ignored. With a half width of 20, a shell 60 to the
        // right moving -8 a frame is first inside at f = 6, and `away` gets 60, its present
        // offset.
        for (unsigned f = 0; f <= frames; ++f) {
            const QorVec3 q = t.at + t.v * static_cast<float>(f);
            if (std::fabs(q.x - p.x) < box.halfWidth && q.y - p.y > box.bottom && q.y - p.y < box.top) {
                if (away != nullptr) *away = d.x;
                return true;
            }
        }
    }
    return false;
}

}  // namespace stagewalk
