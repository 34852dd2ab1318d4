#pragma once
// What the gimmicks ask about the players and the stage event manager: the players through the
// framework's links (so that a play without bodies answers "nobody"), the manager as the events
// publish it.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cHitWork.h"

class cHitWork;
class cWork;
class QorScroll;
namespace Event { class cManager; }

namespace GmkQuery {

// Null while no stage event manager exists.
Event::cManager* eventManager();
// True while the manager exists and one of its events runs.
bool isAnyEventRunning();
// The registered body of a player that is alive, else null.
cHitWork* liveBody(uint32_t player);
// A present player that is alive and not riding along in the Hyoutan action.
bool isActivePlayer(uint32_t player);
// The registered body's position, else what the links answer.
QorVec3 playerPosition(uint32_t player);
// The attribute word of the stage map's chip under a point; 0 without a map.
uint32_t mapAttributeAt(float x, float y);
// The stage's scroll map, or null.
QorScroll* stageScroll();
// A sound of the work, started at once; its handle is let go.
void playSound(cWork& work, uint32_t cue, uint32_t bank);
// The current slot's difficulty word; 3 without a slot.
uint32_t difficulty();
// The defence of a gimmick that freezing attacks freeze and no hit hurts: every kind scale 1,
// struck only by piercing attacks, frozen for one freeze unit.
HitParam::DefenceEntry freezeOnlyDefence(float hitStopFactor);

}  // namespace GmkQuery
