#include "tests/game/main/BossFighter.h"
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/framework/HitPass.h"
#include "game/framework/cHitWork.h"
#include "game/framework/cHitWorkHit.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace bossfight {

using namespace programrun;

namespace {

// The scene's layer roots, and how deep below a root a work's parts are looked for.
constexpr int32_t kLayers = 32;
constexpr int kPartDepth = 3;

// The sword user: his walk a frame, his jump (the height above the take-off, frame by frame from
// the press, the one height every jump has), and his slash: its box from the frames after the
// press until it ends, in front of his feet, and the frames a slash on the ground holds him.
constexpr float kWalkStep = 4.0f / 3.0f;
constexpr float kJumpArc[] = {0,  4,  7,  10, 14, 16, 19, 22, 24, 26, 28, 30, 31, 32, 34, 34, 35, 36, 36, 36,
                              36, 36, 35, 34, 34, 32, 31, 30, 28, 26, 24, 22, 19, 16, 14, 10, 7,  4,  0};
constexpr unsigned kJumpFrames = sizeof kJumpArc / sizeof kJumpArc[0] - 1;
constexpr unsigned kBlowFirst = 8;
constexpr unsigned kBlowLast = 20;
constexpr unsigned kBlowHolds = 21;
constexpr float kSwordAhead = 16.0f;
constexpr float kSwordUp = 14.0f;
constexpr float kSwordWidth = 22.0f;
constexpr float kSwordHeight = 14.0f;
// A jump's slash is pressed this many frames into the jump, so that its box spans the top.
constexpr unsigned kAirBlowAt = 10;
// The player's own box when his sprite gives none this frame.
constexpr Box kDefaultSelf{0.0f, 12.0f, 12.0f, 22.0f};
// How far ahead a plan is followed, how near a threat counts as a touch, how much the later
// frames weigh against the nearer ones, and a step longer than this is a jump (made or carried),
// not a motion.
constexpr unsigned kHorizon = 40;
constexpr unsigned kNearFrames = 12;
constexpr float kFarWeight = 0.5f;
constexpr float kMargin = 3.0f;
constexpr float kMostStep = 24.0f;
// What a plan's outcome weighs: a foreseen touch against a landed blow against the way to where
// the player should stand.
constexpr float kTouchCost = 100.0f;
constexpr float kStrikeGain = 10.0f;
constexpr float kStrayCost = 0.05f;
// A stand inside the reach of the sword, with a little room on either side.
constexpr float kReachRoom = 4.0f;
// Where the fighter waits beside a boss it cannot strike.
constexpr float kRestGap = 48.0f;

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

bool overlaps(const Box& a, const Box& b, float margin) {
    return std::fabs(a.x - b.x) * 2.0f < a.width + b.width + 2.0f * margin &&
           std::fabs(a.y - b.y) * 2.0f < a.height + b.height + 2.0f * margin;
}

Box moved(const Box& box, float dx, float dy) { return {box.x + dx, box.y + dy, box.width, box.height}; }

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

}  // namespace

bool Fighter::Key::operator<(const Key& other) const {
    return std::tie(block, entry, box) < std::tie(other.block, other.entry, other.box);
}

void appendHurtBoxes(cHitWork& work, std::vector<Box>& out) {
    HitParam::cHitParams* params = work.getHitParams();
    if (params == nullptr || params->damageEnabled == 0 || (work.hitFlags & cHitWork::kHitActive) == 0 ||
        (work.hitFlags & cHitWork::kHitDamage) == 0)
        return;
    for (const auto& entry : params->damageEntries) {
        if (entry.boxes == nullptr) continue;
        for (uint32_t b = 0; b < entry.boxCount; ++b) out.push_back(boxOf(entry, entry.boxes[b]));
    }
}

void Fighter::lookAtThreats(const cPlWork& body) {
    threats_.clear();
    std::map<Key, Box> seen;
    const HitParam::cHitParams* own = const_cast<cPlWork&>(body).getHitParams();
    if (own == nullptr) return;
    eachHitWork([&](cHitWork& work) {
        if (&work == &body || dynamic_cast<cPlWork*>(&work) != nullptr) return;
        HitParam::cHitParams* params = work.getHitParams();
        if (params == nullptr || params->attackEnabled == 0) return;
        if ((work.hitFlags & (cHitWork::kHitActive | cHitWork::kHitAttack)) != (cHitWork::kHitActive | cHitWork::kHitAttack))
            return;
        if ((work.attackMask & body.ownGroupBits) == 0 || !pairs(params->attackKey, own->damageKey)) return;
        for (uint32_t e = 0; e < params->attackEntries.size(); ++e) {
            const auto& entry = params->attackEntries[e];
            if (entry.boxes == nullptr) continue;
            for (uint32_t b = 0; b < entry.boxCount; ++b) {
                const QorSHitEng::QorHitBox& box = entry.boxes[b];
                const HitParam::AttackEntry* attack = params->findAttackEntry(box.flags & cHitWorkHit::kBoxIndexMask);
                if (attack != nullptr && (attack->flags & HitParam::AttackEntry::kContactOnly) != 0) continue;
                const Key key{params, e, b};
                Threat threat{boxOf(entry, box)};
                const auto before = last_.find(key);
                if (before != last_.end()) {
                    threat.stepX = threat.box.x - before->second.x;
                    threat.stepY = threat.box.y - before->second.y;
                    if (std::fabs(threat.stepX) > kMostStep || std::fabs(threat.stepY) > kMostStep)
                        threat.stepX = threat.stepY = 0.0f;
                }
                seen[key] = threat.box;
                threats_.push_back(threat);
            }
        }
    });
    last_ = std::move(seen);
}

