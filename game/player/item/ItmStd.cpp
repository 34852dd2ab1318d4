/*
 * Turns an item's kind into an effect and runs the object that carries it in the world.
 * getItemEffect is the shared decoder: the constructor reaches it through isItemAlreadyTaken to
 * decide whether the item should exist, and collect uses it to change the current game data. An
 * item that passes the constructor's checks goes from the wait action to the appear action, or
 * straight to appear when timed, and its player-hit sub-action then polls for a collector. What
 * was taken is remembered as save flags, as bits of the boss rush's run word or as position keys,
 * and the constructor reads these back before it builds the next item.
 */
#include "game/player/item/ItmStd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSSetEng.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace ItmStd {

namespace {

constexpr uint32_t kBossRushSlot = 32;
// The boss-rush item mode whose items come once a run.
constexpr uint32_t kItemModeLimited = 0;
constexpr int32_t kItemLayer = 18;
constexpr float kActivationRange = 64.0f;
// Exclusive upper bound for a save flag number; getItemFlagBit rejects anything at or above it.
constexpr uint32_t kFlagBits = GameData::kFlagWords * 32;
// kRunItemKinds has 26 entries, which fill bits 0 to 25, so the life items start at 26 and flag
// index 37 ends on bit 63. Another entry in that table would collide with the first life item.
constexpr int32_t kRunLifeBit = 26;
constexpr int32_t kRunLifeCount = 38;  // the bits left in the 64-bit run word
// A timed item shows steadily for these 180 frames, then pulses for kVanishFrames, 300 frames in
// all.
constexpr float kFlickerFrames = 180.0f;
constexpr float kVanishFrames = 120.0f;

// Indexed directly by kind, so the order is fixed and several kinds share one sequence name.
const char* const kLabels[kLastKind + 1] = {
    "life_S", "life_M", "life_L", "MP_S", "MP_M", "MP_L", "attack_up", "defense_up",
    "score1", "score2", "score3", "score4", "score5",
    "pl1_weapon1", "pl1_weapon2", "pl1_weapon3",
    "pl2_weapon1", "pl2_weapon2", "pl2_weapon3", "pl2_weapon4",
    "pl3_weapon1", "pl3_weapon2", "pl3_weapon3", "pl3_weapon4",
    "pl4_weapon1", "1up",
    "pl5_weapon1", "pl5_weapon2", "pl5_weapon3", "pl5_weapon4", "pl5_weapon5",
    "pl6_weapon1", "pl6_weapon2", "pl6_weapon3", "pl6_weapon4",
    "pl7_weapon2", "pl7_weapon3", "Pl7_like1", "Pl7_like2", "life_M",
    "pl1_2p_weapon1", "pl1_2p_weapon2", "pl1_2p_weapon3",
    "KeyItem_01", "KeyItem_02", "KeyItem_03",
    "Pl1_like", "Pl2_like", "Pl3_like", "Pl4_like", "Pl5_like", "Pl6_like", "Pl7_like", "Pl8_like",
    "life_M", "life_M",
};

// The kinds whose boss-rush run bit is their place here.
const uint32_t kRunItemKinds[] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26,
                                  27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 41, 42};

// The sheet's hash is computed once, the row's name on every call.
int32_t sheetValue(const char* name) {
    static const uint32_t sheet = hashName("ITM:汎用アイテム");
    return static_cast<int32_t>(getParamValueInt(sheet, hashName(name)));
}

GameData::cGameData* slot() { return GameData::getCurrentGameData(); }

bool inBossRush() {
    const GameData::cGameData* s = slot();
    return s != nullptr && s->getSlotIndex() == kBossRushSlot;
}

// Without a slot the answer is 3, which matches neither of the values tested here (0 and 2), so
// the ordinary branch is taken.
uint32_t difficulty() {
    const GameData::cGameData* s = slot();
    return s != nullptr ? s->params().difficulty : 3;
}

