#include "game/gimmick/GimmickQueries.h"

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/event/EventManager.h"
#include "game/framework/cHitWork.h"
#include "game/framework/cWork.h"
#include "game/framework/cWorkLinks.h"

namespace GmkQuery {

Event::cManager* eventManager() { return Event::cManager::getInstance(); }

bool isAnyEventRunning() {
    Event::cManager* manager = eventManager();
    return manager != nullptr && manager->isAnyEventRunning();
}

cHitWork* liveBody(uint32_t player) {
    const cWorkLinks& links = cWorkLinks::instance();
    if (links.isPlayerNotAlive(player) || !links.answers.playerBody) return nullptr;
    return links.answers.playerBody(player);
}

bool isActivePlayer(uint32_t player) {
    const cWorkLinks& links = cWorkLinks::instance();
    return !links.isPlayerNotAlive(player) && !links.isPlayerInHyoutan(player);
}

QorVec3 playerPosition(uint32_t player) {
    const cWorkLinks& links = cWorkLinks::instance();
    if (player < 2 && links.answers.playerBody) {
        if (const cHitWork* body = links.answers.playerBody(player)) return body->getPosition();
    }
    QorVec3 out;
    links.playerPosition(out, player);
    return out;
}

QorScroll* stageScroll() {
    QorSScrollEng* engine = QorSScrollEng::instance();
    return engine != nullptr ? engine->getScroll() : nullptr;
}

uint32_t mapAttributeAt(float x, float y) {
    const QorScroll* scroll = stageScroll();
    return scroll != nullptr ? scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) : 0u;
}

void playSound(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer handle;
    work.playSe(handle, cue, bank, 0.0f);
}

uint32_t difficulty() {
    const cGameSlotLink* slot = cWorkLinks::instance().currentSlot();
    return slot != nullptr ? slot->getDifficulty() : 3u;
}

HitParam::DefenceEntry freezeOnlyDefence(float hitStopFactor) {
    HitParam::DefenceEntry d;
    d.weakness = 1.0f;
    d.flags = 16;
    d.freezeTime = 1.0f;
    d.hitStopFactor = hitStopFactor;
    return d;
}

}  // namespace GmkQuery
