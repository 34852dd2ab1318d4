#pragma once
// What the falling, burning and crawling hazards share: the players' centres, the camera's
// neighbourhood, the layers they put their pieces in and the rule that keeps a broken placement
// broken.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/helpers/SceneLayer.h"
#include "game/framework/work/cHitWork.h"

class cActWork;
class QorWorkBase;

namespace GmkQuery {

// The solid box of a frozen gimmick's ice: a floor, passed from below and the sides, that slides
// like ice.
constexpr uint32_t kIceBlockFlags = cHitWork::kCellSolid | cHitWork::kCellOneWay | cHitWork::kCellIce;

// The centre of a present player through the links; the zero vector without one.
QorVec3 playerCenter(uint32_t player);
// A present player that is alive, not in the Hyoutan action, whose centre lies within
// [left, right] by [bottom, top] of the point (edges included).
bool isActivePlayerInZone(uint32_t player, const QorVec3& origin, float left, float bottom, float right, float top);
// A present player (alive or not) whose centre lies within [left, right] by [low, high] of the
// point (edges included).
bool isPresentPlayerInRect(uint32_t player, const QorVec3& origin, float left, float low, float right, float high);
// The first player the life order names, or 2 for none.
uint32_t healthiestPlayer();
using ::joinSceneLayer;
// A placement that was broken for good: the new object turns its gravity, solid box 0 and hits
// off, stops and ends itself, and the answer is false. Otherwise true.
bool keepBrokenAway(cActWork& work);

// The defence of a hazard that only freezing attacks reach, guarded on both sides, frozen for
// freezeTime units of 600 frames.
HitParam::DefenceEntry freezeGuardedDefence(float freezeTime);
// A pad rumble for every present and alive player.
void rumbleAlivePlayers(float power, float frames, uint32_t kind);

}  // namespace GmkQuery
