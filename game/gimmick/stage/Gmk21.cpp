/*
 * Moves a crawler along floors, walls and ceilings with two coroutines that share surface,
 * direction and turned. coActionMove sets the speed for the current pair, while coPostProc probes
 * the surroundings and changes the pair at corners. A corner sets turned, which holds back new
 * speed until the pause is over. Ordinary hits do nothing; while frozen, neither speed nor surface
 * is updated, and a hit in that state ends the crawler.
 */
#include "game/gimmick/stage/Gmk21.h"

#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjAdjust.h"
#include "engine/render/QorSScrollEng.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk21 {

namespace {

constexpr const char* kOsb = "Set21.osb";
constexpr uint32_t kRenderPass = 11;
// Probes reach this far beyond the position: with y = 64 the floor is tested at 63.99609375.
constexpr float kTouch = 1.0f / 256.0f;

// One placement choice. The label depends on surface and direction together: left on the floor and
// right on the ceiling both use "Left".
struct Start {
    uint32_t surface;
    uint32_t direction;
    const char* label;
    uint32_t freezeRow;
};
// Freeze rows: 0 "Left", 1 "Left" with blood, 2 "Right", 3 "Right" with blood.
constexpr Start kStartTable[kStarts] = {
    {kFloor, kLeft, "Left", 0},          {kFloor, kLeft, "Left_blood", 1},
    {kCeiling, kLeft, "Right", 2},       {kCeiling, kLeft, "Right_blood", 3},
    {kFloor, kRight, "Right", 2},        {kFloor, kRight, "Right_blood", 3},
    {kCeiling, kRight, "Left", 0},       {kCeiling, kRight, "Left_blood", 1},
};

const HitParam::AttackEntry kAttack = {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
const HitParam::LifeRecord kLife = {1.0f, 0};
HitParam::DefenceEntry crawlerDefence() {
    HitParam::DefenceEntry d;
    d.weakness = 1.0f;
    d.freezeTime = 1.0f;
    d.hitStopFactor = 0.0f;
    return d;
}
const HitParam::DefenceEntry kDefence = crawlerDefence();
const cHitWork::FreezeBox kIceBlock = {0.0f, 16.0f, 0.0f, 0.0f};

const cHitWork::FreezeSpriteEntry* freezeEntries() {
    static const std::vector<cHitWork::FreezeSpriteEntry> entries = [] {
        // The rows must keep the order freezeRow counts in. The plain and blood rows of a side
        // share the freeze label and differ in the blink label.
        static const char* const kLabels[4][2] = {{"Left_freeze", "Left_freezeOff"},
                                                   {"Left_freeze", "Left_freezeOff_blood"},
                                                   {"Right_freeze", "Right_freezeOff"},
                                                   {"Right_freeze", "Right_freezeOff_blood"}};
        std::vector<cHitWork::FreezeSpriteEntry> out(4);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i].freezeBoxes = &kIceBlock;
            out[i].freezeBoxCount = 1;
            out[i].freezeLabel = hashName(kLabels[i][0]);
            out[i].blinkLabel = hashName(kLabels[i][1]);
            out[i].solidFlags = GmkQuery::kIceBlockFlags;
            out[i].makeSolid = 1;
        }
        return out;
    }();
    return entries.data();
}

}  // namespace

cGmk21::cGmk21(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    // A start beyond the table has neither a label nor ice.
    if (a >= kStarts) {
        requestEnd();
        return;
    }
    subKind = kSubKind;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 32.0f;
    movement().body.height = 32.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    // The find functions below take no point, so the body size and the placed position have to be
    // set before they are called.
    setPosition(position);
    const Start& start = kStartTable[a];
    surface = start.surface;
    direction = start.direction;
    QorVec3 p = position;
    p.y = surface == kFloor ? findFloorY() : findCeilingY();
    setPosition(p);
    // The crawler also hangs from ceilings and walls and takes its speed from applySpeed, so
    // gravity and friction must not act on it.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    startLabel = hashName(start.label);
    playObjSeq(startLabel, 0);
    hits().flags |= kHitActive;
    visible = 1;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    freezing().sprites = &freezeEntries()[start.freezeRow];
    freezing().spriteCount = 1;
    speed = b == 0 ? 30.0f : 80.0f;
    // Two separate groups, so that the movement and the surface check run side by side.
    startCo<&cGmk21::coActionMove>(this, kGroupAction);
    startCo<&cGmk21::coPostProc>(this, kGroupAction2);
}

cGmk21::~cGmk21() = default;

void cGmk21::onDamage(DamageInfo&) {}

void cGmk21::onDamageFrozen(DamageInfo&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    QorVec3 centre;
    getCenter(centre);
    static const uint32_t effect = hashName("effect");
    createCommonEffect(effect, centre, movement().directionFlags, 0, 3, 20);
    startActionDead();
}

// The label comes from the start row and corners do not change it, so the same one returns on
// whichever surface the crawler thaws.
void cGmk21::onFreezeEnd() { playObjSeq(startLabel, 0); }

void cGmk21::startActionDead() {
    switchAction<&cGmk21::coActionDead>(this);
}

// Boxes are asked before the map, and a box of non-zero kind hides the map cell behind it. One-way
// ground counts as not solid, so a one-way box over a solid cell gives false.
bool cGmk21::isSolidAt(float x, float y) {
    uint32_t attribute = 0;
    if (QorSScrollEng* engine = QorSScrollEng::instance()) {
        if (const QorObjAdjust* box = engine->findAdjust(this, x, y, 0.0f, 0.0f)) attribute = box->kind;
    }
    if (attribute == 0) attribute = GmkQuery::mapAttributeAt(x, y);
    return (attribute & kCellSolid) != 0 && (attribute & kCellOneWay) == 0;
}