float Fighter::offset(const Plan& plan, unsigned frame, float& dy) const {
    // Where the walk has taken the player after `frame` frames of the plan, and how high he is.
    unsigned held = 0;
    if (blowing_) held = std::min(frame, kBlowHolds - std::min(kBlowHolds, frame_ - blowAt_));
    else if (plan.blow && !plan.jump && !jumping_) held = std::min(frame, kBlowHolds);
    const float walked = static_cast<float>(plan.direction) * kWalkStep * static_cast<float>(frame - held);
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

float Fighter::danger(const Plan& plan, const Box& self) const {
    float cost = 0.0f;
    for (unsigned t = 1; t <= kHorizon; ++t) {
        float dy = 0.0f;
        const float dx = offset(plan, t, dy);
        const Box at = moved(self, dx, dy);
        const float weight = t <= kNearFrames ? 1.0f : kFarWeight;
        for (const Threat& threat : threats_) {
            const Box there = moved(threat.box, threat.stepX * static_cast<float>(t), threat.stepY * static_cast<float>(t));
            if (overlaps(at, there, kMargin)) {
                cost += weight;
                break;
            }
        }
    }
    return cost;
}

float Fighter::strikes(const Plan& plan, const Box& self, const Goal& goal) const {
    if (!plan.blow || goal.targets.empty()) return 0.0f;
    // The slash begins now (standing, or in the jump under way) or at the top of the jump begun now.
    const unsigned pressAt = plan.jump ? kAirBlowAt : 0;
    const float facing = plan.direction != 0 ? static_cast<float>(plan.direction) : facing_;
    for (unsigned t = pressAt + kBlowFirst; t <= pressAt + kBlowLast; ++t) {
        float dy = 0.0f;
        const float dx = offset(plan, t, dy);
        const Box sword{self.x - kDefaultSelf.x + dx + facing * kSwordAhead, self.y - kDefaultSelf.y + dy + kSwordUp,
                        kSwordWidth, kSwordHeight};
        for (const Box& target : goal.targets) {
            if (overlaps(sword, target, 0.0f)) return 1.0f;
        }
    }
    return 0.0f;
}

std::vector<uint32_t> Fighter::keys(const cPlWork& body, const Goal& goal) {
    ++frame_;
    lookAtThreats(body);
    const QorVec3 root = body.getPosition();
    facing_ = body.mirrorX();
    const bool grounded = body.isOnGround();
    if (jumping_ && grounded && frame_ - jumpAt_ > 2) jumping_ = false;
    if (!jumping_) airBlowGiven_ = false;
    if (blowing_ && frame_ - blowAt_ >= kBlowHolds) blowing_ = false;

    // The player's box, about his feet.
    std::vector<Box> own;
    appendHurtBoxes(const_cast<cPlWork&>(body), own);
    Box self = own.empty() ? moved(kDefaultSelf, root.x, root.y) : own.front();
    // The sword's reach is reckoned from the feet: the box's offset from them is the default's.
    self = {root.x + kDefaultSelf.x, root.y + kDefaultSelf.y, self.width, self.height};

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
    const bool mayBlow = !blowing_ && (!jumping_ || !airBlowGiven_);
    Plan best;
    float bestCost = 1.0e9f;
    float bestDanger = 0.0f;
    for (int direction : {0, -1, 1}) {
        for (bool jump : {false, true}) {
            if (jump && !mayJump) continue;
            for (bool blow : {false, true}) {
                if (blow && !mayBlow) continue;
                const Plan plan{direction, jump, blow};
                const float risk = danger(plan, self);
                float dy = 0.0f;
                const float endX = root.x + offset(plan, kNearFrames, dy);
                const float stray = std::max(0.0f, std::fabs(endX - standX) - slack);
                const float cost = risk * kTouchCost - strikes(plan, self, goal) * kStrikeGain + stray * kStrayCost +
                                   (blow && strikes(plan, self, goal) == 0.0f ? 1.0f : 0.0f);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = plan;
                    bestDanger = risk;
                }
            }
        }
    }
    if (bestDanger > 0.0f) ++foreseen_;

    std::vector<uint32_t> out;
    if (best.direction < 0) out.push_back(kLeftCode);
    if (best.direction > 0) out.push_back(kRightCode);
    if (best.jump) {
        out.push_back(kJumpCode);
        jumping_ = true;
        jumpAt_ = frame_;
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
    // `done` is asked once a frame, before the frame's keys, so that it may take notes and
    // pictures of the frame just run.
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
