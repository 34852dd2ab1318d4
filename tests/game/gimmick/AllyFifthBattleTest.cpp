// The exorcist through the fifth battle, with one real rabbit head and a boss standing in for the
// fifth battle's that orders her as that boss does: her appearance at the first satellite force,
// two players who walk onto her platform under their pads and ride her launch, the assist from the
// other post at the next force, a red crescent's curse and the boss's cure; and the picture of the
// launch, on the software device.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/storage/QorResUpdater.h"
#include "game/app/cSceneContext.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_CrescentSize.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/event/effects/cEff_AllySupportc_Palvena.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/ally/cGmkCharacter_Palvena.h"
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/HarnessData.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameSlotFixture.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/game/cScriptedPad.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using GmkAlly::cGmkCharacter_Base;
using GmkAlly::cGmkCharacter_Palvena;

constexpr float kFifthBattleCameraX = 1024.0f;
constexpr float kFloorY = 256.0f;
// The fifth battle's camera stands 88 above the floor, where the exorcist lands.
constexpr float kCameraY = kFloorY + 88.0f;
constexpr float kPost = 48.0f;
constexpr uint32_t kJump = cScriptedPad::bit(PlBase::cBody::kJump);
constexpr uint32_t kAttackCameraBit = 0x2;

// What the fifth battle's boss does around the exorcist, on the shared base: it brings her in at
// the first satellite force and orders her assists at the later ones, holds its end wait while
// she is up with the players, and lifts her curse after its crescents.
class cStandInBs12 : public cBs11_Base {
public:
    using SPtr = QorTSharedPointer<cStandInBs12>;
    explicit cStandInBs12(const cCreateParam& param) : cBs11_Base(param) {}

    cEshBs11_ShellManager* createShellManager() override { return new cEshBs12_ShellManager(this); }
    uint32_t getParamSheetRabbitHeadDeadAssault() override {
        return hashName("BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h");
    }
    bool selectNextAction(cNextActionData& out) override {
        if (script.empty()) return false;
        out.kind = script.front();
        script.erase(script.begin());
        out.primaryHead = head.get();
        return true;
    }

    QorCo coSatelliteForce_ShotWait(QorTask::QorCoArgs&) override {
        cGmkCharacter_Palvena* exorcist = cGmkCharacter_Palvena::getInstance();
        if (exorcist == nullptr) bringExorcist = true;
        auto countdown = startCo<&cBs11_Base::coUpdate_SatelliteForce_ShotWait>(this, kGroupSelector);
        if (bringExorcist) {
            bringExorcist = false;
            QorVec3 camera;
            getCameraPosition(camera);
            cGmkCharacter_Base::cCreateParam param;
            param.hitParamWord = 1;
            param.position = QorVec3(camera.x + 184.0f, camera.y - 152.0f, camera.z);
            cGmkCharacter_Palvena* made = cGmkCharacter_Palvena::create(&param);
            if (made == nullptr) {
                while (countdown->isEnd == 0) co_await qorNextFrame();
                co_return;
            }
            made->queueBs12AppCommand(this);
            while (!cGmkCharacter_Palvena::isIdle()) co_await qorNextFrame();
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 60.0f);
            if (cGmkCharacter_Palvena* ally = cGmkCharacter_Palvena::getInstance())
                ally->queueBs12SatelliteForceAttackCommand(this, false);
            ++assists;
            while (!cGmkCharacter_Palvena::isIdle()) co_await qorNextFrame();
            startCo<&cStandInBs12::coAttackCamera>(this, kGroupPost);
            co_return;
        }
        if (exorcist->cursed) {
            while (countdown->isEnd == 0) co_await qorNextFrame();
            co_return;
        }
        exorcist->queueBs12SatelliteForceAttackCommand(this, true);
        ++assists;
        for (float timer = 0.0f; timer < 300.0f; timer += getDeltaTime()) {
            co_await qorNextFrame();
            const cGmkCharacter_Palvena* ally = cGmkCharacter_Palvena::getInstance();
            if (ally != nullptr && ally->cGmkCharacter_Base::isIdle()) {
                countdown->stop = 1;
                startCo<&cStandInBs12::coAttackCamera>(this, kGroupPost);
                co_return;
            }
        }
        co_return;
    }
    QorCo coSatelliteForce_EndWait(QorTask::QorCoArgs&) override {
        while ((eventFlags & kAttackCameraBit) != 0) co_await qorNextFrame();
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 60.0f);
        co_return;
    }
    QorCo coCrescentSize_SubEnd(QorTask::QorCoArgs&) override {
        QorTSharedPointer<cGmkCharacter_Palvena> exorcist;
        cGmkCharacter_Palvena::getInstanceRef(exorcist);
        auto cure = co_await qorCleanup([&exorcist] {
            if (cGmkCharacter_Palvena* ally = exorcist.get()) {
                ally->hits().flags |= cHitWork::kHitActive | cHitWork::kHitDamage;
                ally->cursed = false;
            }
        });
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                 cGmkCharacter_Palvena::helperValue(
                                                     "クレッセントサイズ：最後の赤いシェル起動後からの復帰待機時間"));
        co_return;
    }
    // The boss's hold while she is up: from her leap to the camera's height until she is down.
    // (The boss's own camera stays where it is here.)
    QorCo coAttackCamera(QorTask::QorCoArgs&) {
        QorTWeakPointer<cGmkCharacter_Palvena> exorcist(cGmkCharacter_Palvena::getInstance());
        if (exorcist.get() == nullptr) co_return;
        eventFlags |= kAttackCameraBit;
        QorVec3 camera;
        getCameraPosition(camera);
        while (exorcist.get() != nullptr && exorcist.get()->getPosition().y < camera.y) co_await qorNextFrame();
        while (exorcist.get() != nullptr && !exorcist.get()->isOnGround()) co_await qorNextFrame();
        eventFlags &= ~kAttackCameraBit;
        co_return;
    }

    std::vector<int32_t> script;
    bool bringExorcist = true;
    int assists = 0;
    QorTWeakPointer<cEmBs11> head;
};

