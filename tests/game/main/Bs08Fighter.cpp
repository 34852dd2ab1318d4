#include "tests/game/main/Bs08Fighter.h"

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs08/Bs08Labels.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/bs08/cBs08Esh.h"
#include "game/boss/bs08/cBs08EshController.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cPlWork.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace bs08fight {

// File-local: the unity batches put this file beside the other fighters.
namespace bs08fighter {

using Bs08Esh::cBs08Esh;
using Controller = Bs08Esh::cBs08EshController;

// How far ahead the flies are foreseen: the general fighter's plans look this far.
constexpr unsigned kHorizon = 40;
// A fly shot's wave: four quarters, the first two easing down to its low and back, the last two
// up to its top and back.
constexpr int kQuarters = 4;
// The flies a muzzle sprays, one each this many frames (its timer passes the interval of 5 only on
// the sixth frame).
constexpr int kSprayShells = 10;
constexpr float kSprayEvery = 6.0f;
// The S stream leaves this far ahead of the body's centre, spread this far up and down, and the
// formation launched after it one fly each this many frames.
constexpr float kStreamAhead = 16.0f;
constexpr float kStreamSpread = 32.0f;
constexpr float kLaunchEvery = 2.0f;
// The ground kept out of while the S move lines up: this high over the floor (a hop clears it
// for most of its arc), reaching this far down and this wide about the player.
constexpr float kGroundTop = 12.0f;
constexpr float kGroundDepth = 32.0f;
constexpr float kGroundWidth = 400.0f;
// The hops while the S move lines up: one each this many frames (a jump and its landing), the
// last taking off this long before the lining up ends; each is clear of the ground from this many
// frames after its take-off to this many. The hops are counted back this far at most.
constexpr float kHopEvery = 41.0f;
constexpr float kLastHopLead = 28.0f;
constexpr float kLastHopAfter = 6.0f;
constexpr float kHopClear = 4.0f;
constexpr float kHopHigh = 34.0f;
constexpr float kHops = 8.0f;
// The fly room's walls, where the player's feet stop, and how far off them he stands.
constexpr float kRoomLeft = 28954.0f;
constexpr float kRoomRight = 29337.0f;
constexpr float kOffTheWall = 8.0f;
// A C move's ellipses take about this long from the swarm to where they come down, after its last
// band is sent; nearer the swarm than this, their dive from it crosses the player's height.
constexpr float kArcFrames = 64.0f;
constexpr float kClearOfTheDive = 150.0f;
// How far the player may stray from where he waits, from his steady walk, and from where he
// waits for the swarm to return; and how far beside the re-forming body he stands, and off the
// room's centre while the swarm is away.
constexpr float kRestSlack = 6.0f;
constexpr float kWalkSlack = 4.0f;
constexpr float kWaitSlack = 24.0f;
constexpr float kBesideTheBody = 56.0f;
constexpr float kOffCentre = 40.0f;
// The fly's box when none has been seen yet.
constexpr float kFlyBox = 16.0f;
// The swarm's states (as the controller names them) that the aim follows.
constexpr int32_t kSwarmIdle = 0;
constexpr int32_t kSwarmCreating = 1;
constexpr int32_t kSwarmShooting = 2;
constexpr int32_t kSwarmReturning = 3;
constexpr int32_t kSwarmCatching = 5;

// The wave's height over its base `phase` frames in, for the quarter length and the top.
float waveOffset(float phase, float quarter, float apex) {
    if (quarter <= 0.0f) return 0.0f;
    const float period = quarter * static_cast<float>(kQuarters);
    float p = std::fmod(phase, period);
    if (p < 0.0f) p += period;
    const int q = std::min(kQuarters - 1, static_cast<int>(p / quarter));
    const float u = (p - static_cast<float>(q) * quarter) / quarter;
    switch (q) {
    case 0: return -apex * (2.0f * u - u * u);
    case 1: return -apex * (1.0f - u * u);
    case 2: return apex * (2.0f * u - u * u);
    default: return apex * (1.0f - u * u);
    }
}

// How far into its wave a fly shot is, from the quarter its height's move is in.
float wavePhase(const cBs08Esh& fly, float quarter) {
    const auto& tracks = fly.motion.tracks();
    const auto it = tracks.find(QorObjMotion::kPositionY);
    if (it == tracks.end() || !it->second.exact) return 0.0f;
    const QorObjMotion::Track& track = it->second;
    const bool down = track.distance < 0.0;
    int q = 0;
    if (track.curve == 2) q = down ? 0 : 2;
    else q = down ? 3 : 1;
    return static_cast<float>(q) * quarter + track.elapsed;
}

}  // namespace bs08fighter

