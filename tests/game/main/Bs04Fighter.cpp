#include "tests/game/main/Bs04Fighter.h"

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/enemy/em60/cEm60.h"
#include "game/framework/work/cPlWork.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace bs04fight {

// File-local: the unity batches put this file beside the other fighters.
namespace bs04fighter {

using bossfight::Box;
using bossfight::moved;
using bossfight::Goal;

// How far ahead the shells are foreseen: the general fighter's plans look this far.
constexpr unsigned kHorizon = 40;
// The creature rears up this long before it slams into the water (then longer on the normal
// difficulty than on the hard), and its wave's spawner comes this long after the slam (after the
// first death's slam, longer).
constexpr float kRearFrames = 40.0f;
constexpr float kRearHeldNormal = 90.0f;
constexpr float kRearHeldHard = 50.0f;
constexpr float kSlamToWave = 5.0f;
constexpr float kDeathSlamToWave = 10.0f;
// The wave's crests: the first two this far either side of where it slams, then one step
// further out each frame on both sides (and for the first steps one further in), each as the
// sample art strikes with it (from its foot, the height and width of its box, and the frames
// from its start that it strikes: the normal crest only in its first picture of six over 60
// frames, the hard one all along), standing this far over the arena's floor line.
constexpr float kCrestStart = 112.0f;
constexpr float kCrestStep = 16.0f;
constexpr int kCrestSteps = 30;
constexpr int kInwardSteps = 7;
constexpr float kCrestLift = 42.0f;
constexpr float kCrestOffset = 12.0f;
constexpr float kCrestWidth = 24.0f;
constexpr float kCrestHeightNormal = 70.0f;
constexpr float kCrestHeightHard = 80.0f;
constexpr float kCrestStrikeNormal = 10.0f;
constexpr float kCrestStrikeHard = 60.0f;
// The schedules are known to a frame or two: each foreseen crest and drop strikes this many
// frames longer on either side.
constexpr float kTimingSlack = 2.0f;
// Only the crests this near the player are foreseen.
constexpr float kCrestReach = 120.0f;
// A filth rain: drops in pairs, this far apart, the right one of a pair first, from this far
// under the arena's top, falling this far each frame, as large as their box.
constexpr uint32_t kDrops = cEshBs04::kDropCount;
constexpr float kDropStep = 16.0f;
constexpr float kDropOffset = 8.0f;
constexpr float kDropStart = 16.0f;
constexpr float kDropFall = 7.0f;
constexpr float kDropBox = 16.0f;
// The second form's swing, as the creature moves: the stretch's frames, its accelerations' unit
// on either axis, the frames it takes home and the stretches of its path in order (start, first
// turn, crossing, second turn, second loop, way home, as its poses name them; the crossing goes on
// into the way back out, the second loop into another outward swing, without a pose of their own).
constexpr float kSwingFrames = 18.0f;
constexpr float kSwingAccelX = 0.08f;
constexpr float kSwingAccelY = 0.06f;
constexpr unsigned kSwingStep = 19;
constexpr unsigned kSwingTurn = 18;
constexpr float kSwingHome = 50.0f;
enum SwingStretch { kSwingOut, kSwingFirstTurn, kSwingCrossing, kSwingSecondTurn, kSwingSecondLoop, kSwingWayHome };
constexpr int kSwingStretches = 6;
// The head's path is foreseen to a frame or two at each turn of its swing: it is kept out of by
// this much more on every side.
constexpr float kHeadSlack = 4.0f;
// The player keeps his feet this far inside the arena's edges.
constexpr float kArenaInset = 10.0f;
// Far beyond the arena, for the spans outside it.
constexpr float kBeyond = 10000.0f;

bool isOneOf(uint32_t label, std::initializer_list<uint32_t> labels) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// A shell moved by its motion, `t` frames on, each box stopping on the floor.
void foreseeFall(cHitWork& shell, float floor, Goal& goal) {
    std::vector<Box> boxes;
    bossfight::appendAttackBoxes(shell, boxes);
    const QorVec3 p = shell.getPosition();
    for (unsigned t = 1; t <= kHorizon; ++t) {
        const float dx = bossfight::along(shell.motion, QorObjMotion::kPositionX, p.x, static_cast<float>(t)) - p.x;
        const float dy = bossfight::along(shell.motion, QorObjMotion::kPositionY, p.y, static_cast<float>(t)) - p.y;
        for (const Box& box : boxes) {
            const Box there = moved(box, dx, dy);
            // Landed, it strikes no more.
            if (there.y - there.height / 2.0f < floor) continue;
            goal.foreseen[t].push_back(there);
        }
    }
}

// One stretch of the swing: its speeds and accelerations (the way out +1) and frames; a stretch
// that leaves the height's motion as it was keeps its y.
struct Leg {
    float vx = 0.0f, ax = 0.0f, vy = 0.0f, ay = 0.0f;
    bool keepsY = false;
    unsigned frames = 0;
    bool home = false;
};

// The legs by stretch, in units of the stretch's frames and accelerations as the creature moves
// them, and the way back out after the crossing. Eight legs ahead cover the horizon.
constexpr float kT = kSwingFrames, kAx = kSwingAccelX, kAy = kSwingAccelY;
constexpr Leg kLegs[kSwingStretches] = {
    {-2.0f * kT * kAx, 1.1f * kAx, kT * kAy, -kAy, false, kSwingStep},
    {0.55f * kT * kAx, -0.25f * kAx, -kT * kAy, kAy, false, kSwingTurn},
    {0.55f * kT * kAx, 2.5f * kAx, 0.0f, 0.0f, true, kSwingStep},
    {-0.5f * kT * kAx, 0.25f * kAx, -kT * kAy, kAy, false, kSwingTurn},
    {-0.5f * kT * kAx, -2.5f * kAx, 0.0f, 0.0f, true, kSwingStep},
    {0.0f, 0.0f, 0.0f, 0.0f, false, static_cast<unsigned>(kSwingHome), true},
};
constexpr Leg kSwingBack{2.0f * kT * kAx, -kAx, kT * kAy, -kAy, false, kSwingStep};
constexpr size_t kLegsAhead = 8;

}  // namespace bs04fighter

