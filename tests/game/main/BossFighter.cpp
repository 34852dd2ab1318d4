#include "tests/game/main/BossFighter.h"
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/work/HitPass.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cHitWorkHit.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/body/cBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

namespace bossfight {

using namespace programrun;

namespace {

// The scene's layer roots, and how deep below a root a work's parts are looked for.
constexpr int32_t kLayers = 32;
constexpr int kPartDepth = 3;

using namespace swordUser;

// A second jump is pressed this many frames into the first, at its top.
constexpr unsigned kJumpAgainAt = 17;
// A jump's slash is pressed this many frames into the jump, so that its box spans the top.
constexpr unsigned kAirBlowAt = 10;
// The player's own box about his feet (his sprite's damage box).
constexpr Box kSelf{0.0f, 12.0f, 12.0f, 22.0f};
// The frames of a plan that are looked at (every one at first, then fewer), and those that weigh
// fully; a plan may turn its walk this far in. How near a threat's box counts as a touch, and a
// step longer than this is a jump (made or carried), not a motion.
constexpr unsigned kSamples[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20, 24, 28, 32, 36, 40};
constexpr unsigned kHorizon = 40;
constexpr unsigned kNearFrames = 12;
constexpr float kFarWeight = 0.5f;
constexpr unsigned kTurnAt = 12;
constexpr float kMargin = 3.0f;
constexpr float kMostStep = 24.0f;
// A threat on a circle (three places in a row not on a line) is followed round it: a circle of
// this size at most, turning at least and at most this much a frame.
constexpr float kSmallestCircle = 8.0f;
constexpr float kLargestCircle = 400.0f;
constexpr float kLeastTurn = 0.002f;
constexpr float kMostTurn = 0.5f;
constexpr float kPi = 3.14159265f;
// A keep-out span costs more the deeper the feet stand in it, a touch more for every this far.
constexpr float kDepthScale = 16.0f;
// Near misses count too, the more the nearer, so that the fighter keeps room to dodge.
constexpr float kRoom = 20.0f;
constexpr float kRoomWeight = 0.5f;
// The trail: cells of this size that threats have passed within the last frames, and what a cell
// of it weighs against a threat foreseen to come there.
constexpr float kTrailCell = 8.0f;
constexpr unsigned kTrailFrames = 45;
constexpr float kTrailWeight = 0.3f;
// What a plan's outcome weighs: a foreseen touch against a landed blow against the way to where
// the player should stand; a blow that lands nothing costs a little.
constexpr float kTouchCost = 100.0f;
constexpr float kStrikeGain = 10.0f;
constexpr float kStrayCost = 0.05f;
constexpr float kIdleBlowCost = 1.0f;
constexpr float kJumpRisk = 2.0f;
// The blink is trusted to this many frames before its end.
constexpr float kBlinkSlack = 4.0f;
// A stand inside the reach of the sword, with a little room on either side.
constexpr float kReachRoom = 4.0f;
// Where the fighter waits beside a boss it cannot strike.
constexpr float kRestGap = 48.0f;
// A threat that cannot come near the player within the horizon is not followed.
constexpr float kFarAway = 160.0f;

bool pairs(uint32_t attackKey, uint32_t damageKey) {
    for (const cHitPairing& pair : kHitPairings) {
        if (pair.attacker == attackKey && pair.target == damageKey) return true;
    }
    return false;
}

Box boxOf(const QorSHitEng::QorHitEntry& entry, const QorSHitEng::QorHitBox& box) {
    QorSHitEng::QorHitEntry prepared = entry;
    const QorSHitEng::QorHitWorld* world = QorSHitEng::instance() != nullptr ? QorSHitEng::instance()->getHitWorld() : nullptr;
    QorSHitEng::prepareEntry(prepared, world != nullptr ? world->rootParams : nullptr);
    const QorSHitEng::QorHitRect rect = QorSHitEng::boxRect(prepared, box);
    return {rect.centerX, rect.centerY, rect.width, rect.height};
}

// How far apart two boxes stand (0 when they overlap), along the axis that parts them more.
float gapBetween(const Box& a, const Box& b) {
    const float gx = std::fabs(a.x - b.x) - (a.width + b.width) / 2.0f;
    const float gy = std::fabs(a.y - b.y) - (a.height + b.height) / 2.0f;
    return std::max(0.0f, std::max(gx, gy));
}

bool overlaps(const Box& a, const Box& b, float margin) {
    return std::fabs(a.x - b.x) * 2.0f < a.width + b.width + 2.0f * margin &&
           std::fabs(a.y - b.y) * 2.0f < a.height + b.height + 2.0f * margin;
}

int32_t cellOf(float v) { return static_cast<int32_t>(std::floor(v / kTrailCell)); }

// Every hit work under the scene's layer roots, parts included.
template <class Visit>
void eachHitWork(Visit&& visit) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts == nullptr) return;
    const auto walk = [&visit](auto& self, const auto& node, int depth) -> void {
        if (auto* work = dynamic_cast<cHitWork*>(node.get())) visit(*work);
        if (depth >= kPartDepth) return;
        for (const auto& child : node->childList()) self(self, child, depth + 1);
    };
    for (int32_t layer = 0; layer < kLayers; ++layer) {
        QorSceneTaskRoot* root = contexts->getLayerRoot(layer);
        if (root == nullptr) continue;
        for (const auto& child : root->childList()) walk(walk, child, 0);
    }
}

