#pragma once
// What the fifth battle asks of the scripted allies, who sit above the bosses: the helper
// character that braces against a dying head, its walk-in, arrow and end, and the exorcist who
// joins the body's last attacks. The allies install it through the framework's links holder;
// until then nobody is made, a missing ally counts as idle and every order goes nowhere.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cHitWork;
class cWork;

// The helper characters, one for each head in the order of the heads.
enum class Bs12Helper : uint8_t { kMechDog, kBatUser, kGunner, kAlchemist, kWhipUser };

struct Bs12HelperParam {
    Bs12Helper helper = Bs12Helper::kMechDog;
    QorVec3 position;  // feet
    uint32_t startAnimation = 0;
};

class cBs12AllyLinks {
public:
    // A new helper in the allies' layer, standing where it is made (not put onto the floor),
    // or null.
    virtual cHitWork* createHelper(const Bs12HelperParam& param) = 0;
    // The helper walks to the target within the frames and keeps the head for its reactions.
    virtual void queueHelperCommand(cHitWork& ally, const QorVec3& target, float frames, cWork* head) = 0;
    virtual void setArrowMarker(cHitWork& ally, bool on) = 0;
    virtual void queueEndCommand(cHitWork& ally) = 0;
    // No queued command and no running action.
    virtual bool isIdle(cHitWork& ally) = 0;
    // A new exorcist at the position, replacing the live one, or null.
    virtual cHitWork* createExorcist(const QorVec3& position) = 0;
    virtual void queueExorcistEntrance(cHitWork& exorcist, cWork* boss) = 0;
    // The satellite-force assist; with move she first leaps to her other post.
    virtual void queueExorcistAssist(cHitWork& exorcist, cWork* boss, bool move) = 0;
    virtual void liftCurse(cHitWork& exorcist) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cBs12AllyLinks() = default;
};

class cNullBs12AllyLinks : public cBs12AllyLinks {
public:
    cHitWork* createHelper(const Bs12HelperParam&) override { return nullptr; }
    void queueHelperCommand(cHitWork&, const QorVec3&, float, cWork*) override {}
    void setArrowMarker(cHitWork&, bool) override {}
    void queueEndCommand(cHitWork&) override {}
    bool isIdle(cHitWork&) override { return true; }
    cHitWork* createExorcist(const QorVec3&) override { return nullptr; }
    void queueExorcistEntrance(cHitWork&, cWork*) override {}
    void queueExorcistAssist(cHitWork&, cWork*, bool) override {}
    void liftCurse(cHitWork&) override {}
};

// The installed allies, or the null ones.
cBs12AllyLinks& bs12AllyLinks();
