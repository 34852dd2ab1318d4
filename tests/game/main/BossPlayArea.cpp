#include "tests/game/main/BossPlayArea.h"

#include "tests/game/main/BossFighter.h"
#include "tests/game/main/ProgramRun.h"

#include "game/event/EventBossManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cHitWork.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace bossplayarea {

namespace {
// The rows of the picture's top that the HUD's band covers.
constexpr float kHudBand = 32.0f;
// The boss fights of a play: the event manager's boss slots.
constexpr int32_t kBossSlots = 3;
// The parts a boss carries hang this deep below it at most.
constexpr int kPartDepth = 3;

std::string className(const cHitWork& work) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(work).name(), nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && name ? name.get() : typeid(work).name();
}

// A box of a boss's body and the class of the work it belongs to.
struct PartBox {
    bossfight::Box box;
    std::string part;
};

// The boxes of a work's body, and of every boss work it carries below it (its head, its necks; not
// the shells it keeps as its children); and how many of them take blows.
int bodyBoxes(cHitWork& work, int depth, std::vector<PartBox>& out) {
    std::vector<bossfight::Box> own;
    bossfight::appendHurtBoxes(work, own);
    int struck = static_cast<int>(own.size());
    bossfight::appendAttackBoxes(work, own);
    const std::string name = own.empty() ? std::string() : className(work);
    for (const bossfight::Box& box : own) out.push_back({box, name});
    if (depth >= kPartDepth) return struck;
    for (const auto& child : work.childList()) {
        if (auto* part = dynamic_cast<cBsWork*>(child.get())) struck += bodyBoxes(*part, depth + 1, out);
    }
    return struck;
}

bool overlaps(const bossfight::Box& box, const Area& area) {
    return box.x + box.width / 2.0f > area.left && box.x - box.width / 2.0f < area.right &&
           box.y + box.height / 2.0f > area.bottom && box.y - box.height / 2.0f < area.top;
}

bool anyOverlaps(const std::vector<PartBox>& boxes, const Area& area) {
    return std::any_of(boxes.begin(), boxes.end(), [&area](const PartBox& b) { return overlaps(b.box, area); });
}

}  // namespace

Area playAreaAround(float cameraX, float cameraY) {
    return {cameraX - kPictureHalfWidth, cameraX + kPictureHalfWidth, cameraY - kPictureHalfHeight,
            cameraY + kPictureHalfHeight - kHudBand};
}

const std::vector<Allowance>& allowances() {
    static const std::vector<Allowance> list = {
        {"Bs01::cBs01::cBs01Tail", {0.0f, 28.0f},
         "the tail waits over the picture's right corner, 174 over the wyvern, and comes out and goes back "
         "through the HUD's band (32 up and 64 down as it slides in): its 28-pixel box stands under the band "
         "until it has dropped into place"},
        {"Bs05::cBs05", {64.0f, 56.0f},
         "the dragon dives into the holes in the floor and arcs out of them: its head and chain go under the "
         "picture's bottom in the holes and over the play area at the top of an arc, taller than the room's "
         "view above its floor"},
        {"BS09::cBs09", {112.0f, 136.0f},
         "the winged form comes into the screen from below and leaves over its top between its attacks"},
        {"Bs10::cBs10Eye", {28.0f, 48.0f},
         "each eye's box is 160 high so that the sword user strikes the lowest pair standing and the highest "
         "with a jump; from 12 under the floor to 112 over it the columns reach past the play area's 208 rows"},
        {"cBs11", {400.0f, 16.0f},
         "the final boss is a giant: its column box runs from 216 under its root up to the face at 360 over it, "
         "taller than the picture"},
        {"cBs12", {536.0f, 440.0f},
         "the final boss is a giant whose face the players climb five floors to reach: the view rises from "
         "under its face to over its root"},
        {"Bs04::cBs04", {0.0f, 36.0f},
         "the creature's swim lifts its body up to 20 over the deck's view, which stage 4's arena holds across; "
         "the view still follows a player's jump over the deck 16 up and down, and at its lowest the swim "
         "stands up to 36 over it"},
    };
    return list;
}

std::vector<std::string> Check::look(unsigned frame) {
    std::vector<std::string> faults;
    for (int32_t slot = 0; slot < kBossSlots; ++slot) {
        EventBoss::cManager* fight = programrun::bossEventInSlot(slot);
        if (fight != nullptr && fight->isRunning() && fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle))
            lookAt(*fight, frame, faults);
    }
    return faults;
}

void Check::lookAt(EventBoss::cManager& fight, unsigned frame, std::vector<std::string>& faults) {
    cHitWork* boss = fight.boss.get();
    // A boss whose life is gone is dying, its last flight and fall its own.
    if (boss == nullptr || boss->hasEnded() || boss->getHitParams() == nullptr || boss->getHitParams()->life <= 0.0f)
        return;
    QorVec3 camera;
    if (programrun::mainGame() == nullptr || !cWorkLinks::scene().cameraPosition(camera)) return;
    const Area area = playAreaAround(camera.x, camera.y);
    const Area picture{area.left, area.right, area.bottom, camera.y + kPictureHalfHeight};
    std::vector<PartBox> boxes;
    // A boss that nowhere takes blows has left the fight for a while; one wholly out of the picture
    // fights elsewhere, its room not the camera's.
    if (bodyBoxes(*boss, 0, boxes) == 0 || !anyOverlaps(boxes, picture)) return;
    // The parts a boss places in its own layer move in the world beside it; one that waits wholly
    // out of the play area has not come into the fight.
    if (const QorTaskNode* layer = boss->parentNode()) {
        for (const auto& sibling : layer->childList()) {
            auto* part = dynamic_cast<cBsWork*>(sibling.get());
            if (part == nullptr || part == boss || part->hasEnded()) continue;
            std::vector<PartBox> own;
            bodyBoxes(*part, 1, own);
            if (anyOverlaps(own, area)) boxes.insert(boxes.end(), own.begin(), own.end());
        }
    }
    std::map<std::string, Overflow> reaches;
    for (const PartBox& b : boxes) {
        // A box beside the picture is where the view's follow of the players leaves it.
        if (b.box.x + b.box.width / 2.0f <= area.left || b.box.x - b.box.width / 2.0f >= area.right) continue;
        Overflow& reach = reaches[b.part];
        reach.below = std::max(reach.below, area.bottom - (b.box.y - b.box.height / 2.0f));
        reach.above = std::max(reach.above, b.box.y + b.box.height / 2.0f - area.top);
    }
    const std::string name = className(*boss);
    const QorVec3 at = boss->getPosition();
    for (const auto& [part, reach] : reaches) {
        Overflow allowed;
        for (const Allowance& allowance : allowances())
            if (part == allowance.part) allowed = allowance.reach;
        Overflow& told = told_[part];
        if (reach.within(allowed) || reach.within(told)) continue;
        told = {std::max(told.below, reach.below), std::max(told.above, reach.above)};
        char line[384];
        std::snprintf(line, sizeof line,
                      "frame %u: %s at (%.0f, %.0f) fights with its body (%s) past the play area around the camera at "
                      "(%.0f, %.0f): %.0f below the picture, %.0f above the play area (under the HUD's band or above "
                      "the picture)",
                      frame, name.c_str(), at.x, at.y, part.c_str(), camera.x, camera.y, reach.below, reach.above);
        faults.emplace_back(line);
    }
}

}  // namespace bossplayarea
