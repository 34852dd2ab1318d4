/*
 * Breaks a rectangle of 16-unit scroll-map cells when a permitted hit lands, throwing debris from
 * the cells it erases. The constructor picks size, group and piece set, and coActionStay makes the
 * block visible and open to hits. canTakeDamage filters attackers; onDamage then lets breakCells
 * look up the chips through findRewrite, start a burst per match and write the replacement, before
 * it switches to coActionDead. That action waits on lastBurst_, which ties the block's end to its
 * debris.
 */
#include "game/gimmick/stage/Gmk06.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorScroll.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cPshWork.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"

namespace Gmk06 {

namespace {

constexpr const char* kOsb = "Set02_01.osb";
constexpr int32_t kBurstLayer = 16;
constexpr uint32_t kSawSubKind = 40;
const HitParam::LifeRecord kLife{1.0f, 0};
const HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 0.0f, 0.0f};
const EffBrokenPiece::BurstParam kBurst{5, 8.0f, 8.0f, 8.0f, 8.0f, 1.0f, 2.0f, 1, 1, 0};

// Width and height count cells. The creation value b picks the row, so b = 5 gives Block_F, two
// cells wide and three high.
struct Size {
    uint32_t width, height;
    const char* label;
};
const Size kSizes[kSizeCount] = {{1, 1, "Block_A"}, {1, 2, "Block_B"}, {2, 1, "Block_C"}, {1, 3, "Block_D"},
                                 {3, 1, "Block_E"}, {2, 3, "Block_F"}, {3, 3, "Block_G"}};

// Chip ranges of each group's table with their piece-set index, in table order.
struct Range {
    // Both ends belong to the range: 16 to 18 makes three entries. Chips between ranges, such as
    // 31 in the second group, get no entry and stay on the map.
    uint16_t first, last;
    uint8_t set;
};
const std::vector<Range> kRanges[kGroupCount] = {
    {{16, 18, 1}, {19, 21, 0}, {22, 24, 1}, {25, 27, 0}, {28, 33, 1}, {34, 36, 2}, {37, 39, 0}},
    {{16, 21, 1}, {22, 30, 0}, {32, 43, 0}, {44, 46, 2}},
    {{16, 18, 0}, {19, 40, 1}},
    {{16, 16, 1}, {17, 19, 2}, {20, 23, 1}, {24, 32, 0}, {33, 35, 1}, {36, 41, 0}},
    {{16, 43, 0}},
    {{16, 40, 0}},
    {{32, 62, 0}},
    {{16, 27, 1}},
    {{16, 18, 0}},
};

// Expands the ranges on the first call and keeps the result, so pointers handed out by findRewrite
// stay valid. The index is not checked here; findRewrite does that first.
const std::vector<ChipRewrite>& table(uint32_t group) {
    static const auto tables = [] {
        std::vector<std::vector<ChipRewrite>> out(kGroupCount);
        for (uint32_t g = 0; g < kGroupCount; ++g) {
            for (const Range& r : kRanges[g]) {
                for (uint32_t chip = r.first; chip <= r.last; ++chip) {
                    // The replacement is 0 and no range holds chip 0, so an erased cell finds no
                    // entry and cannot break twice.
                    out[g].push_back(ChipRewrite{r.set, static_cast<uint16_t>(chip), 0});
                }
            }
        }
        return out;
    }();
    return tables[group];
}

// The groups' piece sets: the label pairs of each group, by piece-set index.
const std::vector<std::vector<std::string>> kSetNames[kGroupCount] = {
    {{"Map01_A_01", "Map01_A_02"}, {"Map01_B_01", "Map01_B_02"}, {"Map01_C_01", "Map01_C_02"}},
    {{"Map02_A_01", "Map02_A_02"}, {"Map02_B_01", "Map02_B_02"}, {"Map02_C_01", "Map02_C_02"}},
    {{"Map03_A_01", "Map03_A_02"}, {"Map03_A_03", "Map03_A_04"}},
    {{"Map04_A_01", "Map04_A_02"}, {"Map04_B_01", "Map04_B_02"}, {"Map04_C_01", "Map04_C_02"}},
    {{"Map05_A_01", "Map05_A_02"}},
    {{"Map06_A_01", "Map06_A_02"}},
    {{"Map07_A_01", "Map07_A_02"}},
    {{"Map08_A_01", "Map08_A_02"}, {"Map08_B_01", "Map08_B_02"}},
    {{"Map11_A_01", "Map11_A_02"}},
};

// The label pair of a group's set. The sets lie in one array, so an index past a group's own
// sets reads the next group's, as the table's indices never ask for.
const uint32_t* setLabels(uint32_t group, uint8_t index) {
    static const auto labels = [] {
        std::vector<std::array<uint32_t, 2>> all;
        for (const auto& group : kSetNames) {
            for (const auto& pair : group) all.push_back({hashName(pair[0].c_str()), hashName(pair[1].c_str())});
        }
        return all;
    }();
    // Skips the pairs of the earlier groups: group 1 with index 2 gives 3 + 2 = 5, the Map02_C
    // pair. The static array keeps the returned pointer valid for the block's piece set.
    size_t first = 0;
    for (uint32_t g = 0; g < group; ++g) first += kSetNames[g].size();
    const size_t at = std::min(first + index, labels.size() - 1);
    return labels[at].data();
}

int32_t cellOf(float v) { return static_cast<int32_t>(v) / 16; }

}  // namespace

