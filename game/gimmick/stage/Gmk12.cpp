/*
 * Builds the lantern from its placement words, takes damage on it, and turns the breaking hit into
 * pieces, a sound and a drop. The constructor refuses an unknown look before setting anything up,
 * and look() then indexes the label and ice tables without further checks. Both damage handlers
 * lower the same life value and meet in breakOpen, which picks the item and stores it in the
 * object's own drop table. The destroy coroutine started last reads that choice, so the choice
 * must be complete before startOnDestroy is called.
 */
#include "game/gimmick/stage/Gmk12.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk12 {

namespace {

constexpr const char* kOsb = "Set12_01.osb";
constexpr uint32_t kRenderPass = 14;
constexpr int32_t kDebrisLayer = 14;
constexpr uint32_t kBreakCue = 0x99b6ccd4, kBreakBank = 0x8001;

const HitParam::LifeRecord kLife = {0.1f, 0};
HitParam::DefenceEntry lanternDefence() {
    HitParam::DefenceEntry d;
    d.weakness = 1.0f;
    d.freezeTime = 1.0f;
    return d;
}
const HitParam::DefenceEntry kDefence = lanternDefence();
const cHitWork::FreezeBox kIceBlock = {0.0f, 8.0f, 16.0f, 16.0f};

// Labels count the looks from 1: look 0 with "_Fragment2" gives "Candle1_Fragment2". snprintf cuts
// off whatever passes 39 characters, so a much longer suffix would quietly hash to a different
// label.
std::string candle(uint32_t look, const char* suffix) {
    char text[40];
    std::snprintf(text, sizeof text, "Candle%u%s", look + 1, suffix);
    return text;
}

// One row for each look, hashed on the first call. A lantern keeps a pointer into this table, so
// the vector is static and does not change once built.
const cHitWork::FreezeSpriteEntry* freezeEntries() {
    static const char* const kFrozen[kLooks][2] = {
        {"Frozen1", "Frozen0"}, {"Frozen2", "Frozen0"}, {"Frozen3", "Frozen0"},
        {"Frozen4", "Frozen04"}, {"Frozen5", "Frozen05"}};
    static const std::vector<cHitWork::FreezeSpriteEntry> entries = [] {
        std::vector<cHitWork::FreezeSpriteEntry> out(kLooks);
        for (uint32_t look = 0; look < kLooks; ++look) {
            out[look].freezeBoxes = &kIceBlock;
            out[look].freezeBoxCount = 1;
            out[look].freezeLabel = hashName(kFrozen[look][0]);
            out[look].blinkLabel = hashName(kFrozen[look][1]);
            out[look].solidFlags = GmkQuery::kIceBlockFlags;
            out[look].makeSolid = 1;
        }
        return out;
    }();
    return entries.data();
}

// Reads four bits, counted from the lowest: field 1 of 0x321 is 2. The index must stay below 8,
// since shifting 32 bits by 32 is undefined.
uint32_t field(int32_t word, uint32_t index) { return (static_cast<uint32_t>(word) >> (4 * index)) & 0xfu; }

int32_t byLevel(uint32_t level, uint32_t when, int32_t then, int32_t otherwise) {
    return level == when ? then : otherwise;
}

// Used when both selection words are 0. One level is singled out per character: character 0 gets
// 14 at level 1 and 13 at other levels, character 3 gets 24 at level 0 and 55 above it.
// kNoCharacter lands in the default.
int32_t lookOneByCharacter(uint32_t k, uint32_t level) {
    switch (k) {
        case 0: return byLevel(level, 1, 14, 13);
        case 1: return byLevel(level, 1, 17, 16);
        case 2: return byLevel(level, 1, 21, 20);
        case 3: return byLevel(level, 0, 24, 55);
        case 4: return byLevel(level, 2, 29, 27);
        case 5: return byLevel(level, 1, 32, 31);
        case 6: return byLevel(level, 0, 35, 55);
        case 7: return byLevel(level, 1, 41, 40);
        default: return kNoItem;
    }
}

int32_t lookOneByField(uint32_t k, uint32_t n, uint32_t level) {
    // Characters 3 and 6 have no tiers of their own.
    if (k == 3) return n == 15 ? 55 : byLevel(level, 0, 24, 55);
    if (k == 6) return n == 15 ? 55 : byLevel(level, 0, 35, 55);
    // Rows 3 and 6 are empty because those characters have returned above, and the shorter rows
    // are padded with kNoItem. Character 4 with n = 3 gets kTiers[4][2] = 28.
    static const int32_t kTiers[8][5] = {
        {13, 14, 15, kNoItem, kNoItem}, {16, 17, 18, 19, kNoItem}, {20, 21, 22, 23, kNoItem}, {},
        {26, 27, 28, 29, 30},           {31, 32, 33, 34, kNoItem}, {},                        {40, 41, 42, kNoItem, kNoItem}};
    if (k >= 8) return kNoItem;
    // 15 is not a tier: it gives kind 4 to the characters that have a row, while 3 and 6 got 55
    // for it above. A field of 0 or 6 to 14 falls through to no item.
    if (n == 15) return 4;
    if (n >= 1 && n <= 5) return kTiers[k][n - 1];
    return kNoItem;
}

// The level of the character that the attacking player body plays, or of a player shell's
// body; 0 for any other attacker.
uint32_t attackerLevel(uint32_t k) {
    // kNoCharacter is 255, so it stops here too and is not passed to getCharacterLevel.
    if (k >= 8) return 0;
    const GameData::cGameData* data = GameData::getCurrentGameData();
    return data != nullptr ? data->getCharacterLevel(k) : 0u;
}

// A player shell stands for its attack source. If that source is null, dynamic_cast yields null as
// well and the result is kNoCharacter, as it is for a body of another kind, a missing slot or a
// character number of 8 or more.
uint32_t attackerCharacter(cHitWork* attacker) {
    if (attacker == nullptr) return kNoCharacter;
    cHitWork* source = attacker;
    if (attacker->getWorkKind() == cWork::kKindPlayerShell) source = attacker->getAttackSource();
    auto* body = dynamic_cast<cPlWork*>(source);
    if (body == nullptr || body->getWorkKind() != cWork::kKindPlayer) return kNoCharacter;
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    const uint32_t k = slot != nullptr ? slot->getPlayerCharacter(body->getPlayerIndex()) : kNoCharacter;
    return k < 8 ? k : kNoCharacter;
}

}  // namespace

