/*
 * Ties a placed object to a run of wall chips on layer 0 of the stage scroll. The constructor
 * stretches the block over the run and starts a coroutine that watches the object's own cell. The
 * first damage that finds life left clears the run's wall chips, swaps the decoration beneath and
 * throws debris per cleared cell. Both ways out end the object, but damage also sets bit 0 of
 * workFlags.
 */
#include "game/gimmick/stage/Gmk42.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/gimmick/GimmickQueries.h"

namespace Gmk42 {

namespace {

constexpr const char* kOsb = "Set42_01.osb";
constexpr uint32_t kSetCount = 5;
const HitParam::LifeRecord kLife{1.0f, 0};
const HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0xc, 0.0f, 0.0f};

// Callers must pass a set below kSetCount, as the index is unchecked; onDamage maps larger
// variants to 0.
const uint32_t* wallLabels(uint32_t set) {
    static const uint32_t labels[kSetCount][2] = {
        {hashName("Map01_A_01"), hashName("Map01_A_02")}, {hashName("Map03_A_01"), hashName("Map03_A_02")},
        {hashName("Map04_A_01"), hashName("Map04_A_02")}, {hashName("Map11_A_01"), hashName("Map11_A_02")},
        {hashName("Map05_A_01"), hashName("Map05_A_02")},
    };
    return labels[set];
}

// The cell of a coordinate: its integer part as 16 bits, in cells of 16.
int32_t cellOf(float v) { return static_cast<int16_t>(static_cast<int32_t>(v)) / 16; }

bool within(uint16_t chip, uint16_t first, uint16_t last) { return chip >= first && chip <= last; }

}  // namespace

bool isWallChip(uint32_t variant, uint16_t chip) {
    switch (variant) {
        case 0: return chip == 48;
        case 1:
        case 4: return within(chip, 48, 55);
        case 2: return within(chip, 48, 50);
        case 3: return within(chip, 48, 63);
        default: return false;
    }
}

cGmk42::cGmk42(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBase(static_cast<int32_t>(a), b, c, d, e) {
    subKind = kSubKind;
    setPosition(position);
    variant_ = a;
    // b counts the cells beyond the first, so b = 3 makes a row of four and scales the sprite by 4
    // in x.
    extraCells_ = static_cast<uint32_t>(b);
    movement().centerOffset = QorVec3(8.0f, 8.0f, 0.0f);
    createObjSeq(kOsb, 13, 0);
    attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    if (QorMatrix* m = getObjSeqParams(0)) m->scale(QorVec3(static_cast<float>(extraCells_) + 1.0f, 1.0f, 1.0f));
    playObjSeq(hashName("Block_A"), 0);
    startCo<&cGmk42::coCheck>(this, 96);
}

cGmk42::~cGmk42() = default;

// An x of 40.7 becomes 40 and then column 2.
int32_t cGmk42::column() const { return cellOf(getPosition().x); }
int32_t cGmk42::row() const { return cellOf(getPosition().y); }

// Polls the object's first cell once a frame; the rest of the row is not looked at. Without a
// scroll the chip counts as 0, which is a wall chip in no variant, so the object ends then too.
QorCo cGmk42::coCheck(QorTask::QorCoArgs& args) {
    for (;;) {
        const QorScroll* scroll = GmkQuery::stageScroll();
        const uint16_t chip = scroll != nullptr ? scroll->getChip(0, column(), row()) : 0;
        if (!isWallChip(variant_, chip)) break;
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // Its cell went by other means: nothing to mark.
    requestEnd();
    co_return;
}

void cGmk42::onDamage(DamageInfo& info) {
    // Life drops to zero on the first hit, so a second hit before the object is gone does not
    // repeat the sounds and debris.
    if (hits().params->life <= 0.0f) return;
    hits().params->life = 0.0f;
    GmkQuery::playSound(*this, 0xad7331a9, 0x8003);
    GmkQuery::playSound(*this, 0xad72a884, 0x8001);
    const uint32_t set = variant_ < kSetCount ? variant_ : 0;
    QorScroll* scroll = GmkQuery::stageScroll();
    const QorScroll::QorLayer* front = scroll != nullptr ? scroll->layerAt(0) : nullptr;
    if (front != nullptr) {
        const int32_t c0 = column(), r = row();
        // The cell count comes from the placement: the row ends at the map's last column.
        const int64_t last = std::min<int64_t>(int64_t(c0) + extraCells_, int64_t(front->columns) - 1);
        QorVec3 centre;
        getCenter(centre);
        for (int64_t c = std::max<int64_t>(c0, 0); c <= last; ++c) {
            const int32_t col = static_cast<int32_t>(c);
            // Gaps in the row are skipped whole: they yield no debris and leave their decoration
            // alone.
            if (!isWallChip(variant_, scroll->getChip(0, col, r))) continue;
            scroll->setChip(0, col, r, 0);
            const uint16_t below = scroll->getChip(2, col, r - 1);
            // The new chips fall outside the tested range: 49-51 become 52-54 here, and 51-54
            // become 55-58 for variant 2.
            if (variant_ == 0 && within(below, 49, 51)) scroll->setChip(2, col, r - 1, static_cast<uint16_t>(below + 3));
            if (variant_ == 2 && within(below, 51, 54)) scroll->setChip(2, col, r - 1, static_cast<uint16_t>(below + 4));
            EffBrokenPiece::Origin origin;
            // Offsets count from the unclamped c0, so debris stays over its own cell even when the
            // row starts left of the map.
            origin.position = QorVec3(centre.x + 16.0f * static_cast<float>(c - c0), centre.y, centre.z);
            origin.flags = movement().directionFlags;
            const QorVec3 n = GmkBreakable::fromAttackerTo(info.other, origin.position);
            origin.velocity = QorVec3(n.x * 2.0f, 4.0f, n.z);
            const EffBrokenPiece::PieceSet pieces{kOsb, wallLabels(set), 2, 1};
            const EffBrokenPiece::BurstParam burst{4, 8.0f, 8.0f, 16.0f, 16.0f, 0.5f, 2.0f, 1, 1, 1};
            GmkBreakable::addDebris(pieces, burst, origin, GmkBreakable::kDebrisLayer);
        }
    }
    workFlags |= 1u;
    requestEnd();
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk42(position, a, b, c, d, e));
}

}  // namespace Gmk42
