/*
 * Runs the exit as one long coroutine: it polls the players' positions each frame, then blocks
 * their input, walks them in, fades out and asks for the end of the play. The walk is a nested
 * coroutine that records who has arrived in a bit mask on the body. isEnd is checked around the
 * waits, so a work that is being ended does not go on to the next step.
 */
#include "game/gimmick/stage/Gmk39.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"

namespace Gmk39 {

namespace {

constexpr const char* kOsb = "Set39_01.osb";

std::vector<uint32_t> activePlayers() {
    std::vector<uint32_t> out;
    for (uint32_t player = 0; player < 2; ++player) {
        // The list holds player numbers, not a count: with only the second player active it is
        // {1}, so callers index by the value and not by its place.
        if (GmkQuery::isActivePlayer(player)) out.push_back(player);
    }
    return out;
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kOsb, 20, 0);
    playObjSeq(hashName("Wait"), 0);
    createObjSeq(kOsb, 13, 1);
    playObjSeq(hashName("Wait_Back"), 1);
    switchAction<&cBody::coActionCheck>(this);
}

cBody::~cBody() = default;

bool cBody::areAllPlayersAtExit() const {
    const std::vector<uint32_t> players = activePlayers();
    // Without this the loop below would find nobody out of reach, and a stage with no active
    // player would count as finished.
    if (players.empty()) return false;
    const QorVec3 p = getPosition();
    for (uint32_t player : players) {
        const QorVec3 q = GmkQuery::playerPosition(player);
        // Both limits are inclusive: with the exit at x 100, a player at 108 is within reach and
        // one at 109 is not.
        if (std::fabs(q.x - p.x) > kReachX || std::fabs(q.y - p.y) > kReachY) return false;
    }
    return true;
}

QorCo cBody::coActionCheck(QorTask::QorCoArgs& args) {
    while (!areAllPlayersAtExit()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // Set before the walk starts, since from here on coAct_MovePlayer posts the movement requests.
    gPlayerInputBlock |= kGameFlowDemo;
    co_await qorCall<&cBody::coAct_MovePlayer>(this);
    if (args.isEnd != 0) co_return;
    stopBGM(30.0f, 0.0f);
    GmkQuery::playSound(*this, 0x91d1c361, 0x8002);
    GmkQuery::playSound(*this, 0x91d1c3ee, 0x8003);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 30.0f);
    if (args.isEnd != 0) co_return;
    fadeOutTate();
    while (isFading()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 30.0f);
    if (args.isEnd != 0) co_return;
    if (Event::cManager* manager = GmkQuery::eventManager()) manager->requestPlayEnd();
    co_return;
}

QorCo cBody::coAct_MovePlayer(QorTask::QorCoArgs& args) {
    const std::vector<uint32_t> players = activePlayers();
    if (players.empty()) co_return;
    const float exitX = getPosition().x;
    float direction[2] = {1.0f, 1.0f};
    // The side is fixed once, at the start. With the exit at 100, a player at 94 gets 1 and one at
    // 105 gets -1, so the product tested below stays positive until the player reaches or crosses
    // 100. A player exactly on the spot gives 0 and has arrived at once.
    for (uint32_t player : players) direction[player] = exitX - GmkQuery::playerPosition(player).x > 0.0f ? 1.0f : -1.0f;
    arrived = 0;
    for (;;) {
        for (uint32_t player : players) {
            if ((arrived & (1u << player)) != 0) continue;
            // A player who overshoots is there already; nobody is walked back.
            if ((exitX - GmkQuery::playerPosition(player).x) * direction[player] > 0.0f) {
                auto* body = dynamic_cast<cPlWork*>(cWorkLinks::players().playerBody(player));
                if (body != nullptr) body->postRequest(direction[player], 1.0f);
            } else {
                arrived |= 1u << player;
            }
        }
        bool all = true;
        for (uint32_t player : players) all = all && (arrived & (1u << player)) != 0;
        if (all || args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace Gmk39