const ChipRewrite* findRewrite(uint32_t group, uint16_t chip) {
    if (group >= kGroupCount) return nullptr;
    for (const ChipRewrite& entry : table(group)) {
        if (entry.chip == chip) return &entry;
    }
    return nullptr;
}

cGmk06PieceManager::cGmk06PieceManager(const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::Origin& origin) {
    if (set.labels == nullptr || set.labelCount == 0) return;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(kBurst.count);
    const float sx = (origin.flags & 1u) != 0 ? -1.0f : 1.0f;
    const float sy = (origin.flags & 2u) != 0 ? -1.0f : 1.0f;
    for (uint32_t i = 0; i < kBurst.count; ++i) {
        const float r1 = randomFloat(1.0f), r2 = randomFloat(1.0f), r3 = randomFloat(1.0f), r4 = randomFloat(1.0f);
        // Each piece gets its own sector of the circle. With draws from 0 to 1 and a count of 5,
        // the step is 72 degrees and piece 1 flies between 36 and 108 degrees. The angle starts at
        // the y axis, since sine goes to x and cosine to y.
        const float theta = static_cast<float>(i) * step + (r1 - 0.5f) * step;
        const float s = std::sin(theta), co = std::cos(theta);
        const float px = r2 * kBurst.rangeX * 0.5f * s + sx * kBurst.offsetX;
        const float py = r3 * kBurst.rangeY * 0.5f * co + sy * kBurst.offsetY;
        const float m = kBurst.speedMin + r4 * (kBurst.speedMax - kBurst.speedMin);
        const uint32_t label = set.labels[i >= 2 && set.labelCount > 1 ? 1 : 0];
        EffBrokenPiece::cPiece::SPtr piece(new EffBrokenPiece::cPiece(set.osbName, label, kBurst.mapCollision != 0,
                                                                      kBurst.gravity != 0, true, set.blink != 0));
        addToSceneLayer(piece.get(), kBurstLayer, nullptr);
        piece->setPosition(QorVec3(origin.position.x + px, origin.position.y + py, 0.0f));
        piece->setSpeed(QorObjMotion::kPositionY, m * co + origin.velocity.y, QorObjMotion::kNeverEnds);
        piece->setSpeed(QorObjMotion::kPositionX, m * s + origin.velocity.x, QorObjMotion::kNeverEnds);
        pieces.emplace_back(piece);
    }
}

// A burst takes its remaining pieces with it; those that have already gone read as null and are
// skipped.
cGmk06PieceManager::~cGmk06PieceManager() {
    for (QorTWeakPointer<EffBrokenPiece::cPiece>& piece : pieces) {
        if (EffBrokenPiece::cPiece* alive = piece.get()) alive->requestEnd();
    }
}