// Points into the manager's own parameters, so a write through it is the record itself. Null
// without a manager, which both callers test.
uint64_t* runItemWord() {
    sGameManager* manager = sGameManager::instance();
    return manager != nullptr ? &manager->localParams->collectedItems : nullptr;
}

// A sub-weapon item: {character, first kind}.
struct SubWeaponRange {
    // Both ends are inclusive. The distance from first becomes the effect's sub: kind 18 lies in
    // {16, 19, 1}, giving character 1 and sub 2, which collect stores as level 3.
    uint32_t first;
    uint32_t last;
    uint32_t character;
};
const SubWeaponRange kSubWeapons[] = {
    {13, 15, 0}, {16, 19, 1}, {20, 23, 2}, {24, 24, 3}, {26, 30, 4}, {31, 34, 5}, {35, 35, 6}, {40, 42, 7},
};

} // namespace

// Writes to out only when the kind has an effect, so the caller must pass a fresh ItemEffect,
// whose type is kEffectNone. The meaning of value depends on the type: an amount, a flag index or
// a character.
void getItemEffect(uint32_t kind, ItemEffect* out, int32_t flagIndex) {
    const bool casual = difficulty() == 2;
    auto set = [out](uint32_t type, int32_t value, uint32_t sub) { *out = ItemEffect{type, value, sub}; };
    switch (kind) {
        case 0: set(kEffectLife, sheetValue("HP回復小 回復量"), 0); return;
        case 1: set(kEffectLife, sheetValue("HP回復大 回復量"), 1); return;
        // Flag effects carry the placement's index as value, and sub selects the base in
        // getItemFlagBit.
        case 2: set(kEffectFlag, flagIndex, 0); return;
        case 3: set(kEffectWeaponPoints, sheetValue(casual ? "MP回復小 回復量（カジュアル）" : "MP回復小 回復量"), 0); return;
        case 4: set(kEffectWeaponPoints, sheetValue(casual ? "MP回復大 回復量（カジュアル）" : "MP回復大 回復量"), 1); return;
        case 5: set(kEffectFlag, flagIndex, 1); return;
        case 6: set(kEffectFlag, flagIndex, 2); return;
        case 7: set(kEffectFlag, flagIndex, 3); return;
        case 25: set(kEffectLives, 1, 0); return;
        case 39: set(kEffectLife, sheetValue("ヒーリングP 回復量"), 2); return;
        case 54: set(kEffectHealAll, 100, 0); return;
        default: break;
    }
    if (kind >= 8 && kind <= 12) {
        static const char* const scores[] = {"スコア1 取得量", "スコア2 取得量", "スコア3 取得量", "スコア4 取得量", "スコア5 取得量"};
        set(kEffectScore, sheetValue(scores[kind - 8]), kind - 8);
        return;
    }
    for (const SubWeaponRange& r : kSubWeapons) {
        if (kind >= r.first && kind <= r.last) {
            set(kEffectSubWeapon, static_cast<int32_t>(r.character), kind - r.first);
            return;
        }
    }
    // For food, sub is the character who likes it best; collect compares it with the collector's
    // character.
    if (kind >= 43 && kind <= 45) set(kEffectKey, 0, kind - 43);
    else if (kind >= 46 && kind <= 53) set(kEffectFood, 0, kind - 46);
}

// The sum is made in 64 bits because the placement's index can be any 32-bit number and must not
// overflow before the range check. Kind 5 with index 3 gives 84 + 3 = 87; kind 44 gives 98 + 1 =
// 99.
int32_t getItemFlagBit(const ItemEffect& effect) {
    int64_t bit = -1;
    if (effect.type == kEffectFlag) {
        static const int64_t bases[] = {80, 84, 94, 95};
        if (effect.sub < 4) bit = bases[effect.sub] + effect.value;
    } else if (effect.type == kEffectKey && effect.sub < 3) {
        bit = 98 + static_cast<int64_t>(effect.sub);
    }
    return bit >= 0 && bit < kFlagBits ? static_cast<int32_t>(bit) : -1;
}

