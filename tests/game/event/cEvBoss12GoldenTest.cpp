// A picture of the fifth battle's flight through space on the software device from the sample
// data's sprite files: the allies' support shells of the four lanes raining on the boss.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/QorRand.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs12/cBs12.h"
#include "game/event/cEvBoss12.h"
#include "platform/gpu/Surface.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using EventBoss::cEvBoss12;

// The sprite description data/<folder>/<description> with its art drawn.
nlohmann::json sampleSprite(const char* folder, const char* description) {
    std::ifstream in(std::string(QOR_TEST_SOURCE_DIR) + "/../data/" + folder + "/" + description);
    const nlohmann::json d = nlohmann::json::parse(in);
    nlohmann::json data = d.at("data");
    data["art"] = d.at("art");
    std::string error;
    EXPECT_TRUE(sampledata::drawArt(data, error)) << error;
    return data;
}

TEST(cEvBoss12Golden, TheSupportShellsRainOnTheBossInSpace) {
    const QorRand generator = QorRand::game();
    registerBossParamSheets();
    cSceneHarness h;
    h.links.hasEventManager = true;
    h.links.bossEvents[cEvBoss12::kSlot];
    h.loadSequence("Bs_21_1.osb", sampleBossSprite("Bs_21_1.json"));
    h.loadSequence("PshShooting.osb", sampleSprite("player", "PshShooting.json"));
    h.loadSequence("PshWeapon.osb", sampleSprite("player", "PshWeapon.json"));
    h.step();
    setNextGameDraw(0x5eed12u);
    const QorVec3 space(cEvBoss12::kSpaceX0, cEvBoss12::kSpaceY, 0.0f);
    cBossRoomScene* scene = cBossRoomScene::open(h, space, {cEvBoss12::kBossLayer, 16});

    // The boss flying above the view's middle, as the space demo holds it while the shells rain.
    cBs11_Base::cCreateParam param;
    param.position = space + QorVec3(0.0f, -60.0f, 0.0f);
    cBs12::SPtr boss(new cBs12(param));
    boss->setupBoss();
    QorWorkBase::addToSceneLayer(boss.get(), cEvBoss12::kBossLayer, nullptr);
    QorTSharedPointer<EventBoss::cManager> fight(EventBoss::createEvBoss12());
    auto* event = dynamic_cast<cEvBoss12*>(fight.get());
    ASSERT_NE(event, nullptr);
    QorSSceneContext::instance()->getLayerRoot(2)->addChild(event);
    event->boss = boss;
    h.step(2);
    event->supportShellFlag = 1;
    event->startCoWith<&cEvBoss12::coBossSpace00Demo_AllySupportShell>(
        QorTSharedPointer<QorTask::QorCoArgs>(new QorTask::QorCoArgs()), cEvBoss12::kSideGroup);
    scene->run(h, 45);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/event", "bs12_support_shells_in_space", *picture));
    event->supportShellFlag = 0;
    h.step(60);
    event->requestEnd();
    boss->requestEnd();
    h.step(2);
    QorRand::game() = generator;
}

}  // namespace
