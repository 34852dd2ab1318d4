/*
 * Carries out boss 09's requests for the objects of its room. The create calls pass straight on to
 * the matching factory; the others take a plain work, cast it at run time to the class they need
 * and answer null, false, 0 or nothing when it is of another kind.
 */
#include "game/gimmick/bossroom/bs09/cGmkBs09RoomLinks.h"

#include "game/boss/bs09/cBs09.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09AppearPl.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09Ceil.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09Footing.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09Lance.h"

namespace GmkBs09 {

cWork* cGmkBs09RoomLinks::createFootingMaster(bool hard, const QorVec3& bossPosition, BS09::cBs09* boss) {
    // The factory takes the position before the flag, the reverse of this method's order.
    return createBs09FootingMaster(bossPosition, hard, boss);
}

BS09::Bs09FootingBlock* cGmkBs09RoomLinks::footingBlock(cWork& master) {
    auto* m = dynamic_cast<cGmkBs09FootingMaster*>(&master);
    return m != nullptr ? static_cast<BS09::Bs09FootingBlock*>(m) : nullptr;
}

cWork* cGmkBs09RoomLinks::createCeil(BS09::cBs09* boss) { return createBs09Ceil(boss); }

cWork* cGmkBs09RoomLinks::createAppearPl(uint8_t character, int32_t player) {
    return createBs09AppearPl(character, player);
}

bool cGmkBs09RoomLinks::isAppearPlLanded(cWork& figure) {
    auto* f = dynamic_cast<cGmkBs09AppearPl*>(&figure);
    return f != nullptr && f->landed;
}

cWork* cGmkBs09RoomLinks::createLance(const QorVec3& position, BS09::cBs09* boss) {
    return createBs09Lance(position, boss);
}

BS09::Bs09LanceState* cGmkBs09RoomLinks::lanceState(cWork& lance) {
    auto* l = dynamic_cast<cGmkBs09Lance*>(&lance);
    return l != nullptr ? static_cast<BS09::Bs09LanceState*>(l) : nullptr;
}

uint8_t cGmkBs09RoomLinks::lanceFootingBelow(cWork& lance) {
    auto* l = dynamic_cast<cGmkBs09Lance*>(&lance);
    // A work that is no lance also gives 0, so 0 alone does not prove that a footing lies below.
    return l != nullptr ? l->getFootingIndexBelow() : 0;
}

void cGmkBs09RoomLinks::startLanceOut(cWork& lance) {
    if (auto* l = dynamic_cast<cGmkBs09Lance*>(&lance)) l->startActOut();
}

}  // namespace GmkBs09