using namespace bs08fighter;

void FlyAim::follow(Bs08::cBs08& boss) {
    // A unit's warning begins as its muzzle is taken; its spray as the muzzle shows.
    if (boss.isMuzzleOpen && moves_.warnMuzzle < 0) {
        moves_.warnAt = frame_;
        moves_.spraying = false;
        moves_.warnMuzzle = 1;
        const uint32_t label = boss.getObjSeqLabel(boss.bodyPartKey);
        for (int32_t m = 0; m < 3; ++m) {
            if (label == getBs08Label(Bs08Label::kFliesShotTop + static_cast<uint32_t>(m))) moves_.warnMuzzle = m;
        }
    }
    if (!boss.isMuzzleOpen) moves_.warnMuzzle = -1;
    if (moves_.warnMuzzle >= 0 && !moves_.spraying && boss.isObjSeqVisible(boss.muzzlePartKey)) {
        moves_.spraying = true;
        moves_.sprayAt = frame_;
    }
    const Controller* swarm = boss.controller();
    const int32_t state = swarm != nullptr ? swarm->swarmState : -1;
    const int32_t mode = swarm != nullptr ? swarm->mode() : -1;
    if (swarm != nullptr && swarm != moves_.swarm) {
        moves_.swarm = swarm;
        moves_.formedAt = frame_;
    }
    if (state != moves_.swarmState || mode != moves_.mode) {
        moves_.swarmBefore = moves_.swarmState;
        moves_.swarmState = state;
        moves_.swarmAt = frame_;
        moves_.mode = mode;
    }
}

QorVec3 FlyAim::flyAt(const cBs08Esh& fly, unsigned t) const {
    const QorVec3 p = fly.getPosition();
    const float frames = static_cast<float>(t);
    if (fly.moveMode() == cBs08Esh::kWave) {
        const float quarter = fly.wavePeriod / static_cast<float>(kQuarters);
        const float phase = wavePhase(fly, quarter);
        const float base = p.y - waveOffset(phase, quarter, fly.waveApex);
        return QorVec3(p.x + fly.shellDirection * fly.waveSpeed * frames,
                       base + waveOffset(phase + frames, quarter, fly.waveApex), p.z);
    }
    if (fly.ellipse.speed != 0.0f) {
        QorVec3 at = p;
        for (unsigned k = 0; k < t; ++k) at = at + cBs08Esh::ellipseVelocity(fly.ellipse, at);
        return at;
    }
    return QorVec3(bossfight::along(fly.motion, QorObjMotion::kPositionX, p.x, frames),
                   bossfight::along(fly.motion, QorObjMotion::kPositionY, p.y, frames), p.z);
}

void FlyAim::add(bossfight::Goal& goal, unsigned t, const QorVec3& at, const Shape& shape) const {
    goal.foreseen[t].push_back({at.x + shape.dx, at.y + shape.dy, shape.width, shape.height});
}

void FlyAim::foreseeFlies(bossfight::Goal& goal) {
    bossfight::eachInLayer<cBs08Esh>(cBs08Esh::kShellLayer, [&](cBs08Esh& fly) {
        goal.foreseenWorks.push_back(&fly);
        std::vector<bossfight::Box> boxes;
        bossfight::appendAttackBoxes(fly, boxes);
        if (boxes.empty()) return;
        const QorVec3 p = fly.getPosition();
        for (const bossfight::Box& box : boxes) {
            const Shape shape{box.x - p.x, box.y - p.y, box.width, box.height};
            shape_ = shape;
            for (unsigned t = 1; t <= kHorizon; ++t) add(goal, t, flyAt(fly, t), shape);
        }
    });
}

