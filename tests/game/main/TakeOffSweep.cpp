#include "tests/game/main/TakeOffSweep.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/framework/work/HitParam.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace takeoff {

using namespace programrun;

namespace {

// The player stands still for this many frames before a try sets off, so that every try starts
// from rest.
constexpr unsigned kRestFrames = 10;
constexpr unsigned kSettleFrames = 3000;
// A lost life hands the play back after its scenes; this long is allowed for the loss to show and
// for the stage to come up again.
constexpr unsigned kLossFrames = 600;
constexpr unsigned kComebackFrames = 3000;

cPlWork* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

float lifeOf(const cPlWork& body) { return body.getHitParams() != nullptr ? body.getHitParams()->life : 0.0f; }

// The play the player's and the player standing still for a while: a door's passage, the camera's
// pan or a blow that knocked him back has ended.
bool settle(ProgramRun& run, const cPlWork& body) {
    unsigned still = 0;
    float lastX = body.getPosition().x;
    return run.runUntil(
        [&] {
            Event::cManager* events = Event::cManager::getInstance();
            const bool free = routerun::playIsThePlayers() && (events == nullptr || !events->isAnyEventRunning());
            still = free && body.getPosition().x == lastX ? still + 1 : 0;
            lastX = body.getPosition().x;
            return still >= kRestFrames;
        },
        kSettleFrames);
}

// Sets off right from where the player stands and jumps on frame `frame` of the walk.
Try oneTry(ProgramRun& run, cPlWork& body, const Course& course, unsigned frame) {
    Try out;
    out.frame = frame;
    const float life = lifeOf(body);
    run.holdKeys({kRightCode});
    run.runTo(run.frames() + frame);
    out.takeOffX = body.getPosition().x;
    run.press(kJumpCode);
    run.runUntil(
        [&] {
            if (lifeOf(body) <= 0.0f) out.outcome = Outcome::Dead;
            else if (course.unhurt && lifeOf(body) < life) out.outcome = Outcome::Hurt;
            else if (body.isOnGround() && course.beyond(body)) out.outcome = Outcome::Passed;
            return out.outcome != Outcome::Short;
        },
        course.tryFrames);
    run.holdKeys({});
    return out;
}

// The play back at the stage's (re)start after a try: a lost life brings it back of its own
// accord, anything else through the pause menu's retry. The first player's body, or null with the
// failure added.
cPlWork* backToTheStart(ProgramRun& run, const Try& last) {
    if (last.outcome != Outcome::Dead) return routerun::retryFromThePause(run);
    run.runUntil([] { return !routerun::playIsThePlayers(); }, kLossFrames);
    if (!run.runUntil(routerun::playIsThePlayers, kComebackFrames)) {
        ADD_FAILURE() << "the play did not come back after the lost life; the top scene is " << run.topScene();
        return nullptr;
    }
    return firstBody();
}

}  // namespace

Sweep sweep(ProgramRun& run, const Course& course) {
    Sweep out;
    cPlWork* body = firstBody();
    unsigned streak = 0;
    for (unsigned frame = course.firstFrame; frame <= course.lastFrame && body != nullptr; ++frame) {
        if (!course.approach(run, *body)) {
            ADD_FAILURE() << "the player did not reach the place the tries set off from; he stands at "
                          << body->getPosition().x << ", " << body->getPosition().y;
            break;
        }
        run.holdKeys({});
        if (!settle(run, *body)) {
            ADD_FAILURE() << "the player never stood still with the play his at " << body->getPosition().x;
            break;
        }
        const Try t = oneTry(run, *body, course, frame);
        out.tries.push_back(t);
        streak = t.passed() ? streak + 1 : 0;
        if (streak > out.window) {
            out.window = streak;
            out.lastPassing = frame;
            out.firstPassing = frame + 1 - streak;
        }
        if (frame < course.lastFrame) body = backToTheStart(run, t);
    }
    return out;
}

std::string describe(const Sweep& sweep) {
    static const char* const kOutcomes[] = {"passed", "dead", "hurt", "short"};
    std::string text;
    char line[128];
    for (const Try& t : sweep.tries) {
        std::snprintf(line, sizeof line, "frame %u: take-off at x %.2f, %s\n", t.frame, t.takeOffX,
                      kOutcomes[static_cast<int>(t.outcome)]);
        text += line;
    }
    return text;
}

}  // namespace takeoff
