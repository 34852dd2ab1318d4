/*
 * Builds the records enemies are set up from, such as defence, ice, shots and debris, and runs the
 * small per-frame tests for turning, being seen and dying. The ice and shot records keep the
 * pointers they are given, so the boxes and tables behind them must stay alive as long as a record
 * is used. State that lasts between frames belongs to the caller and is passed in by reference.
 * Sheet values are found by the hashes of title and item, so a reader must spell both exactly as
 * the registration did.
 */
#include "game/enemy/common/EnemyShared.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEshLaunched.h"

namespace EmShared {

namespace {

// The ice of the plain enemies is a solid box of this cell attribute.
constexpr uint32_t kIceCellFlags = 0x01010010u;

}  // namespace

const Labels& labels() {
    // The hashes are listed in the field order of Labels. All fields have the same type, so a name
    // added or moved on one side only would shift the labels without a compile error.
    static const Labels table{hashName("appear"), hashName("walk"),    hashName("walk0"),   hashName("walk1"),
                              hashName("stay"),   hashName("coineff"), hashName("frozen0"), hashName("frozen1")};
    return table;
}

HitParam::DefenceEntry plainDefence() {
    HitParam::DefenceEntry entry;
    initDefenceRecord(entry, 0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f);
    return entry;
}

cHitWork::FreezeSpriteEntry solidIce(const cHitWork::FreezeBox* boxes, uint32_t count) {
    cHitWork::FreezeSpriteEntry entry;
    entry.freezeBoxes = boxes;
    entry.freezeBoxCount = count;
    entry.partKey = 0;
    entry.freezeLabel = labels().frozen0;
    entry.blinkLabel = labels().frozen1;
    entry.solidFlags = kIceCellFlags;
    entry.makeSolid = 1;
    return entry;
}

cHitWork::FreezeSpriteEntry solidIceSecondLabels(const cHitWork::FreezeBox* boxes, uint32_t count) {
    // Starting from solidIce keeps the boxes, part and solid flags of both poses alike; only the
    // two labels are replaced.
    cHitWork::FreezeSpriteEntry entry = solidIce(boxes, count);
    static const uint32_t freeze = hashName("frozen2");
    static const uint32_t blink = hashName("frozen3");
    entry.freezeLabel = freeze;
    entry.blinkLabel = blink;
    return entry;
}

bool markSeenOnScreen(const QorVec3& position, uint8_t& seen) {
    if (seen == 0 && isInScreenRange(position)) seen = 1;
    return seen != 0;
}

bool patrolTurn(const cHitWork& self, float dirX, int32_t framesSinceTurn, int32_t turnLimit, uint8_t& leaving) {
    // A wall on either side turns the enemy at once, whatever dirX and the turn limit say.
    if ((self.movement().flags & (cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft)) != 0) return true;
    QorVec3 camera;
    getCameraPosition(camera);
    const float dx = self.getPosition().x - camera.x;
    // The product is positive only when the enemy heads further out: at dx 300 walking right gives
    // a positive value, while walking left, back towards the camera, gives a negative one and no
    // turn.
    if (std::fabs(dx) >= kScreenRangeX && dirX * dx > 0.0f) {
        // Compared as unsigned, a turnLimit of -1 becomes 4294967295, so an enemy with that limit
        // practically never turns at the screen edge and is marked as leaving instead.
        if (static_cast<uint32_t>(framesSinceTurn) >= static_cast<uint32_t>(turnLimit)) return true;
        leaving = 1;
    }
    return false;
}

// A shell that is out costs at least two calls: the one that clears shellOut still answers false,
// and the next one ends the shell and the enemy.
bool endOnceShellRests(cHitWork& self, cEshLaunched* shell, bool& shellOut) {
    if (!shellOut) {
        if (shell != nullptr) shell->requestEnd();
        self.requestEnd();
        return true;
    }
    // A shell ended from outside frees the enemy as one back at rest does: waiting for it would
    // keep the dead enemy, hidden, for ever.
    if (shell == nullptr || !shell->isActive()) shellOut = false;
    return false;
}

bool isQualifyingPlayer(uint32_t player) {
    return cWorkLinks::players().isPlayerActive(player);
}

uint32_t nearestPlayer(const QorVec3& point) {
    uint32_t best = 2;
    float bestDistance = 0.0f;
    // On a tie the second player wins, so it is tried first.
    for (uint32_t player : {1u, 0u}) {
        if (!isQualifyingPlayer(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        const float dx = c.x - point.x;
        const float dy = c.y - point.y;
        // Squared distance is enough for comparing, so no root is taken; z plays no part.
        const float d = dx * dx + dy * dy;
        // While best is 2, bestDistance holds no real distance, so the first qualifying player is
        // taken however far away. After that only a strictly smaller value wins: with both players
        // at 25.0, player 1 stays.
        if (best == 2 || d < bestDistance) {
            best = player;
            bestDistance = d;
        }
    }
    return best;
}

float detectRangeFor(const float (&table)[4], int32_t p0) {
    // The range is tested before the table is read, so -1 or 4 gives 0.0 instead of reading
    // outside the four entries.
    return p0 >= 0 && p0 < 4 ? table[p0] : 0.0f;
}

bool hasSceneLayer(int32_t index) {
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    return contexts != nullptr && contexts->getLayerRoot(index) != nullptr;
}

void registerFloatSheet(const char* title, std::initializer_list<std::pair<const char*, float>> items) {
    // Sized up front because the loop fills existing slots through n rather than appending.
    std::vector<cParamEntry> entries(items.size());
    size_t n = 0;
    for (const auto& [item, value] : items) cParamEntry::initFloat(entries[n++], item, value);
    registerParamSheet(std::move(entries), title);
}

float readSheetFloat(const char* title, const char* item) {
    return getParamValue(hashName(title), hashName(item));
}

void registerSheet(const char* title, std::initializer_list<SheetItem> items) {
    // Naming the vector type selects the overload below; handing the list on as it is would call
    // this function again without end.
    registerSheet(title, std::vector<SheetItem>(items));
}

void registerSheet(const char* title, const std::vector<SheetItem>& items) {
    std::vector<cParamEntry> entries(items.size());
    size_t n = 0;
    for (const SheetItem& item : items) {
        // Integer items also travel as float, so the cast drops any fraction (2.9 registers as 2),
        // and whole numbers above 16777216 may already have been rounded.
        if (item.integer) cParamEntry::initInteger(entries[n++], item.name, static_cast<int32_t>(item.value));
        else cParamEntry::initFloat(entries[n++], item.name, item.value);
    }
    registerParamSheet(std::move(entries), title);
}

int32_t readSheetInt(const char* title, const char* item) {
    return static_cast<int32_t>(getParamValueInt(hashName(title), hashName(item)));
}

EffBrokenPiece::BurstParam fallingBurst(uint32_t count, float offsetY, float rangeX, float rangeY, float speedMin,
                                        float speedMax) {
    EffBrokenPiece::BurstParam param;
    param.count = count;
    param.offsetX = 0.0f;
    param.offsetY = offsetY;
    param.rangeX = rangeX;
    param.rangeY = rangeY;
    param.speedMin = speedMin;
    param.speedMax = speedMax;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    return param;
}

void burstFromCentre(cHitWork& self, const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::BurstParam& param,
                     const QorVec3& velocity, int32_t layer) {
    QorVec3 centre;
    self.getCenter(centre);
    burstAt(self, centre, set, param, velocity, layer);
}

void burstAt(cHitWork& self, const QorVec3& point, const EffBrokenPiece::PieceSet& set,
             const EffBrokenPiece::BurstParam& param, const QorVec3& velocity, int32_t layer) {
    // Tested before any piece is created, so without the layer nothing is built that would have no
    // place to go.
    if (!hasSceneLayer(layer)) return;
    EffBrokenPiece::Origin origin;
    initBrokenPieceParam(origin);
    origin.position = point;
    origin.flags = self.movement().directionFlags;
    origin.velocity = velocity;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    QorWorkBase::addToSceneLayer(burst.get(), layer, nullptr);
}

namespace {
constexpr HitParam::LifeRecord kBlastLife{1.0f, 0};
constexpr HitParam::AttackEntry kBlastAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry& blastDefence() {
    // Built on first use and kept until the program ends, because makeCommonBlast hands out its
    // address in every parameter set.
    static const HitParam::DefenceEntry entry = [] {
        HitParam::DefenceEntry e;
        initDefenceRecord(e, 0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);
        return e;
    }();
    return entry;
}
}  // namespace

cEshStdParam makeCommonBlast(const char* label) {
    cEshStdParam param;
    // The defaults must go in first: fields not assigned below keep the values set here, and a
    // later call could overwrite the ones that are.
    cEshStdParam::init(param);
    param.osbName = "EffCmm.osb";
    param.renderPass = 16;
    param.startAnim = hashName(label);
    param.action = 0;
    param.lifeTime = 120.0f;
    param.outMarginX = 64.0f;
    param.outMarginY = 64.0f;
    param.lifeRecord = &kBlastLife;
    param.attackRecord = &kBlastAttack;
    param.defenceRecord = &blastDefence();
    param.probeCountX = 1;
    param.probeCountY = 1;
    param.hitEffectCategory = cEshStdParam::kNoEffect;
    param.hitEffectIndex = 0;
    param.deadEffectCategory = cEshStdParam::kNoEffect;
    param.deadEffectIndex = 0;
    return param;
}

cEshStdParam makeStraightShot(const char* osbName, uint32_t moveAnim, uint32_t endAnim, float speed,
                              const HitParam::LifeRecord* life, const HitParam::AttackEntry* attack,
                              const HitParam::DefenceEntry* defence, int32_t hitEffectIndex) {
    cEshStdParam param;
    cEshStdParam::init(param);
    param.osbName = osbName;
    param.renderPass = 16;
    param.moveAnim = moveAnim;
    param.endAnim = endAnim;
    param.action = 2;
    // The speed travels in the first general parameter slot, next to the action number chosen
    // above; the second slot is set to zero explicitly.
    param.param[0] = speed;
    param.param[1] = 0.0f;
    param.lifeTime = cEshStdParam::kForever;
    param.lifeRecord = life;
    param.attackRecord = attack;
    param.defenceRecord = defence;
    param.hitEffectCategory = 0;
    param.hitEffectIndex = hitEffectIndex;
    param.deadEffectCategory = 0;
    param.deadEffectIndex = 3;
    return param;
}

}  // namespace EmShared
