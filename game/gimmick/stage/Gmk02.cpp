/*
 * Builds a block with a single point of life and, on damage, throws its pieces away from whatever
 * hit it and ends the work. The constructor sets up the picture, hit data and life; onDamage does
 * the burst and then switches to an action whose only step is to request the end.
 */
#include "game/gimmick/stage/Gmk02.h"

#include "engine/core/QorHashName.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkBreakable.h"

namespace Gmk02 {

namespace {

constexpr const char* kOsb = "Set02_01.osb";
// The block's parameters keep a pointer to this record, so it lives at namespace scope and
// outlasts every block.
const HitParam::LifeRecord kLife{1.0f, 0};
const HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 1.0f};

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kOsb, 20, 0);
    attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    playObjSeq(hashName("Block_a"), 0);
}

cBody::~cBody() = default;

void cBody::onDamage(DamageInfo& info) {
    // Clears just this bit; the cast brings the inverted int back to the width of the flags.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    // Static, so the names are hashed on the first hit only and the array that the piece set
    // points to outlives this call.
    static const uint32_t labels[2] = {hashName("Hahen_a_01"), hashName("Hahen_a_02")};
    const EffBrokenPiece::PieceSet set{kOsb, labels, 2, 1};
    const EffBrokenPiece::BurstParam burst{4, 8.0f, 8.0f, 16.0f, 16.0f, 2.0f, 4.0f, 1, 1, 0};
    EffBrokenPiece::Origin origin;
    // The burst starts at the block's centre, not at its position.
    getCenter(origin.position);
    origin.flags = movement().directionFlags;
    origin.velocity = GmkBreakable::awayFromAttacker(*this, info.other, 4.0f);
    GmkBreakable::addDebris(set, burst, origin, GmkBreakable::kDebrisLayer);
    switchAction<&cBody::coActionDead>(this);
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    // Not marked: the set layer brings a fresh block back.
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace Gmk02
