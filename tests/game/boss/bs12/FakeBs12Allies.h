/*
 * Each command is logged in call order, and the logs are public so that a test can compare them
 * with what it expects. Helpers and the exorcist are real works on the ally layer, and standInOf
 * leads from a work back to its FakeAlly, where the idle and cursed flags live. Commands given to
 * the exorcist clear her idle flag, and nothing here sets it again, so the test decides when she
 * has finished.
 */
#pragma once
// The allies of the fifth battle for the boss tests: stand-ins made into the allies' layer that
// record what the boss asks of them, the exorcist among them put on the field of the room.
#include <optional>
#include <utility>
#include <vector>

#include "game/boss/bs12/cBs12AllyLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "tests/game/boss/FakeBs11Room.h"
#include "tests/support/game/cGameHarness.h"

struct HelperCall {
    Bs12HelperParam param;
    // Null when makeHelpers was off: the request is still logged, so the size of helpersMade
    // counts requests, not helpers.
    cHitWork* made = nullptr;
};
struct HelperOrder {
    cHitWork* ally = nullptr;
    QorVec3 target;
    float frames = 0.0f;
    cWork* head = nullptr;
};

class cFakeBs12Allies final : public cBs12AllyLinks {
public:
    static constexpr int32_t kAllyLayer = 4;
    // Room reserved up front: a ninth helper would reallocate the vector and leave pointers to its
    // FakeAlly elements dangling.
    static constexpr size_t kHelperRoom = 8;

    cFakeBs12Allies(cGameHarness& h, cFakeBs11Room& room) : h_(h), room_(room) { helpers.reserve(kHelperRoom); }

    cHitWork* createHelper(const Bs12HelperParam& param) override {
        if (!makeHelpers) {
            helpersMade.push_back({param, nullptr});
            return nullptr;
        }
        helpers.emplace_back();
        cHitWork* made = helpers.back().work.get();
        made->setPosition(param.position);
        h_.addToLayer(made, kAllyLayer);
        helpersMade.push_back({param, made});
        return made;
    }
    void queueHelperCommand(cHitWork& ally, const QorVec3& target, float frames, cWork* head) override {
        helperOrders.push_back({&ally, target, frames, head});
    }
    void setArrowMarker(cHitWork& ally, bool on) override { arrows.emplace_back(&ally, on); }
    void queueEndCommand(cHitWork& ally) override { ended.push_back(&ally); }
    bool isIdle(cHitWork& ally) override {
        FakeAlly* a = standInOf(ally);
        return a == nullptr || a->idle;
    }
    cHitWork* createExorcist(const QorVec3& position) override {
        // Logged before the switch is read, so a refused request shows too.
        exorcistsMade.push_back(position);
        if (!makeExorcist) return nullptr;
        FakeAlly& made = placeExorcist();
        made.work->setPosition(position);
        return made.work.get();
    }
    void queueExorcistEntrance(cHitWork& ally, cWork*) override {
        ++entrances;
        if (FakeAlly* a = standInOf(ally)) a->idle = false;
    }
    void queueExorcistAssist(cHitWork& ally, cWork*, bool move) override {
        assists.push_back(move);
        if (FakeAlly* a = standInOf(ally)) a->idle = false;
    }
    void liftCurse(cHitWork& ally) override {
        ++curesLifted;
        if (FakeAlly* a = standInOf(ally)) a->cursed = false;
    }

    // An exorcist on the field: the room's links find her and see her curse.
    FakeAlly& placeExorcist() {
        // A second call reuses the optional's storage: references to the earlier FakeAlly now see
        // the new one, with a new work.
        exorcist = FakeAlly();
        h_.addToLayer(exorcist->work.get(), kAllyLayer);
        room_.exorcist = &*exorcist;
        return *exorcist;
    }

    // What the boss asked of the allies.
    std::vector<HelperCall> helpersMade;
    std::vector<HelperOrder> helperOrders;
    std::vector<std::pair<cHitWork*, bool>> arrows;
    std::vector<cHitWork*> ended;
    std::vector<QorVec3> exorcistsMade;
    int entrances = 0;
    // The move flag of each assist, in order.
    std::vector<bool> assists;
    int curesLifted = 0;
    std::vector<FakeAlly> helpers;
    std::optional<FakeAlly> exorcist;
    bool makeHelpers = true;
    bool makeExorcist = true;

private:
    FakeAlly* standInOf(cHitWork& work) {
        if (exorcist && exorcist->work.get() == &work) return &*exorcist;
        for (FakeAlly& a : helpers)
            if (a.work.get() == &work) return &a;
        return nullptr;
    }

    cGameHarness& h_;
    cFakeBs11Room& room_;
    // Declared last, so it is built after the logs and destroyed before them.
    cLinkInstall<cBs12AllyLinks> install_{*this};
};
