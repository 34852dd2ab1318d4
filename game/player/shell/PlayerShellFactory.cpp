/*
 * Chooses the shell class by character id and constructs it from one ShellSetup.
 * createPlayerShellFromLink converts the plain words of a link call, looks up the owner's attack
 * records and passes everything on to createPlayerShell. The result is a raw pointer to a new
 * object that the caller must take over, or null.
 */
#include "game/player/shell/PlayerShellFactory.h"

#include "game/player/body/cBody.h"
#include "game/player/shell/cPshBase.h"
#include "game/player/shell/cPshDrevan.h"
#include "game/player/shell/cPshKessrin.h"
#include "game/player/shell/cPshLuvira.h"
#include "game/player/shell/cPshOrvick.h"
#include "game/player/shell/cPshPalvena.h"
#include "game/player/shell/cPshPumble.h"
// Temrick
#include "game/player/shell/cPshTemrick.h"

namespace PshStd {

cPshWork* createPlayerShell(cPlWork* owner, const QorVec3& position, uint32_t directionFlags, uint32_t characterId,
                            uint32_t shellKind, const PlBase::AttackRecordRef& attackTable, bool vibrateOnHit) {
    (void)owner;
    (void)position;
    (void)directionFlags;
    // Ids 0 to 6 pass; 7 returns here before the setup is built.
    if (characterId >= kShellCharacters) return nullptr;
    const ShellSetup setup{characterId, shellKind, attackTable, vibrateOnHit};
    // One line per character whose class is built; the others have no shell yet.
    switch (characterId) {
    case 0: return new cPshKessrin(setup);
    case 1: return new cPshLuvira(setup);
    // Temrick
    case 2: return new cPshTemrick(setup);
    case 3: return new cPshDrevan(setup);
    // Palvena
    case 4: return new cPshPalvena(owner, position, directionFlags, setup, owner);
    // Orvick
    case 5: return new cPshOrvick(setup, position);
    case 6: return new cPshPumble(setup);
    default: return nullptr;
    }
}

cPshWork* createPlayerShellFromLink(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                    uint32_t characterId, int32_t shellKind, int32_t firstRecord, int32_t vibrate) {
    // A negative first record names no record: the shell is given none.
    PlBase::AttackRecordRef records;
    // The sign has to be tested before the cast, since -1 would become record 4294967295. An owner
    // that is not a cBody also leaves the shell without records.
    if (const auto* body = dynamic_cast<const PlBase::cBody*>(&owner); body != nullptr && firstRecord >= 0)
        records = body->attackRecordsFrom(static_cast<uint32_t>(firstRecord));
    return createPlayerShell(&owner, position, directionFlags, characterId, static_cast<uint32_t>(shellKind), records,
                             vibrate != 0);
}

}  // namespace PshStd