// Only flag and key items leave a mark in the save, so other kinds are never reported as taken,
// nor is anything without a slot.
bool isItemAlreadyTaken(uint32_t kind, int32_t flagIndex) {
    ItemEffect effect;
    getItemEffect(kind, &effect, flagIndex);
    if (effect.type != kEffectFlag && effect.type != kEffectKey) return false;
    const GameData::cGameData* s = slot();
    if (s == nullptr) return false;
    // Flag 97 counts all three key items as taken, whatever their own flags say.
    if (effect.type == kEffectKey && s->isFlagSet(97)) return true;
    const int32_t bit = getItemFlagBit(effect);
    return bit >= 0 && s->isFlagSet(static_cast<uint32_t>(bit));
}

uint32_t getItemLabel(uint32_t kind) {
    // Built on the first call and kept, so later calls only index it.
    static const std::vector<uint32_t> hashes = [] {
        std::vector<uint32_t> out;
        for (const char* name : kLabels) out.push_back(hashName(name));
        return out;
    }();
    return kind <= kLastKind ? hashes[kind] : 0;
}

// Kind 1 is told apart by its flag index, the others by kind alone. Kind 26 stands at place 12 of
// the table, as 25 is left out, and so gets bit 12; kind 1 with index 2 gets bit 28.
int32_t getRunItemBit(uint32_t kind, int32_t flagIndex) {
    if (kind == 1) return flagIndex >= 0 && flagIndex < kRunLifeCount ? kRunLifeBit + flagIndex : -1;
    for (uint32_t i = 0; i < std::size(kRunItemKinds); ++i) {
        if (kRunItemKinds[i] == kind) return static_cast<int32_t>(i);
    }
    return -1;
}

cBody::cBody(const QorVec3& position, uint32_t kind, int32_t flagIndex, int32_t floating, int32_t timed,
             int32_t nodeWord)
    : cItmWork(flagIndex, floating, timed, static_cast<uint32_t>(nodeWord)) {
    // The kind is a byte of the placement data, but only the table's kinds exist.
    if (kind > kLastKind) {
        // Each early return leaves the item without sequence or action, with only the request to
        // end it.
        requestEnd();
        return;
    }
    setPosition(position);
    // The last kind is a bundle: it makes three drops side by side, at offsets 0, 8 and -8, and
    // ends without showing itself. The drop table is static so that it outlives this constructor.
    if (kind == kLastKind) {
        static const HitParam::DropEntry drops[] = {{3, 100}, {}};
        hits().params->dropTable = drops;
        for (float dx : {0.0f, 8.0f, -8.0f}) dropItem(dx, 0.0f);
        requestEnd();
        return;
    }
    if (isItemAlreadyTaken(kind, flagIndex)) {
        // The same bit is set when a player collects the item, so one found already taken ends in
        // the same state.
        workFlags |= 1u;
        requestEnd();
        return;
    }
    // Kinds 40 to 42 exist only with at least two players or in the boss rush.
    if (cWorkLinks::gameManager().playerCount() < 2 && !inBossRush() && kind >= 40 && kind <= 42) {
        workFlags |= 1u;
        requestEnd();
        return;
    }
    // The boss-rush menu's item mode: limited (0) gives each sub-weapon and life item once a run,
    // unlimited (1) in every play. The word before it is the player type, which items ignore.
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    if (inBossRush() && system != nullptr && system->params().bossRushOption2 == kItemModeLimited) {
        const int32_t bit = getRunItemBit(kind, flagIndex);
        const uint64_t* word = runItemWord();
        // The bit must be tested for -1 before the shift, since a negative shift count is
        // undefined. collect sets these bits.
        if (bit >= 0 && word != nullptr && ((*word >> bit) & 1u) != 0) {
            requestEnd();
            return;
        }
    }
    // An extra life may turn into another kind: 1 on difficulty 2, 11 on difficulty 0. Otherwise
    // it stays an extra life unless its position is already recorded, and then it becomes kind 1.
    // This has to precede subKind and the label, which take the final kind.
    if (kind == 25) {
        if (difficulty() == 2) {
            kind = 1;
        } else if (difficulty() == 0) {
            kind = 11;
        } else {
            char text[64];
            // The key comes from the placement position as text with six decimals, so the same
            // placement yields the same key each time. It uses the constructor's argument, which
            // later falling does not alter.
            std::snprintf(text, sizeof text, "%f,%f", position.x, position.y);
            positionKey = hashName(text);
            const sGameManager* manager = sGameManager::instance();
            if (manager != nullptr && manager->isPlacementTaken(positionKey)) {
                kind = 1;
                positionKey = 0;
            }
        }
    }
    subKind = kind;
    createObjSeq("Item01.osb", 18, 0);
    playObjSeq(getItemLabel(kind), 0);
    // Both movement bit groups start cleared; coActionAppear sets 0x6000 and coSubActionAdjust
    // sets 0x3 once the item is clear of solid cells.
    movement().flags &= ~0x6003u;
    movement().body.anchorX = 0.0f;
    // With a height of 16 this anchor puts the box's centre 8 above the position, in line with
    // centerOffset.
    movement().body.anchorY = -0.5f;
    movement().body.width = 16.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 3;
    movement().body.probeRows = 3;
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    startAction(timed == 1);
}