// With a = 1, 0x00010300 becomes 0x00020100. In lookOneByField, character 2 then gets 20 where the
// placed 3 would have given 22, and character 4 gets 27 where the placed 1 would have given 26.
int32_t placedSelectionWord(uint32_t a, int32_t word) {
    if (a != 1) return word;
    uint32_t w = static_cast<uint32_t>(word);
    if (((w >> 8) & 0xfu) == 3) w = (w & ~0xf00u) | 0x100u;
    if (((w >> 16) & 0xfu) == 1) w = (w & ~0xf0000u) | 0x20000u;
    return static_cast<int32_t>(w);
}

int32_t chooseItem(uint32_t look, int32_t b, int32_t c, uint32_t k, uint32_t level, uint32_t episode) {
    switch (look) {
        case 0: {
            static const int32_t kKinds[13] = {3, 0, 1, 3, 4, 8, 9, 10, 11, 12, 25, 37, 38};
            // The field can hold up to 15 but the table ends at 12: a field of 5 gives kind 8, and
            // 13 to 15 give no item.
            const uint32_t n = field(b, 0);
            return n < 13 ? kKinds[n] : kNoItem;
        }
        case 1: {
            if (b == 0 && c == 0) return lookOneByCharacter(k, level);
            if (k >= 8) return kNoItem;
            // Character 7 shares the first field with character 0.
            const uint32_t index = k == 7 ? 0 : k;
            uint32_t n = field(b, index);
            // A first choice equal to the character's level gives way to the second word.
            // Character 0 at level 1 with 1 in b and 2 in c ends with n = 2, kind 14; at level 0
            // the 1 stands and gives 13.
            if (n == level) n = field(c, index);
            return lookOneByField(k, n, level);
        }
        case 2: return episode == 0 || episode == 1 ? 10 : 22;
        case 3: {
            const uint32_t n = field(b, 0);
            static const int32_t kKinds[5] = {0, 0, 1, 37, 38};
            return n < 5 ? kKinds[n] : kNoItem;
        }
        case 4: return episode == 1 || episode == 2 ? 10 : 26;
        default: return kNoItem;
    }
}

cGmk12::cGmk12(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    // A look without labels or ice would show nothing and index past its tables.
    if (a >= kLooks) {
        requestEnd();
        return;
    }
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    // lifeRecord is a pointer, so the constant has to outlive the lanterns; life beside it is this
    // lantern's own running value.
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    freezing().sprites = &freezeEntries()[a];
    freezing().spriteCount = 1;
    // Title and key must match those in registerGmk12ParamSheet, which enters 3. A value of 0 or
    // less is kept here and raised to 1 in breakOpen.
    fragments = static_cast<int32_t>(getParamValueInt(hashName(kSheetTitle), hashName("破片数")));
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = -0.5f;
    movement().body.width = 16.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 2;
    movement().body.probeRows = 2;
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    switchAction<&cGmk12::coOnCreate>(this);
}

cGmk12::~cGmk12() = default;

int32_t cGmk12::getHitEffectIndex() { return 1; }

void cGmk12::startOnDestroy() {
    switchAction<&cGmk12::coOnDestroy>(this);
}

