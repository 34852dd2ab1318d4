#pragma once
// What boss 10 and its event ask of the room's figures and gimmicks, which sit above the
// bosses and the events: the exorcist, the scaffolds, the stand-by figure and the falling arm,
// the two hands of the last attack. The gimmicks install the links through the framework's links
// holder; until then nothing is made and every wait on a figure passes at once.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cWork;

namespace Bs10 {

enum class HandAction : uint8_t { kAttack, kDamage, kReactive, kFall };

class cBs10RoomLinks {
public:
    // The exorcist seated in the room (on its layer; null without it), one of her actions, and
    // whether the last one still runs.
    virtual cWork* createAlly(const QorVec3& position) = 0;
    virtual void startAllyAction(cWork& ally, int32_t kind) = 0;
    virtual bool isAllyBusy(cWork& ally) = 0;
    // A room gimmick of a variant (0 scaffold, 1 stand-by figure, 2 falling arm) on its layer.
    virtual cWork* createRoomGimmick(const QorVec3& position, int32_t variant) = 0;
    virtual void breakScaffold(cWork& scaffold) = 0;
    // A hand of the last attack, not yet in any layer (the caller adopts it).
    virtual cWork* createHand(const QorVec3& position, uint32_t directionFlags, uint32_t layer) = 0;
    virtual void startHandAction(cWork& hand, HandAction action) = 0;

    // The finale's sword users (variant 0 drives player 1's, any other player 2's) on their
    // layer, with their facing; null without it.
    virtual cWork* createSwordUser(int32_t variant, const QorVec3& position, uint32_t directionFlags) = 0;
    // 0 standing by, 1 walking in, 2 charging, 3 released.
    virtual uint8_t swordUserBusy(cWork& figure) = 0;
    virtual void setSwordUserChosen(cWork& figure, bool chosen) = 0;
    virtual void startSwordUserSlash(cWork& figure) = 0;
    // 0 stand, 1 stay, 2 the catch of the extra ending.
    virtual void startSwordUserAction(cWork& figure, int32_t kind) = 0;
    virtual void setSwordUserTarget(cWork& figure, cWork* target) = 0;

    // The party of the episode at a place (three entries, the unused ones null), their cue
    // flag, and the gunner's exorcist.
    virtual void createParty(uint32_t episode, const QorVec3& position, cWork* out[3]) = 0;
    virtual void setPartyCue(cWork& figure, bool cue) = 0;
    virtual bool isPartyCued(cWork& figure) = 0;
    virtual void setGunnerTarget(cWork& gunner, cWork* target) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cBs10RoomLinks() = default;
};

class cNullBs10RoomLinks : public cBs10RoomLinks {
public:
    cWork* createAlly(const QorVec3&) override { return nullptr; }
    void startAllyAction(cWork&, int32_t) override {}
    bool isAllyBusy(cWork&) override { return false; }
    cWork* createRoomGimmick(const QorVec3&, int32_t) override { return nullptr; }
    void breakScaffold(cWork&) override {}
    cWork* createHand(const QorVec3&, uint32_t, uint32_t) override { return nullptr; }
    void startHandAction(cWork&, HandAction) override {}
    cWork* createSwordUser(int32_t, const QorVec3&, uint32_t) override { return nullptr; }
    uint8_t swordUserBusy(cWork&) override { return 0; }
    void setSwordUserChosen(cWork&, bool) override {}
    void startSwordUserSlash(cWork&) override {}
    void startSwordUserAction(cWork&, int32_t) override {}
    void setSwordUserTarget(cWork&, cWork*) override {}
    void createParty(uint32_t, const QorVec3&, cWork* out[3]) override { out[0] = out[1] = out[2] = nullptr; }
    void setPartyCue(cWork&, bool) override {}
    bool isPartyCued(cWork&) override { return false; }
    void setGunnerTarget(cWork&, cWork*) override {}
};

// The installed room, or the null one.
cBs10RoomLinks& roomLinks();

}  // namespace Bs10
