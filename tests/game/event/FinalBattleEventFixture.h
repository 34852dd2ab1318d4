#pragma once
// What the tests of the final battles' events share beyond the boss events' fixture: a map solid
// up to the room's floor, the six stair steps on its drawn layers 1 and 2, the camera placed at a
// point, players standing on the floor, and the camera limit an event keeps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventBossManager.h"
#include "game/framework/work/cHitWork.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/event/BossEventFixture.h"

namespace eventtest {

// The limit an event keeps for the camera; null without one.
template <class Fight>
const cTaskCamera::cLimit* limitOf(const Fight& fight) {
    auto it = fight.actors.find(0);
    return it != fight.actors.end() ? it->second.limit.get() : nullptr;
}

// The limit is active and spans the rectangle.
inline bool sameRect(const cTaskCamera::cLimit* l, const EventBoss::cManager::Rect& r) {
    return l != nullptr && l->left == r.left && l->top == r.top && l->right == r.right && l->bottom == r.bottom &&
           (l->flags & cTaskCamera::cLimit::kActive) != 0;
}

template <class Fight, class Boss>
class cFinalBattleEventFixture : public cBossEventFixture<Fight, Boss> {
protected:
    // The map's size in cells, how many of its bottom rows are solid (chip 1), and where the stairs
    // start: their lowest step at (column, row), each step two cells wide and one higher, going
    // towards `stairsDirection` (+1 right, -1 left). The top step is chip 808, the others 801.
    struct RoomShape {
        size_t columns;
        size_t rows;
        size_t solidRows;
        int32_t stairsColumn;
        int32_t stairsRow;
        int32_t stairsDirection;
    };

    cFinalBattleEventFixture(const QorVec3& standInAt, uint32_t slot, const RoomShape& shape, float floorY)
        : cBossEventFixture<Fight, Boss>(11, standInAt, slot), floorY_(floorY) {
        scrolltest::json map = scrolltest::baseMap();
        // Named, not a bare braced list: in a template, clang 14 never destroys the value a bare
        // list's assignment replaces.
        map["block"] = scrolltest::json{{"width", 8}, {"height", 8}};
        map["chips"] = scrolltest::chipList(8, 64, 16, 16, {255, 16});
        std::vector<std::string> rows(shape.rows, std::string(shape.columns, '0'));
        for (size_t r = shape.rows - shape.solidRows; r < rows.size(); ++r) rows[r] = std::string(shape.columns, '1');
        const scrolltest::json empty = {{"rows", std::vector<std::string>(shape.rows, std::string(shape.columns, '0'))}};
        map["layers"] = scrolltest::json::array({{{"rows", rows}}, empty, empty});
        scroll = scrolltest::scrollOf(map);
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = scroll;
        for (int32_t i = 0; i < 6; ++i) {
            const int32_t c = shape.stairsColumn + shape.stairsDirection * i;
            for (int32_t column : {c, c + shape.stairsDirection})
                for (uint32_t layer : {1u, 2u}) scroll->setChip(layer, column, shape.stairsRow - i, i == 0 ? 808 : 801);
        }
        this->h.links.hasInputManager = true;
    }
    ~cFinalBattleEventFixture() override {
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
    }

    void placeCamera(const QorVec3& at) {
        this->camera().params().position = at;
        this->camera().params().focusPoint = at;
        this->h.links.setCamera(at);
    }
    // A player's body standing on the room's floor at x.
    cTestBody& player(uint32_t index, float x) {
        cTestBody& body = this->addPlayer(index, QorVec3(x, floorY_, 0));
        body.movement().flags |= cHitWork::kMoveOnGround;
        this->h.links.player[index].position = body.getPosition();
        return body;
    }
    // The frames stepped until `done` holds; -1 when it does not within the limit.
    int stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            this->step();
            if (done()) return i;
        }
        return -1;
    }
    // The stairs' cell on layer 1 is neither of the stairs' chips any more.
    bool isBroken(int32_t column, int32_t row) const {
        const uint16_t chip = scroll->getChip(1, column, row);
        return chip != 808 && chip != 801;
    }

    QorScroll::SPtr scroll;

private:
    float floorY_;
};

}  // namespace eventtest