void FlyAim::foreseeSpray(Bs08::cBs08& boss, bossfight::Goal& goal) {
    if (moves_.warnMuzzle < 0) return;
    const int32_t m = moves_.warnMuzzle;
    const float warn = boss.param(Bs08Param::kShotWarnTime);
    const float start = static_cast<float>(moves_.spraying ? moves_.sprayAt : moves_.warnAt + static_cast<unsigned>(warn));
    const QorVec3& o = boss.muzzleOffsets[static_cast<size_t>(m)];
    const float sx = boss.mirrorX();
    const float sy = boss.mirrorY();
    const float speed = boss.param(Bs08Param::kShellWaveSpeed);
    const float quarter = boss.param(Bs08Param::kShellWavePeriod) / static_cast<float>(kQuarters);
    const float apex = boss.param(Bs08Param::kShellWaveApex);
    const QorVec3 p = boss.getPosition();
    const float now = static_cast<float>(frame_);
    for (int k = 0; k < kSprayShells; ++k) {
        const float spawn = start + kSprayEvery * static_cast<float>(k);
        // Those sent already are followed as they fly.
        if (spawn <= now) continue;
        const QorVec3 from(p.x + boss.shotMoveVelocity.x * (spawn - now) + sx * o.x, p.y + sy * o.y, p.z);
        for (unsigned t = 1; t <= kHorizon; ++t) {
            const float age = now + static_cast<float>(t) - spawn;
            if (age < 0.0f) continue;
            add(goal, t, QorVec3(from.x + sx * speed * age, from.y + waveOffset(age, quarter, apex), from.z), shape_);
        }
    }
}

void FlyAim::foreseeStream(Bs08::cBs08& boss, bossfight::Goal& goal) {
    if (moves_.mode != Controller::kModeS) return;
    const int32_t state = moves_.swarmState;
    float start = 0.0f;
    const float now = static_cast<float>(frame_);
    if (state == kSwarmCreating || (state == kSwarmIdle && moves_.swarmBefore == kSwarmCreating)) {
        start = static_cast<float>(moves_.formedAt) + boss.param(Bs08Param::kSAlignTime) + boss.param(Bs08Param::kSAlignWait);
    } else if (state == kSwarmShooting) {
        start = static_cast<float>(moves_.swarmAt);
    } else {
        return;
    }
    const float end = start + boss.param(Bs08Param::kSShotDuration) +
                      kLaunchEvery * static_cast<float>(boss.params.n(Bs08Param::kSCount) + 1);
    const float f = boss.mirrorX();
    const float speed = boss.param(Bs08Param::kShellLinearSpeed);
    const QorVec3 centre = boss.getPosition() + boss.movement().centerOffset;
    const float y = centre.y;
    const float origin = centre.x + f * kStreamAhead;
    const float half = kStreamSpread + shape_.height / 2.0f;
    for (unsigned t = 1; t <= kHorizon; ++t) {
        const float at = now + static_cast<float>(t);
        if (at < start) continue;
        const float front = origin + f * speed * (at - start);
        const float back = at <= end ? origin : origin + f * speed * (at - end);
        const float left = std::min(front, back) - shape_.width / 2.0f;
        const float right = std::max(front, back) + shape_.width / 2.0f;
        goal.foreseen[t].push_back({(left + right) / 2.0f, y, right - left, 2.0f * half});
    }
}

void FlyAim::foreseeBody(Bs08::cBs08& boss, bossfight::Goal& goal) {
    // The body strikes whatever touches it (a touch the general fighter does not follow): while
    // it is whole, it backs away as its shot moves it; while the swarm returns, it is whole
    // again where the swarm flies back to.
    std::vector<bossfight::Box> boxes;
    if ((boss.hits().flags & cHitWork::kHitActive) != 0) {
        bossfight::appendAttackBoxes(boss, boxes);
    } else if (moves_.swarmState >= kSwarmReturning && moves_.swarmState <= kSwarmCatching) {
        const QorVec3 p = boss.getPosition();
        boxes.push_back({p.x, p.y + Bs08::cBs08::kBodyHeight / 2.0f, Bs08::cBs08::kBodyWidth, Bs08::cBs08::kBodyHeight});
    }
    // Kept out of rather than foreseen: only a touch counts, not a near miss, so that the sword
    // can reach it from beside it.
    goal.foreseenWorks.push_back(&boss);
    for (unsigned t = 1; t <= kHorizon; ++t) {
        for (const bossfight::Box& box : boxes) {
            const float x = box.x + boss.shotMoveVelocity.x * static_cast<float>(t);
            goal.keepOut.push_back({x - box.width / 2.0f, x + box.width / 2.0f, t, t, box.y - box.height / 2.0f,
                                    box.y + box.height / 2.0f});
        }
    }
}

bool FlyAim::lifting() const {
    const int32_t state = moves_.swarmState;
    return moves_.mode == Controller::kModeS &&
           (state == kSwarmCreating || (state == kSwarmIdle && moves_.swarmBefore == kSwarmCreating));
}