// The circle through a threat's last three places, when they turn on one.
void fitCircle(float x0, float y0, Fighter::Threat& threat) {
    const float x1 = threat.beforeX, y1 = threat.beforeY, x2 = threat.box.x, y2 = threat.box.y;
    const float d = 2.0f * (x0 * (y1 - y2) + x1 * (y2 - y0) + x2 * (y0 - y1));
    if (std::fabs(d) < 1.0e-3f) return;
    const float s0 = x0 * x0 + y0 * y0, s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2;
    const float cx = (s0 * (y1 - y2) + s1 * (y2 - y0) + s2 * (y0 - y1)) / d;
    const float cy = (s0 * (x2 - x1) + s1 * (x0 - x2) + s2 * (x1 - x0)) / d;
    const float radius = std::hypot(x2 - cx, y2 - cy);
    if (radius < kSmallestCircle || radius > kLargestCircle) return;
    const float angle = std::atan2(y2 - cy, x2 - cx);
    float turn = angle - std::atan2(y1 - cy, x1 - cx);
    if (turn > kPi) turn -= 2.0f * kPi;
    if (turn < -kPi) turn += 2.0f * kPi;
    if (std::fabs(turn) < kLeastTurn || std::fabs(turn) > kMostTurn) return;
    threat.circling = true;
    threat.centreX = cx;
    threat.centreY = cy;
    threat.radius = radius;
    threat.angle = angle;
    threat.turn = turn;
}

// Where a threat's box will be in `frames` frames: round its circle, or on along its step.
Box foreseen(const Fighter::Threat& threat, unsigned frames) {
    const float t = static_cast<float>(frames);
    if (threat.circling) {
        const float angle = threat.angle + threat.turn * t;
        return {threat.centreX + threat.radius * std::cos(angle), threat.centreY + threat.radius * std::sin(angle),
                threat.box.width, threat.box.height};
    }
    return moved(threat.box, threat.stepX * t, threat.stepY * t);
}

}  // namespace

bool Fighter::Key::operator<(const Key& other) const {
    return std::tie(block, entry, box) < std::tie(other.block, other.entry, other.box);
}

void appendHurtBoxes(cHitWork& work, std::vector<Box>& out) {
    HitParam::cHitParams* params = work.getHitParams();
    if (params == nullptr || params->damageEnabled == 0 || (work.hits().flags & cHitWork::kHitActive) == 0 ||
        (work.hits().flags & cHitWork::kHitDamage) == 0)
        return;
    for (const auto& entry : params->damageEntries) {
        if (entry.boxes == nullptr) continue;
        for (uint32_t b = 0; b < entry.boxCount; ++b) out.push_back(boxOf(entry, entry.boxes[b]));
    }
}

void appendAttackBoxes(cHitWork& work, std::vector<Box>& out) {
    HitParam::cHitParams* params = work.getHitParams();
    const uint8_t striking = cHitWork::kHitActive | cHitWork::kHitAttack;
    if (params == nullptr || params->attackEnabled == 0 || (work.hits().flags & striking) != striking) return;
    for (const auto& entry : params->attackEntries) {
        if (entry.boxes == nullptr) continue;
        for (uint32_t b = 0; b < entry.boxCount; ++b) out.push_back(boxOf(entry, entry.boxes[b]));
    }
}

