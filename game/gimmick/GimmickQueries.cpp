/*
 * Looks up players, stage map, event manager and save slot afresh on each call and keeps nothing
 * between calls, so a returned pointer should be used at once and asked for again later. The map
 * and event queries build on stageScroll and eventManager, which may both answer null.
 */
#include "game/gimmick/GimmickQueries.h"

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/event/EventManager.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/work/cWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace GmkQuery {

Event::cManager* eventManager() { return Event::cManager::getInstance(); }

bool isAnyEventRunning() {
    Event::cManager* manager = eventManager();
    return manager != nullptr && manager->isAnyEventRunning();
}

cHitWork* liveBody(uint32_t player) {
    // The alive test comes first, so a dead player's body is not handed out even if it is still
    // registered.
    if (cWorkLinks::players().isPlayerNotAlive(player)) return nullptr;
    return cWorkLinks::players().playerBody(player);
}

bool isActivePlayer(uint32_t player) {
    return !cWorkLinks::players().isPlayerNotAlive(player) && !cWorkLinks::players().isPlayerInHyoutan(player);
}

QorVec3 playerPosition(uint32_t player) {
    // Only indexes 0 and 1 are looked up as bodies; a higher index goes straight to the links.
    if (player < 2) {
        if (const cHitWork* body = cWorkLinks::players().playerBody(player)) return body->getPosition();
    }
    QorVec3 out;
    cWorkLinks::players().playerPosition(out, player);
    return out;
}

QorScroll* stageScroll() {
    QorSScrollEng* engine = QorSScrollEng::instance();
    return engine != nullptr ? engine->getScroll() : nullptr;
}

uint32_t mapAttributeAt(float x, float y) {
    const QorScroll* scroll = stageScroll();
    // A chip whose word is 0 and a missing map look the same to the caller.
    return scroll != nullptr ? scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) : 0u;
}

void playSound(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer handle;
    work.playSe(handle, cue, bank, 0.0f);
}

uint32_t difficulty() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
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
