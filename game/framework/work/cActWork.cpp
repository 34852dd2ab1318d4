/*
 * Gives works built on cHitWork their shared behaviour: the link to a placement record, hit group
 * set-up, common effects kept by name hash, tests of where a player stands, and splashes. The
 * placement's defeated mark is cleared on spawn and set again by the destructor if the work died
 * defeated. Splashes run in a coroutine started by the constructor, which compares each frame's
 * ground and liquid cells with those of the step before. They and the guard spark go through the
 * same effect creation and map.
 */
#include "game/framework/work/cActWork.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/framework/work/BoxSides.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

constexpr float kCell = 16.0f;
constexpr int32_t kEffectLayer = 16;
constexpr int32_t kSplashRenderPass = 20;
// Searches for a liquid surface end after this many cells.
constexpr int kSurfaceSteps = 3;

uint32_t mapCellAt(float x, float y) { return QorSScrollEng::chipAttrAt(QorVec3(x, y, 0.0f)); }

uint32_t splashLabel() {
    static const uint32_t label = hashName("Splash Effect");
    return label;
}

// Lets an effect be refused before it is created when the current scene has no such layer.
bool hasCurrentLayer(int32_t index) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    return contexts != nullptr && contexts->getLayerRoot(index) != nullptr;
}

}  // namespace

// The coroutine starts with the work but does nothing until the splash and map-movement flags are
// both set.
cActWork::cActWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3) : cHitWork(p0, p1, p2, p3) {
    startCo<&cActWork::coSplashUpdate>(this, kGroupSplash);
}

cActWork::~cActWork() {
    // The defeated bit is what the derived classes set when they die.
    if ((workFlags & 1u) != 0 && placement) placement->defeated = 1;
    placement = nullptr;
    commonEffects.clear();
}

// Clears the mark of an earlier defeat, so that afterwards it tells only how this spawn ended.
bool cActWork::onSpawnFromSet(bool, uint32_t) {
    if (placement) placement->defeated = 0;
    return true;
}

bool cActWork::onReleaseFromSet(bool, uint32_t) { return false; }

// With both keys at 2, the pairings of HitPass.h never test two such works against each other, as
// they hold no {2, 2}.
void cActWork::setEnemyDefaults(uint32_t kind, uint32_t groupLabel) {
    reservedWord = kind;
    setGroupLabel(groupLabel);
    setHitGroups(1, 4, 2, 2);
}

// The flags are added to those already set, so a call here cannot switch a hit flag off.
void cActWork::setHitGroups(uint32_t attack, uint32_t own, uint32_t attackKey, uint32_t damageKey) {
    hits().attackMask = attack;
    hits().ownGroupBits = own;
    hits().params->attackKey = attackKey;
    hits().params->damageKey = damageKey;
    hits().params->callback = &cHitWork::standardHitCallback;
    hits().flags |= kHitActive | kHitAttack | kHitDamage;
}

void cActWork::setSetLayerCtrl(const cSetLayerCtrlData::SPtr& record) { placement = record; }

// ---------------------------------------------------------------------------------------------
// Common effects

void cActWork::keepEffect(uint32_t nameHash, EffVFX::cEffVfxCmm* effect) { commonEffects[nameHash] = effect; }

void cActWork::onGuardSpark(DamageInfo& info) {
    // The guard spark of the common "Damage Effect" set, drawn over the works.
    static const uint32_t sparks = hashName("Damage Effect");
    createCommonEffect(sparks, QorVec3(info.contactX, info.contactY, info.contactZ), info.side, 0, 17, 20);
}

// Returns null, with nothing created or stored, when the scene lacks the effect layer. The map
// keeps one effect per name, so a second one of the same name takes over the entry of the first.
EffVFX::cEffVfxCmm* cActWork::createCommonEffect(uint32_t nameHash, const QorVec3& pos, uint32_t dirFlags,
                                                 int32_t category, int32_t index, int32_t renderPass) {
    if (!hasCurrentLayer(kEffectLayer)) return nullptr;
    EffVFX::cEffVfxCmm::SPtr effect = EffVFX::cEffVfxCmm::create(pos, dirFlags, category, index, renderPass);
    addToSceneLayer(effect.get(), kEffectLayer, nullptr);
    keepEffect(nameHash, effect.get());
    return effect.get();
}