Box moved(const Box& box, float dx, float dy) { return {box.x + dx, box.y + dy, box.width, box.height}; }

float along(const QorObjMotion& motion, int32_t component, float now, float t) {
    const auto& tracks = motion.tracks();
    const auto it = tracks.find(component);
    if (it == tracks.end()) return now;
    const QorObjMotion::Track& track = it->second;
    if (track.exact && track.curveDuration > 0.0f) {
        // The share of its distance the curve has covered, as the motion steps it.
        const auto share = [&track](float elapsed) {
            return static_cast<float>(QorObjMotion::curveShare(track.curve, std::clamp(elapsed / track.curveDuration, 0.0f, 1.0f)));
        };
        return now + static_cast<float>(track.distance) * (share(track.elapsed + t) - share(track.elapsed));
    }
    const float left = std::min(t, std::max(0.0f, track.duration - track.elapsed));
    return now + track.speed * left + 0.5f * track.acceleration * left * left;
}

void eachTaskInLayer(int32_t layer, const std::function<void(QorTaskNode&)>& visit) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(layer) : nullptr;
    if (root == nullptr) return;
    for (const auto& child : root->childList()) visit(*child);
}

void Fighter::lookAtThreats(const cPlWork& body, const Goal& goal) {
    threats_.clear();
    std::map<Key, Threat> seen;
    const HitParam::cHitParams* own = const_cast<cPlWork&>(body).getHitParams();
    if (own == nullptr) return;
    const QorVec3 feet = body.getPosition();
    eachHitWork([&](cHitWork& work) {
        if (&work == &body || dynamic_cast<cPlWork*>(&work) != nullptr) return;
        if (std::find(goal.foreseenWorks.begin(), goal.foreseenWorks.end(), &work) != goal.foreseenWorks.end()) return;
        HitParam::cHitParams* params = work.getHitParams();
        if (params == nullptr || params->attackEnabled == 0) return;
        if ((work.hits().flags & (cHitWork::kHitActive | cHitWork::kHitAttack)) != (cHitWork::kHitActive | cHitWork::kHitAttack))
            return;
        if ((work.hits().attackMask & body.hits().ownGroupBits) == 0 || !pairs(params->attackKey, own->damageKey)) return;
        // A shell with life that the player's blows reach is cut down by them; a boss is not.
        const bool breakable = dynamic_cast<const cBsWork*>(&work) == nullptr && params->damageEnabled != 0 &&
                               (work.hits().flags & cHitWork::kHitDamage) != 0 && params->lifeRecord != nullptr &&
                               params->life > 0.0f && (body.hits().attackMask & work.hits().ownGroupBits) != 0 &&
                               pairs(own->attackKey, params->damageKey);
        for (uint32_t e = 0; e < params->attackEntries.size(); ++e) {
            const auto& entry = params->attackEntries[e];
            if (entry.boxes == nullptr) continue;
            for (uint32_t b = 0; b < entry.boxCount; ++b) {
                const QorSHitEng::QorHitBox& box = entry.boxes[b];
                const HitParam::AttackEntry* attack = params->findAttackEntry(box.flags & cHitWorkHit::kBoxIndexMask);
                if (attack != nullptr && (attack->flags & HitParam::AttackEntry::kContactOnly) != 0) continue;
                const Key key{params, e, b};
                Threat threat{boxOf(entry, box)};
                threat.breakable = breakable;
                const auto before = last_.find(key);
                if (before != last_.end()) {
                    threat.stepX = threat.box.x - before->second.box.x;
                    threat.stepY = threat.box.y - before->second.box.y;
                    threat.beforeX = before->second.box.x;
                    threat.beforeY = before->second.box.y;
                    if (std::fabs(threat.stepX) > kMostStep || std::fabs(threat.stepY) > kMostStep) {
                        threat.stepX = threat.stepY = 0.0f;
                    } else {
                        fitCircle(before->second.beforeX, before->second.beforeY, threat);
                    }
                }
                seen[key] = threat;
                for (int32_t cx = cellOf(threat.box.x - threat.box.width / 2.0f);
                     cx <= cellOf(threat.box.x + threat.box.width / 2.0f); ++cx) {
                    for (int32_t cy = cellOf(threat.box.y - threat.box.height / 2.0f);
                         cy <= cellOf(threat.box.y + threat.box.height / 2.0f); ++cy)
                        trail_[{cx, cy}] = frame_;
                }
                // Only what can come near within the horizon is followed.
                const float reach = kFarAway + (std::fabs(threat.stepX) + std::fabs(threat.stepY)) * kHorizon;
                if (std::fabs(threat.box.x - feet.x) - threat.box.width / 2.0f > reach ||
                    std::fabs(threat.box.y - feet.y) - threat.box.height / 2.0f > reach)
                    continue;
                threats_.push_back(threat);
            }
        }
    });
    last_ = std::move(seen);
    for (auto it = trail_.begin(); it != trail_.end();) {
        it = frame_ - it->second > kTrailFrames ? trail_.erase(it) : std::next(it);
    }
}

