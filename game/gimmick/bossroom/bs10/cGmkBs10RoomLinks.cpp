/*
 * Lets boss 10 and its event make and steer the room's figures while knowing them only as cWork.
 * Creation goes to each figure's own factory. Each steering call first casts the work to the class
 * it expects and does nothing if the cast fails, while the queries then give a resting answer, so
 * a caller polling a wrong figure is not kept waiting.
 */
#include "game/gimmick/bossroom/bs10/cGmkBs10RoomLinks.h"

#include "game/gimmick/bossroom/bs10/cGmkBs10.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10CharBase.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Kessrin.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"

namespace GmkBs10 {

namespace {

cGmkBs10Kessrin* bs10RoomSwordUser(cWork& figure) { return dynamic_cast<cGmkBs10Kessrin*>(&figure); }

}  // namespace

// May be null when the scene layer is absent, so the caller has to test it before passing it on by
// reference.
cWork* cGmkBs10RoomLinks::createAlly(const QorVec3& position) { return createBs10Palvena(position); }

void cGmkBs10RoomLinks::startAllyAction(cWork& ally, int32_t kind) {
    if (auto* palvena = dynamic_cast<cGmkBs10Palvena*>(&ally)) palvena->startAction(kind);
}

bool cGmkBs10RoomLinks::isAllyBusy(cWork& ally) {
    auto* palvena = dynamic_cast<cGmkBs10Palvena*>(&ally);
    return palvena != nullptr && palvena->busy;
}

cWork* cGmkBs10RoomLinks::createRoomGimmick(const QorVec3& position, int32_t variant) {
    return cGmkBs10::create(position, variant);
}

void cGmkBs10RoomLinks::breakScaffold(cWork& scaffold) {
    if (auto* gimmick = dynamic_cast<cGmkBs10*>(&scaffold)) gimmick->startActScaffold();
}

cWork* cGmkBs10RoomLinks::createHand(const QorVec3& position, uint32_t directionFlags, uint32_t layer) {
    return createBs10Hand(position, directionFlags, layer);
}

void cGmkBs10RoomLinks::startHandAction(cWork& work, Bs10::HandAction action) {
    auto* hand = dynamic_cast<cGmkBs10Hand*>(&work);
    if (hand == nullptr) return;
    // There is no default case: an action added to the enum does nothing here until it gets its
    // own line.
    switch (action) {
    case Bs10::HandAction::kAttack: hand->startActionAttack(); break;
    case Bs10::HandAction::kDamage: hand->startActionDamage(); break;
    case Bs10::HandAction::kReactive: hand->startActionReactive(); break;
    case Bs10::HandAction::kFall: hand->startActionFall(); break;
    }
}

cWork* cGmkBs10RoomLinks::createSwordUser(int32_t variant, const QorVec3& position, uint32_t directionFlags) {
    return createBs10Kessrin(variant, position, directionFlags);
}

uint8_t cGmkBs10RoomLinks::swordUserBusy(cWork& figure) {
    const cGmkBs10Kessrin* k = bs10RoomSwordUser(figure);
    // A figure of another class counts as standing by, the same value a finished walk-in leaves.
    return k != nullptr ? k->busy : cGmkBs10Kessrin::kStandingBy;
}

void cGmkBs10RoomLinks::setSwordUserChosen(cWork& figure, bool chosen) {
    if (cGmkBs10Kessrin* k = bs10RoomSwordUser(figure)) k->chosen = chosen;
}

void cGmkBs10RoomLinks::startSwordUserSlash(cWork& figure) {
    if (cGmkBs10Kessrin* k = bs10RoomSwordUser(figure)) k->startActSlash();
}

void cGmkBs10RoomLinks::startSwordUserAction(cWork& figure, int32_t kind) {
    if (cGmkBs10Kessrin* k = bs10RoomSwordUser(figure)) k->startAction(kind);
}

void cGmkBs10RoomLinks::setSwordUserTarget(cWork& figure, cWork* target) {
    if (cGmkBs10Kessrin* k = bs10RoomSwordUser(figure)) k->setTarget(target);
}

void cGmkBs10RoomLinks::createParty(uint32_t episode, const QorVec3& position, cWork* out[3]) {
    // The factory fills an array of cGmkBs10CharBase pointers, which cannot stand in for an array
    // of cWork pointers, so each entry is converted on its own. Entries it leaves unfilled reach
    // the caller as null.
    cGmkBs10CharBase* made[3] = {nullptr, nullptr, nullptr};
    createBs10Party(episode, position, made);
    for (int i = 0; i < 3; ++i) out[i] = made[i];
}

void cGmkBs10RoomLinks::setPartyCue(cWork& figure, bool cue) {
    if (auto* f = dynamic_cast<cGmkBs10CharBase*>(&figure)) f->cue = cue;
}

bool cGmkBs10RoomLinks::isPartyCued(cWork& figure) {
    auto* f = dynamic_cast<cGmkBs10CharBase*>(&figure);
    return f != nullptr && f->cue;
}

void cGmkBs10RoomLinks::setGunnerTarget(cWork& gunner, cWork* target) {
    // Only cGmkBs10Orvick takes a target; for other party figures the call has no effect.
    if (auto* orvick = dynamic_cast<cGmkBs10Orvick*>(&gunner)) orvick->setTarget(target);
}

}  // namespace GmkBs10
