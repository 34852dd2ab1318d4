/*
 * Answers the framework's requests about stage events, boss events and the talk window by passing
 * them on to the current event manager or to a talk window. The manager is looked up again on each
 * call and not kept, so without one the queries answer null or false and the commands do nothing.
 */
#include "game/event/EventLinks.h"

#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/hud/talk/cHudTalkWindow.h"

namespace Event {

cStageEventLink* cLinks::stageEvents() const { return cManager::getInstance(); }

// The new manager is not yet what stageEvents returns: its constructor does not register it, its
// coroutine does when it first runs.
cStageEventLink* cLinks::createStageEvents() { return new cManager(); }

cBossEventLink* cLinks::bossEvent(uint32_t bossId) {
    cManager* manager = cManager::getInstance();
    return manager != nullptr ? manager->getBossEvent(static_cast<int32_t>(bossId)) : nullptr;
}

bool cLinks::isRegisteredEventRunning() const {
    cManager* manager = cManager::getInstance();
    return manager != nullptr && manager->isAnyRegisteredEventRunning();
}

bool cLinks::isDoorEventRunning() const {
    cManager* manager = cManager::getInstance();
    return manager != nullptr && manager->isDoorEventRunning();
}

void cLinks::markLastAttackEvents() {
    if (cManager* manager = cManager::getInstance()) manager->markLastAttackEvents();
}

void cLinks::setStageHudVisible(uint32_t reason, bool visible) {
    if (cManager* manager = cManager::getInstance()) manager->setHudVisible(static_cast<int32_t>(reason), visible);
}

// The events' conversations are the stages' talk window.
QorWorkBase* cLinks::createTalkWindow(uint32_t owner, uint32_t style) {
    return new cHudTalkWindow(owner, static_cast<int32_t>(style));
}

void cLinks::openTalkLines(QorWorkBase& window, const std::vector<TalkLine>& lines,
                           const std::map<int32_t, std::vector<TalkLine>>& extra, bool, bool option) {
    if (auto* talk = dynamic_cast<cHudTalkWindow*>(&window)) talk->openWithChoices(lines, extra, option);
}

bool cLinks::talkWindowState(QorWorkBase& window, int32_t& line, int32_t& answer) const {
    auto* talk = dynamic_cast<cHudTalkWindow*>(&window);
    // A window of another type reads as closed, with line and answer left as the caller set them,
    // so a conversation waiting on it can end.
    if (talk == nullptr) return true;
    line = talk->lineCounter;
    answer = talk->result;
    return talk->closed != 0;
}


}  // namespace Event