bool Fighter::onTrail(const Box& box) const {
    for (int32_t cx = cellOf(box.x - box.width / 2.0f); cx <= cellOf(box.x + box.width / 2.0f); ++cx) {
        for (int32_t cy = cellOf(box.y - box.height / 2.0f); cy <= cellOf(box.y + box.height / 2.0f); ++cy) {
            const auto it = trail_.find({cx, cy});
            // This frame's places are the threats themselves.
            if (it != trail_.end() && it->second != frame_) return true;
        }
    }
    return false;
}

float Fighter::offset(const Plan& plan, unsigned frame, float& dy) const {
    // Where the walk has taken the player after `frame` frames of the plan, and how high he is.
    unsigned held = 0;
    if (plan.blow && !plan.jump && !jumping_) held = std::min(frame, kBlowHolds);
    else if (blowing_) held = std::min(frame, kBlowHolds - std::min(kBlowHolds, frame_ - blowAt_));
    float walked = 0.0f;
    for (unsigned t = held; t < frame; ++t) walked += static_cast<float>(directionAt(plan, t));
    walked *= kWalkStep;
    dy = 0.0f;
    if (jumping_) {
        const unsigned at = std::min(frame_ - jumpAt_ + frame, kJumpFrames);
        const unsigned now = std::min(frame_ - jumpAt_, kJumpFrames);
        dy = kJumpArc[at] - kJumpArc[now];
    } else if (plan.jump) {
        dy = kJumpArc[std::min(frame, kJumpFrames)];
    }
    return walked;
}

int Fighter::directionAt(const Plan& plan, unsigned frame) const {
    if (jumpKeepsItsWay_) {
        // In the air the jump goes on the way it took off.
        if (jumping_ && frame_ - jumpAt_ + frame < kJumpFrames) return jumpDirection_;
        if (!jumping_ && plan.jump && frame < kJumpFrames) return plan.direction;
    }
    return frame < plan.turnAt ? plan.direction : plan.turnTo;
}

float Fighter::danger(const Plan& plan, const Box& self, const Goal& goal) const {
    float cost = 0.0f;
    for (unsigned t : kSamples) {
        // Still blinking then, nothing can hurt him.
        if (static_cast<float>(t) + kBlinkSlack < invincible_) continue;
        float dy = 0.0f;
        const float dx = offset(plan, t, dy);
        const Box at = moved(self, dx, dy);
        const float weight = t <= kNearFrames ? 1.0f : kFarWeight;
        const float feet = at.x - kSelf.x;
        bool touched = false;
        // Deep in a span the way out is longer: the depth counts, so that a plan leaving it wins.
        float depth = 0.0f;
        for (const Goal::KeepOut& span : goal.keepOut) {
            if (t < span.from || t > span.until) continue;
            if (span.top > span.bottom) {
                const Box place{(span.left + span.right) / 2.0f, (span.bottom + span.top) / 2.0f, span.right - span.left,
                                span.top - span.bottom};
                if (!overlaps(at, place, kMargin)) continue;
                touched = true;
                continue;
            }
            if (feet < span.left || feet > span.right) continue;
            touched = true;
            depth = std::max(depth, std::min(feet - span.left, span.right - feet));
        }
        cost += weight * depth / kDepthScale;
        float room = 0.0f;
        for (const Threat& threat : threats_) {
            if (touched) break;
            const Box there = foreseen(threat, t);
            if (threat.breakable && cutDown(plan, self, threat, t)) continue;
            const float gap = gapBetween(at, there);
            if (gap <= kMargin) touched = true;
            else if (gap < kRoom) room = std::max(room, (kRoom - gap) / kRoom);
        }
        if (t < goal.foreseen.size()) {
            for (const Box& there : goal.foreseen[t]) {
                if (touched) break;
                const float gap = gapBetween(at, there);
                if (gap <= kMargin) touched = true;
                else if (gap < kRoom) room = std::max(room, (kRoom - gap) / kRoom);
            }
        }
        if (touched) cost += weight;
        else if (onTrail(at)) cost += weight * kTrailWeight;
        else cost += weight * room * kRoomWeight;
    }
    return cost;
}