// One floor row whose top is kFloorY, over the room's width.
QorScroll::SPtr floorMap() {
    scrolltest::json map = scrolltest::baseMap();
    map["block"] = {{"width", 8}, {"height", 8}};
    map["texture"] = scrolltest::chipTexture(32, 16, 16, 16);
    map["chips"] = scrolltest::json::array({{{"x", 0}, {"y", 0}, {"shape", 0}, {"flags", 0}},
                                            {{"x", 16}, {"y", 0}, {"shape", 16}, {"flags", 0}}});
    map["legend"] = {{"0", 0}, {"1", 1}};
    std::vector<std::string> rows(64, std::string(160, '0'));
    rows[64 - 1 - static_cast<int>(kFloorY / 16.0f - 1.0f)] = std::string(160, '1');
    map["layers"] = scrolltest::json::array({{{"rows", rows}}});
    return scrolltest::scrollOf(map);
}

class AllyFifthBattle : public testing::Test {
protected:
    AllyFifthBattle() {
        QorRand::game().setState(12, 362436069u, 521288629u, 88675123u);
        registerCommonParamSheets();
        registerBossParamSheets();
        registerPlayerParamSheets();
        registerGimmickParamSheets();
        installGimmicks();
        gimmickLinks.emplace();
        slot.join({0, 1}, 1000.0f).setPlayer(1, 1);
        h.links.hasInputManager = true;
        h.links.hasEventManager = true;
        h.links.bossEvents[0];
        std::string error;
        for (const char* file : {"Bs_21_1.osb", "Bs_21_2.osb", "bs21_ef.osb", "PlPalvena.osb", "PshWeapon.osb",
                                 "PlKessrin.osb", "PlLuvira.osb", "EffCmm.osb"}) {
            std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
            EXPECT_TRUE(block) << file << ": " << error;
            if (block) files.push_back(loadSequenceBlockNow(file, *block));
        }
        h.step();
        scene = cBossRoomScene::open(h, QorVec3(kFifthBattleCameraX, kCameraY, 0.0f), {4, 6, 16});
        // The room is in play: hits are paired every frame.
        scene->params().context.updateFlags |= cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration;
        h.links.hasScene = true;
        h.links.setCamera(QorVec3(kFifthBattleCameraX, kCameraY, 0.0f));
        registryLinks.emplace();
        room = floorMap();
        QorSSceneContext::instance()->current->stageRefs[QorSScrollEng::kScrollSlot] = room;

        cBs11_Base::cCreateParam bossParam;
        bossParam.position = QorVec3(kFifthBattleCameraX, kFloorY, 0.0f);
        boss = new cStandInBs12(bossParam);
        boss->setupBoss();
        QorWorkBase::addToSceneLayer(boss.get(), cBs11_Base::kSceneLayer, nullptr);
        cEmBs11::cCreateParam headParam;
        cEmBs11::initCreateParams(headParam);
        headParam.boss = boss.get();
        headParam.position = QorVec3(kFifthBattleCameraX - 216.0f, kCameraY - 88.0f, 0.0f);
        headParam.params[0] = 0;
        headParam.params[1] = 0;
        head = cEmBs11::create(headParam);
        boss->head = head.get();
        for (uint32_t p = 0; p < 2; ++p) {
            body[p] = new PlBase::cBody(static_cast<int32_t>(p));
            body[p]->setPosition(QorVec3(kFifthBattleCameraX - 150.0f + 24.0f * static_cast<float>(p), kFloorY, 0.0f));
            goal[p].x = body[p]->getPosition().x;
            QorWorkBase::addToSceneLayer(body[p].get(), 6, nullptr);
        }
        step(2);
    }
    ~AllyFifthBattle() override {
        cGmkCharacter_Palvena::destroyInstance();
        if (boss->shellManager) boss->shellManager->endAllShells();
        if (head) head->requestEnd();
        boss->requestEnd();
        for (PlBase::cBody::SPtr& b : body) b->requestEnd();
        step(3);
        setPlayerBody(nullptr, 0);
        setPlayerBody(nullptr, 1);
        if (QorSSceneContext* contexts = QorSSceneContext::instance(); contexts != nullptr && contexts->current)
            contexts->current->stageRefs[QorSScrollEng::kScrollSlot] = nullptr;
        QorRand::game() = generator;
    }

