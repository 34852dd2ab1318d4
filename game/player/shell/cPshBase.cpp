#include "game/player/shell/cPshBase.h"

#include "game/framework/work/cPlWork.h"
#include "game/player/body/c2ndFloorObj.h"

namespace PshStd {

cPshBase::cPshBase(const ShellSetup& setup, float marginX, float marginY, const char* osbName, uint32_t hitLayer)
    : cPshWork(static_cast<int32_t>(setup.characterId), static_cast<int32_t>(setup.shellKind), 0, 0,
               setup.vibrateOnHit, hitLayer),
      attackTable_(setup.attackTable) {
    subKind = setup.characterId;
    attackTable_.bind(*hits().params);
    // The shell attacks; only records flagged to hit shells can damage it.
    hits().flags = static_cast<uint8_t>((hits().flags & ~kHitDamage) | kHitAttack);
    movement().outOfRangeX = marginX;
    movement().outOfRangeY = marginY;
    if (osbName != nullptr && createObjSeq(osbName, kShellRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
}

uint32_t cPshBase::chipFlagsAt(float x, float y) {
    return PlBase::getMapChipAttr(x, y) | getMapCellFlags(QorVec3(x, y, 0.0f));
}

cPshBase::~cPshBase() {
    // The hit block can outlive the shell: it must not go on pointing into records that the
    // shell no longer holds.
    if (hits().params) hits().params->setAttackTable(nullptr, 0);
    owner = nullptr;
}

}  // namespace PshStd
