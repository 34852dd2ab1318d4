/*
 * Carries a solid box along with a player's body and works out the stairs around a point from the
 * map's cell attributes. Each frame coMain picks the box for the character, asks targetHeight
 * where it belongs and moves it there by speed. The object's position is only an offset, which
 * getSolidBoxOrigin adds to the mount or the owner. The stairs functions are separate:
 * findStairsSegment fills a segment, and the others test or measure against it.
 */
#include "game/player/body/c2ndFloorObj.h"

#include <algorithm>
#include <cmath>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/player/body/cBody.h"

namespace PlBase {

namespace {

constexpr uint32_t kCellStairs = 0x20000;
constexpr uint32_t kBoxNormal = 0;
constexpr uint32_t kBoxPumble = 1;
constexpr float kRise = 2.0f;
constexpr float kFall = -2.5f;

const QorScroll* currentScroll() {
    const QorSScrollEng* engine = QorSScrollEng::instance();
    return engine != nullptr ? engine->getScroll() : nullptr;
}

bool isStairs(float x, float y) { return (getMapChipAttr(x, y) & kCellStairs) != 0; }

// Drops the part within a 16-unit cell: 37 becomes 32.
float snap(float v) { return std::trunc(v / 16.0f) * 16.0f; }

// Looks one step ahead before moving, so the result is the last point still on stairs, or p itself
// when the first step already leaves them.
QorVec3 walk(QorVec3 p, float dx, float dy) {
    while (isStairs(p.x + dx, p.y + dy)) {
        p.x += dx;
        p.y += dy;
    }
    return p;
}

} // namespace

// Without a scroll the attributes are 0, so isStairs finds nothing.
uint32_t getMapChipAttr(float x, float y) {
    const QorScroll* scroll = currentScroll();
    return scroll != nullptr ? scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) : 0;
}

uint32_t getMapAreaAt(const QorVec3& point) {
    const QorScroll* scroll = currentScroll();
    return scroll != nullptr ? scroll->getAreaAt(point) : kNoArea;
}

// Adds both boxes at once, with Pumble's wider one switched off until coMain chooses by character.
// The starting position is an offset from the body, not a place in the world.
c2ndFloorObj::c2ndFloorObj(cBody* body) : cHitWork(0, 0, 0, 0), owner(body) {
    const uint32_t attribute = body->getPlayerIndex() == 0 ? 0x00090000u : 0x00110000u;
    const float normal[4] = {0.0f, 0.0f, 16.0f, 16.0f};
    const float pumble[4] = {0.0f, 0.0f, 28.0f, 16.0f};
    addObjAdjust(normal, attribute, kBoxNormal);
    addObjAdjust(pumble, attribute, kBoxPumble);
    setObjAdjustActive(false, kBoxPumble);
    setPosition(QorVec3(0.0f, kStandHeight, 0.0f));
}

c2ndFloorObj::~c2ndFloorObj() { owner = nullptr; }

bool c2ndFloorObj::main(QorContext& context, Stack& entry) {
    return qorCoRun<&c2ndFloorObj::coMain>(this, context, entry);
}

// A mount takes precedence over the owner. With neither, the bare offset is returned.
QorVec3 c2ndFloorObj::getSolidBoxOrigin() {
    const QorVec3 p = getPosition();
    if (cHitWork* base = mount.get()) return base->getSolidBoxOrigin() + p;
    if (const cWork* body = owner.get()) return body->getPosition() + p;
    return p;
}

// Height of the box above the body for its current state. Pumble's 11 is added last, on top of any
// posture: squatting gives 8 + 11 = 19, sliding -4 + 11 = 7. Palvena's 40 holds only while she is
// airborne and not falling.
float c2ndFloorObj::targetHeight(const cBody& body) {
    const uint32_t character = body.subKind;
    float target = kStandHeight;
    if ((body.stateFlags & cBody::kStateSquat) != 0) {
        target = (character == kOrvick || body.actionId == cBody::kActionSlide) ? -4.0f : 8.0f;
    } else if (character == kPalvena && body.actionId == cBody::kActionSubWeapon5 && !body.isOnFloor() && body.getSpeed(1) >= 0.0f) {
        target = 40.0f;
    }
    if (character == kPumble) target += 11.0f;
    return target;
}