    // One frame: the pads as steered, the room's layers drawn into the view.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            for (uint32_t p = 0; p < 2; ++p) {
                steer(p);
                pad[p].apply();
            }
            scene->drawLayersInView();
            h.step();
        }
    }
    // Steps until the test holds (at most limit frames); the frames stepped, or -1.
    template <class Test>
    int stepUntil(Test test, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (test()) return i;
        }
        return -1;
    }

    // Steps through her launch until she is down again; the top she reached (0 when she is not
    // down within 300 frames).
    float stepToTheLanding() {
        float top = 0.0f;
        const int frames = stepUntil(
            [&] {
                top = std::max(top, exorcist()->getPosition().y);
                return exorcist()->getObjSeqLabel(0) == hashName("demo_Bs011_down");
            },
            300);
        return frames > 0 ? top : 0.0f;
    }
    cGmkCharacter_Palvena* exorcist() const { return cGmkCharacter_Palvena::getInstance(); }
    // On the ground, above the exorcist's feet: on her platform.
    bool aboard(uint32_t p) const {
        const cGmkCharacter_Palvena* her = exorcist();
        return her != nullptr && body[p]->isOnGround() && body[p]->getPosition().y > her->getPosition().y + 20.0f;
    }
    // A player's pad on the way to x: walk there and, when boarding, jump straight up and hold the
    // jump while rising; nothing more once on her platform.
    void steer(uint32_t p) {
        const PlBase::cBody& b = *body[p];
        uint32_t held = 0;
        float stick = 0.0f;
        const float dx = goal[p].x - b.getPosition().x;
        if (!b.isOnGround()) {
            if (jumpHold[p] > 0) {
                held = kJump;
                --jumpHold[p];
            }
        } else if (std::fabs(dx) > 0.7f) {
            stick = dx > 0.0f ? 1.0f : -1.0f;
        } else if (goal[p].jump && !aboard(p) && !jumped[p]) {
            // Only a fresh press jumps: the button is let go for a frame after each landing.
            held = kJump;
            jumpHold[p] = 8;
        }
        jumped[p] = held != 0;
        pad[p].hold(held, stick);
    }
    void board(float postX) {
        goal[0] = {postX - 8.0f, true};
        goal[1] = {postX + 8.0f, true};
    }
    void walkTo(float x0, float x1) {
        goal[0] = {x0, false};
        goal[1] = {x1, false};
    }
    // Aboard: they stay where they are and jump no more.
    void ride() { walkTo(body[0]->getPosition().x, body[1]->getPosition().x); }
    // The works below a layer root of the scene, in walk order.
    template <class T>
    std::vector<T*> worksOf(int32_t layer) const {
        std::vector<T*> out;
        QorSceneTaskRoot* root = QorSSceneContext::instance()->getLayerRoot(layer);
        if (root == nullptr) return out;
        for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode())
            if (auto* work = dynamic_cast<T*>(n)) out.push_back(work);
        return out;
    }
    size_t soundsOf(uint32_t cue) const {
        size_t n = 0;
        for (const auto& s : h.links.sounds) n += s.cue == cue ? 1 : 0;
        return n;
    }

    const QorRand generator = QorRand::game();
    cSceneHarness h;
    cGameSlotFixture slot;
    cScriptedPad pad[2] = {cScriptedPad(h.links.input[0]), cScriptedPad(h.links.input[1])};
    std::vector<QorTSharedPointer<QorResUpdater>> files;
    cBossRoomScene* scene = nullptr;
    QorScroll::SPtr room;
    cStandInBs12::SPtr boss;
    cEmBs11::SPtr head;
    PlBase::cBody::SPtr body[2];
    struct Goal {
        float x = 0.0f;
        bool jump = false;
    };
    Goal goal[2];
    int jumpHold[2] = {0, 0};
    bool jumped[2] = {false, false};
    std::optional<cGimmickCatalogueLinks> gimmickLinks;
    std::optional<cPlayerRegistryLinks> registryLinks;
    cBs11RoomGimmicks roomGimmicks;
};