cBody::~cBody() = default;

void cBody::startAction(bool appear) {
    if (appear) switchAction<&cBody::coActionAppear>(this);
    else switchAction<&cBody::coActionWait>(this);
}

// An untimed item whose placement is marked defeated must not come back. Gravity, adjustment, hits
// and position moves are switched off first so that it does nothing until it ends, and the base
// class's spawn handling is skipped.
bool cBody::onSpawnFromSet(bool reset, uint32_t word) {
    if (!isTimed() && placement && placement->defeated != 0) {
        movement().flags &= ~kMoveGravity;
        setObjAdjustActive(false, 0);
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        motion.stopPositionMoves();
        requestEnd();
        return false;
    }
    return cItmWork::onSpawnFromSet(reset, word);
}

bool cBody::isInsideSolid() {
    QorVec3 centre = getPosition() + movement().centerOffset;
    const uint32_t flags = getMapCellFlags(centre) | PlBase::getMapChipAttr(centre.x, centre.y);
    if ((flags & (kCellSolid | kCellSinking)) == 0) return false;
    // A solid or sinking cell still counts as open when, of the three bits in 0x190000, only
    // 0x10000 is set. With 0x80000 or 0x100000 set as well it is solid again.
    return (flags & 0x190000u) != 0x10000u;
}

void cBody::playSound(uint32_t cue, uint32_t bank) {
    SePlayer se;
    playSe(se, cue, bank, 0.0f);
}

