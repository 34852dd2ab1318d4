/*
 * Feeds a fixed set of damage boxes to the hit system and turns a hit on them into a change of the
 * stage's cells. The create word picks the box table, and postProc submits that table anew each
 * frame so that attacks can meet it. A hit arrives in onDamage, which looks for a suitable cell
 * near the contact point and creates a rewrite object there. The chips are left to that object;
 * the manager keeps no record of earlier hits.
 */
#include "game/gimmick/stage/GmkFreezeCellManager.h"

#include "game/gimmick/stage/Gmk15.h"
#include "game/gimmick/stage/GmkFreezeCell.h"
#include "game/gimmick/stage/GmkSt05Freezing.h"

namespace GmkFreezeCell {

namespace {

using Box = QorSHitEng::QorHitBox;

constexpr uint32_t kFreezingKind = 0x4;
constexpr int32_t kRewriteLayer = 4;

const Box kStage3[] = {
    {19360, 1096, 32, 208}, {19384, 1000, 16, 16},  {19400, 984, 16, 48},   {22064, 1080, 32, 240},
    {22240, 1160, 32, 112}, {22424, 1096, 400, 16}, {22440, 1000, 368, 16}, {22264, 976, 16, 32},
    {22616, 1000, 16, 80},  {22744, 976, 16, 32},   {22784, 1000, 96, 16},  {22816, 1104, 32, 192},
    {28808, 976, 16, 32},   {28824, 1000, 48, 16},  {28840, 1104, 16, 192}, {32104, 976, 16, 32},
    {32200, 1000, 208, 16}, {32376, 1016, 176, 16}, {32488, 1032, 80, 16},  {32576, 1048, 128, 16},
    {32632, 1000, 16, 80},  {32576, 1128, 32, 144}, {32664, 984, 16, 48},   {32776, 1016, 240, 16},
    {32992, 1000, 224, 16}, {33096, 976, 16, 32},   {32688, 1112, 32, 176},
};

const Box kStage5[] = {
    {592, 272, 320, 64},     {464, 392, 32, 176},     {1080, 264, 432, 48},    {1248, 384, 32, 192},
    {2800, 1896, 416, 48},   {3248, 1896, 416, 48},   {3656, 1896, 336, 48},   {3992, 1896, 272, 48},
    {4096, 1896, 128, 48},   {3240, 1696, 1232, 32},  {5840, 1896, 1248, 48},  {8064, 1720, 224, 80},
    {8552, 1704, 592, 48},   {9024, 1704, 192, 48},   {9384, 1704, 240, 48},   {9456, 1824, 64, 192},
    {10576, 1696, 160, 32},  {10904, 1696, 48, 32},   {17328, 1200, 32, 480},  {18368, 1176, 1248, 48},
    {18368, 976, 1216, 32},  {4968, 1176, 1296, 48},  {5848, 976, 48, 32},     {6288, 976, 32, 32},
    {7504, 1008, 320, 96},   {7752, 992, 176, 64},    {7920, 984, 64, 48},     {8080, 1000, 256, 80},
    {11296, 1000, 576, 80},  {11800, 984, 304, 48},   {12312, 984, 368, 48},   {13184, 1176, 1248, 48},
    {2624, 360, 32, 240},    {3184, 456, 256, 48},    {3576, 456, 464, 48},    {3960, 456, 240, 48},
    {3680, 256, 1216, 32},   {8728, 448, 560, 64},    {8776, 256, 496, 32},    {11872, 456, 1248, 48},
    {12720, 264, 32, 48},    {12808, 296, 208, 16},   {12896, 392, 32, 176},   {13320, 272, 400, 64},
    {13856, 264, 480, 48},   {14376, 256, 368, 32},
};

const Box kStage5Side[] = {{10768, 1696, 160, 32}, {11016, 1696, 112, 32}};

// The constructor stores a pointer to this record in the hit parameters, so it has to outlive the
// managers; namespace scope sees to that.
const HitParam::LifeRecord kLife = {65535.0f, 0};

HitParam::DefenceEntry makeDefence() {
    HitParam::DefenceEntry d;
    d.defence = 0.0f;
    d.weakness = 1.0f;
    d.flags = 0;
    d.freezeTime = 0.0f;
    d.hitStopFactor = 0.0f;
    return d;
}
const HitParam::DefenceEntry kDefence = makeDefence();

}  // namespace

cManager::cManager(uint32_t variant, uint32_t label) : cGmkWork(static_cast<int32_t>(variant), 0, 0, 0, label, 3) {
    subKind = kSubKind;
    setPosition(QorVec3());
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    startCo<&cManager::postProc>(this, kGroupUpdate);
}

cManager::~cManager() = default;

// The spans refer to static tables, so they stay valid after the call and postProc can hand on
// their data pointer. An unknown variant gives an empty span, for which postProc submits nothing.
std::span<const QorSHitEng::QorHitBox> cManager::boxes() const {
    switch (variant()) {
        case 0: return kStage3;
        case 1: return kStage5;
        case 2: return kStage5Side;
        default: return {};
    }
}

void cManager::onDamage(DamageInfo& info) {
    // One matching bit is enough: a kind of 0x5 gives 0x5 & 0x4 = 0x4 and counts as freezing,
    // while 0x3 gives 0 and counts as breaking.
    const bool freezing = (info.attackKind & kFreezingKind) != 0;
    QorVec3 at;
    // The predicate has to match the attack, because the cell found here is where the rewrite
    // object goes. Without a matching cell the hit has no effect.
    if (!findProbe(QorVec3(info.contactX, info.contactY, info.contactZ),
                   freezing ? &isFreezeTargetCellAt : &isFreezableCellAt, at)) {
        return;
    }
    const uint8_t mode = freezing ? 0 : 1;
    // Variant 0 alone uses Gmk15; variants 1 and 2 share the stage-5 object. The mode travels as
    // its a word, 0 to freeze and 1 to break.
    QorWorkBase::SPtr rewrite = variant() == 0 ? Gmk15::cGmk15::create(at, 0x6000f, mode, 0, 0, 0, 0)
                                               : GmkSt05Freezing::cGmkSt05Freezing::create(at, 0, mode, 0, 0, 0, 0);
    if (rewrite) addToSceneLayer(rewrite.get(), kRewriteLayer, nullptr);
}

QorCo cManager::postProc(QorTask::QorCoArgs& args) {
    // An entry lasts for one frame, so each pass pushes it again; pushing it just once would leave
    // nothing to hit from the next frame on.
    while (args.isEnd == 0) {
        const std::span<const QorSHitEng::QorHitBox> own = boxes();
        if (!own.empty()) {
            // No node: the boxes are compared as they stand, in world coordinates.
            QorSHitEng::QorHitEntry entry;
            entry.boxCount = static_cast<uint32_t>(own.size());
            entry.boxes = own.data();
            hits().params->damageEntries.push_back(entry);
        }
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace GmkFreezeCell
