/*
 * Gives the veil its parts, its own falling body and its answer to blows, which is to show a guard
 * and take no damage. The wizard drives it through raise, lower and play; veilUp is the state the
 * wizard reads to decide whether a blow on itself is stopped.
 */
#include "game/enemy/em48/cEm48Veli.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"

namespace Em48 {

namespace {

constexpr const char* kOsbNames[4] = {"Em_48_a.osb", "Em_48_b.osb", "Em_48_c.osb", "Em_48_d.osb"};
constexpr HitParam::LifeRecord kNoLife{0.0f, 0};

HitParam::DefenceEntry veilEntry(uint32_t flags, float hitStop) {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.flags = flags;
    entry.hitStopFactor = hitStop;
    return entry;
}
const HitParam::DefenceEntry kVeilDefence[2] = {veilEntry(0, 1.0f), veilEntry(3, 0.0f)};

}  // namespace

cEm48Veli::cEm48Veli(const QorVec3& position, int32_t variant, int32_t wordA, int32_t wordB, int32_t wordC,
                     uint32_t groupLabel)
    : cEshWork(variant, wordA, wordB, wordC, groupLabel) {
    // A variant outside 0 to 3 gets no parts, but the hit records and body below are still set up.
    if (variant >= 0 && variant < 4) {
        const bool single = variant == 0 || variant == 3;
        if (createObjSeq(kOsbNames[variant], single ? 17 : 14, 0) != nullptr) attachHitParamsToObjSeq(0);
        createObjSeq(kOsbNames[variant], 17, kGuardPart);
    }
    hits().params->lifeRecord = &kNoLife;
    hits().params->life = 0.0f;
    hits().params->setDefenceTable(kVeilDefence, 2);
    setPosition(position);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 32.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap | kMoveGravity;
    movement().flags &= ~kMoveSolidBoxes;
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
}

bool cEm48Veli::isHurtBySpike(uint32_t) { return false; }
// Refuses each blow whatever veilUp says; that flag matters to the wizard's own canTakeDamage.
bool cEm48Veli::canTakeDamage(DamageInfo&) { return false; }

void cEm48Veli::onGuard(DamageInfo& info) {
    playGuard(info.contactX);
    onGuardSpark(info);
}

void cEm48Veli::raise() {
    veilUp = 1;
    playObjSeq(hashName("stay_veil"), 0);
}

// The guard drops as the animation starts, not when it ends. Called on a veil already down, it
// just plays another animation and leaves it down.
void cEm48Veli::lower(uint32_t label) {
    veilUp = 0;
    playObjSeq(label, 0);
}

void cEm48Veli::playGuard(float hitX) {
    if (createWord0 != 0) return;
    playObjSeq(hashName("guard"), kGuardPart);
    const bool left = (movement().directionFlags & 1u) != 0;
    const float x = getPosition().x;
    // 1 for a blow from the front, -1 from behind. Facing left at x 100, a hit at 90 gives 1 and
    // one at 110 gives -1.
    const float side = (!left && hitX >= x) || (left && hitX < x) ? 1.0f : -1.0f;
    if (QorMatrix* part = getObjSeqParams(kGuardPart)) part->setScaling(QorVec3(side, 1.0f, 1.0f));
}

}  // namespace Em48
