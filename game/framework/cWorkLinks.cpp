#include "game/framework/cWorkLinks.h"

#include "game/framework/cHitWork.h"

cGameSlotLink* cWorkLinks::currentSlot() const {
    return answers.currentSlot ? answers.currentSlot() : nullptr;
}

cSystemDataLink* cWorkLinks::systemData() const {
    return answers.systemData ? answers.systemData() : nullptr;
}

uint32_t cWorkLinks::playerCount() const {
    return answers.playerCount ? answers.playerCount() : 1;
}

bool cWorkLinks::isPlayerAbsent(uint32_t player) const {
    if (player >= 2 || !answers.isPlayerAbsent) return true;
    return answers.isPlayerAbsent(player);
}

bool cWorkLinks::isPlayerAlive(uint32_t player) const {
    if (player >= 2 || !answers.isPlayerAlive) return false;
    return answers.isPlayerAlive(player);
}

bool cWorkLinks::isPlayerInHyoutan(uint32_t player) const {
    if (player >= 2 || !answers.isPlayerInHyoutan) return false;
    return answers.isPlayerInHyoutan(player);
}

bool cWorkLinks::shootingPlayers(cShootingPlayerLink (&records)[2]) const {
    const bool present = answers.shootingPlayers && answers.shootingPlayers(records);
    if (!present) records[0] = records[1] = cShootingPlayerLink();
    return present;
}

bool cWorkLinks::cameraPosition(QorVec3& out) const {
    out = QorVec3();
    return answers.cameraPosition && answers.cameraPosition(out);
}

QorObjParams* cWorkLinks::cameraParams() const { return answers.cameraParams ? answers.cameraParams() : nullptr; }
float cWorkLinks::pictureScale() const { return answers.pictureScale ? answers.pictureScale() : 1.0f; }

bool cWorkLinks::listenerAttenuation(const QorVec3& position, float& attenuation) const {
    attenuation = 0.0f;
    if (!answers.listenerAttenuation || !answers.listenerAttenuation(position, attenuation)) {
        attenuation = 0.0f;
        return false;
    }
    return true;
}

void cWorkLinks::addVibration(int32_t id, uint32_t playerMask, float power, float frames) const {
    if (answers.addVibration) answers.addVibration(id, playerMask, power, frames);
}

void cWorkLinks::removeVibration(int32_t id) const {
    if (answers.removeVibration) answers.removeVibration(id);
}

const Input::cPlayerRecord* cWorkLinks::playerInput(uint32_t player) const {
    if (player >= 2 || !answers.playerInput) return nullptr;
    return answers.playerInput(player);
}

cTextPart* cWorkLinks::createTextPart(const char* fontFile) const {
    return answers.createTextPart ? answers.createTextPart(fontFile) : nullptr;
}

void cWorkLinks::soundStarted(uint32_t cue, uint16_t bank, float volume, float pitch) const {
    if (answers.soundStarted) answers.soundStarted(cue, bank, volume, pitch);
}

void cWorkLinks::setFontLanguage(uint32_t languageIndex) const {
    if (answers.setFontLanguage) answers.setFontLanguage(languageIndex);
}

void cWorkLinks::setFontButtonVariables(uint32_t player) const {
    if (answers.setFontButtonVariables) answers.setFontButtonVariables(player);
}

cWorkLinks& cWorkLinks::instance() {
    static cWorkLinks links;
    return links;
}

float cWorkLinks::characterInitialMaxLife(uint32_t character) const {
    return answers.characterInitialMaxLife ? answers.characterInitialMaxLife(character) : 0.0f;
}

namespace {

QorVec3& playerVector(const std::function<bool(uint32_t, QorVec3&)>& answer, QorVec3& out, uint32_t player) {
    out = QorVec3();
    if (player >= 2 || !answer || !answer(player, out)) out = QorVec3();
    return out;
}

}  // namespace

QorVec3& cWorkLinks::playerPosition(QorVec3& out, uint32_t player) const {
    return playerVector(answers.playerPosition, out, player);
}

QorVec3& cWorkLinks::playerCenter(QorVec3& out, uint32_t player) const {
    return playerVector(answers.playerCenter, out, player);
}