// False means nothing was applied and the item stays, so the caller goes on to the next player. On
// success the effect is applied first, then the collector's body is told, and last the pick-up is
// recorded.
bool cBody::collect(uint32_t player) {
    GameData::cGameData* s = slot();
    if (s == nullptr) return false;
    const uint32_t kind = getKind();
    const uint32_t c = getPlayerCharacter(static_cast<int>(player));
    ItemEffect effect;
    getItemEffect(kind, &effect, flagIndex());
    switch (effect.type) {
        case kEffectLife: {
            static const uint32_t cues[] = {0x727d5cf5u, 0xcd93a9feu, 0xe522c38fu};
            setCurrentCharacterLife(c, getCurrentCharacterLife(c) + static_cast<float>(effect.value));
            playSound(cues[effect.sub % 3], 0x8003);
            break;
        }
        case kEffectWeaponPoints:
            // A negative sheet value is raised to 0, as the cast would otherwise turn it into a
            // huge unsigned amount.
            setCurrentWeaponPoints(getCurrentWeaponPoints() + static_cast<uint32_t>(std::max(effect.value, 0)));
            playSound(effect.sub == 0 ? 0xd9a52b35u : 0x34bb783eu, 0x8003);
            break;
        case kEffectLives:
            setCurrentLives(getCurrentLives() + static_cast<uint32_t>(effect.value));
            playSound(0xcbd1292eu, 0x8002);
            playSound(0xcbd129bbu, 0x8003);
            break;
        case kEffectFlag:
        case kEffectKey: {
            const int32_t bit = getItemFlagBit(effect);
            // This flag is what makes isItemAlreadyTaken true when the same placement is built
            // again.
            if (bit >= 0) s->setFlag(static_cast<uint32_t>(bit));
            if (effect.type == kEffectFlag) {
                playSound(0x0b7d0f31u, 0x8003);
                playSound(0x0b7c860cu, 0x8001);
            } else {
                playSound(0x76e48641u, 0x8002);
                playSound(0x76e486ceu, 0x8003);
            }
            break;
        }
        case kEffectScore:
            s->addScore(static_cast<uint32_t>(effect.value));
            playSound(0xd643b7bfu, 0x8003);
            break;
        case kEffectSubWeapon:
            // Another character's weapon stays where it lies.
            if (c != static_cast<uint32_t>(effect.value) || c >= PlBase::cBody::kCharacterCount) return false;
            // Levels count from 1, since 0 is what clearCharacterSubWeapon stores. The check above
            // also keeps c within the array, and markChanged is called because the write goes
            // straight into the parameters.
            s->params().player.level[c] = effect.sub + 1;
            s->markChanged();
            playSound(0xb12f7cc4u, 0x8003);
            break;
        case kEffectFood: {
            // Kind 48 has sub 2, so it gives the larger-named row only to character 2 and the
            // other row to everyone else.
            const bool favourite = effect.sub == c;
            setCurrentCharacterLife(c, getCurrentCharacterLife(c) + static_cast<float>(sheetValue(favourite ? "HP好物 回復量" : "HP非好物 回復量")));
            playSound(favourite ? 0x7d408bb6u : 0xe522c38fu, 0x8003);
            break;
        }
        case kEffectHealAll: {
            PlayerOrder order;
            sortPlayersByLife(&order);
            for (uint32_t i = 0; i < order.count; ++i) {
                // Players who are not alive are passed over, so the heal gives them no life.
                if (!isPlayerAlive(order.player[i])) continue;
                const uint32_t character = getPlayerCharacter(static_cast<int>(order.player[i]));
                setCurrentCharacterLife(character, getCurrentCharacterLife(character) + static_cast<float>(effect.value));
            }
            playSound(0x7d408bb6u, 0x8003);
            break;
        }
        default:
            return false;
    }
    if (PlBase::cBody* collector = getPlayerBody(player)) {
        // Holds a reference so that the body cannot go away during onGetItem.
        const QorTSharedPointer<PlBase::cBody> keep(collector);
        collector->onGetItem(static_cast<int32_t>(kind));
    }
    if (inBossRush()) {
        // The bit is recorded in either item mode; only the constructor looks at the mode.
        const int32_t bit = getRunItemBit(kind, flagIndex());
        if (uint64_t* word = runItemWord(); word != nullptr && bit >= 0) *word |= uint64_t{1} << bit;
    } else if (kind == 25 && positionKey != 0) {
        // Stores the key that the constructor hands to isPlacementTaken.
        if (sGameManager* manager = sGameManager::instance()) manager->localParams->playSet.insert(positionKey);
    }
    return true;
}

