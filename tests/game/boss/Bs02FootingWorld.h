#pragma once
// Boss 02's room for its foothold attack: the boss's sprite file with the butterflies' and the
// footing mushrooms' labels besides the body's, the floor with walls, two players on the floor,
// and a helper that makes the works of the attack.
#include <string>
#include <utility>
#include <vector>

#include "game/boss/bs02/cEshBs02AshibaControl.h"
#include "tests/game/boss/Bs02World.h"

class Bs02FootingWorld : public Bs02World {
public:
    // Label lengths the tests count with.
    static constexpr int kAction = 40;
    static constexpr int kShot = 20;
    static constexpr int kAppear = 12;
    static constexpr int kLand = 20;
    static constexpr int kWither = 40;
    // Walls: the right one's left side and the left one's right side.
    static constexpr int kRightColumn = 1268;
    static constexpr int kLeftColumn = 1242;
    static constexpr float kRightWall = kRightColumn * 16.0f;
    static constexpr float kLeftWall = (kLeftColumn + 1) * 16.0f;

    explicit Bs02FootingWorld(uint32_t hard = 0, bool walls = true) : Bs02World(hard) {
        std::vector<std::pair<const char*, int>> labels;
        for (const auto& [name, frames] : std::vector<std::pair<const char*, int>>{
                 {"butterfly_action", kAction}, {"butterfly_charge", kAction}, {"butterfly_shot", kShot},
                 {"butterfly_end", kAppear}, {"headpoison_end", kAppear}, {"mushfooting_land", kLand},
                 {"mushfooting_end", kWither}})
            labels.emplace_back(name, frames);
        for (const char* name : {"move", "mushfooting_shot", "butterfly_shell", "headpoison_shell", "mushfooting",
                                 "mushfooting_cling", "frozen_b0", "frozen_b1"})
            labels.emplace_back(name, 100000);
        loadBossSequence("Bs_12.osb", labels, 16, 16);
        if (walls) loadFloor({kLeftColumn, kRightColumn});
        else loadFloor();
        h.links.players = 2;
        placePlayer(0, QorVec3(19960.0f, kFloorTop, 0.0f));
        placePlayer(1, QorVec3(20200.0f, kFloorTop, 0.0f));
        // Player 1 has the more life.
        h.links.lifeOrder.count = 2;
        h.links.lifeOrder.player[0] = 1;
        h.links.lifeOrder.player[1] = 0;
    }

    void placePlayer(uint32_t i, const QorVec3& at) {
        h.links.player[i].registered = true;
        h.links.player[i].position = at;
        h.links.player[i].center = at + QorVec3(0.0f, 24.0f, 0.0f);
    }

    template <class T, class... Args>
    QorTWeakPointer<T> make(Args&&... args) {
        QorTSharedPointer<T> made(new T(static_cast<Args&&>(args)...));
        h.addToLayer(made.get(), Bs02::cBs02::kControlLayer);
        return QorTWeakPointer<T>(made);
    }

    // A boss at its start that has not begun its fight, so that only the attack plays on it.
    Bs02::cBs02::SPtr idleBoss() {
        Bs02::cBs02::SPtr boss = spawn();
        boss->actionState = Bs02::cBs02::kActionFoothold;
        return boss;
    }

    // Frozen for good: the link the framework sets while a work is frozen.
    static void freeze(cHitWork& work, QorTSharedPointer<cWork>& ice) {
        ice = QorTSharedPointer<cWork>(new cWork(0, 0, 0, 0));
        work.freezing().ice = ice;
    }
};