QorCo c2ndFloorObj::coMain(QorTask::QorCoArgs&) {
    bool wasBatForm = false;
    for (;;) {
        // Only a plain pointer survives the wait: a strong one in the frame would keep the owner
        // alive through its own child.
        if (cBody* body = cBody::asValidBody(owner.get())) {
            if ((body->stateFlags & cBody::kStateBodyBox) == 0) {
                setObjAdjustActive(false, kBoxNormal);
                setObjAdjustActive(false, kBoxPumble);
            } else {
                const bool pumble = body->subKind == kPumble;
                setObjAdjustActive(pumble, kBoxPumble);
                setObjAdjustActive(!pumble, kBoxNormal);
            }
            const float target = targetHeight(*body);
            const bool batForm = (body->stateFlags & cBody::kStateBatForm) != 0;
            const float y = getPosition().y;
            // Bat form skips the gradual movement: the box jumps to 2 and any leftover speed is
            // cleared so it cannot drift.
            if (batForm) {
                motion.stopMove(1);
                setPosition(QorVec3(0.0f, 2.0f, 0.0f));
            } else if (wasBatForm) {
                // The first frame after bat form returns to standing height at once; if the target
                // differs, the normal movement starts on the next frame.
                motion.stopMove(1);
                setPosition(QorVec3(0.0f, kStandHeight, 0.0f));
            } else if (y != target) {
                const float speed = hasSpeed(1) ? getSpeed(1) : 0.0f;
                // Steps of 2.0 or -2.5 may pass the target, so the test depends on direction and
                // the box is then set exactly. Falling from 19 to 7 reaches 6.5 after five steps
                // and is put back to 7.
                if ((speed < 0.0f && y <= target) || (speed > 0.0f && y >= target)) {
                    motion.stopMove(1);
                    setPosition(QorVec3(0.0f, target, 0.0f));
                } else {
                    const float wanted = target > y ? kRise : kFall;
                    // Sets the speed only when it changes, as when the target moves to the other
                    // side. It never runs out by itself, so each way of arriving must stop it.
                    if (speed != wanted) setSpeed(1, wanted, QorObjMotion::kNeverEnds);
                }
            } else if (hasSpeed(1)) {
                motion.stopMove(1);
            }
            wasBatForm = batForm;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Probes three columns, left to right, at two heights and keeps the first stairs hit. The sign of
// stickY sets which height comes first: 1 tries above before below, -1 the reverse.
void findStairsSegment(StairsSegment& seg, float stickY, const QorVec3& pos) {
    bool found = false;
    QorVec3 h;
    for (float dx : {-16.0f, 0.0f, 16.0f}) {
        for (float dy : {8.0f, -8.0f}) {
            const QorVec3 p(pos.x + dx, pos.y + dy * stickY, 0.0f);
            if (!found && isStairs(p.x, p.y)) {
                h = p;
                found = true;
            }
        }
    }
    if (!found) {
        seg = StairsSegment();
        return;
    }
    // Follows the stairs from the hit along all four diagonals, one cell at a time, as their slope
    // is not yet known.
    const QorVec3 a = walk(h, -16.0f, -16.0f);
    const QorVec3 b = walk(h, 16.0f, -16.0f);
    const QorVec3 c = walk(h, -16.0f, 16.0f);
    const QorVec3 d = walk(h, 16.0f, 16.0f);
    const QorVec3 p1(snap(a.x), snap(a.y), 0.0f);
    const QorVec3 p4(snap(d.x) + 16.0f, snap(d.y) + 16.0f, 0.0f);
    const QorVec3 p2(snap(b.x) + 16.0f, snap(b.y), 0.0f);
    const QorVec3 p3(snap(c.x), snap(c.y) + 16.0f, 0.0f);
    // The diagonal that went further decides the slope. Cells (2,1), (3,2) and (4,3) give p1 =
    // (32,16) and p4 = (80,64), and p4.x > p2.x selects that pair; stairs rising to the left
    // select p2 and p3.
    seg.start = (p3.x > p1.x || p4.x > p2.x) ? p1 : p2;
    seg.end = (p1.x > p3.x || p2.x > p4.x) ? p3 : p4;
}

// The nine probes only ask whether stairs are near; the first hit then decides by whether pos
// itself lies within the segment's bounds, edges included. Only x needs min and max, because start
// is always the lower end but may be on either side.
bool isInStairsSegment(const StairsSegment& seg, const QorVec3& pos) {
    for (float dx : {-8.0f, 0.0f, 8.0f}) {
        for (float dy : {-8.0f, 0.0f, 8.0f}) {
            if (!isStairs(pos.x + dx, pos.y + dy)) continue;
            return std::min(seg.start.x, seg.end.x) <= pos.x && pos.x <= std::max(seg.start.x, seg.end.x) &&
                   seg.start.y <= pos.y && pos.y <= seg.end.y;
        }
    }
    return false;
}

float getStairsHeightAt(const StairsSegment& seg, float x) {
    const float span = seg.end.x - seg.start.x;
    // Equal x values, as in a cleared segment, would divide by zero below.
    if (span == 0.0f) return seg.start.y;
    const float fraction = (x - seg.start.x) / span;
    // Not clamped, so an x beyond the ends extends the slope. From (32,16) to (80,64), x = 56
    // gives 16 + 48 * 0.5 = 40.
    return seg.start.y + (seg.end.y - seg.start.y) * fraction;
}

// Horizontal direction of climbing: 1 when the upper end is to the right, otherwise -1, also when
// both ends share an x.
float getStairsDirection(const StairsSegment& seg) { return seg.end.x > seg.start.x ? 1.0f : -1.0f; }

}  // namespace PlBase
