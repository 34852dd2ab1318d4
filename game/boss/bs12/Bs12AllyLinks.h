#pragma once
// What the fifth battle asks of the scripted allies, who sit above the bosses: the helper
// character that braces against a dying head, its walk-in, arrow and end, and the exorcist who
// joins the body's last attacks. The allies install the links when they register; until then
// nobody is made, a missing ally counts as idle and every order goes nowhere.
#include <cstdint>
#include <functional>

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

struct Bs12AllyLinks {
    // A new helper in the allies' layer, standing where it is made (not put onto the floor),
    // or null.
    std::function<cHitWork*(const Bs12HelperParam& param)> createHelper;
    // The helper walks to the target within the frames and keeps the head for its reactions.
    std::function<void(cHitWork& ally, const QorVec3& target, float frames, cWork* head)> queueHelperCommand;
    std::function<void(cHitWork& ally, bool on)> setArrowMarker;
    std::function<void(cHitWork& ally)> queueEndCommand;
    // No queued command and no running action.
    std::function<bool(cHitWork& ally)> isIdle;
    // A new exorcist at the position, replacing the live one, or null.
    std::function<cHitWork*(const QorVec3& position)> createExorcist;
    std::function<void(cHitWork& exorcist, cWork* boss)> queueExorcistEntrance;
    // The satellite-force assist; with move she first leaps to her other post.
    std::function<void(cHitWork& exorcist, cWork* boss, bool move)> queueExorcistAssist;
    std::function<void(cHitWork& exorcist)> liftCurse;
};

// The one set of links, owned by the boss library.
Bs12AllyLinks& bs12AllyLinks();

// The links' answers.
cHitWork* createBs12Helper(const Bs12HelperParam& param);
void queueBs12HelperCommand(cHitWork& ally, const QorVec3& target, float frames, cWork* head);
void setBs12HelperArrow(cHitWork& ally, bool on);
void queueBs12AllyEnd(cHitWork& ally);
bool isBs12AllyIdle(cHitWork& ally);
cHitWork* createBs12Exorcist(const QorVec3& position);
void queueBs12ExorcistEntrance(cHitWork& exorcist, cWork* boss);
void queueBs12ExorcistAssist(cHitWork& exorcist, cWork* boss, bool move);
void liftBs12ExorcistCurse(cHitWork& exorcist);
