/*
 * Carries a string of linked sprites along a curve, with all its motion reduced to one float,
 * updateArgs->distance. coMoveSpline writes that number from a list of commands, coMovePoint bends
 * the curve meanwhile, and coUpdateSpline reads the number each frame to place links, switch
 * splashes and move the boss's centre. setPoints has to run before applySplashFlags, because the
 * crossings are searched on the finished path with the flags stored there. startMove then launches
 * the coroutines, which share path, parts, flags and reversed with the plain methods.
 */
#include "game/boss/bs05/cBs05Chains.h"
#include "game/boss/bs05/cBs05Parts.h"

#include <cmath>
#include <iterator>

#include "engine/core/QorDTI.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorWorkBase.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs05 {

namespace {

// The kinds in the order the links are built; the list is reversed afterwards.
constexpr int32_t kBuildOrder[] = {kPartDummyBack, kPartTail, kPartBodyS, kPartBodyM,
                                   kPartBodyL,     kPartHead, kPartDummyFront};

float appFrameStep() { return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f; }

// Measured in x and y only; z plays no part in distances along the curve.
float chordLength(const QorVec3& a, const QorVec3& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Solves p0 + t·r = q0 + u·s in the xy plane. For p from (0,-100) to (0,-80) and q from (-10,-88)
// to (10,-88), den is -400, t is 0.6, u is 0.5 and the hit is (0,-88). On false, hit and t are
// left untouched.
bool intersectSegments(const QorVec3& p0, const QorVec3& p1, const QorVec3& q0, const QorVec3& q1, QorVec3& hit,
                       float* t) {
    const float rx = p1.x - p0.x, ry = p1.y - p0.y;
    const float sx = q1.x - q0.x, sy = q1.y - q0.y;
    const float den = sy * rx - ry * sx;
    // Parallel segments count as not crossing, and so do overlapping ones and those of zero
    // length.
    if (den == 0.0f) return false;
    const float wx = q0.x - p0.x, wy = q0.y - p0.y;
    const float tt = (sy * wx - wy * sx) / den;
    const float u = (ry * wx - wy * rx) / den;
    // The margin keeps a hit right at a segment's end from being lost to rounding, so t can lie a
    // hair outside 0 to 1.
    constexpr float kEps = 1.1920929e-7f;
    if (tt < -kEps || tt > 1.0f + kEps || u < -kEps || u > 1.0f + kEps) return false;
    if (t != nullptr) *t = tt;
    hit = QorVec3(q0.x + u * sx, q0.y + u * sy, q0.z + u * (q1.z - q0.z));
    return true;
}

// The arrays are static, so the returned reference stays valid; every index other than 0 selects
// the second line.
const QorVec3 (&cBs05::cChains::line(int32_t index))[2] {
    static const QorVec3 lines[2][2] = {{QorVec3(-kScreenRangeX, -88.0f, 0.0f), QorVec3(kScreenRangeX, -88.0f, 0.0f)},
                                        {QorVec3(-kScreenRangeX, 56.0f, 0.0f), QorVec3(kScreenRangeX, 56.0f, 0.0f)}};
    return lines[index != 0 ? 1 : 0];
}

cBs05::cChains::cChains(const QorVec3* o, int32_t hard) : origin(o != nullptr ? *o : QorVec3()), isHard(hard) {}

cBs05::cChains::~cChains() {
    endAllSplashes();
    removeFromParent(true);
    owner.reset();
}

// Only the low four bits count, and a mask with all four set matches every kind. Kind 18 matches
// mask 2, since 18 & 15 is 2.
bool cBs05::cChains::kindMatches(int32_t kind, int32_t mask) {
    return (kind & 15) == (mask & 15) || (mask & 15) == 15;
}

// composition gives the number of links per kind, and a kind without an entry is skipped. With one
// tail, two small body links and one head, the build order is tail, S0, S1, head, and the finished
// list reads head, S1, S0, tail. The index given to init therefore counts from the tail end within
// each kind.
void cBs05::cChains::setupParts(QorObjSeq* s, const std::map<int32_t, uint32_t>& composition, int32_t key) {
    parts.clear();
    if (s != nullptr) s->play(hashName("Dummy"), &userData, 1, 0.0f);
    const uint32_t root = hashName("Root");
    for (int32_t kind : kBuildOrder) {
        auto it = composition.find(kind);
        if (it == composition.end()) continue;
        const QorDTI* dti = partClassOf(kind);
        for (uint32_t i = 0; dti != nullptr && i < it->second; ++i) {
            QorObjectBase* made = dti->newInstance();
            cPartsBase* part = qorCast<cPartsBase>(made);
            if (part == nullptr) {
                delete made;
                continue;
            }
            // Taken before init so that the link already has an owner while it is being set up.
            cPartsBase::SPtr held(part);
            part->init(kind, static_cast<int32_t>(i), s, root);
            parts.push_back(held);
        }
    }
    parts.reverse();
    seq = s;
    partKey = key;
}

void cBs05::cChains::setOwner(cBs05* boss) { owner = boss; }

// Bit 0 of the flags mirrors the curve about the chain's origin: x 100 becomes -100. The points
// are added to path without emptying it first. placeParts, applySplashFlags and coMovePoint later
// read the flags stored here, so they all agree on the side.
void cBs05::cChains::setPoints(const MoveTable& table, int32_t f) {
    flags = f;
    const float mirror = (flags & 1) != 0 ? -1.0f : 1.0f;
    for (const QorVec3& p : table.points) path.addPoint(QorVec3(p.x * mirror, p.y, p.z));
    path.setDirty();
    reversed = table.reversed;
    turnDistance = table.turnDistance;
}

// The keys are crossing numbers as createSplashes counts them; a key with no crossing is ignored.
// Apart from the direction, features are only switched on here, so leaving out a bit doesn't undo
// an earlier call.
void cBs05::cChains::applySplashFlags(const std::map<int32_t, int32_t>& splashFlags) {
    createSplashes();
    for (const auto& [key, features] : splashFlags) {
        auto it = splashes.find(key);
        if (it == splashes.end() || !it->second.splash) continue;
        cEshBs05_Splash& s = *it->second.splash;
        if ((features & kSplashSign) != 0) s.boilFirst = 1;
        if ((features & kSplashDroplets) != 0) s.spawnBalls = 1;
        if ((features & kSplashFollow) != 0) it->second.follow = true;
        if ((features & kSplashHalfDroplets) != 0) s.ballSpeedScale = 0.5f;
        // The feature bit inverts the chain's own mirror bit: with flags 1 the result is 1 without
        // the feature and 0 with it. The next line replaces bit 0 with this and keeps only bit 1
        // of the old value.
        const uint32_t mirror = static_cast<uint32_t>(((features & kSplashKeepDirection) != 0 ? 1 : 0) ^ (flags & 1));
        s.movement().directionFlags = (s.movement().directionFlags & 2u) | mirror;
    }
}

// The coroutines receive pointers into the table, and coMovePoint reads its part on every pass, so
// the table has to outlive the move. The old groups are stopped first, or two runs would write the
// same distance.
void cBs05::cChains::startMove(const MoveTable& table) {
    stopCoroutines(kGroupMove);
    stopCoroutines(kGroupMovePoint);
    stopCoroutines(kGroupMoveSpline);
    moveArgs = startCo<&cChains::coMove>(this, kGroupMove, &table.commands, &table.pointMove);
    // The sweep started by coSetSeqTimeLag runs in this group too, so a new move also ends it.
    stopCoroutines(kGroupUpdate);
    updateArgs = startCo<&cChains::coUpdateSpline>(this, kGroupUpdate, table.restDistance);
}

// Walks from the lead link backwards, lowering s by half the sum of two neighbours' spacings. A
// lead distance of 100.7 is floored to 100, and with spacings 20 and 12 the second link stands at
// 84.
void cBs05::cChains::placeParts(float leadDistance) {
    float s = std::floor(leadDistance);
    const float length = path.getLength();
    const float step = getFrameStep();
    cPartsBase* previous = nullptr;
    const auto visit = [&](cPartsBase& part, cPartsBase* next) {
        const QorVec3 old = part.getPosition();
        const QorVec3 now = path.getPositionAt(s);
        part.motion.setPosition(now);
        int32_t dir = flags;
        // Decided per link, so the body turns over one link at a time as it passes the point: with
        // turnDistance 300, a link at 310 is flipped while one at 290 is not. Zero or less
        // disables the turn.
        if (turnDistance > 0.0f && s >= turnDistance) dir ^= 1;
        part.directionFlags = dir;
        const QorVec3 v = previous == nullptr ? old - now : previous->getPosition() - now;
        const float a = reversed ? std::atan2(v.y, -v.x) : std::atan2(-v.y, v.x);
        if (part.autoAngle) part.angle = a;
        part.distance = s;
        // The sign is stripped first and then set from dir; negating the stored scale would flip
        // the link back and forth every frame.
        const float sx = std::fabs(part.motion.component(QorObjMotion::kScaleX));
        part.motion.setComponent(QorObjMotion::kScaleX, (dir & 1) != 0 ? -sx : sx);
        part.motion.update(step);
        part.motion.setPosition(part.getPosition() + part.motion.displacement());
        part.motion.apply();
        part.onAngleChanged(part.angle);
        // Links that have not yet entered the curve have a negative s and stay hidden; a link
        // exactly at the full length is hidden as well.
        if (part.node != nullptr) part.node->visible = (s >= 0.0f && s < length) ? 1 : 0;
        if (next != nullptr) s -= (part.getSpacing() + next->getSpacing()) / 2.0f;
        previous = &part;
    };
    if (reversed) {
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            auto next = std::next(it);
            visit(**it, next != parts.rend() ? next->get() : nullptr);
        }
    } else {
        for (auto it = parts.begin(); it != parts.end(); ++it) {
            auto next = std::next(it);
            visit(**it, next != parts.end() ? next->get() : nullptr);
        }
    }
}

// Also true before any move was started. Otherwise it waits for coMove, which ends only after both
// the run and the glide are over.
bool cBs05::cChains::isMoveFinished() const { return !moveArgs || moveArgs->isEnd != 0; }

// kGroupUpdate keeps running, so the links are still placed every frame at the standing distance,
// and updateSplashes sees no movement and clears isSplashing.
void cBs05::cChains::pauseMove() {
    setCoroutineGroupPaused(kGroupMove, true);
    setCoroutineGroupPaused(kGroupMovePoint, true);
    setCoroutineGroupPaused(kGroupMoveSpline, true);
    if (cPartsSeq::SPtr head = findHead()) {
        head->setFrozen(true);
        head->setFreezeFace(0);
    }
}

void cBs05::cChains::resumeMove() {
    setCoroutineGroupPaused(kGroupMove, false);
    setCoroutineGroupPaused(kGroupMovePoint, false);
    setCoroutineGroupPaused(kGroupMoveSpline, false);
    if (cPartsSeq::SPtr head = findHead()) head->setFrozen(false);
}

// In a reversed chain the lead is the last list entry, matching the walk in placeParts. An empty
// chain gives a null pointer.
QorTSharedPointer<cBs05::cPartsBase> cBs05::cChains::getLeadPart() const {
    if (parts.empty()) return {};
    return reversed ? parts.back() : parts.front();
}

// Compares the whole kind, unlike kindMatches, and takes the first match from the list's front;
// findTail searches from the back. Both return null if nothing fits.
QorTSharedPointer<cBs05::cPartsSeq> cBs05::cChains::findHead() const {
    for (const cPartsBase::SPtr& p : parts) {
        if (p->kind != kPartHead) continue;
        if (cPartsSeq* s = qorCast<cPartsSeq>(p.get())) return cPartsSeq::SPtr(s);
    }
    return {};
}

QorTSharedPointer<cBs05::cPartsSeq> cBs05::cChains::findTail() const {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if ((*it)->kind != kPartTail) continue;
        if (cPartsSeq* s = qorCast<cPartsSeq>(it->get())) return cPartsSeq::SPtr(s);
    }
    return {};
}