using namespace bs04fighter;

std::vector<QorVec3> CreatureAim::swingPath(Bs04::cBs04& creature) const {
    std::vector<QorVec3> path(kHorizon + 1, QorVec3());
    // The legs from the current one on: the crossing and the second loop each go on into a leg
    // without a pose; the second turn goes on into the second loop once on the normal difficulty.
    std::vector<Leg> legs;
    const bool hard = creature.isHardBossDifficulty();
    int stretch = swingStretch_;
    int loops = swingLoops_;
    unsigned into = frame_ - swingAt_;
    while (legs.size() < kLegsAhead) {
        const Leg leg = kLegs[stretch];
        if (stretch == kSwingCrossing) {
            legs.push_back(leg);
            legs.push_back(kSwingBack);
            stretch = kSwingSecondTurn;
        } else if (stretch == kSwingSecondLoop) {
            legs.push_back(leg);
            legs.push_back(kLegs[kSwingOut]);
            stretch = kSwingFirstTurn;
            ++loops;
        } else if (stretch == kSwingSecondTurn) {
            legs.push_back(leg);
            stretch = hard || loops >= 1 ? kSwingWayHome : kSwingSecondLoop;
        } else if (stretch == kSwingWayHome) {
            legs.push_back(leg);
            legs.push_back({});
            break;
        } else {
            legs.push_back(leg);
            stretch = stretch + 1;
        }
    }
    size_t at = 0;
    while (at + 1 < legs.size() && into >= legs[at].frames && legs[at].frames > 0) into -= legs[at++].frames;
    // The leg under way moves as its tracks say.
    const auto& tracks = creature.motion.tracks();
    const auto track = [&tracks](int32_t component, float& v, float& a) {
        const auto it = tracks.find(component);
        v = it != tracks.end() ? it->second.speed : 0.0f;
        a = it != tracks.end() ? it->second.acceleration : 0.0f;
    };
    float vx = 0.0f, ax = 0.0f, vy = 0.0f, ay = 0.0f;
    track(QorObjMotion::kPositionX, vx, ax);
    track(QorObjMotion::kPositionY, vy, ay);
    const QorVec3 p = creature.getPosition();
    float x = 0.0f, y = 0.0f;
    for (unsigned t = 1; t <= kHorizon; ++t) {
        if (legs[at].frames > 0 && ++into > legs[at].frames && at + 1 < legs.size()) {
            const Leg& next = legs[++at];
            into = 1;
            if (next.home) {
                vx = (creature.homePos.x - p.x - x) / kSwingHome;
                vy = (creature.homePos.y - p.y - y) / kSwingHome;
                ax = ay = 0.0f;
            } else if (next.frames == 0) {
                vx = vy = ax = ay = 0.0f;
            } else {
                vx = next.vx * swingDir_;
                ax = next.ax * swingDir_;
                if (!next.keepsY) {
                    vy = next.vy;
                    ay = next.ay;
                }
            }
        }
        x += vx + 0.5f * ax;
        vx += ax;
        y += vy + 0.5f * ay;
        vy += ay;
        path[t] = QorVec3(x, y, 0.0f);
    }
    return path;
}