// Treats the item as a point and the player's box as widened by 4 on each side: a box 16 wide is
// touched within 12 of its centre. The anchor offset follows the player's mirroring. A body with a
// carrier is also tested at the position getPlayerPosition reports.
bool cBody::isTouchedBy(uint32_t player) const {
    const PlBase::cBody* other = getPlayerBody(player);
    if (other == nullptr) return false;
    const cHitWork::BodyBox& box = other->movement().body;
    const float sx = other->mirrorX(), sy = other->mirrorY();
    const QorVec3 item = getPosition();
    auto touches = [&](const QorVec3& at) {
        return std::fabs(item.x - (at.x - box.anchorX * box.width * sx)) <= box.width / 2.0f + 4.0f &&
               std::fabs(item.y - (at.y - box.anchorY * box.height * sy)) <= box.height / 2.0f + 4.0f;
    };
    if (touches(other->getPosition())) return true;
    if (other->carrier.get() == nullptr) return false;
    QorVec3 carried;
    getPlayerPosition(&carried, player);
    return touches(carried);
}

// Keeps the item hidden and checks every frame until its centre is out of solid cells.
QorCo cBody::coActionWait(QorTask::QorCoArgs&) {
    visible = 0;
    if (!isFloating()) movement().flags &= ~0x6003u;
    while (isInsideSolid()) co_await qorNextFrame();
    startAction(true);
    co_return;
}

QorCo cBody::coActionAppear(QorTask::QorCoArgs&) {
    visible = 1;
    // The sub-actions share the action's group, so that every change of action ends them.
    startCo<&cBody::coSubActionPlayerHit>(this, kGroupAction);
    if (!isFloating()) movement().flags |= 0x6000u;
    startCo<&cBody::coSubActionAdjust>(this, kGroupAction);
    if (!isTimed()) {
        // An untimed item idles here for good; the player-hit sub-action ends this by switching
        // the action.
        for (;;) co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kFlickerFrames);
    colorCycle.setPulse(3.0f, 120.0f, 0.0f, 1.0f);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kVanishFrames);
    switchAction<&cBody::coActionDead>(this);
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

// Timed items skip coActionWait and may start inside a solid cell, so the 0x3 bits wait until the
// centre is clear. A floating item never gets them.
QorCo cBody::coSubActionAdjust(QorTask::QorCoArgs&) {
    while (isInsideSolid()) co_await qorNextFrame();
    if (!isFloating()) movement().flags |= 0x3u;
    co_return;
}

QorCo cBody::coSubActionPlayerHit(QorTask::QorCoArgs&) {
    for (;;) {
        PlayerOrder order;
        sortPlayersByLife(&order);
        // The player with less life first; on equal life player 2 first.
        for (uint32_t i = order.count; i-- > 0;) {
            const uint32_t player = order.player[i];
            // collect must come last, because it changes the game data and may run only for a
            // living player who touches the item.
            if (isPlayerNotAlive(static_cast<int>(player)) || !isTouchedBy(player) || !collect(player)) continue;
            workFlags |= 1u;
            switchAction<&cBody::coActionDead>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

cBody* createItem(const QorVec3* position, uint32_t, uint8_t kind, int32_t b, int32_t c, int32_t d, int32_t e) {
    return new cBody(*position, kind, b, c, d, e);
}

// The fixed arguments mean flag index 0, not floating, timed, and node word 0.
cBody* createDroppedItem(const QorVec3* position, uint32_t kind) { return new cBody(*position, kind, 0, 0, 1, 0); }

namespace {
// Adapts createItem to the object-type table: the layer's name hash becomes the node word, and the
// raw pointer goes into a shared one.
QorWorkBase::SPtr placedItem(const QorVec3& position, uint32_t typeId, uint8_t kind, int32_t b, int32_t c, int32_t d,
                             uint32_t layerNameHash) {
    return QorWorkBase::SPtr(createItem(&position, typeId, kind, b, c, d, static_cast<int32_t>(layerNameHash)));
}
} // namespace

void appendItemObjectTypes(std::vector<ObjectTypeRecord>& rows) {
    rows.push_back(ObjectTypeRecord{kTypeId, kItemLayer, "Item01.osb", &placedItem, kActivationRange});
}

} // namespace ItmStd