// The map is walked in rising order of mask, so a link matching several entries receives each
// action in turn. With {2: 5, 15: 7}, a link of kind 2 gets action 5 and then 7.
void cBs05::cChains::setPartsActions(const std::map<int32_t, int32_t>& actions) {
    for (const auto& [mask, action] : actions) {
        for (const cPartsBase::SPtr& p : parts) {
            if (!kindMatches(p->kind, mask)) continue;
            if (cPartsSeq* s = qorCast<cPartsSeq>(p.get())) s->setAction(action);
        }
    }
}

void cBs05::cChains::coSetSeqTimeLag(int32_t action, float lag) {
    startCo<&cChains::coSetSeqTimeLagBody>(this, kGroupUpdate, 2, action, lag, kPartBodyL & 15);
}

// Uses the same half-sum spacing as placeParts, so the lead's distance minus this length is the
// distance of the last link. Spacings 20, 12 and 8 give 16 + 10 = 26; none or one link gives 0.
float cBs05::cChains::getChainLength() const {
    float total = 0.0f;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        auto next = std::next(it);
        if (next == parts.end()) break;
        total += ((*it)->getSpacing() + (*next)->getSpacing()) / 2.0f;
    }
    return total;
}

float cBs05::cChains::getFrameStep() const {
    const float scale = seq != nullptr ? seq->getTimeScale() : 1.0f;
    return scale * appFrameStep();
}