uint32_t cWorkLinks::playerDirection(uint32_t player) const {
    uint32_t direction = 0;
    if (player >= 2 || !answers.playerDirection || !answers.playerDirection(player, direction)) return 0;
    return direction;
}

float cWorkLinks::temrickBurningPower(const cWork& playerWork) const {
    return answers.temrickBurningPower ? answers.temrickBurningPower(playerWork) : 0.0f;
}

void cWorkLinks::setStageHudVisible(uint32_t reason, bool visible) const {
    if (answers.setStageHudVisible) answers.setStageHudVisible(reason, visible);
}

void cWorkLinks::setCameraFollow(uint32_t id, bool enabled) const {
    if (answers.setCameraFollow) answers.setCameraFollow(id, enabled);
}

bool cWorkLinks::isDoorEventRunning() const { return answers.isDoorEventRunning && answers.isDoorEventRunning(); }

void cWorkLinks::markLastAttackEvents() const {
    if (answers.markLastAttackEvents) answers.markLastAttackEvents();
}

bool cWorkLinks::isRegisteredEventRunning() const {
    return answers.isRegisteredEventRunning && answers.isRegisteredEventRunning();
}

cEshWork* cWorkLinks::createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                                     uint32_t directionFlags) const {
    return answers.createStdShell ? answers.createStdShell(owner, param, position, directionFlags) : nullptr;
}

void cWorkLinks::sortPlayersByLostLife(cPlayerOrder& out) const {
    out = cPlayerOrder();
    if (answers.sortPlayersByLostLife) answers.sortPlayersByLostLife(out);
    if (out.count > 2) out.count = 2;
}

QorWorkBase* cWorkLinks::createItem(const QorVec3& position, uint32_t kind) const {
    return answers.createItem ? answers.createItem(position, kind) : nullptr;
}

bool cWorkLinks::isFreezableCellNear(const QorVec3& position) const {
    return answers.isFreezableCellNear && answers.isFreezableCellNear(position);
}

bool cWorkLinks::isInOnewayStairsRect(const QorVec3& position) const {
    return answers.isInOnewayStairsRect && answers.isInOnewayStairsRect(position);
}

cBossEventLink* cWorkLinks::bossEvent(uint32_t bossId) const {
    return answers.bossEvent ? answers.bossEvent(bossId) : nullptr;
}

uint32_t* cWorkLinks::playFlags() const { return answers.playFlags ? answers.playFlags() : nullptr; }

cEmWork* cWorkLinks::createEnemyByIndex(uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                        uint32_t groupLabel) const {
    // The index comes from commands and placement words: never past the catalogue.
    if (!answers.createEnemyByIndex || index >= enemyCatalogueSize()) return nullptr;
    return answers.createEnemyByIndex(index, position, words, groupLabel);
}

uint32_t cWorkLinks::enemyCatalogueSize() const { return answers.enemyCatalogueSize ? answers.enemyCatalogueSize() : 0; }

void cWorkLinks::sortPlayersByLife(cPlayerOrder& out) const {
    out = cPlayerOrder();
    if (answers.sortPlayersByLife) answers.sortPlayersByLife(out);
    if (out.count > 2) out.count = 2;
}

bool cWorkLinks::isPlayerNotAlive(uint32_t player) const { return isPlayerAbsent(player) || !isPlayerAlive(player); }

void cWorkLinks::collectPlayerBodies(std::vector<QorTWeakPointer<cHitWork>>& out, bool (*skip)(uint32_t)) const {
    if (!answers.playerBody) return;
    for (uint32_t player = 0; player < 2; ++player) {
        cHitWork* body = answers.playerBody(player);
        if (body == nullptr || (skip != nullptr && skip(player))) continue;
        out.emplace_back(body);
    }
}

cPshWork* cWorkLinks::createPlayerShell(cPlWork& owner, const QorVec3& position, uint32_t directionFlags,
                                        uint32_t character, int32_t word0, int32_t word1, int32_t flag) const {
    if (!answers.createPlayerShell) return nullptr;
    return answers.createPlayerShell(owner, position, directionFlags, character, word0, word1, flag);
}