bool Fighter::swordAt(const Plan& plan, const Box& self, unsigned frame, Box& sword) const {
    if (!plan.blow) return false;
    // The slash begins now (standing, or in the jump under way) or at the top of the jump begun now.
    const unsigned pressAt = plan.jump ? kAirBlowAt : 0;
    if (frame < pressAt + kBlowFirst || frame > pressAt + kBlowLast) return false;
    const float facing = plan.direction != 0 ? static_cast<float>(plan.direction) : facing_;
    float dy = 0.0f;
    const float dx = offset(plan, frame, dy);
    sword = {self.x - kSelf.x + dx + facing * kSwordAhead, self.y - kSelf.y + dy + kSwordUp, kSwordWidth, kSwordHeight};
    return true;
}

bool Fighter::cutDown(const Plan& plan, const Box& self, const Threat& threat, unsigned frame) const {
    // Whether the plan's slash meets the shell by `frame`.
    for (unsigned t = kBlowFirst; t <= std::min(frame, kAirBlowAt + kBlowLast); ++t) {
        Box sword;
        if (swordAt(plan, self, t, sword) && overlaps(sword, foreseen(threat, t), 0.0f)) return true;
    }
    return false;
}

float Fighter::strikes(const Plan& plan, const Box& self, const Goal& goal) const {
    if (!plan.blow || goal.targets.empty()) return 0.0f;
    for (unsigned t = kBlowFirst; t <= kAirBlowAt + kBlowLast; ++t) {
        Box sword;
        if (!swordAt(plan, self, t, sword)) continue;
        for (const Box& target : goal.targets) {
            if (overlaps(sword, target, 0.0f)) return 1.0f;
        }
    }
    return 0.0f;
}