// The maximum life is 0.1, so damage of 0.1 or more breaks the lantern at once, while 0.05 leaves
// about 0.05 and returns. The clamp stops life at 0 and keeps negative damage from lifting it
// above the maximum.
void cGmk12::onDamage(DamageInfo& info) {
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    if (hits().params->life > 0.0f) return;
    breakOpen(info, true);
}

// Works on the same life as onDamage, so damage taken before the freeze still counts.
void cGmk12::onDamageFrozen(DamageInfo& info) {
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    if (hits().params->life > 0.0f) return;
    breakOpen(info, false);
}

void cGmk12::breakOpen(DamageInfo& info, bool pieces) {
    if (pieces) {
        // Without an attacker, or from its very centre, the pieces get no push.
        QorVec3 direction;
        if (info.other != nullptr) {
            QorVec3 own, other;
            getCenter(own);
            info.other->getCenter(other);
            const float dx = own.x - other.x, dy = own.y - other.y, dz = own.z - other.z;
            const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (length > 0.0f) direction = QorVec3(dx / length, dy / length, dz / length);
        }
        static const std::vector<uint32_t> labels = [] {
            std::vector<uint32_t> out;
            for (uint32_t l = 0; l < kLooks; ++l) {
                // Three labels per look in a row, so look 2 starts at index 6 with
                // "Candle3_Fragment1". The look() * 3 below relies on this layout.
                for (int f = 1; f <= 3; ++f) out.push_back(hashName(candle(l, ("_Fragment" + std::to_string(f)).c_str()).c_str()));
            }
            return out;
        }();
        EffBrokenPiece::PieceSet set{kOsb, &labels[look() * 3], 3, 1};
        EffBrokenPiece::BurstParam param;
        param.count = static_cast<uint32_t>(fragments > 0 ? fragments : 1);
        param.offsetY = 8.0f;
        param.rangeX = param.rangeY = 16.0f;
        param.speedMin = 2.0f;
        param.speedMax = 4.0f;
        param.gravity = 1;
        EffBrokenPiece::Origin origin;
        getCenter(origin.position);
        // The pieces fly up from the lantern whichever way it was struck.
        origin.flags = 0;
        // direction has length 1 or is zero: struck from 30 units to the left at the same height
        // it is (1, 0, 0), and the velocity becomes (2, 0, 0).
        origin.velocity = QorVec3(direction.x * 2.0f, direction.y * 2.0f, direction.z * 2.0f);
        EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
        GmkQuery::joinSceneLayer(burst.get(), kDebrisLayer);
    }
    // Without a player behind the hit, k is 255 and the level 0. Look 1 then gives nothing, while
    // the other looks do not depend on the attacker.
    const uint32_t k = attackerCharacter(info.other);
    const uint32_t level = k < 8 ? attackerLevel(k) : 0u;
    const int32_t kind = chooseItem(look(), createWord1, createWord2, k, level, getCurrentEpisode());
    if (kind != kNoItem) {
        chosenKind = kind;
        // A member array, because params keeps its address beyond this block and dropItem is
        // called from coOnDestroy.
        dropTable[0] = HitParam::DropEntry{static_cast<uint32_t>(kind), 100};
        dropTable[1] = HitParam::DropEntry{};
        hits().params->dropTable = dropTable;
        drop = 1;
    }
    startOnDestroy();
}

void cGmk12::onFreezeEnd() { playObjSeq(hashName(candle(look(), "").c_str()), 0); }

bool cGmk12::onSpawnFromSet(bool reset, uint32_t) {
    cSetLayerCtrlData* record = getSetLayerCtrl();
    // On difficulty 2 a reset wipes the defeated mark, so a broken lantern comes back. Otherwise
    // keepBrokenAway decides.
    if (record != nullptr && record->defeated != 0 && reset && getCurrentDifficulty() == 2) {
        record->defeated = 0;
        return true;
    }
    return GmkQuery::keepBrokenAway(*this);
}

QorCo cGmk12::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(hashName(candle(look(), "").c_str()), 0);
    co_return;
}

QorCo cGmk12::coOnDestroy(QorTask::QorCoArgs&) {
    GmkQuery::playSound(*this, kBreakCue, kBreakBank);
    // drop is still 0 when chooseItem returned kNoItem, and then no drop is requested.
    if (drop != 0) dropItem(0.0f, 0.0f);
    // Set when a lantern breaks; a lantern refused by the constructor ends without this bit.
    workFlags |= 1u;
    requestEnd();
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    // Both words are adjusted before construction, so breakOpen later reads the changed fields.
    // Building a cGmk12 directly would skip this step.
    return QorWorkBase::SPtr(new cGmk12(position, a, placedSelectionWord(a, b), placedSelectionWord(a, c), d, e));
}

void registerGmk12ParamSheet() {
    std::vector<cParamEntry> entries(1);
    cParamEntry::initInteger(entries[0], "破片数", 3);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk12
