#pragma once
// The pick-up items: recoveries, maximum-ups, attack and defence ups, score, extra lives,
// sub-weapons, key items, food and a heal-all. An item waits hidden until it is out of solid
// cells, shows itself, optionally falls, and is collected by the living player with less life
// whose terrain box touches it; the effect goes into the current game data, and the collecting
// body is told (it shows the message). Dropped items are timed: they flicker and vanish.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "engine/core/QorWorkBase.h"
#include "game/framework/work/cItmWork.h"

struct ObjectTypeRecord;

namespace ItmStd {

// The last kind of the label table; a kind above it is never built.
constexpr uint32_t kLastKind = 55;
constexpr uint32_t kTypeId = 0x00070000;

enum EffectType : uint32_t {
    kEffectLife = 0, kEffectWeaponPoints = 1, kEffectLives = 2, kEffectFlag = 3, kEffectScore = 4,
    kEffectSubWeapon = 5, kEffectKey = 6, kEffectFood = 7, kEffectHealAll = 8, kEffectNone = 9,
};

struct ItemEffect {
    uint32_t type = kEffectNone;
    int32_t value = 0;
    uint32_t sub = 0;
};

void getItemEffect(uint32_t kind, ItemEffect* out, int32_t flagIndex);
// The save flag of a flag item or key item; -1 for any other item, and for a flag that lies
// outside the slot's flag words (the placement's number is not to be trusted).
int32_t getItemFlagBit(const ItemEffect& effect);
bool isItemAlreadyTaken(uint32_t kind, int32_t flagIndex);
// 0 for a kind above the table.
uint32_t getItemLabel(uint32_t kind);
// The bit of the boss rush's run-item word that records the item; -1 for none (a life item
// numbered outside 0-37 among them).
int32_t getRunItemBit(uint32_t kind, int32_t flagIndex);

class cBody : public cItmWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t kind, int32_t flagIndex, int32_t floating, int32_t timed, int32_t nodeWord);
    ~cBody() override;

    bool onSpawnFromSet(bool reset, uint32_t word) override;

    bool isInsideSolid();
    // Applies the item for the player; false when it collects nothing.
    bool collect(uint32_t player);

    uint32_t getKind() const { return subKind; }
    int32_t flagIndex() const { return createWord1; }
    bool isFloating() const { return createWord2 != 0; }
    bool isTimed() const { return createWord3 == 1; }
    // The position key of an extra life (0 for none).
    uint32_t positionKey = 0;

private:
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
    QorCo coSubActionPlayerHit(QorTask::QorCoArgs& args);
    QorCo coSubActionAdjust(QorTask::QorCoArgs& args);
    bool isTouchedBy(uint32_t player) const;
    void startAction(bool appear);
    void playSound(uint32_t cue, uint32_t bank);
};

// The object-type table's factory, and the item an enemy drops (it falls and is timed).
cBody* createItem(const QorVec3* position, uint32_t typeId, uint8_t kind, int32_t b, int32_t c, int32_t d, int32_t e);
cBody* createDroppedItem(const QorVec3* position, uint32_t kind);
void appendItemObjectTypes(std::vector<ObjectTypeRecord>& rows);

} // namespace ItmStd