// Hangs the effect below this work instead of in a scene layer, so it needs no layer check.
EffVFX::cEffVfxCmm* cActWork::createAttachedCommonEffect(uint32_t nameHash, const QorVec3& pos, uint32_t dirFlags,
                                                         int32_t category, int32_t index, int32_t renderPass) {
    EffVFX::cEffVfxCmm::SPtr effect = EffVFX::cEffVfxCmm::create(pos, dirFlags, category, index, renderPass);
    addChildWork(effect.get(), nullptr);
    keepEffect(nameHash, effect.get());
    return effect.get();
}

// An entry can outlast its effect and then holds null; such an entry is dropped during the lookup.
EffVFX::cEffVfxCmm* cActWork::findCommonEffect(uint32_t nameHash) {
    auto it = commonEffects.find(nameHash);
    if (it == commonEffects.end()) return nullptr;
    EffVFX::cEffVfxCmm* effect = it->second.get();
    if (effect == nullptr) commonEffects.erase(it);
    return effect;
}

bool cActWork::isEffectSlot7Alive() { return findCommonEffect(kEffectSlot7) != nullptr; }

void cActWork::endEffectSlot7() {
    if (EffVFX::cEffVfxCmm* effect = findCommonEffect(kEffectSlot7)) effect->requestEnd();
    commonEffects.erase(kEffectSlot7);
}

// ---------------------------------------------------------------------------------------------
// The players

void cActWork::getDirectionToPlayer(uint32_t& out, uint32_t player) {
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, player);
    out = p.x < getPosition().x ? 1u : 0u;
}

// At equal x the direction stays as it was. The result is the larger x of the two: a player at 50
// and a work at 80 give direction 1 and 80.
float cActWork::faceTowardsPlayer(uint32_t player) {
    QorVec3 p;
    cWorkLinks::players().playerPosition(p, player);
    const float x = getPosition().x;
    if (p.x > x) {
        movement().directionFlags = 0;
        return p.x;
    }
    if (p.x < x) movement().directionFlags = 1;
    return x;
}

// Mirroring lets one rectangle serve both facings: with mirrorX() at -1, a player 30 to the left
// gives an x offset of 30.
QorVec3 cActWork::playerOffset(bool mirror, uint32_t player) {
    QorVec3 centre;
    cWorkLinks::players().playerCenter(centre, player);
    const QorVec3 p = getPosition();
    QorVec3 d(centre.x - p.x, centre.y - p.y, 0.0f);
    if (mirror) {
        d.x *= mirrorX();
        d.y *= mirrorY();
    }
    return d;
}

// The rectangle is min x, min y, max x, max y relative to the work, edges included.
bool cActWork::isPlayerInRelativeRect(const float rect[4], bool mirror, uint32_t player) {
    const QorVec3 d = playerOffset(mirror, player);
    return rect[0] <= d.x && d.x <= rect[2] && rect[1] <= d.y && d.y <= rect[3];
}

// Here the rectangle is centre and full size: {40, 0, 20, 32} covers x 30 to 50 and y -16 to 16.
bool cActWork::isPlayerInCenteredRect(const float rect[4], bool mirror, uint32_t player) {
    const QorVec3 d = playerOffset(mirror, player);
    return std::fabs(d.x - rect[0]) <= rect[2] / 2.0f && std::fabs(d.y - rect[1]) <= rect[3] / 2.0f;
}

uint32_t cActWork::getTouchedCellFlags(const QorVec3& pos) {
    QorSScrollEng* scroll = QorSScrollEng::instance();
    if (scroll == nullptr) return 0;
    QorObjAdjustRoot* root = scroll->adjustRoot();
    uint32_t flags = 0;
    for (QorObjAdjust* s = root->first(); s != nullptr; s = root->after(s)) {
        // Without the owner test the work would find its own box.
        if (s->owner == this || (s->kind & movement().body.skipMask) != 0) continue;
        const cBoxSides sides = boxSidesOf(*s);
        // The high edges are excluded, so a point on the edge shared by two adjoining boxes counts
        // for one of them.
        if (pos.x >= sides.minX && pos.x < sides.maxX && pos.y >= sides.minY && pos.y < sides.maxY) flags |= s->kind;
    }
    return flags;
}

// ---------------------------------------------------------------------------------------------
// Splashes

uint32_t cActWork::cellFlagsAt(float x, float y) { return mapCellAt(x, y) | getTouchedCellFlags(QorVec3(x, y, 0.0f)); }

void cActWork::splash(const QorVec3& point, int32_t index) {
    // The second splash set follows each index directly: 14 becomes 15.
    createCommonEffect(splashLabel(), point, 0, 0, index + ((splashFlags & kSplashSecond) != 0 ? 1 : 0),
                       kSplashRenderPass);
}

