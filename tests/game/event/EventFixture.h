#pragma once
// What the event tests share: a scene harness with a pushed scene (so that events find a current
// scene, its camera, fades and music), the game manager and slot 0 of the game data, and small
// player works that carry out demo commands and walk requests as the events expect of a body.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "game/app/GameData.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sGameManager.h"
#include "game/framework/work/cPlWork.h"
#include "tests/support/game/cSceneHarness.h"

namespace eventtest {

// A player work in the events' terms: demo mode, a queue consumed one command a frame, walk
// requests moving it 1.5 units a frame. Alive and Hyoutan are the links' player switches.
class cTestBody : public cPlWork {
public:
    static constexpr float kWalkStep = 1.5f;

    explicit cTestBody(uint32_t player);
    void setDemoMode(bool on) override;
    bool isDemoMode() override { return demo; }
    void pushDemoCommand(const DemoCommand& command) override { queue.push_back(command); }
    bool hasDemoCommand() override { return !queue.empty(); }

    bool demo = false;
    std::vector<bool> demoCalls;
    std::deque<DemoCommand> queue;
    // Kinds in the order they were carried out, and every walk request as it came.
    std::vector<uint32_t> executed;
    std::vector<DemoCommand> commands;
    std::vector<std::pair<float, float>> walks;

private:
    QorCo coStep(QorCoArgs& args);
};

class cEventFixture {
public:
    static constexpr int32_t kEventRoot = 2;
    static constexpr int32_t kPlayerRoot = 6;

    cEventFixture();
    ~cEventFixture();

    // A registered, alive player standing at the position.
    cTestBody& addPlayer(uint32_t player, const QorVec3& position);
    void setAlive(uint32_t player, bool alive) { h.links.player[player].alive = alive; }
    void setHyoutan(uint32_t player, bool on) { h.links.player[player].inHyoutan = on; }
    // Adds the task under the event root; the fixture keeps it until its teardown.
    template <class T>
    T* add(T* task) {
        tasks.emplace_back(task);
        scene->root(kEventRoot)->addChild(task);
        return task;
    }
    void step(int frames = 1) { h.step(frames); }
    cTaskCamera& camera() { return *scene->params().camera; }
    static GameData::cGameData& slot();

    cSceneHarness h;
    std::vector<std::string> log;
    cScene* scene = nullptr;
    std::unique_ptr<sGameManager> gameManager;
    QorTSharedPointer<cTestBody> bodies[2];
    std::vector<QorTask::SPtr> tasks;
};

}  // namespace eventtest
