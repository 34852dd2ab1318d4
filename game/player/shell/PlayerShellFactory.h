#pragma once
// The one factory of player shells: the class of the firing character, constructed but not yet
// placed, linked to its owner or put into the scene (cPlWork::firePlayerShell does that).
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/player/body/cAttackRecordBlock.h"

class cPlWork;
class cPshWork;

namespace PshStd {

static constexpr uint32_t kShellCharacters = 7;

// Null, allocating nothing, for a character of 7 or more or one whose class is not built.
cPshWork* createPlayerShell(cPlWork* owner, const QorVec3& position, uint32_t directionFlags, uint32_t characterId,
                            uint32_t shellKind, const PlBase::AttackRecordRef& attackTable, bool vibrateOnHit);

// The factory as the framework's links call it: the first word is the shell kind, the second
// the first of the firing body's attack records the shell hits with.
cPshWork* createPlayerShellFromLink(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                    uint32_t characterId, int32_t shellKind, int32_t firstRecord, int32_t vibrate);

}  // namespace PshStd