// Treats each curve segment as two straight chords through its midpoint and tests both against
// both lines. For a segment starting at 200 whose first chord is 50 long, a hit at t 0.6 on a
// second chord of length 40 lies at 200 + 50 + 24 = 274.
void cBs05::cChains::createSplashes() {
    const uint32_t n = path.pointCount();
    if (n < 2) return;
    const std::vector<cSplinePath::Segment>& segs = path.getSegments();
    int32_t crossing = 0;
    for (uint32_t e = 0; e + 1 < n; ++e) {
        const QorVec3 p0 = path.getPoint(e);
        const QorVec3 mid = path.getSegmentMidpoint(e);
        const QorVec3 p1 = path.getPoint(e + 1);
        // Restarting from the segment's own distance keeps the error of the chord lengths from
        // adding up along the curve.
        float acc = segs[e].distance;
        const QorVec3 chords[2][2] = {{p0, mid}, {mid, p1}};
        for (const auto& chord : chords) {
            const float len = chordLength(chord[0], chord[1]);
            for (int32_t lineIndex = 0; lineIndex < 2; ++lineIndex) {
                const QorVec3(&l)[2] = line(lineIndex);
                QorVec3 hit;
                float t = 0.0f;
                if (!intersectSegments(chord[0], chord[1], l[0], l[1], hit, &t)) continue;
                // A repeated call keeps the splashes that already exist and fills only missing
                // numbers.
                if (splashes.find(crossing) == splashes.end()) {
                    // The balls of either line land on the lava surface.
                    cEshBs05_Splash::SPtr splash(
                        new cEshBs05_Splash(toWorld(hit), isHard != 0, lineIndex, toWorld(line(0)[0]).y, false, 0));
                    if (BossShared::hasSceneLayer(kShellLayer)) QorWorkBase::addToSceneLayer(splash.get(), kShellLayer, nullptr);
                    // A following splash is re-intersected with the line it crossed.
                    splashes.insert({crossing, SplashEntry{splash, acc + t * len, static_cast<int32_t>(e), l[0], l[1], false}});
                }
                // Counted even when the splash existed already, so the numbers used as keys don't
                // depend on what was created before.
                ++crossing;
            }
            acc += len;
        }
    }
}