TEST_F(AllyFifthBattle, SheComesInLaunchesBothPlayersFromEachPostAndIsCursedAndCured) {
    const uint32_t impact1 = hashName("Impact1");
    // The first satellite force brings her in.
    boss->script = {4};
    boss->startCo<&cBs11_Base::coAct_Body_SatelliteForce>(boss.get(), cBs11_Base::kGroupSelector,
                                                          new cBs11_Base::cNextActionData());
    step();
    ASSERT_NE(exorcist(), nullptr);
    // Her first leap lands her at camera x - 128 on the floor, through the floor from below.
    float leftmost = exorcist()->getPosition().x;
    const int appeared = stepUntil(
        [&] {
            leftmost = std::min(leftmost, exorcist()->getPosition().x);
            return exorcist()->getObjSeqLabel(2) == hashName("palvena_hearingplant_circle");
        },
        200);
    ASSERT_GT(appeared, 0);
    EXPECT_NEAR(leftmost, kFifthBattleCameraX - 128.0f, 0.01f);
    EXPECT_NEAR(exorcist()->getPosition().y, kFloorY, 0.01f);
    EXPECT_EQ(worksOf<FinalEffects::cEff_AllySupportc_Palvena>(16).size(), 1u);
    ASSERT_GT(stepUntil([&] { return cGmkCharacter_Palvena::isIdle(); }, 200), 0);
    EXPECT_EQ(exorcist()->getPosition(), QorVec3(kFifthBattleCameraX + kPost, kFloorY, 0.0f));
    EXPECT_EQ(exorcist()->movement().directionFlags, 1u);
    EXPECT_EQ(exorcist()->hits().flags & 0x7, 0x7);

    // 60 frames later the assist: the marker and the platform, and she waits for the players.
    ASSERT_GT(stepUntil([&] { return exorcist()->getObjSeq(cGmkCharacter_Base::kMarkerPart) != nullptr; }, 70), 0);
    EXPECT_EQ(boss->assists, 1);
    EXPECT_EQ(exorcist()->getObjSeqLabel(0), hashName("Impact0"));
    step(10);
    EXPECT_FALSE(cGmkCharacter_Palvena::isIdle());
    board(kFifthBattleCameraX + kPost);
    const int boarded = stepUntil([&] { return exorcist()->getObjSeqLabel(0) == impact1; }, 300);
    ASSERT_GT(boarded, 0);
    EXPECT_TRUE(aboard(0));
    EXPECT_TRUE(aboard(1));
    ride();
    EXPECT_TRUE(cGmkCharacter_Palvena::isIdle());
    EXPECT_EQ(exorcist()->getObjSeq(cGmkCharacter_Base::kMarkerPart), nullptr);

    // The launch carries both of them on the platform 26 above her.
    step(20);
    for (uint32_t p = 0; p < 2; ++p) {
        EXPECT_TRUE(body[p]->isOnGround()) << p;
        EXPECT_NEAR(body[p]->getPosition().y, exorcist()->getPosition().y + 26.0f + 26.0f, 0.5f) << p;
    }
    EXPECT_GT(exorcist()->getPosition().y, kFloorY + 60.0f);
    scene->drawLayersInView();
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/gimmick", "exorcist_launch", *picture));
    EXPECT_NEAR(stepToTheLanding(), kFloorY + 208.0f, 1.0f);
    EXPECT_NEAR(exorcist()->getPosition().y, kFloorY, 0.01f);

    // The next satellite force: she hops to the other post and waits there.
    ASSERT_GT(stepUntil([&] { return boss->assists == 2; }, 400), 0);
    EXPECT_TRUE(boss->script.empty());
    board(kFifthBattleCameraX - kPost);
    ASSERT_GT(stepUntil([&] { return exorcist()->getObjSeqLabel(0) == impact1; }, 300), 0);
    EXPECT_NEAR(exorcist()->getPosition().x, kFifthBattleCameraX - kPost, 0.01f);
    EXPECT_TRUE(exorcist()->side);
    EXPECT_EQ(exorcist()->movement().directionFlags, 0u);
    EXPECT_TRUE(aboard(0));
    EXPECT_TRUE(aboard(1));
    ride();
    // The hop's track is gone: this launch is as high as the first.
    EXPECT_NEAR(stepToTheLanding(), kFloorY + 208.0f, 1.0f);
    walkTo(kFifthBattleCameraX + 120.0f, kFifthBattleCameraX + 140.0f);
    ASSERT_GT(stepUntil(
                  [&] {
                      const cBs11_Base::cNextActionData* next = boss->getCurrentNextAction();
                      return next != nullptr && next->kind == cBs11_Base::cNextActionData::kKindNone;
                  },
                  400),
              0);
    step(30);

    // The boss's red crescent flies at her and curses her: she hops towards the centre and lies
    // under the curse.
    cEshBs11_ShellManager& manager = *boss->shellManager;
    manager.beginCrescentSize();
    QorTWeakPointer<cEshBs11_CrescentSize> red(manager.createCrescentSize(cEshBs11_ShellManager::kCrescentCount - 1, 1));
    ASSERT_NE(red.get(), nullptr);
    ASSERT_GT(stepUntil([&] { return exorcist()->cursed; }, 400), 0);
    EXPECT_EQ(exorcist()->hits().flags & 0x7, 0);
    EXPECT_EQ(soundsOf(0xdff98836), 1u);
    ASSERT_GT(stepUntil([&] { return exorcist()->getObjSeqLabel(0) == hashName("demo_Bs011_down_curse"); }, 60), 0);
    EXPECT_NEAR(exorcist()->getPosition().x, kFifthBattleCameraX - kPost + 32.0f, 0.01f);
    EXPECT_EQ(exorcist()->getObjSeqLabel(3), hashName("palvena_curseeff"));
    // The boss lifts the curse once its crescents are over.
    boss->startCo<&cStandInBs12::coCrescentSize_SubEnd>(boss.get(), cBs11_Base::kGroupSelector);
    ASSERT_GT(stepUntil([&] { return !exorcist()->cursed; }, 70), 0);
    ASSERT_GT(stepUntil([&] { return cGmkCharacter_Palvena::isIdle(); }, 200), 0);
    EXPECT_EQ(exorcist()->getObjSeq(3), nullptr);
    EXPECT_EQ(exorcist()->getObjSeqLabel(0), hashName("stay0"));
    EXPECT_EQ(exorcist()->hits().flags & 0x7, 0x7);
    // The head stood through it all.
    EXPECT_EQ(head->stateWord, cEmBs11::kStateStay);
}

}  // namespace
