#pragma once
// The fifth battle's room for the boss tests: the footings of the room below it, and a stand-in
// exorcist whom the test puts on the field and curses.
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cWorkLinks.h"

// A stand-in ally: a plain work in the allies' place whose idleness and curse the test sets.
struct FakeAlly {
    cHitWork::SPtr work{new cHitWork(0, 0, 0, 0)};
    bool idle = true;
    bool cursed = false;
};

class cFakeBs11Room final : public cBs11RoomLinks {
public:
    explicit cFakeBs11Room(cBs11RoomLinks& footings) : footings_(footings) {}

    cWork* createFooting(const RabbitHeadFootingParam& param) override { return footings_.createFooting(param); }
    void setFootingTarget(cWork& footing, const QorVec3& target) override {
        footings_.setFootingTarget(footing, target);
    }
    // She leaves the field as her work ends.
    cHitWork* exorcistAlly() override {
        return exorcist != nullptr && exorcist->work->endRequested == 0 ? exorcist->work.get() : nullptr;
    }
    bool isAllyCursed(const cHitWork&) override { return exorcist != nullptr && exorcist->cursed; }

    // The exorcist on the field, or null.
    FakeAlly* exorcist = nullptr;

private:
    cBs11RoomLinks& footings_;
    cLinkInstall<cBs11RoomLinks> install_{*this};
};
