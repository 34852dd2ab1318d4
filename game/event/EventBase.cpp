/*
 * Watches an event's trigger areas and supplies the coroutines with which scripts take over the
 * players. The constructor starts the watch, which compares player positions with the enabled
 * areas once a frame and reports changes through the virtual trigger callbacks. The script
 * coroutines either poll a condition frame by frame or push a demo command and optionally wait for
 * it. Bodies are held weakly across frames, so a player may vanish in the middle of a script.
 */
#include "game/event/EventBase.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace Event {

namespace {

bool skipInactive(uint32_t player) { return isEventPlayerInactive(player); }

// Tolerates a window that was never created and one already taken out of its parent, since the
// cleanup runs on each way out of the conversation.
void removeWork(QorWorkBase* work) {
    if (work != nullptr && work->parentNode() != nullptr) work->removeFromParent(true);
}

}  // namespace

cEventBase::cEventBase() { startCo<&cEventBase::coEventTrigger>(this, kTriggerGroup); }

cEventBase::~cEventBase() { areas_.clear(); }

bool cEventBase::isRunning() { return false; }
bool cEventBase::isEnabled() { return false; }
void cEventBase::onTriggerEnter(int32_t) {}
void cEventBase::onTriggerStay(int32_t) {}
void cEventBase::onTriggerLeave(int32_t) {}

// Because the occupied bit survives, an area disabled with a player inside reports no leave then.
// Enabled again, it goes straight to stay if someone is still inside, or reports the overdue
// leave.
void cEventBase::setTriggerAreaEnabled(int32_t id, bool enabled) {
    auto it = areas_.find(id);
    if (it == areas_.end()) return;
    if (enabled) it->second.flags |= kAreaEnabled;
    else it->second.flags &= ~kAreaEnabled;
}

// Reusing an id replaces the whole record, so the area is disabled and forgets that it was
// occupied.
void cEventBase::addTriggerArea(int32_t id, float minX, float minY, float maxX, float maxY) {
    areas_[id] = TriggerArea{0, minX, minY, maxX, maxY};
}