void CreatureAim::follow(Bs04::cBs04& creature) {
    const uint32_t pose = creature.getObjSeqLabel(Bs04Label::kPartBody);
    if (pose == pose_) return;
    pose_ = pose;
    const float now = static_cast<float>(frame_);
    // The swing's start names the way it goes out; its later poses, the stretch on that way.
    int stretch = -1;
    for (int side = 0; side < 2 && creature.secondForm != 0; ++side) {
        if (pose == Bs04Label::kMove2[kSwingOut][side].body) {
            swingDir_ = side == 0 ? 1.0f : -1.0f;
            swingLoops_ = 0;
            stretch = kSwingOut;
        }
    }
    const int way = swingDir_ > 0.0f ? 0 : 1;
    for (int leg = kSwingFirstTurn; leg < kSwingStretches && stretch < 0 && swingStretch_ >= 0; ++leg) {
        if (pose == Bs04Label::kMove2[leg][way].body) stretch = leg;
    }
    if (stretch == kSwingSecondLoop) ++swingLoops_;
    swingStretch_ = stretch;
    swingAt_ = frame_;
    const bool hard = creature.isHardBossDifficulty();
    const bool death = pose == Bs04Label::kDead1TsunamiStart || pose == Bs04Label::kDead1TsunamiEnd;
    const float toWave = death ? kDeathSlamToWave : kSlamToWave;
    // It rears up, and slams down: the wave's spawner follows in known frames.
    if (isOneOf(pose, {Bs04Label::kTsunami1[0], Bs04Label::kTsunami2[0].body, Bs04Label::kDead1TsunamiStart})) {
        wave_ = {true, now + kRearFrames + (hard ? kRearHeldHard : kRearHeldNormal) + toWave, creature.getPosition().x, hard};
    } else if (isOneOf(pose, {Bs04Label::kTsunami1[1], Bs04Label::kTsunami2[1].body, Bs04Label::kDead1TsunamiEnd})) {
        wave_ = {true, now + toWave, creature.getPosition().x, hard};
    }
}

void CreatureAim::foreseeHead(Bs04::cBs04& creature, Goal& goal) const {
    // The head strikes what touches it: kept out of rather than foreseen, so that only a touch
    // counts and the sword can reach it from beside; it moves along its own motion.
    goal.foreseenWorks.push_back(&creature);
    std::vector<Box> boxes;
    bossfight::appendAttackBoxes(creature, boxes);
    const QorVec3 p = creature.getPosition();
    const bool swings = swingStretch_ >= 0 && creature.secondForm != 0;
    const std::vector<QorVec3> path = swings ? swingPath(creature) : std::vector<QorVec3>();
    for (unsigned t = 1; t <= kHorizon; ++t) {
        const float dx = swings ? path[t].x
                                : bossfight::along(creature.motion, QorObjMotion::kPositionX, p.x, static_cast<float>(t)) - p.x;
        const float dy = swings ? path[t].y
                                : bossfight::along(creature.motion, QorObjMotion::kPositionY, p.y, static_cast<float>(t)) - p.y;
        for (const Box& box : boxes) {
            const Box there = moved(box, dx, dy);
            goal.keepOut.push_back({there.x - there.width / 2.0f - kHeadSlack, there.x + there.width / 2.0f + kHeadSlack, t, t,
                                    there.y - there.height / 2.0f - kHeadSlack, there.y + there.height / 2.0f + kHeadSlack});
        }
    }
}

void CreatureAim::foreseeWave(const cPlWork& body, Bs04::cBs04& creature, Goal& goal) const {
    if (!wave_.coming) return;
    const float now = static_cast<float>(frame_);
    const float strike = wave_.hard ? kCrestStrikeHard : kCrestStrikeNormal;
    const float height = wave_.hard ? kCrestHeightHard : kCrestHeightNormal;
    const float foot = creature.arenaRect[1] - creature.arenaRect[3] / 2.0f + kCrestLift;
    const float px = body.getPosition().x;
    const auto crest = [&](float x, int step) {
        if (std::fabs(x + kCrestOffset - px) > kCrestReach) return;
        const float from = wave_.from + static_cast<float>(step) - kTimingSlack;
        const float until = wave_.from + static_cast<float>(step) + strike + kTimingSlack;
        for (unsigned t = 1; t <= kHorizon; ++t) {
            const float at = now + static_cast<float>(t);
            if (at >= from && at <= until) goal.foreseen[t].push_back({x + kCrestOffset, foot + height / 2.0f, kCrestWidth, height});
        }
    };
    for (int step = 0; step < kCrestSteps; ++step) {
        const float out = kCrestStart + kCrestStep * static_cast<float>(step);
        crest(wave_.x + out, step);
        crest(wave_.x - out, step);
        if (step > 0 && step <= kInwardSteps) {
            const float in = kCrestStart - kCrestStep * static_cast<float>(step);
            crest(wave_.x + in, step);
            crest(wave_.x - in, step);
        }
    }
}

