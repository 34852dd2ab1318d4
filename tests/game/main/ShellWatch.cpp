#include "tests/game/main/ShellWatch.h"

#include "engine/core/QorSSceneContext.h"
#include "game/framework/cHitWork.h"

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

}  // namespace

void ShellWatch::update(int layer) {
    std::map<const void*, Track> next;
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(layer) : nullptr;
    if (root != nullptr) {
        for (const auto& child : root->childList()) {
            const auto* w = dynamic_cast<const cHitWork*>(child.get());
            if (w == nullptr || w->isFinished() || !hasAttack(*w)) continue;
            Track track{w->getPosition(), QorVec3(), QorVec3()};
            const auto was = seen_.find(w);
            if (was != seen_.end()) {
                track.v = track.at - was->second.at;
                track.a = track.v - was->second.v;
            }
            next[w] = track;
        }
    }
    seen_ = std::move(next);
}

void ShellWatch::addHazards(std::vector<Hazard>& out, float strike, float struck) const {
    for (const auto& [w, t] : seen_) out.push_back({t.at, t.v, strike, struck, t.a});
}

bool ShellWatch::near(const QorVec3& p, float reach, bool moving) const {
    for (const auto& [w, t] : seen_) {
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
