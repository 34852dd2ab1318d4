#pragma once
// The event fixture with a running stage event manager (doors enabled), players that may be
// taken over while they are not in demo mode, and the gimmick sheets registered.
#include <cstdint>
#include <optional>

#include "engine/core/QorVec3.h"
#include "game/event/EventManager.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/game/event/EventFixture.h"

namespace gimmicktest {

class cFreeBody : public eventtest::cTestBody {
public:
    using cTestBody::cTestBody;
    bool canStartDemo() override { return !demo; }
};

class cGimmickFixture : public eventtest::cEventFixture {
public:
    cGimmickFixture();
    ~cGimmickFixture();

    cFreeBody& addFreePlayer(uint32_t player, const QorVec3& position);
    // The gimmick under its row's scene layer.
    template <class T>
    T* place(T* gimmick, int32_t layer = 4) {
        placed.emplace_back(gimmick);
        scene->root(layer)->addChild(gimmick);
        return gimmick;
    }
    void movePlayer(uint32_t player, const QorVec3& position);

    Event::cManager* manager = nullptr;
    std::vector<QorTask::SPtr> placed;
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
};

}  // namespace gimmicktest