QorCo cActWork::coSplashUpdate(QorTask::QorCoArgs&) {
    // Lives in the coroutine, so it carries over between frames; while splashes are off it keeps
    // its last values.
    SplashState state;
    for (;;) {
        if ((splashFlags & kSplashOn) != 0 && (movement().flags & kMoveMap) != 0) splashStep(state);
        co_await qorNextFrame();
    }
    co_return;
}

void cActWork::splashStep(SplashState& state) {
    const QorVec3 position = getPosition();
    const QorVec3 centre = getBoxCenter();
    const float rowFeet = centre.y - movement().body.height / 2.0f;
    const float rowSecond = position.y + movement().body.anchorY * movement().body.height * mirrorY();
    uint32_t feet = 0, second = 0;
    // Samples the left edge, centre and right edge of the box: width 20 around x 100 gives 90, 100
    // and 110.
    for (float offset : {-0.5f, 0.0f, 0.5f}) {
        const float x = centre.x + movement().body.width * offset;
        feet |= cellFlagsAt(x, rowFeet);
        second |= cellFlagsAt(x, rowSecond);
    }
    const bool liquidNow = (feet & kCellLiquid) != 0 && (feet & kCellLiquidSkip) == 0;
    const bool onGround = isOnGround();

    // A change is noted only in the air, and noted even if no surface is found, so one crossing is
    // tried once.
    if (!onGround && liquidNow != state.inLiquid) {
        state.inLiquid = liquidNow;
        if ((second & kCellLiquidSkip) == 0) {
            const auto liquidAt = [&](float y) { return (cellFlagsAt(position.x, y) & kCellLiquid) != 0; };
            const bool inside = liquidAt(position.y);
            bool found = false;
            float y = position.y;
            for (int i = 1; i <= kSurfaceSteps && !found; ++i) {
                // From inside the liquid the search climbs to the first dry cell; from outside it
                // goes down to the first liquid one.
                if (inside) {
                    y = position.y + kCell * static_cast<float>(i);
                    found = !liquidAt(y);
                } else {
                    y = position.y - kCell * static_cast<float>(i);
                    found = liquidAt(y);
                    if (found) y += kCell;
                }
            }
            // Both searches end in the cell just above the surface, whose lower edge is the
            // surface. With liquid up to 64, starting at 40 finds 72 and starting at 70 finds 54,
            // raised to 70; both round to 64.
            if (found) splash(QorVec3(position.x, std::trunc(y / kCell) * kCell, 0.0f), 14);
        }
    }

    const uint32_t foot = getFootCellFlags();
    const float floorY = findFloorY();
    // A negative floor height counts as no floor found, and the work's own position is used.
    QorVec3 point = floorY >= 0.0f ? QorVec3(position.x, floorY, 0.0f) : position;
    const bool landing = (foot & kCellMarkedFloor) != 0 && !state.wasOnGround && onGround;
    // Needs upward motion, so walking off an edge makes no splash.
    const bool takeOff = state.onMarkedFloor && !onGround && motion.displacement().y > 0.0f;
    if (landing || takeOff) {
        // Bits 29 and 30 hold the number: 0x40000000 gives 2. A take-off uses the number stored
        // while standing, as the foot cell may have changed.
        if (landing) state.surfaceNumber = (foot >> 29) & 3u;
        const uint32_t map = getCurrentStageNo();
        if (state.surfaceNumber == 2) {
            splash(point, map == 11 ? 30 : 19);
        } else if (state.surfaceNumber == 3) {
            if (map == 9 && cWorkLinks::events().isRegisteredEventRunning()) point.y -= 3.0f;
            splash(point, 28);
        }
    }

    const bool sinking = (foot & kCellSinking) != 0;
    // Unlike a take-off, leaving a sinking cell needs no upward motion.
    if ((sinking && !state.wasOnGround && onGround) || (!sinking && state.wasInSinking && !onGround)) splash(point, 32);

    if (onGround && (foot & kCellMarkedFloor) != 0) {
        state.surfaceNumber = (foot >> 29) & 3u;
        state.onMarkedFloor = state.surfaceNumber == 2 || state.surfaceNumber == 3;
    } else {
        state.onMarkedFloor = false;
    }
    // Stored last, because the landing and leaving tests above need the values of the step before.
    state.wasInSinking = sinking;
    state.wasOnGround = onGround;
}