void cGmk21::applySpeed() {
    // A speed of 30 becomes 0.5 and 80 about 1.33. Positive means right on axis 0 and up on axis
    // 1.
    const float v = speed / 60.0f;
    if (surface == kCeiling || surface == kFloor) {
        if (direction == kLeft) setSpeed(0, -v, QorObjMotion::kNeverEnds);
        else if (direction == kRight) setSpeed(0, v, QorObjMotion::kNeverEnds);
    } else {
        if (direction == kUp) setSpeed(1, v, QorObjMotion::kNeverEnds);
        else if (direction == kDown) setSpeed(1, -v, QorObjMotion::kNeverEnds);
    }
}

void cGmk21::followSurface() {
    QorVec3 p = getPosition();
    // Indexed by surface in the order ceiling, floor, wall left, wall right; kAhead below is
    // indexed by direction as up, down, left, right. Renumbering those constants would break both
    // tables and kInner.
    static const float kToward[4][2] = {{0.0f, kTouch}, {0.0f, -kTouch}, {-kTouch, 0.0f}, {kTouch, 0.0f}};
    if (!isSolidAt(p.x + kToward[surface][0], p.y + kToward[surface][1])) {
        // The surface has ended: round the outer corner onto the side beyond it.
        struct Turn {
            uint32_t surface, direction;
            int snap;  // 0 wall right, 1 wall left, 2 floor, 3 ceiling
            uint32_t nextSurface, nextDirection;
        };
        // Walking left off the end of a floor leaves the solid part to the right, so floor and
        // left become wall right and down, and x snaps to that wall. The rows cover both
        // directions on each of the four surfaces.
        static const Turn kTurns[] = {
            {kCeiling, kLeft, 0, kWallRight, kUp},  {kCeiling, kRight, 1, kWallLeft, kUp},
            {kFloor, kLeft, 0, kWallRight, kDown},  {kFloor, kRight, 1, kWallLeft, kDown},
            {kWallLeft, kUp, 2, kFloor, kLeft},     {kWallLeft, kDown, 3, kCeiling, kLeft},
            {kWallRight, kUp, 2, kFloor, kRight},   {kWallRight, kDown, 3, kCeiling, kRight},
        };
        for (const Turn& t : kTurns) {
            if (t.surface != surface || t.direction != direction) continue;
            // Both axes are stopped before the snap, since the old speed would carry the crawler
            // on past the corner.
            setSpeed(0, 0.0f, QorObjMotion::kNeverEnds);
            setSpeed(1, 0.0f, QorObjMotion::kNeverEnds);
            motion.stopPositionMoves();
            turned = 1;
            switch (t.snap) {
                case 0: p.x = findWallRightX(); break;
                case 1: p.x = findWallLeftX(); break;
                case 2: p.y = findFloorY(); break;
                default: p.y = findCeilingY(); break;
            }
            setPosition(p);
            surface = t.nextSurface;
            direction = t.nextDirection;
            return;
        }
        return;
    }
    static const float kAhead[4][2] = {{0.0f, kTouch}, {0.0f, -kTouch}, {-kTouch, 0.0f}, {kTouch, 0.0f}};
    float x = p.x + kAhead[direction][0], y = p.y + kAhead[direction][1];
    // A position exactly on the edge of a right wall or a ceiling can count as part of it.
    // Stepping back by kTouch makes the probe test the way ahead and not the surface being
    // followed.
    if ((direction == kUp || direction == kDown) && surface == kWallRight) x -= kTouch;
    if ((direction == kLeft || direction == kRight) && surface == kCeiling) y -= kTouch;
    if (!isSolidAt(x, y)) return;
    // A wall ahead: climb it from the inner corner.
    static const uint32_t kInner[4][4][2] = {
        // surface ceiling: up, down, left, right
        {{0, 0}, {0, 1}, {kWallLeft, kDown}, {kWallRight, kDown}},
        // floor
        {{1, 0}, {1, 1}, {kWallLeft, kUp}, {kWallRight, kUp}},
        // wall left
        {{kCeiling, kRight}, {kFloor, kRight}, {2, 2}, {2, 3}},
        // wall right
        {{kCeiling, kLeft}, {kFloor, kLeft}, {3, 2}, {3, 3}},
    };
    const uint32_t* next = kInner[surface][direction];
    // Pairs that make no sense, such as floor with down, map to themselves and leave the state as
    // it is.
    if (next[0] == surface && next[1] == direction) return;
    // No snap here: the crawler already touches the wall ahead, and coPostProc stops its movement.
    // Floor and left, for example, become wall left and up.
    turned = 1;
    surface = next[0];
    direction = next[1];
}

QorCo cGmk21::coActionMove(QorTask::QorCoArgs& args) {
    for (;;) {
        // Checked anew each frame, so movement resumes by itself once the pause ends or the ice is
        // gone.
        if (turned == 0 && !isFrozen()) applySpeed();
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cGmk21::coPostProc(QorTask::QorCoArgs& args) {
    for (;;) {
        if (!isFrozen()) followSurface();
        // turned stays 1 through the wait and so keeps coActionMove from setting a speed. Clearing
        // it earlier would send the crawler off in its new direction without the pause.
        if (turned != 0) {
            motion.stopPositionMoves();
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kCornerPause);
            if (args.isEnd != 0) co_return;
            turned = 0;
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cGmk21::coActionDead(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk21(position, a, b, c, d, e));
}

}  // namespace Gmk21
