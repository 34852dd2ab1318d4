#pragma once
// The shooting mode's picture tests: sample sprite descriptions drawn for the scene harness, a
// room whose camera stands on the screen centre and draws the given layers, a current manager
// and a fixed generator, and the comparison with tests/game/shooting/golden.
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingManager.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

class ShootingGoldenRoom : public ::testing::Test {
protected:
    // Each description is a file under data/ without its ending, e.g. "player/PlShooting"; the
    // sequence takes the file's name with ".osb".
    ShootingGoldenRoom(std::initializer_list<const char*> descriptions, std::initializer_list<int32_t> layers, uint32_t seed) {
        registerShootingParamSheets();
        for (const char* description : descriptions) {
            const std::string path(description);
            const std::string name = path.substr(path.rfind('/') + 1) + ".osb";
            h.loadSequence(name.c_str(), sampleBossSprite(("../" + path + ".json").c_str()));
        }
        h.step();
        setNextGameDraw(seed);
        scene = cBossRoomScene::open(h, QorVec3(), layers);
        manager = cShootingManager::SPtr(new cShootingManager(scene));
        QorSSceneContext::instance()->getLayerRoot(0)->addChild(manager.get());
        setShootingManager(manager.get());
    }
    ~ShootingGoldenRoom() override {
        if (manager) manager->requestEnd();
        manager = cShootingManager::SPtr();
        h.step(2);
        QorRand::game() = generator_;
        clearParamSheets();
    }
    // Frames, each drawn.
    void run(int frames) { scene->run(h, frames); }
    ::testing::AssertionResult picture(const char* name) {
        const gpu::Surface* image = h.draw();
        if (image == nullptr) return ::testing::AssertionFailure() << "no picture";
        return matchesGoldenImage("game/shooting", name, *image);
    }

    QorRand generator_ = QorRand::game();
    cSceneHarness h;
    cBossRoomScene* scene = nullptr;
    cShootingManager::SPtr manager;
};