void CreatureAim::foreseeRain(const cEshBs04& spawner, Bs04::cBs04& creature, Goal& goal) {
    auto found = rains_.find(&spawner);
    if (found == rains_.end()) {
        QorVec3 c;
        const_cast<cEshBs04&>(spawner).getCenter(c);
        found = rains_.emplace(&spawner, Rain{static_cast<float>(frame_), c.x, static_cast<float>(spawner.variantWord()),
                                              static_cast<float>(spawner.option())})
                    .first;
    }
    const Rain& rain = found->second;
    const float now = static_cast<float>(frame_);
    const float top = creature.arenaRect[1] + creature.arenaRect[3] / 2.0f - kDropStart;
    for (uint32_t k = 0; k < kDrops; ++k) {
        // A drop sent already falls as it falls.
        if (spawner.dropChildren[k].get() != nullptr) continue;
        const float sent = rain.seenAt + rain.delay + rain.interval * static_cast<float>(k / 2 + 1);
        if (sent + kTimingSlack < now) continue;
        const float x = k % 2 == 0 ? rain.x + kDropStep * static_cast<float>(k) + kDropOffset
                                   : rain.x - kDropStep * static_cast<float>(k) + kDropOffset;
        for (unsigned t = 1; t <= kHorizon; ++t) {
            const float age = now + static_cast<float>(t) - sent;
            if (age < -kTimingSlack) continue;
            // The box reaches as far as the drop falls in the frames the schedule may be off.
            const float y = top - kDropFall * std::max(age, 0.0f);
            const float reach = kDropFall * kTimingSlack;
            if (y - kDropBox / 2.0f - reach < floor_) break;
            goal.foreseen[t].push_back({x, y, kDropBox, kDropBox + 2.0f * reach});
        }
    }
}

void CreatureAim::foreseeShells(Bs04::cBs04& creature, Goal& goal) {
    std::set<const void*> rains;
    bossfight::eachInLayer<cEshBs04>(cEshBs04::kShellLayer, [&](cEshBs04& shell) {
        switch (shell.kind()) {
        case cEshBs04::kTsunami:
            // The wave's schedule foresees its crests.
            goal.foreseenWorks.push_back(&shell);
            break;
        case cEshBs04::kTsunamiMaster:
            if (wave_.coming && wave_.spawner == &shell) break;
            {
                QorVec3 c;
                shell.getCenter(c);
                wave_ = {true, static_cast<float>(frame_), c.x, shell.variantWord() != 0, &shell};
            }
            break;
        case cEshBs04::kIcicle:
        case cEshBs04::kPoisonFall:
            goal.foreseenWorks.push_back(&shell);
            foreseeFall(shell, floor_, goal);
            break;
        case cEshBs04::kPoisonMaster:
            rains.insert(&shell);
            foreseeRain(shell, creature, goal);
            break;
        default:
            break;
        }
    });
    for (auto it = rains_.begin(); it != rains_.end();) it = rains.count(it->first) == 0 ? rains_.erase(it) : std::next(it);
}

void CreatureAim::addLarvae(Goal& goal) const {
    bossfight::eachInLayer<Em60::cBody>(Bs04::cBs04::kLarvaLayer,
                                        [&goal](Em60::cBody& larva) { bossfight::appendHurtBoxes(larva, goal.targets); });
}

void CreatureAim::keepToTheArena(Bs04::cBs04& creature, Goal& goal) const {
    // The creature keeps to the arena it took from the view, and so does the player: its rain
    // and its wave are met inside it.
    const float left = creature.arenaRect[0] - creature.arenaRect[2] / 2.0f + kArenaInset;
    const float right = creature.arenaRect[0] + creature.arenaRect[2] / 2.0f - kArenaInset;
    goal.keepOut.push_back({left - kBeyond, left});
    goal.keepOut.push_back({right, right + kBeyond});
    goal.restX = std::clamp(goal.restX, left, right);
}

Goal CreatureAim::operator()(const cPlWork& body, cHitWork& work) {
    ++frame_;
    Goal goal = bossfight::aimAtTheBoss(body, work);
    auto* creature = dynamic_cast<Bs04::cBs04*>(&work);
    if (creature == nullptr) return goal;
    if (body.isOnGround()) floor_ = body.getPosition().y;
    goal.foreseen.assign(kHorizon + 1, {});
    follow(*creature);
    foreseeHead(*creature, goal);
    foreseeShells(*creature, goal);
    const float strike = wave_.hard ? kCrestStrikeHard : kCrestStrikeNormal;
    if (wave_.coming && static_cast<float>(frame_) > wave_.from + static_cast<float>(kCrestSteps) + strike + kTimingSlack)
        wave_.coming = false;
    foreseeWave(body, *creature, goal);
    addLarvae(goal);
    keepToTheArena(*creature, goal);
    return goal;
}

}  // namespace bs04fight