// A splash is active while its distance lies between the last link and the lead, ends included:
// with the lead at 300 and a length of 120, one at 274 is active and one at 150 is not. Needs the
// lead's distance from placeParts.
void cBs05::cChains::updateSplashes(bool moved) {
    cPartsBase::SPtr lead = getLeadPart();
    const float front = lead ? lead->distance : 0.0f;
    const float back = front - getChainLength();
    for (auto& [key, entry] : splashes) {
        if (!entry.splash) continue;
        cEshBs05_Splash& s = *entry.splash;
        s.isActive = (back <= entry.distance && entry.distance <= front) ? 1 : 0;
        s.isSplashing = moved ? 1 : 0;
        if (!entry.follow) continue;
        // The segment stays the one found at creation; only the hit on it is searched again, which
        // lets the splash slide along its line while coMovePoint bends the curve.
        const uint32_t e = static_cast<uint32_t>(entry.segment);
        const QorVec3 p0 = path.getPoint(e);
        const QorVec3 mid = path.getSegmentMidpoint(e);
        const QorVec3 p1 = path.getPoint(e + 1);
        bool any = false;
        const QorVec3 chords[2][2] = {{p0, mid}, {mid, p1}};
        for (const auto& chord : chords) {
            QorVec3 hit;
            if (intersectSegments(chord[0], chord[1], entry.lineStart, entry.lineEnd, hit, nullptr)) {
                s.setPosition(toWorld(hit));
                any = true;
            }
        }
        // The bent segment no longer reaches the line, so this overrides the range test above.
        if (!any) s.isActive = 0;
    }
}