QorCo cEventBase::coEventTrigger(QorCoArgs&) {
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    std::vector<QorVec3> positions;
    for (;;) {
        bodies.clear();
        positions.clear();
        cWorkLinks::players().collectPlayerBodies(bodies, &skipInactive);
        for (auto& weak : bodies) {
            if (QorTSharedPointer<cHitWork> body = weak.lock()) positions.push_back(body->getPosition());
        }
        // The callbacks run during this walk over the map. Adding an area from one of them is
        // allowed, as std::map insertion leaves iterators and references valid.
        for (auto& [id, area] : areas_) {
            if ((area.flags & kAreaEnabled) == 0) continue;
            bool inside = false;
            for (const QorVec3& p : positions) {
                if (area.contains(p.x, p.y)) {
                    inside = true;
                    break;
                }
            }
            // Players are not told apart: the first one in causes the enter, a second one adds
            // nothing, and the leave comes when the last is out. The frame of the enter also
            // reports a stay.
            if (inside) {
                if ((area.flags & kAreaOccupied) == 0) {
                    area.flags |= kAreaOccupied;
                    onTriggerEnter(id);
                }
                onTriggerStay(id);
            } else if ((area.flags & kAreaOccupied) != 0) {
                area.flags &= ~kAreaOccupied;
                onTriggerLeave(id);
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Counts scene time, not calls: with a step of 1 a duration of 2.5 waits three frames, with a step
// of 0.5 five. Zero or less returns without waiting.
QorCo cEventBase::coWaitProc(QorCoArgscoWaitProc& args) {
    float elapsed = 0.0f;
    while (args.duration > elapsed) {
        elapsed += getSceneFrameStep();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEventBase::coOpenTalkWindow(QorCoArgscoOpenTalkWindow& args) {
    QorTSharedPointer<QorWorkBase> window;
    // The window goes however the conversation ends: a window left behind would keep the
    // talk-window flag set, and with it the pause and every hint board locked.
    auto cleanup = co_await qorCleanup([&window] { removeWork(window.get()); });
    window = cWorkLinks::talk().createTalkWindow(0, static_cast<uint32_t>(args.style));
    QorSSceneContext* contexts = QorSSceneContext::instance();
    if (!window || contexts == nullptr || !contexts->addToLayer(window.get(), kTalkWindowLayer)) co_return;
    // The window stands on the screen: hung from the camera it would move by the camera's
    // position (off the screen anywhere but at the world's origin) and vanish with it.
    if (QorObjParams* screen = getScreenParams()) window->QorObjParams::parent = screen;
    else window->QorObjParams::parent = contexts->getLayerParams(kTalkWindowLayer);
    cWorkLinks::talk().openTalkLines(*window, args.lines, args.extra, false, args.option);
    // Only a cWork has a position to set; a window of another type stays where it is even with
    // placeAtOrigin.
    if (auto* work = dynamic_cast<cWork*>(window.get()); work != nullptr && args.placeAtOrigin) work->setPosition(QorVec3());
    for (;;) {
        int32_t line = args.lineIndex;
        int32_t answer = args.answer;
        if (cWorkLinks::talk().talkWindowState(*window, line, answer)) break;
        args.lineIndex = line;
        args.answer = answer;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEventBase::coWalkPlayer(QorCoArgscoWalkPlayer& args) {
    struct Entry {
        QorTWeakPointer<cPlWork> body;
        float direction = 0.0f;
        float target = 0.0f;
        bool wasDemo = false;
    };
    bool setDemoBit = false;
    bool done = false;
    auto cleanup = co_await qorCleanup([&setDemoBit, &done] {
        // Only an abort takes the bit back; a normal end leaves it to the calling script.
        if (setDemoBit && !done) gPlayerInputBlock &= ~kGameFlowDemo;
    });
    // The demo bit is taken only when nothing blocks input yet, and setDemoBit remembers that, so
    // an abort cannot clear a block that someone else had set.
    if (gPlayerInputBlock == 0) {
        gPlayerInputBlock |= kGameFlowDemo;
        setDemoBit = true;
    }
    const float behind = (args.directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    // With targetX 100 and spacing 32, player 0 goes to 100 and player 1 to 68, or to 132 when bit
    // 0 makes the line face left. swap exchanges the two places.
    float targets[2] = {args.targetX, args.targetX - args.spacing * behind};
    if (args.swap) std::swap(targets[0], targets[1]);
    std::vector<Entry> entries;
    for (uint32_t player = 0; player < 2; ++player) {
        if ((args.playerMask & (1u << player)) == 0 || isEventPlayerInactive(player)) continue;
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        Entry entry;
        entry.wasDemo = body->isDemoMode();
        body->setDemoMode(true);
        const float x = body->getPosition().x;
        entry.direction = targets[player] > x ? 1.0f : (targets[player] < x ? -1.0f : 0.0f);
        entry.target = targets[player];
        entry.body = body;
        entries.push_back(entry);
    }
    while (!entries.empty()) {
        for (auto it = entries.begin(); it != entries.end();) {
            QorTSharedPointer<cPlWork> body = it->body.lock();
            if (!body) {
                it = entries.erase(it);
                continue;
            }
            const QorVec3 position = body->getPosition();
            // The direction is fixed at the start, so the product turns zero or negative on
            // reaching or passing the target. For target 100, direction 1 and x 103 it is -3, and
            // the body is set back to exactly 100. Direction 0 finishes at once.
            if ((it->target - position.x) * it->direction <= 0.0f) {
                body->setPosition(QorVec3(it->target, position.y, position.z));
                if (!it->wasDemo) body->setDemoMode(false);
                it = entries.erase(it);
                continue;
            }
            body->postRequest(it->direction, 1.0f);
            ++it;
        }
        if (entries.empty()) break;
        co_await qorNextFrame();
    }
    done = true;
    co_return;
}

QorCo cEventBase::coStayActionPlayer(QorCoArgscoStayActionPlayer& args) {
    pushPlayersDemoCommand(makeDemoCommand(kDemoStand), kAllPlayers, false);
    if (args.wait) co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    co_return;
}

QorCo cEventBase::coOutroActionPlayer(QorCoArgscoOutroActionPlayer& args) {
    pushPlayersDemoCommand(makeDemoCommand(kDemoOutro), kAllPlayers, false);
    if (args.wait) co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    co_return;
}

QorCo cEventBase::coHyoutanReleasePlayer(QorCoArgscoHyoutanReleasePlayer& args) {
    pushPlayersDemoCommand(makeDemoCommand(kDemoLeaveHyoutan, args.releaseParameter), kAllPlayers, true);
    if (args.wait) co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    co_return;
}

QorCo cEventBase::coPlaySeqPlayer(QorCoArgscoPlaySeqPlayer& args) {
    // An index other than 0 or 1 sends nothing; it must not reach the shift below, which turns
    // index 1 into mask 2.
    if (args.playerIndex >= 0 && args.playerIndex < 2) {
        pushPlayersDemoCommand(makeDemoCommand(kDemoPlayLabel, args.label), 1u << args.playerIndex, false);
    }
    co_return;
}

// The bodies are gathered once at the start, so a player who joins later is not waited for.
QorCo cEventBase::coWaitDemoCommandPlayer(QorCoArgs&) {
    std::vector<QorTWeakPointer<cPlWork>> waiting;
    for (uint32_t player = 0; player < 2; ++player) {
        if (isEventPlayerInactive(player)) continue;
        if (cPlWork* body = getEventPlayerBody(player)) waiting.emplace_back(body);
    }
    for (;;) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            QorTSharedPointer<cPlWork> body = it->lock();
            // A dead or vanished player counts as finished, so a command it never carries out
            // cannot hold up the script.
            const bool dead = !body || cWorkLinks::players().isPlayerNotAlive(body->getPlayerIndex());
            if (dead || !body->hasDemoCommand()) it = waiting.erase(it);
            else ++it;
        }
        if (waiting.empty()) break;
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace Event