std::vector<uint32_t> Fighter::keys(const cPlWork& body, const Goal& goal) {
    ++frame_;
    jumpKeepsItsWay_ = goal.jumpKeepsItsWay;
    lookAtThreats(body, goal);
    const QorVec3 root = body.getPosition();
    facing_ = body.mirrorX();
    const auto* player = dynamic_cast<const PlBase::cBody*>(&body);
    invincible_ = player != nullptr && body.isInvincible() ? player->changeInvincibleTimer : 0.0f;
    const bool grounded = body.isOnGround();
    if (jumping_ && grounded && frame_ - jumpAt_ > 2) jumping_ = false;
    if (!jumping_) airBlowGiven_ = false;
    if (blowing_ && frame_ - blowAt_ >= kBlowHolds) blowing_ = false;
    const Box self = moved(kSelf, root.x, root.y);

    // Where to stand: in reach of the nearest target, else at rest.
    float standX = goal.restX, slack = goal.restSlack;
    float bestGap = 1.0e9f;
    for (const Box& target : goal.targets) {
        const float left = target.x - target.width / 2.0f, right = target.x + target.width / 2.0f;
        // Facing right the sword spans the feet's x +5 to +27; facing left, mirrored.
        const float spans[2][2] = {{left - (kSwordAhead + kSwordWidth / 2.0f) + kReachRoom,
                                    right - (kSwordAhead - kSwordWidth / 2.0f) - kReachRoom},
                                   {left + (kSwordAhead - kSwordWidth / 2.0f) + kReachRoom,
                                    right + (kSwordAhead + kSwordWidth / 2.0f) - kReachRoom}};
        for (const auto& span : spans) {
            const float lo = std::min(span[0], span[1]), hi = std::max(span[0], span[1]);
            const float at = std::clamp(root.x, lo, hi);
            if (std::fabs(at - root.x) < bestGap) {
                bestGap = std::fabs(at - root.x);
                standX = (lo + hi) / 2.0f;
                slack = (hi - lo) / 2.0f;
            }
        }
    }

    const bool mayJump = grounded && !jumping_ && !blowing_;
    // A slash on the ground goes on into the next of its combo when pressed again a while in.
    const bool mayBlow = !goal.holdBlows && (!blowing_ || frame_ - blowAt_ >= kComboAt) && (!jumping_ || !airBlowGiven_);
    Plan best;
    float bestCost = 1.0e9f;
    for (int direction : {0, -1, 1}) {
        for (int turnTo : {-1, 0, 1}) {
            const bool turns = turnTo != direction;
            for (bool jump : {false, true}) {
                if (jump && !mayJump) continue;
                for (bool blow : {false, true}) {
                    if (blow && !mayBlow) continue;
                    const Plan plan{direction, turns ? kTurnAt : kHorizon, turnTo, jump, blow};
                    const float risk = danger(plan, self, goal);
                    float dy = 0.0f;
                    const float endX = root.x + offset(plan, kNearFrames, dy);
                    const float stray = std::max(0.0f, std::fabs(endX - standX) - slack);
                    const float strike = strikes(plan, self, goal);
                    // A jump cannot be taken back: what it meets late in its arc is seen less surely.
                    const float commitment = jump ? kJumpRisk : 1.0f;
                    const float cost = risk * commitment * kTouchCost - strike * kStrikeGain + stray * kStrayCost +
                                       (blow && strike == 0.0f ? kIdleBlowCost : 0.0f);
                    if (cost < bestCost) {
                        bestCost = cost;
                        best = plan;
                    }
                }
            }
        }
    }

    std::vector<uint32_t> out;
    if (goal.jumpAgain && jumping_ && !jumpedAgain_ && frame_ - jumpAt_ == kJumpAgainAt) {
        out.push_back(kJumpCode);
        jumpedAgain_ = true;
    }
    if (best.direction < 0) out.push_back(kLeftCode);
    if (best.direction > 0) out.push_back(kRightCode);
    if (best.jump) {
        out.push_back(kJumpCode);
        jumping_ = true;
        jumpAt_ = frame_;
        jumpDirection_ = best.direction;
        jumpedAgain_ = false;
        airBlowGiven_ = false;
    }
    // A jump's slash waits for the top of the jump; the jump itself is pressed now.
    if (best.blow && !best.jump) {
        out.push_back(kAttackCode);
        if (jumping_) {
            airBlowGiven_ = true;
        } else {
            blowing_ = true;
            blowAt_ = frame_;
        }
    }
    return out;
}

Goal aimAtTheBoss(const cPlWork& body, cHitWork& boss) {
    Goal goal;
    const auto collect = [&goal](auto& self, cHitWork& work, int depth) -> void {
        appendHurtBoxes(work, goal.targets);
        if (depth >= kPartDepth) return;
        for (const auto& child : work.childList()) {
            if (auto* part = dynamic_cast<cHitWork*>(child.get())) self(self, *part, depth + 1);
        }
    };
    collect(collect, boss, 0);
    const float side = body.getPosition().x < boss.getPosition().x ? -1.0f : 1.0f;
    goal.restX = boss.getPosition().x + side * kRestGap;
    return goal;
}

bool fightUntil(ProgramRun& run, EventBoss::cManager& fight, const std::function<bool()>& done, unsigned limit,
                const Aim& aim) {
    Fighter fighter;
    bool reached = false;
    for (unsigned frame = 0; frame <= limit && !reached && !::testing::Test::HasFatalFailure(); ++frame) {
        reached = done();
        if (reached || frame == limit) break;
        SceneMainGame::cSceneMainGame* game = mainGame();
        const cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
        cHitWork* boss = fight.boss.get();
        run.holdKeys(body != nullptr && boss != nullptr ? fighter.keys(*body, aim(*body, *boss)) : std::vector<uint32_t>{});
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
    return reached;
}

}  // namespace bossfight
