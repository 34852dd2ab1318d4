#pragma once
// Boss 05's stand and debris for the tests, while this lives: it records what the boss asks of
// them and, when told to, puts a plain work on layer 4 in the stand's place, showing the stand's
// sprite file when it is given one.
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorWorkBase.h"
#include "game/boss/bs05/cBs05StandLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/links/cWorkLinks.h"

class Bs05StandFake final : public Bs05::cBs05StandLinks {
public:
    static constexpr int32_t kStandLayer = 4;

    explicit Bs05StandFake(bool make = false, const char* osbName = nullptr) : make_(make), osbName_(osbName) {}

    cWork* createStand(const QorVec3& position) override {
        stands.push_back(position);
        if (!make_) return nullptr;
        stand = cWork::SPtr(new cWork(0, 0, 0, 0));
        if (osbName_ != nullptr) {
            stand->createObjSeq(osbName_, 14, 0);
            stand->playObjSeq(hashName("Ashiba"), 0);
        }
        stand->setPosition(position);
        QorWorkBase::addToSceneLayer(stand.get(), kStandLayer, nullptr);
        return stand.get();
    }
    void setShaking(cWork&, bool shaking) override { shakes += shaking ? 1 : 0; }
    void requestBreak(cWork&) override { ++breaks; }
    void spawnDebris(const QorVec3& position) override { debris.push_back(position); }

    std::vector<QorVec3> debris;
    std::vector<QorVec3> stands;
    // The times the boss started the stand shaking, and asked it to break.
    int shakes = 0;
    int breaks = 0;
    cWork::SPtr stand;

private:
    bool make_;
    const char* osbName_;
    cLinkInstall<Bs05::cBs05StandLinks> install_{*this};
};