cGmk06::cGmk06(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBase(static_cast<int32_t>(a), b, c, d, e) {
    // The cast turns a negative b into a huge number, so one comparison sends values off either
    // end of the table to the one-cell block.
    variant_ = static_cast<uint32_t>(b) < kSizeCount ? static_cast<uint32_t>(b) : 0;
    subKind = kSubKind;
    setPosition(position);
    visible = 0;
    createObjSeq(kOsb, 14, 0);
    playObjSeq(hashName(kSizes[variant_].label), 0);
    width_ = kSizes[variant_].width;
    height_ = kSizes[variant_].height;
    const QorScroll* scroll = GmkQuery::stageScroll();
    // Only the cell under the block's own position decides the piece set, which then serves the
    // whole block. Without a scroll the chip is 0, which matches nothing, and setIndex_ stays 0.
    const uint16_t chip = scroll != nullptr ? scroll->getChip(0, cellOf(position.x), cellOf(position.y)) : 0;
    if (const ChipRewrite* entry = findRewrite(a, chip)) setIndex_ = entry->pieceSet;
    pieces_ = EffBrokenPiece::PieceSet{kOsb, setLabels(a < kGroupCount ? a : 0, setIndex_), 2, 0};
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    attachHitParamsToObjSeq(0);
    switchAction<&cGmk06::coActionStay>(this);
}

cGmk06::~cGmk06() = default;

// A missing attacker and the kinds not listed may break the block. The failed casts differ: a
// shell that is no cPshWork is refused, while a player that is no cBody is let through. Player
// action 14 counts only for character 1.
bool cGmk06::canTakeDamage(DamageInfo& info) {
    cHitWork* attacker = info.other;
    if (attacker == nullptr) return true;
    switch (attacker->getWorkKind()) {
        case kKindPlayerShell: {
            auto* shell = dynamic_cast<cPshWork*>(attacker);
            return shell != nullptr && shell->hitRule != 0;
        }
        case kKindPlayer: {
            auto* body = dynamic_cast<PlBase::cBody*>(attacker);
            if (body == nullptr || body->subKind > 7) return true;
            switch (body->actionId) {
                case 12:
                case 13:
                case 15:
                case 16: return false;
                case 14: return getPlayerCharacter(static_cast<int>(body->getPlayerIndex())) == 1;
                default: return true;
            }
        }
        case kKindGimmick: return attacker->subKind != kSawSubKind;
        default: return true;
    }
}

void cGmk06::onDamage(DamageInfo&) {
    GmkQuery::playSound(*this, 0x7fe6d01f, 0x8001);
    // Breaking comes before the switch so that lastBurst_ is set when coActionDead first looks at
    // it; otherwise the block could end without waiting for its debris.
    breakCells();
    switchAction<&cGmk06::coActionDead>(this);
}

void cGmk06::startActionDead() {
    switchAction<&cGmk06::coActionDead>(this);
}

// A Block_F at (32, 48) covers columns 2 and 3 and rows 3 to 5, and the burst of its last cell
// starts at (48, 80). Cells whose chip has no entry are left as they are. Without a scroll nothing
// breaks, yet onDamage still ends the block.
void cGmk06::breakCells() {
    QorScroll* scroll = GmkQuery::stageScroll();
    if (scroll == nullptr) return;
    const QorVec3 p = getPosition();
    const int32_t c0 = cellOf(p.x), r0 = cellOf(p.y);
    for (uint32_t i = 0; i < width_; ++i) {
        for (uint32_t k = 0; k < height_; ++k) {
            const int32_t column = c0 + static_cast<int32_t>(i), row = r0 + static_cast<int32_t>(k);
            const ChipRewrite* entry = findRewrite(static_cast<uint32_t>(createWord0), scroll->getChip(0, column, row));
            if (entry == nullptr) continue;
            spawnPieceBurst(QorVec3(p.x + 16.0f * static_cast<float>(i), p.y + 16.0f * static_cast<float>(k), 0.0f));
            scroll->setChip(0, column, row, entry->replacement);
        }
    }
}

void cGmk06::spawnPieceBurst(const QorVec3& position) {
    // Adds one shared push of length 1 to all pieces of the cell. With draws from 0 to 1 the angle
    // covers half a circle, so the push may go to either side but has no negative y part.
    const float alpha = randomFloat(1.0f) * std::numbers::pi_v<float>;
    EffBrokenPiece::Origin origin{position, movement().directionFlags, QorVec3(std::cos(alpha), std::sin(alpha), 0.0f)};
    cGmk06PieceManager::SPtr burst(new cGmk06PieceManager(pieces_, origin));
    // Overwritten by the next cell's burst, so only the last one holds back the block's end.
    lastBurst_ = burst.get();
    QorWorkBase::addToSceneLayer(burst.get(), kBurstLayer, nullptr);
}

QorCo cGmk06::coActionStay(QorTask::QorCoArgs& args) {
    hits().flags |= kHitActive;
    visible = 1;
    while (args.isEnd == 0) co_await qorNextFrame();
    co_return;
}

// The hit flag goes first, so no second hit arrives while debris flies. If no cell broke,
// lastBurst_ is null and the wait is skipped. An action told to end during the wait returns
// without setting workFlags or requesting the end.
QorCo cGmk06::coActionDead(QorTask::QorCoArgs& args) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    while (lastBurst_.get() != nullptr && !lastBurst_.get()->hasEnded()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    workFlags |= 1u;
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk06(position, a, b, c, d, e));
}

}  // namespace Gmk06
