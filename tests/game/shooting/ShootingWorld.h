#pragma once
// A shooting attempt in the object harness: the mode's sheets, a current manager under root 0
// and, on request, a script runner under root 1 fed from table bytes, ships as plain works with
// scripted answers, and every enemy the catalogue was asked for.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/links/cShootingLinks.h"
#include "game/framework/work/cWork.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingEnemy.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingCommandManager.h"
#include "game/shooting/cShootingManager.h"
#include "tests/support/game/cGameHarness.h"
#include "tools/QordataShootingDb.h"

// A ship that answers the manager as a test says.
struct FakeShip : cShootingShipControl {
    bool awaitingEntry = false;
    bool dead = false;
    bool accepts = true;
    bool inEvent = false;
    bool hitFlag = true;
    std::vector<int32_t> requests;
    bool isAwaitingEntry() override { return awaitingEntry; }
    bool isDead() override { return dead; }
    bool requestEvent(int32_t id) override {
        requests.push_back(id);
        return accepts;
    }
    bool isInEvent() override { return inEvent; }
    void setHitFlag(bool on) override { hitFlag = on; }
};

class ShootingWorld {
public:
    ShootingWorld() {
        registerShootingParamSheets();
        manager = cShootingManager::SPtr(new cShootingManager(nullptr));
        h.layer(0)->addChild(manager.get());
        setShootingManager(manager.get());
    }
    ~ShootingWorld() {
        h.clearLayers();
        h.step();
    }

    cShootingManagerParam& param() { return manager->param(); }

    // The live enemies under root 4, in creation order.
    std::vector<cShootingEnemy*> enemies() {
        std::vector<cShootingEnemy*> out;
        for (QorTaskNode* node : h.tasksOf(4)) {
            if (auto* enemy = dynamic_cast<cShootingEnemy*>(node); enemy != nullptr && !enemy->endRequested) out.push_back(enemy);
        }
        return out;
    }
    std::vector<cShootingEnemyCreateParam> created() {
        std::vector<cShootingEnemyCreateParam> out;
        for (cShootingEnemy* enemy : enemies()) out.push_back(enemy->createParam());
        return out;
    }

    // A ship in slot i: a plain work that the test keeps alive.
    FakeShip& placeShip(int32_t i, bool present = true) {
        ships[i] = std::make_unique<FakeShip>();
        shipWorks[i] = cWork::SPtr(new cWork(0, 0, 0, 0));
        h.addToLayer(shipWorks[i].get(), 3);
        param().players[i].player = shipWorks[i].get();
        param().players[i].control = ships[i].get();
        param().players[i].present = present ? 1 : 0;
        return *ships[i];
    }

    // The script runner over the tables of these descriptions, running.
    cShootingCommandManager& runScript(const nlohmann::json& commands, const nlohmann::json& sets = nlohmann::json::object()) {
        std::string error;
        script = cShootingCommandManager::SPtr(new cShootingCommandManager());
        h.layer(1)->addChild(script.get());
        auto setBytes = qordata::buildSesdbFile(sets, error);
        auto commandBytes = qordata::buildScsdbFile(commands, error);
        EXPECT_TRUE(setBytes && commandBytes) << error;
        if (setBytes) script->data().enemySets.loadBytes(*setBytes);
        if (commandBytes) script->data().commands.loadBytes(*commandBytes);
        script->data().flags |= cShootingCommandManager::kFlagLoaded | cShootingCommandManager::kFlagRunning;
        param().flags |= cShootingManagerParam::kFlagScrolling;
        return *script;
    }

    cGameHarness h;
    cShootingManager::SPtr manager;
    cShootingCommandManager::SPtr script;
    std::unique_ptr<FakeShip> ships[2];
    cWork::SPtr shipWorks[2];
};
