#include "game/event/EventManager.h"

#include <cmath>
#include <optional>

#include "engine/render/QorResSetData.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSetEng.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cWorkLinks.h"

namespace Event {

namespace {

constexpr uint32_t kBossRushSlot = 32;
constexpr uint32_t kFacingLeft = 1u;

// The one whose main coroutine ran last; it forgets itself when it goes.
cManager* gCurrent = nullptr;

std::optional<QorResSetData::Label> findLabel(const char* name) {
    QorSSetEng* sets = QorSSetEng::instance();
    QorSceneContext* context = sets != nullptr ? sets->setState : nullptr;
    if (context == nullptr) return std::nullopt;
    auto* owner = dynamic_cast<QorResUpdaterLoadSTB::QorSetOwner*>(context->setDataOwner.get());
    if (owner == nullptr || !owner->loader || owner->loader->failed != 0 || !owner->loader->resource) return std::nullopt;
    const QorResSetData& data = *owner->loader->resource;
    if (data.ready == 0 || !data.data) return std::nullopt;
    return data.findLabel(name);
}

bool inBossRush() {
    const cGameSlotLink* slot = cWorkLinks::instance().currentSlot();
    return slot != nullptr && slot->getSlotIndex() == kBossRushSlot;
}

}  // namespace

cManager::cManager() = default;

cManager::~cManager() {
    if (gCurrent == this) gCurrent = nullptr;
}

bool cManager::main(QorContext& context, Stack& entry) { return qorCoRun<&cManager::coMain>(this, context, entry); }

cManager* cManager::getInstance() { return gCurrent; }

QorCo cManager::coMain(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        if (gCurrent == this) gCurrent = nullptr;
    });
    for (;;) {
        gCurrent = this;
        checkGoal();
        co_await qorNextFrame();
    }
    co_return;
}

void cManager::checkGoal() {
    if (!hasGoal || pending) return;
    cWorkLinks& links = cWorkLinks::instance();
    for (uint32_t player : {0u, 1u}) {
        QorVec3 position;
        if (!links.answers.playerPosition || !links.answers.playerPosition(player, position)) continue;
        if (std::fabs(position.x - goal.x) <= kGoalReach && std::fabs(position.y - goal.y) <= kGoalReach) {
            pending = true;
        }
    }
}

void cManager::setupStage(uint32_t newStage) {
    log("setupStage");
    stage = static_cast<int32_t>(newStage);
    pending = false;
    hasGoal = false;
    stageEventState = 0;
}

void cManager::endStageEvent() {
    log("endStageEvent");
    stage = -1;
    pending = false;
}

void cManager::setupStartPoints() {
    log("setupStartPoints");
    startPoints[0] = startPoints[1] = QorVec3();
    startDirection = 0;
    hasGoal = false;
    if (inBossRush()) {
        for (uint32_t player : {0u, 1u}) {
            if (auto label = findLabel(kBossRushStartLabels[player])) {
                startPoints[player] = QorVec3(label->x, label->y, 0.0f);
                if (player == 0) startDirection = label->flags & kFacingLeft;
            }
        }
    } else if (auto label = findLabel(kStartLabel)) {
        startPoints[0] = QorVec3(label->x, label->y, 0.0f);
        startDirection = label->flags & kFacingLeft;
    }
    if (auto label = findLabel(kGoalLabel)) {
        hasGoal = true;
        goal = QorVec3(label->x, label->y, 0.0f);
    }
}

QorVec3 cManager::getPlayerStartPosition(uint32_t player) {
    if (player >= 2) return QorVec3();
    if (inBossRush()) return startPoints[player];
    // The second player stands behind the first.
    const float back = (startDirection & kFacingLeft) != 0 ? kPlayerSpacing : -kPlayerSpacing;
    return startPoints[0] + QorVec3(back * static_cast<float>(player), 0.0f, 0.0f);
}

void cManager::setSceneWorks(QorTask* newSubScreen, QorTask* newBackdrop) {
    subScreen = newSubScreen;
    backdrop = newBackdrop;
}

void cManager::onPlayStart() {
    log("onPlayStart");
}

void installEventLinks() {
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    answers.stageEvents = []() -> cStageEventLink* { return cManager::getInstance(); };
    answers.createStageEvents = []() -> cStageEventLink* { return new cManager(); };
}

}  // namespace Event