void cBs05::cChains::endAllSplashes() {
    for (auto& [key, entry] : splashes) {
        if (entry.splash) entry.splash->requestEnd();
    }
    splashes.clear();
}

// Passes the head's place on in chain coordinates, without toWorld, to the centre offset, offset
// point 0 and the linked body. With no visible head, all three are reset, so they don't stay at
// the spot where the head left the curve.
void cBs05::cChains::updateOwnerFromHead() {
    cBs05* boss = owner.get();
    if (boss == nullptr || boss->hasEnded()) return;
    cPartsSeq::SPtr head = findHead();
    QorTWeakPointer<cWork> linked;
    boss->getFrozenBody(linked);
    if (head && head->node != nullptr && head->node->visible != 0) {
        const QorVec3 p = head->getPosition();
        boss->movement().centerOffset = p;
        cHitWork::OffsetPoint& point = boss->getOffsetPoint(0);
        point.x = p.x;
        point.y = p.y;
        if (cWork* w = linked.get()) w->setPosition(p);
        return;
    }
    boss->movement().centerOffset = QorVec3();
    boss->clearOffsetPoint();
    if (cWork* w = linked.get()) w->setPosition(QorVec3());
}

// ---------------------------------------------------------------------------------------------

QorCo cBs05::cChains::coUpdateSpline(QorCoArgscoUpdateSpline& args) {
    // Starting with the current distance makes the first pass count as standing still.
    float last = args.distance;
    for (;;) {
        const float d = args.distance;
        // Goes first because the two calls after it read the lead's distance and the head's
        // visibility, both written here.
        placeParts(d);
        updateSplashes(d != last);
        updateOwnerFromHead();
        last = d;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs05::cChains::coMove(QorCoArgscoMove& args) {
    QorTSharedPointer<QorCoArgscoMovePoint> glide;
    QorTSharedPointer<QorCoArgscoMoveSpline> run;
    // A delay of exactly -1 means the curve is bent completely before the run begins; with other
    // values the glide and the run go on side by side.
    if (args.pointMove != nullptr && args.pointMove->delay == -1.0f) {
        co_await qorCall<&cChains::coMovePoint>(this, args.pointMove);
    } else {
        glide = startCo<&cChains::coMovePoint>(this, kGroupMovePoint, args.pointMove);
    }
    if (args.commands != nullptr) run = startCo<&cChains::coMoveSpline>(this, kGroupMoveSpline, args.commands);
    for (;;) {
        const bool runOver = !run || run->isEnd != 0;
        const bool glideOver = !glide || glide->isEnd != 0;
        if (runOver && glideOver) break;
        co_await qorNextFrame();
    }
    co_return;
}

// Each command covers the way from its own distance to that of the next one, so the last entry is
// only an end point. With fewer than two entries nothing moves and the chain stays at the distance
// startMove gave it.
QorCo cBs05::cChains::coMoveSpline(QorCoArgscoMoveSpline& args) {
    auto cleanup = co_await qorCleanup([this] { moving = false; });
    if (args.commands == nullptr || args.commands->size() < 2) co_return;
    const std::vector<MoveCommand> commands = *args.commands;
    const int32_t n = static_cast<int32_t>(commands.size()) - 1;
    int32_t i = 0;
    int32_t prepared = -1;
    // Positive at the start so that the first pass doesn't skip command 0.
    float timer = 1.0f;
    float distance = 0.0f;
    float v = 0.0f, a = 0.0f, base = 0.0f;
    for (;;) {
        if (timer <= 0.0f) ++i;
        if (i > n) i = n;
        if (i == n) {
            // Sets the exact final value, removing what the frame steps overshot or fell short.
            if (updateArgs) updateArgs->distance = commands[n].distance;
            moving = false;
            co_return;
        }
        if (prepared != i) {
            const MoveCommand& c = commands[i];
            const float e = commands[i + 1].distance - c.distance;
            const float sign = e > 0.0f ? 1.0f : e < 0.0f ? -1.0f : 0.0f;
            // extra is a constant share of the speed and the profile shapes the rest. With e 120,
            // speed 3 and extra 1, g is 30 and rest is 90. The default profile gives v 3, while
            // from rest a is 0.2 and v climbs to 6; both cover 90, and base adds the other 30.
            const float rate = c.speed + c.extra;
            float g = rate != 0.0f ? sign * e / rate : 0.0f;
            const float rest = e - c.extra * sign * g;
            switch (c.profile) {
                case MoveCommand::kFromRest:
                    v = 0.0f;
                    a = g > 0.0f ? 2.0f * rest / (g * g) : 0.0f;
                    moving = true;
                    break;
                case MoveCommand::kToRest:
                    v = g > 0.0f ? 2.0f * rest / g : 0.0f;
                    a = g > 0.0f ? -2.0f * rest / (g * g) : 0.0f;
                    moving = false;
                    break;
                case MoveCommand::kWait:
                    v = 0.0f;
                    a = 0.0f;
                    // For a wait, speed is read as the duration in frame steps.
                    g = c.speed;
                    moving = false;
                    break;
                default:
                    v = g > 0.0f ? rest / g : 0.0f;
                    a = 0.0f;
                    moving = true;
                    break;
            }
            prepared = i;
            // Later commands continue from the distance reached, so there is no jump where two of
            // them join.
            if (i == 0) distance = c.distance;
            base = c.extra * sign;
            timer = g;
        }
        const float dt = getFrameStep();
        distance += (base + v) * dt;
        // Adding a·dt²/2 before raising v is exact for constant acceleration, so the way covered
        // doesn't depend on the step size.
        if (a != 0.0f) {
            distance += a * dt * dt / 2.0f;
            v += a * dt;
        }
        if (updateArgs) updateArgs->distance = distance;
        timer -= dt;
        co_await qorNextFrame();
    }
    co_return;
}

// A duration of zero or less leaves the points where they are, which also keeps the division below
// from meeting zero.
QorCo cBs05::cChains::coMovePoint(QorCoArgscoMovePoint& args) {
    const PointMove* move = args.pointMove;
    if (move == nullptr || move->duration <= 0.0f) co_return;
    float timer = 0.0f;
    while (move->delay > timer) {
        co_await qorNextFrame();
        timer += getFrameStep();
    }
    struct Glide {
        uint32_t index;
        QorVec3 start;
        QorVec3 goal;
    };
    std::vector<Glide> glides;
    const float mirror = (flags & 1) != 0 ? -1.0f : 1.0f;
    for (const auto& [k, target] : move->targets) {
        // The tables are checked when they are built; a point the curve lacks is left alone.
        if (k >= path.pointCount()) continue;
        // Start positions are taken after the delay, so the glide sets out from where the points
        // are then. The goals are mirrored as in setPoints.
        glides.push_back({k, path.getPoint(k), QorVec3(target.x * mirror, target.y, 0.0f)});
    }
    timer = 0.0f;
    for (;;) {
        timer += getFrameStep();
        for (const Glide& g : glides) {
            QorVec3& p = path.getPoint(g.index);
            if (move->duration > timer) {
                const float f = timer / move->duration;
                p.x = g.start.x * (1.0f - f) + g.goal.x * f;
                p.y = g.start.y * (1.0f - f) + g.goal.y * f;
            } else {
                // The last pass writes the goal itself, since timer / duration could go past 1.
                p.x = g.goal.x;
                p.y = g.goal.y;
            }
        }
        // The points were changed in place through references, so the path has to be told.
        path.setDirty();
        if (timer >= move->duration) break;
        co_await qorNextFrame();
    }
    co_return;
}

// Sets the action link by link down the list. With lag 3 and step 1, the first link changes at
// once and the next three frames later; links that don't match use up their lag too. The cursor is
// kept across frames, so parts must not be rebuilt meanwhile.
QorCo cBs05::cChains::coSetSeqTimeLagBody(QorCoArgscoSetSeqTimeLag& args) {
    auto cursor = parts.begin();
    for (int32_t k = 0; k < args.skip && cursor != parts.end(); ++k) ++cursor;
    float timer = 0.0f;
    for (;;) {
        // A loop, because several links can fall due in one frame when the lag is shorter than the
        // step; a lag of 0 handles all of them at once.
        while (timer <= 0.0f && cursor != parts.end()) {
            if (kindMatches((*cursor)->kind, args.mask)) {
                if (cPartsSeq* s = qorCast<cPartsSeq>(cursor->get())) s->setAction(args.action);
            }
            ++cursor;
            timer += args.lag;
        }
        if (cursor == parts.end()) break;
        timer -= getFrameStep();
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace Bs05
