#pragma once
// The final boss's room for the tests: the sample tree's sprite files of the boss and its heads,
// a floor row whose top is y 256, the camera on the room, the room's real footings with a stand-in
// exorcist (none on the field until the test puts her there), and a test boss on the shared base
// (the battles come later) with its death watch running.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/gimmick/bossroom/bs11/Bs11RoomGimmicks.h"
#include "game/gimmick/bossroom/bs11/cGmkBs12_RabbitHead_Footing.h"
#include "tests/game/boss/BossWorld.h"
#include "tests/game/boss/FakeBs11Room.h"
#include "tests/support/game/SampleTree.h"

// The shared base as a boss of its own (the battles come later): its choice is set by the test,
// and its death-assault hooks count their runs.
class cTestBs11 : public cBs11_Base {
public:
    using SPtr = QorTSharedPointer<cTestBs11>;
    explicit cTestBs11(const cCreateParam& param) : cBs11_Base(param) {}
    // The fifth battle's death-assault sheet, as the only battle whose heads charge.
    uint32_t getParamSheetRabbitHeadDeadAssault() override {
        return hashName("BS12_ウサギヘッド_死亡突撃:cBs12_Params_RabbitHead_DeadAssault.h");
    }
    bool selectNextAction(cNextActionData& out) override {
        ++choices;
        if (!script.empty()) {
            out.kind = script.front();
            script.erase(script.begin());
            out.primaryHead = primary.get();
            out.secondaryHead = secondary.get();
            return true;
        }
        if (!choose) return cBs11_Base::selectNextAction(out);
        if (refusals > 0) {
            --refusals;
            return false;
        }
        out.kind = kind;
        out.primaryHead = primary.get();
        out.secondaryHead = secondary.get();
        return true;
    }
    QorCo coSub_Event_HelperApp(QorTask::QorCoArgs&) override {
        hooks.push_back('a');
        co_return;
    }
    QorCo coUpdate_Event_HelperSupportWait(QorTask::QorCoArgs&) override {
        hooks.push_back('s');
        co_return;
    }
    QorCo coUpdate_Event_CameraMove(QorTask::QorCoArgs&) override {
        hooks.push_back('c');
        co_return;
    }

    // Kinds chosen in turn before anything else.
    std::vector<int32_t> script;
    bool choose = false;
    int32_t kind = 1;
    int refusals = 0;
    int choices = 0;
    QorTWeakPointer<cEmBs11> primary;
    QorTWeakPointer<cEmBs11> secondary;
    std::string hooks;
};

class Bs11World : public BossWorld {
public:
    static constexpr float kCameraX = 1024.0f;
    static constexpr float kCameraY = 360.0f;
    static constexpr float kFloorY = 256.0f;
    static constexpr int kFloorRow = 15;
    // Where the fourth battle puts its heads: the screen edges, 32 above the boss's base height.
    static constexpr float kHeadY = kCameraY - 88.0f;

    explicit Bs11World(uint32_t seed = 11) {
        QorRand::game().setState(seed, 362436069u, 521288629u, 88675123u);
        std::string error;
        for (const char* file : {"Bs_21_1.osb", "Bs_21_2.osb", "bs21_ef.osb"}) {
            std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
            EXPECT_TRUE(block) << file << error;
            if (block) h.loadSequenceBlock(file, *block);
        }
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        const int rows = 64;
        map.rows.assign(rows, std::string(160, ' '));
        map.rows[rows - 1 - kFloorRow] = std::string(160, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(kCameraX, kCameraY, 0.0f));
        h.runUntilLoaded();
    }
    ~Bs11World() { h.clearLayers(); }

    cTestBs11::SPtr spawnBoss() {
        cBs11_Base::cCreateParam param;
        param.position = QorVec3(kCameraX, kFloorY, 0.0f);
        cTestBs11::SPtr boss(new cTestBs11(param));
        boss->setupBoss();
        h.addToLayer(boss.get(), cBs11_Base::kSceneLayer);
        return boss;
    }

    // A head at the left (direction 0) or right (1) screen edge, retracted unless p0 says.
    cEmBs11::SPtr spawnHead(cBs11_Base* boss, int32_t direction, int32_t p0 = 1) {
        cEmBs11::cCreateParam param;
        cEmBs11::initCreateParams(param);
        param.boss = boss;
        param.position = QorVec3(direction == 0 ? kCameraX - 216.0f : kCameraX + 216.0f, kHeadY, 0.0f);
        param.params[0] = p0;
        param.params[1] = direction;
        return cEmBs11::SPtr(cEmBs11::create(param));
    }

    // Steps until the head is in the state (at most frames); the frames stepped, or -1.
    int stepUntilHeadState(const cEmBs11& head, int32_t state, int frames) {
        for (int i = 1; i <= frames; ++i) {
            h.step();
            if (head.stateWord == state) return i;
        }
        return -1;
    }

    static QorVec3 point(const cEmBs11& head, uint32_t index) { return head.chainControl->point(index)->pos; }

    // The footings in their layer.
    std::vector<cGmkBs12_RabbitHead_Footing*> footings() {
        std::vector<cGmkBs12_RabbitHead_Footing*> out;
        for (QorTaskNode* n : h.tasksOf(cGmkBs12_RabbitHead_Footing::kLayer))
            if (auto* f = qorCast<cGmkBs12_RabbitHead_Footing>(n)) out.push_back(f);
        return out;
    }

    cBs11RoomGimmicks roomGimmicks;
    cFakeBs11Room room{roomGimmicks};
};
