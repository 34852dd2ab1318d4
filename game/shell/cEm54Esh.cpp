/*
 * Runs a stationary spell in two stages. startCircle places an idle object and starts
 * coUpdateCircle, which shows the warning, plays its closing animation and then hands over to
 * coUpdateShell for the standing wall. The fields cancel and active steer both stages from outside
 * the coroutines, while damage wears down the life shared through the hit parameters. A spell that
 * runs to its end, or is called off, comes to rest at the stored centre.
 */
#include "game/shell/cEm54Esh.h"

#include <algorithm>

#include "engine/core/QorHashName.h"

namespace Em54Esh {

namespace {

struct Variant {
    uint32_t subKind;
    const char* osbName;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {42, "Em_54_a.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {43, "Em_54_b.osb", {{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f}},
};
constexpr HitParam::LifeRecord kLife{1.0f, 0};
constexpr uint32_t kWallDefenceFlags = 12;
constexpr uint32_t kCircleCue = 0x5a2c5250u;
constexpr uint32_t kWallCue = 0x6ef1e93bu;
constexpr uint32_t kWallEndCue = 0x8d47e35bu;
constexpr uint32_t kCircleBank = 0x8003u;
constexpr uint32_t kWallBank = 0x8001u;

struct Labels {
    uint32_t circle = hashName("circle");
    uint32_t circleEnd = hashName("circle_end");
    uint32_t wall = hashName("wall");
    uint32_t wallEnd = hashName("wall_end");
};
// The four names are hashed on the first call; later calls return the same table.
const Labels& labels() {
    static const Labels table;
    return table;
}

HitParam::DefenceEntry makeWallDefence() {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.flags = kWallDefenceFlags;
    entry.hitStopFactor = 0.0f;
    return entry;
}
const HitParam::DefenceEntry& wallDefence() {
    static const HitParam::DefenceEntry entry = makeWallDefence();
    return entry;
}

}  // namespace

cEm54Esh::cEm54Esh(const QorVec3& pos, uint32_t, int32_t variant) : cEshLaunched(variant, 0, 0, 0, 0) {
    // An index other than 0 or 1 gets no sheet and no attack table, but the life, defence and body
    // below are still set.
    if (variant == 0 || variant == 1) {
        const Variant& v = kVariants[variant];
        subKind = v.subKind;
        if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
        hits().params->setAttackTable(&v.attack, 1);
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&wallDefence(), 1);
    setPosition(pos);
    // The wall stands on the circle's centre; it never moves against the map.
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 48.0f, .height = 32.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
}

bool cEm54Esh::startCircle(const QorVec3& pos) {
    // A refused start returns before centre is written, so the running spell keeps the place it
    // will rest at.
    if (active != 0) return false;
    centre = pos;
    setPosition(pos);
    return startFlight<&cEm54Esh::coUpdateCircle>(this);
}

void cEm54Esh::onHitTarget(AttackInfo&) {}

void cEm54Esh::onDamage(DamageInfo& info) {
    const float maxLife = hits().params->lifeRecord != nullptr ? hits().params->lifeRecord->maxLife : 0.0f;
    // With a full life of 1, a hit of 0.4 leaves 0.6 and a further 0.7 is clamped to 0, which
    // calls strike. Without a life record the ceiling is 0, so the first hit does so.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, maxLife);
    if (hits().params->life <= 0.0f) strike();
}

void cEm54Esh::onGuard(DamageInfo& info) { onGuardSpark(info); }

void cEm54Esh::onBrokenByGuard() {}

QorCo cEm54Esh::coUpdateCircle(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kCircleCue, kCircleBank, 0.0f);
    playObjSeq(labels().circle, 0);
    showFlight();
    // The timer is tested before the wait: a circleTime of 2.5 at a delta of 1 waits three frames,
    // and 0 goes straight to the closing animation.
    for (float timer = 0.0f; timer < circleTime && cancel == 0;) {
        co_await qorNextFrame();
        timer += getDeltaTime();
    }
    playObjSeq(labels().circleEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    // Tested after the closing animation, so a cancel set while it plays still prevents the wall.
    if (cancel == 0 && active != 0) {
        startCo<&cEm54Esh::coUpdateShell>(this, kGroupAction);
        co_return;
    }
    rest(centre);
    co_return;
}

QorCo cEm54Esh::coUpdateShell(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kWallCue, kWallBank, 0.0f);
    playObjSeq(labels().wall, 0);
    // Clearing active or setting cancel cuts the standing time short, yet the end cue and closing
    // animation still follow.
    for (float timer = 0.0f; timer < wallTime && active != 0 && cancel == 0;) {
        co_await qorNextFrame();
        timer += getDeltaTime();
    }
    playSe(se, kWallEndCue, kWallBank, 0.0f);
    playObjSeq(labels().wallEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    rest(centre);
    co_return;
}

}  // namespace Em54Esh
