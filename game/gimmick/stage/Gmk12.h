#pragma once
// The lantern: a candle holder in five looks that breaks at a touch, throws its candle pieces and
// drops the item its look, its placement words and the attacker choose. A freezing touch that
// leaves it some life freezes it instead; broken frozen, it drops the item without pieces.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk12 {

constexpr const char* kSheetTitle = "[Gmk]12 ランタン";
constexpr uint32_t kSubKind = 13;
constexpr uint32_t kLooks = 5;
constexpr int32_t kNoItem = -1;
constexpr uint32_t kNoCharacter = 255;

// What the factory does to b and c of a look-1 placement: a field at bits 8-11 that holds 3
// becomes 1, one at bits 16-19 that holds 1 becomes 2.
int32_t placedSelectionWord(uint32_t a, int32_t word);
// The item kind that breaking a lantern of the look gives, or kNoItem: by the selection words,
// the attacking character k (kNoCharacter for no player) at level L, and the slot's episode.
int32_t chooseItem(uint32_t look, int32_t b, int32_t c, uint32_t k, uint32_t level, uint32_t episode);

class cGmk12 : public cGmkWork {
public:
    cGmk12(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk12() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;
    bool onSpawnFromSet(bool reset, uint32_t word) override;
    virtual int32_t getHitEffectIndex();
    virtual void startOnDestroy();

    uint8_t drop = 0;
    int32_t fragments = 0;
    int32_t chosenKind = kNoItem;
    HitParam::DropEntry dropTable[2];

private:
    uint32_t look() const { return static_cast<uint32_t>(createWord0); }
    void breakOpen(DamageInfo& info, bool pieces);
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk12ParamSheet();

}  // namespace Gmk12
