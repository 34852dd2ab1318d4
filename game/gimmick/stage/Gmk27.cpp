/*
 * Places one block, fits its solid box to the height measured at its spot and answers hits with
 * either a spark or its end. The constructor picks the look, which supplies both the standing
 * picture and the debris labels. onGuard only shows a spark, while onDamage throws the debris and
 * then switches to the coroutine that ends the block.
 */
#include "game/gimmick/stage/Gmk27.h"

#include <array>
#include <string>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cEmWork.h"
#include "game/gimmick/GimmickQueries.h"

namespace Gmk27 {

namespace {

constexpr const char* kOsb = "Set27_01.osb";
constexpr uint32_t kPureFreezing = 4;
constexpr int kMaxStackedCells = 16;
const HitParam::LifeRecord kLife{1.0f, 0};
const HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0xc, 1.0f, 1.0f};

// Per look: the block label and the labels of its three piece sets.
struct LookLabels {
    uint32_t block;
    uint32_t pieces[3];
};

const LookLabels& lookLabels(uint32_t look) {
    static const auto table = [] {
        std::array<LookLabels, kLookCount> out{};
        for (uint32_t n = 0; n < kLookCount; ++n) {
            // Labels run from Block01 to Block07, with pieces such as Hahen01_03. The fixed 0
            // gives two digits only up to nine looks.
            const std::string number = "0" + std::to_string(n + 1);
            out[n].block = hashName(("Block" + number).c_str());
            for (uint32_t k = 0; k < 3; ++k) {
                out[n].pieces[k] = hashName(("Hahen" + number + "_0" + std::to_string(k + 1)).c_str());
            }
        }
        return out;
    }();
    // There is no range check here: look must be below kLookCount, which the constructor ensures
    // before it stores look_.
    return table[look];
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBase(static_cast<int32_t>(a), b, c, d, e) {
    subKind = kSubKind;
    setPosition(position);
    // A look outside the table has no labels: such a placement never appears.
    if (a >= kLookCount) {
        requestEnd();
        return;
    }
    look_ = a;
    createObjSeq(kOsb, 14, 0);
    attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    playObjSeq(lookLabels(look_).block, 0);
    const float height = GmkBreakable::stackedSolidHeight(position, 48.0f, kMaxStackedCells);
    box_[0] = 0.0f;
    // A height of 48 gives an offset of 24, so the box reaches from the placement point up to 48
    // and not below it.
    box_[1] = height / 2.0f;
    box_[2] = 32.0f;
    box_[3] = height;
    addObjAdjust(box_, kCellSolid, 0);
}

cBody::~cBody() = default;

void cBody::onDamage(DamageInfo& info) {
    if (info.attackKind == kPureFreezing) return;
    // Cleared before the bursts, so that a further hit does not break the block twice. The
    // freezing kind has returned above and leaves the block open to later hits.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    GmkQuery::playSound(*this, 0x99b6ccd4, 0x8001);
    EffBrokenPiece::Origin origin;
    getCenter(origin.position);
    origin.flags = movement().directionFlags;
    origin.velocity = GmkBreakable::awayFromAttacker(*this, info.other, 4.0f);
    for (uint32_t k = 0; k < 3; ++k) {
        const EffBrokenPiece::PieceSet set{kOsb, &lookLabels(look_).pieces[k], 1, 1};
        const EffBrokenPiece::BurstParam burst{k == 0 ? 6u : 4u, 16.0f, 24.0f, 32.0f, 48.0f, 0.5f, 2.0f, 1, 1, 1};
        GmkBreakable::addDebris(set, burst, origin, GmkBreakable::kDebrisLayer);
    }
    switchAction<&cBody::coActionDead>(this);
}

void cBody::onGuard(DamageInfo& info) {
    createCommonEffect(cEmWork::damageEffectLabel(), QorVec3(info.contactX, info.contactY, info.contactZ), info.side,
                       0, cEmWork::kGuardSpark, cEmWork::kSparkRenderPass);
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    // Only a broken block gets this bit; one refused for its look ends without it.
    workFlags |= 1u;
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace Gmk27
