/*
 * Builds a running scene on slot 0 of the game data and supplies player bodies that act out
 * commands and walk requests frame by frame. The game manager and slot data are set up before the
 * scene is pushed. Tests then add bodies and tasks and step the harness, and teardown ends those
 * while the scene can still run. Bodies record what they carry out, so tests read results from
 * those lists.
 */
#include "tests/game/event/EventFixture.h"

#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/InputFocus.h"

namespace eventtest {

cTestBody::cTestBody(uint32_t player) : cPlWork(0, static_cast<int32_t>(player), 0, 0) {
    startCo<&cTestBody::coStep>(this, 0);
}

void cTestBody::setDemoMode(bool on) {
    demo = on;
    demoCalls.push_back(on);
}

QorCo cTestBody::coStep(QorCoArgs&) {
    for (;;) {
        if (!queue.empty()) {
            executed.push_back(queue.front().kind);
            commands.push_back(queue.front());
            queue.pop_front();
        }
        // Elapsed is 0 only in a request's first frame, so each walk is logged once. Value -1 with
        // duration 15 moves the body 22.5 units left over 15 frames.
        for (auto it = requests.begin(); it != requests.end();) {
            if (it->elapsed == 0.0f) walks.emplace_back(it->value, it->duration);
            const QorVec3 p = getPosition();
            setPosition(QorVec3(p.x + it->value * kWalkStep, p.y, p.z));
            it->elapsed += 1.0f;
            it = it->elapsed >= it->duration ? requests.erase(it) : std::next(it);
        }
        co_await qorNextFrame();
    }
    co_return;
}

cEventFixture::cEventFixture() {
    if (sGameManager::instance() == nullptr) gameManager = std::make_unique<sGameManager>();
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    slot().newGame(0, 1, 0, 0, 0);
    gPlayerInputBlock = 0;
    h.step();
    scene = new cLoggingScene("stage", 5, &log);
    pushScene(scene, false);
    h.step(2);
}

cEventFixture::~cEventFixture() {
    for (QorTask::SPtr& task : tasks) task->requestEnd();
    for (auto& body : bodies) {
        if (body) body->requestEnd();
    }
    h.step(2);
    tasks.clear();
    for (auto& body : bodies) body = nullptr;
    gPlayerInputBlock = 0;
}

GameData::cGameData& cEventFixture::slot() { return GameData::gameDataTable().entries[0]; }

cTestBody& cEventFixture::addPlayer(uint32_t player, const QorVec3& position) {
    // Replaces any body held for this player without ending it, so a test that adds the player
    // again calls requestEnd on the old body first.
    bodies[player] = new cTestBody(player);
    bodies[player]->setPosition(position);
    scene->root(kPlayerRoot)->addChild(bodies[player].get());
    h.links.player[player].registered = true;
    h.links.player[player].alive = true;
    h.links.player[player].body = bodies[player].get();
    return *bodies[player];
}

}  // namespace eventtest
