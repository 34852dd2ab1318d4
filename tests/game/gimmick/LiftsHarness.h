#pragma once
// The object harness with real player bodies that the player registry answers for (standing on
// the ground unless told otherwise), a slot whose first two characters have joined, the gimmick
// sheets registered, and hits delivered through the hit records as the hit pass would.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/player/body/cBody.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/support/game/cGameSlotFixture.h"

namespace gimmicktest {

class cLiftsHarness {
public:
    // Attack records the tests hit with: attack kind and flags.
    static constexpr uint32_t kGuardIgnoring = 0x04;
    static constexpr uint32_t kFreezeKind = 0x04;

    cLiftsHarness();
    ~cLiftsHarness();

    // A player body whose centre is 16 above its position, registered for the player.
    PlBase::cBody& player(uint32_t p, const QorVec3& at, bool onGround = true);
    void removePlayer(uint32_t p);
    // Hits the target with one attack record of the kind and flags from an attacker whose centre
    // is at `from`; the attacker lives until the next hit or the end of the test.
    void hit(cHitWork& target, uint32_t kind, uint32_t flags, const QorVec3& from);
    // The work under layer 4, as the set layer adds it; held until the end of the test, so
    // that an ended work stays readable.
    template <class T>
    T* place(T* work, int32_t layer = 4) {
        placed.emplace_back(work);
        h.addToLayer(work, layer);
        return work;
    }
    // A sequence whose labels all last `frames`.
    void labels(const char* osb, const std::vector<std::string>& names, float frames = 1.0f);
    // Debris managers below the debris layer, and their pieces.
    size_t bursts() const;
    size_t pieces() const;
    // Frames in which the scene's shared timers count one a frame, as the scene's timer task
    // counts them.
    void stepTimed(int frames = 1);
    // Every work of the class below a layer root, in walk order.
    template <class T>
    std::vector<T*> worksOf(int32_t layer) const {
        std::vector<T*> out;
        for (QorTaskNode* task : h.tasksOf(layer)) {
            if (auto* work = dynamic_cast<T*>(task)) out.push_back(work);
        }
        return out;
    }

    cGameHarness h;
    cGameSlotFixture slot;
    PlBase::cBody::SPtr body[2];
    cGmkWork::SPtr attacker;
    std::vector<QorTask::SPtr> placed;
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
};

}  // namespace gimmicktest