void FlyAim::liftTheStream(Bs08::cBs08& boss, const cPlWork& body, bossfight::Goal& goal) const {
    if (!lifting()) return;
    const float alignEnd = static_cast<float>(moves_.formedAt) + boss.param(Bs08Param::kSAlignTime);
    const float now = static_cast<float>(frame_);
    const float floor = body.isOnGround() ? body.getPosition().y : floor_;
    for (unsigned t = 1; t <= kHorizon; ++t) {
        // The body's height follows his lagging behind, so that its last frames weigh most: the
        // hops are timed so that the last is high then (its take-off this long before the end),
        // each hop's high part kept clear of the ground.
        const float at = now + static_cast<float>(t);
        if (at > alignEnd + kLastHopAfter) break;
        const float untilHop = std::fmod(alignEnd - kLastHopLead - at + kHopEvery * kHops, kHopEvery);
        const float into = untilHop == 0.0f ? 0.0f : kHopEvery - untilHop;
        if (into < kHopClear || into > kHopHigh) continue;
        goal.foreseen[t].push_back({body.getPosition().x, floor + kGroundTop / 2.0f - kGroundDepth / 2.0f,
                                    kGroundWidth, kGroundTop + kGroundDepth});
    }
}

void FlyAim::rest(Bs08::cBs08& boss, const cPlWork& body, bossfight::Goal& goal) {
    QorVec3 camera;
    getCameraPosition(camera);
    const float f = boss.mirrorX();
    const float bx = boss.getPosition().x;
    const float now = static_cast<float>(frame_);
    const int32_t state = moves_.swarmState;
    const bool shot = moves_.swarmBefore == kSwarmShooting && state == kSwarmIdle;
    if (state == kSwarmShooting) shotAt_ = moves_.swarmAt;
    const auto at = [&goal](float place, float slack) {
        goal.restX = std::clamp(place, kRoomLeft + kOffTheWall, kRoomRight - kOffTheWall);
        goal.restSlack = slack;
    };
    const bool sending = state == kSwarmShooting || (shot && now < static_cast<float>(moves_.swarmAt) + kArcFrames);
    if (moves_.mode == Controller::kModeC &&
        (sending || state == kSwarmCreating || (state == kSwarmIdle && moves_.swarmBefore == kSwarmCreating))) {
        // Each ellipse comes down where the player stood when it was sent (or a little past him),
        // and crosses his height only near its ends: he waits at the wall across the room from
        // the swarm, and once it sends them walks steadily towards it (each falls behind him),
        // never so near that the ellipses' dive from the swarm reaches him.
        const float toward = bx < camera.x ? -1.0f : 1.0f;
        const float far = toward < 0.0f ? kRoomRight : kRoomLeft;
        if (!sending) {
            at(far, kRestSlack);
            walking_ = false;
            return;
        }
        // The walk goes on from wherever the sending found him.
        if (!walking_) walkFrom_ = body.getPosition().x;
        walking_ = true;
        const float walked = walkFrom_ + toward * bossfight::swordUser::kWalkStep * (now - static_cast<float>(shotAt_));
        const float nearest = bx - toward * kClearOfTheDive;
        at(toward < 0.0f ? std::max(walked, nearest) : std::min(walked, nearest), kWalkSlack);
        return;
    }
    if (state >= kSwarmReturning && state <= kSwarmCatching) {
        // The flies come back along lines from the side the swarm faces, into the body that
        // re-forms where the player stood: he steps to its other side.
        at(bx - f * kBesideTheBody, kRestSlack);
        return;
    }
    if (boss.controller() != nullptr || (boss.hits().flags & cHitWork::kHitActive) == 0) {
        // Before the swarm comes back he stands where there is room on the body's far side.
        at(camera.x + f * kOffCentre, kWaitSlack);
    }
}

bossfight::Goal FlyAim::operator()(const cPlWork& body, cHitWork& work) {
    ++frame_;
    bossfight::Goal goal = bossfight::aimAtTheBoss(body, work);
    auto* boss = dynamic_cast<Bs08::cBs08*>(&work);
    if (boss == nullptr) return goal;
    if (shape_.width == 0.0f) shape_ = {0.0f, kFlyBox / 2.0f, kFlyBox, kFlyBox};
    follow(*boss);
    goal.jumpKeepsItsWay = true;
    goal.foreseen.assign(kHorizon + 1, {});
    foreseeFlies(goal);
    foreseeSpray(*boss, goal);
    foreseeStream(*boss, goal);
    foreseeBody(*boss, goal);
    if (body.isOnGround()) floor_ = body.getPosition().y;
    liftTheStream(*boss, body, goal);
    rest(*boss, body, goal);
    // While the S move lines up, each hop is jumped again at its top, to draw the body higher.
    goal.jumpAgain = lifting();
    return goal;
}

}  // namespace bs08fight