cSyncTimerLink* cWorkLinks::syncTimer() const { return answers.syncTimer ? answers.syncTimer() : nullptr; }

void cWorkLinks::setupFontEngine(uint32_t languageIndex) const {
    if (answers.setupFontEngine) answers.setupFontEngine(languageIndex);
}

bool cWorkLinks::canSecondPlayerJoin() const { return answers.canSecondPlayerJoin && answers.canSecondPlayerJoin(); }

bool cWorkLinks::canPlayerBeRescued(uint32_t player) const {
    return answers.canPlayerBeRescued && answers.canPlayerBeRescued(player);
}

cStageEventLink* cWorkLinks::stageEvents() const { return answers.stageEvents ? answers.stageEvents() : nullptr; }

cStageEventLink* cWorkLinks::createStageEvents() const {
    return answers.createStageEvents ? answers.createStageEvents() : nullptr;
}

cPlWork* cWorkLinks::createPlayerBody(uint32_t player) const {
    if (!answers.createPlayerBody || player >= 2) return nullptr;
    return answers.createPlayerBody(player);
}

bool cWorkLinks::isPlayerBodyOut(cPlWork& body) const { return answers.isPlayerBodyOut && answers.isPlayerBodyOut(body); }

void cWorkLinks::startPlayerBody(cPlWork& body, const QorVec3& position, uint32_t direction, bool present) const {
    if (answers.startPlayerBody) answers.startPlayerBody(body, position, direction, present);
}

void cWorkLinks::setPlayerInvincibleTime(uint32_t player, float frames) const {
    if (answers.setPlayerInvincibleTime && player < 2 && frames > 0.0f) answers.setPlayerInvincibleTime(player, frames);
}

void cWorkLinks::addPlayerOsbNames(std::vector<QorKEMString>& names) const {
    if (answers.addPlayerOsbNames) answers.addPlayerOsbNames(names);
}

QorTask* cWorkLinks::createSubMainGame() const { return answers.createSubMainGame ? answers.createSubMainGame() : nullptr; }

void cWorkLinks::showMainHud(QorTask* subScreen) const {
    if (subScreen != nullptr && answers.showMainHud) answers.showMainHud(*subScreen);
}

cHudWork* cWorkLinks::mainHudOf(QorTask* subScreen) const {
    return subScreen != nullptr && answers.mainHudOf ? answers.mainHudOf(*subScreen) : nullptr;
}

void cWorkLinks::fadeOutMainHud(QorTask* subScreen) const {
    if (subScreen != nullptr && answers.fadeOutMainHud) answers.fadeOutMainHud(*subScreen);
}

void cWorkLinks::initMainBossGauge(QorTask* subScreen) const {
    if (subScreen != nullptr && answers.initMainBossGauge) answers.initMainBossGauge(*subScreen);
}

QorTask* cWorkLinks::createStairsController(uint32_t typeWord) const {
    return answers.createStairsController ? answers.createStairsController(typeWord) : nullptr;
}

QorTask* cWorkLinks::createBackdrop(uint32_t typeWord) const {
    return answers.createBackdrop ? answers.createBackdrop(typeWord) : nullptr;
}

QorTask* cWorkLinks::createShootingScene(uint32_t slot) const {
    return answers.createShootingScene ? answers.createShootingScene(slot) : nullptr;
}

cTextScrollPart* cWorkLinks::createTextScroll() const {
    return answers.createTextScroll ? answers.createTextScroll() : nullptr;
}

QorTask* cWorkLinks::createParamsFade(QorObjParams& target) const {
    return answers.createParamsFade ? answers.createParamsFade(target) : nullptr;
}

void cWorkLinks::startParamsFade(QorTask* fade, bool fadeIn, bool instant) const {
    if (fade != nullptr && answers.startParamsFade) answers.startParamsFade(*fade, fadeIn, instant);
}

bool cWorkLinks::isParamsFadeBusy(QorTask* fade) const {
    return fade != nullptr && answers.isParamsFadeBusy && answers.isParamsFadeBusy(*fade);
}

cEpilogueEventLink* cWorkLinks::createEpilogueEvent(uint32_t kind) const {
    return answers.createEpilogueEvent ? answers.createEpilogueEvent(kind) : nullptr;
}
