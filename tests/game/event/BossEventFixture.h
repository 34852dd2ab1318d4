#pragma once
// What the tests of the boss-fight events share: a stage's event manager with one of its boss
// events, the fight started with a stand-in in the real boss's place (so that the test writes the
// boss's states), steps until a state, and the music playing.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/core/QorVec3.h"
#include "game/app/sApplication.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventLinks.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/ally/AllyBs12Links.h"
#include "game/gimmick/ally/AllyEventLinks.h"
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"
#include "tests/game/event/EventFixture.h"

namespace eventtest {

// A boss that only stands where it is put.
class cBossStandIn : public cGmkWork {
public:
    explicit cBossStandIn(const QorVec3& at) : cGmkWork(0, 0, 0, 0, 0, 3) { setPosition(at); }
};

template <class Fight, class Boss>
class cBossEventFixture : public testing::Test, public cEventFixture {
protected:
    cBossEventFixture(uint32_t stage, const QorVec3& standInAt, uint32_t slot = 0) : standInAt(standInAt) {
        installGimmicks();
        gimmickLinks.emplace();
        manager = add(new Event::cManager());
        step();
        eventLinks.emplace();
        manager->setupStage(stage);
        fight = dynamic_cast<Fight*>(manager->getBossEvent(slot));
    }
    // The fight started, the real boss made (where it stood is kept) and replaced by the stand-in.
    void start() {
        fight->startBossEvent(1);
        ASSERT_NE(dynamic_cast<Boss*>(fight->boss.get()), nullptr);
        realBossAt = fight->boss->getPosition();
        fight->boss->requestEnd();
        QorTSharedPointer<cBossStandIn> standIn(new cBossStandIn(standInAt));
        QorWorkBase::addToSceneLayer(standIn.get(), Fight::kBossLayer, nullptr);
        fight->boss = standIn;
    }
    // The frames stepped until the fight is at the state; -1 when it is not within the limit.
    int stepUntilState(int32_t state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (fight->battleState == state) return i;
        }
        return -1;
    }
    // The music playing; -2 without the application's play parameters.
    int32_t music() const {
        sApplication* application = sApplication::instance();
        return application != nullptr && application->localParams ? application->localParams->currentMusicId : -2;
    }

    Event::cManager* manager = nullptr;
    Fight* fight = nullptr;
    QorVec3 standInAt;
    QorVec3 realBossAt;
    std::optional<Event::cLinks> eventLinks;
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
    cBs11RoomGimmicks bs11Room;
    GmkAlly::cAllyBs12Links bs12Allies;
    GmkAlly::cAllyEventLinks finalBattleAllies;
};

}  // namespace eventtest
