#pragma once
// What every stage enemy shares before it is built: the label hashes its animations and debris
// are compared by, the defence entry and the ice table of the plain enemies, the players an
// enemy may choose, and the few tests of placement and scene that every enemy makes alike.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/QorVec3.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/work/cHitWork.h"

class cEshLaunched;

namespace EmShared {

// Hashed once, before any enemy reads them.
struct Labels {
    uint32_t appear;
    uint32_t walk;
    uint32_t walk0;
    uint32_t walk1;
    uint32_t stay;
    uint32_t coinEff;
    uint32_t frozen0;
    uint32_t frozen1;
};
const Labels& labels();

// What tells one variant of an enemy from another in most enemy files: its sprite file, sheet,
// catalogue kind word and its body's life and attack.
struct VariantRecord {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
};

// No defence, every factor 1.0, the plain freeze time and hit-stop.
HitParam::DefenceEntry plainDefence();

// Ice that players can stand on, with the frozen and blinking labels, on part 0.
cHitWork::FreezeSpriteEntry solidIce(const cHitWork::FreezeBox* boxes, uint32_t count);
// The same ice with the second pair of labels, frozen2 and frozen3: the ice of an enemy's
// other pose.
cHitWork::FreezeSpriteEntry solidIceSecondLabels(const cHitWork::FreezeBox* boxes, uint32_t count);

// One frame of a dead enemy that waits for the shell it keeps: while the shell is out, the flag
// clears once the shell is back at rest or has gone; once clear, the shell and the enemy end, and
// true says so.
bool endOnceShellRests(cHitWork& self, cEshLaunched* shell, bool& shellOut);

// Once the position has come within the screen range the flag is set for good: true from then on.
bool markSeenOnScreen(const QorVec3& position, uint8_t& seen);
// The patrollers' turn: true on a wall contact, or beyond the screen edge while still moving away
// once the turn limit has passed since the last turn; sooner than that it marks the work as
// leaving instead, and answers false.
bool patrolTurn(const cHitWork& self, float dirX, int32_t framesSinceTurn, int32_t turnLimit, uint8_t& leaving);

// The explosion shell of the common effect sheet with the start label: it stays where it went
// off for 120 frames, hurts at factor 2 and ice cannot hold it.
cEshStdParam makeCommonBlast(const char* label);
// A shot that flies straight on at the speed for ever, plays its end label where it stops and
// leaves the common hit effect of the index and death effect 3.
cEshStdParam makeStraightShot(const char* osbName, uint32_t moveAnim, uint32_t endAnim, float speed,
                              const HitParam::LifeRecord* life, const HitParam::AttackEntry* attack,
                              const HitParam::DefenceEntry* defence, int32_t hitEffectIndex);

// Present, alive and not waiting for rescue.
bool isQualifyingPlayer(uint32_t player);

// The nearest qualifying player to the point, or 2 for none.
uint32_t nearestPlayer(const QorVec3& point);

// The placement word p0 chooses one of four detection distances; any other value has none.
float detectRangeFor(const float (&table)[4], int32_t p0);

// Whether the current scene context has the layer: what an enemy puts under a scene layer is
// made only then, and the enemy goes on as if it had been made and had gone.
bool hasSceneLayer(int32_t index);

// Registers the sheet of float items in the order given, each with its default.
void registerFloatSheet(const char* title, std::initializer_list<std::pair<const char*, float>> items);

// The 32-bit value of a sheet item read as a float (0.0, noted as a miss, when unregistered).
float readSheetFloat(const char* title, const char* item);

// One item of a sheet that mixes float and integer items.
struct SheetItem {
    const char* name;
    float value;
    bool integer = false;
};
// Registers the sheet of items in the order given, each with its default.
void registerSheet(const char* title, std::initializer_list<SheetItem> items);
void registerSheet(const char* title, const std::vector<SheetItem>& items);
// An integer item (0, noted as a miss, when unregistered).
int32_t readSheetInt(const char* title, const char* item);

// A burst's values with gravity on, no map collision and no bounce.
EffBrokenPiece::BurstParam fallingBurst(uint32_t count, float offsetY, float rangeX, float rangeY, float speedMin,
                                        float speedMax);
// One burst of pieces from the work's centre with its facing, each piece given the velocity, on
// the scene layer; none without the layer.
void burstFromCentre(cHitWork& self, const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::BurstParam& param,
                     const QorVec3& velocity, int32_t layer);
// The same burst from a given point.
void burstAt(cHitWork& self, const QorVec3& point, const EffBrokenPiece::PieceSet& set,
             const EffBrokenPiece::BurstParam& param, const QorVec3& velocity, int32_t layer);

}  // namespace EmShared
