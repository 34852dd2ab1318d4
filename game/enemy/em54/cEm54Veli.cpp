/*
 * Builds the veil as two sprite parts on one body and switches them between animations. cEm54
 * drives it: raiseVeil sets veilUp and shows the standing veil, while opening and closing go
 * through playHalves, with veilUp cleared by the mage itself. The veil refuses all damage and
 * answers with a guard spark.
 */
#include "game/enemy/em54/cEm54Veli.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/em54/cEm54.h"

namespace Em54 {

namespace {

constexpr uint32_t kBackPass = 15;
constexpr uint32_t kFrontPass = 17;
constexpr HitParam::LifeRecord kNoLife{0.0f, 0};

HitParam::DefenceEntry veilEntry() {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.freezeTime = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kVeilDefence = veilEntry();

}  // namespace

cEm54Veli::cEm54Veli(const QorVec3& position, int32_t variant, int32_t wordA, int32_t wordB, int32_t wordC,
                     uint32_t groupLabel)
    : cEshWork(variant, wordA, wordB, wordC, groupLabel) {
    if (const cEm54::Variant* v = cEm54::findVariant(variant)) {
        subKind = v->kindWord;
        // Only the back half carries the hit parameters, and only if its sprite could be made; the
        // front half is there to be seen.
        if (createObjSeq(v->osbName, kBackPass, kBackPart) != nullptr) attachHitParamsToObjSeq(kBackPart);
        createObjSeq(v->osbName, kFrontPass, kFrontPart);
        // Touching the veil hurts like touching the mage.
        hits().params->setAttackTable(&v->attack, 1);
    }
    hits().params->lifeRecord = &kNoLife;
    hits().params->life = 0.0f;
    hits().params->setDefenceTable(&kVeilDefence, 1);
    setPosition(position);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 32.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    // It falls by itself, so coOnCreate sets it back on the mage once the mage has landed.
    movement().flags |= kMoveMap | kMoveGravity;
    movement().flags &= ~kMoveSolidBoxes;
}

bool cEm54Veli::canTakeDamage(DamageInfo&) { return false; }

void cEm54Veli::onGuard(DamageInfo& info) { onGuardSpark(info); }

void cEm54Veli::raiseVeil() {
    veilUp = 1;
    playHalves(hashName("stay_veil_B"), hashName("stay_veil"));
}

void cEm54Veli::playHalves(uint32_t back, uint32_t front) {
    playObjSeq(back, kBackPart);
    playObjSeq(front, kFrontPart);
}

}  // namespace Em54
