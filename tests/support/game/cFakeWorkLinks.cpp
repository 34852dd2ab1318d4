/*
 * Replaces the framework's shared table of link callbacks with lambdas that read this object's
 * fields at the time of the call, so a test can change a field at any moment and the next answer
 * follows it. The constructor saves the whole table before overwriting it, and the destructor puts
 * it back. Switches such as hasScene and hasGameManager decide whether a part answers or behaves
 * as absent, while the log vectors keep what the framework asked for in call order.
 */
#include "tests/support/game/cFakeWorkLinks.h"

#include "game/framework/cWork.h"

cFakeWorkLinks::cFakeWorkLinks() {
    cWorkLinks::Answers& answers = cWorkLinks::instance().answers;
    // Copied before the first assignment, or the destructor would put back this fake's own
    // lambdas, which hold a pointer to a destroyed object. For the same reason nested fakes must
    // be destroyed newest first.
    previous_ = answers;
    answers.currentSlot = [this]() -> cGameSlotLink* { return hasSlot ? &slot : nullptr; };
    answers.systemData = [this]() -> cSystemDataLink* { return hasSystemData ? &systemData : nullptr; };
    // Without a game manager the count is still 1, whatever the players field says.
    answers.playerCount = [this] { return hasGameManager ? players : 1u; };
    answers.isPlayerAbsent = [this](uint32_t k) { return !player[k].registered; };
    // An unregistered player is absent and also not alive, even with its alive field set.
    answers.isPlayerAlive = [this](uint32_t k) { return player[k].registered && player[k].alive; };
    answers.isPlayerInHyoutan = [this](uint32_t k) { return player[k].registered && player[k].inHyoutan; };
    answers.shootingPlayers = [this](cShootingPlayerLink (&records)[2]) {
        if (!hasShootingManager) return false;
        records[0] = shooting[0];
        records[1] = shooting[1];
        return true;
    };
    answers.cameraPosition = [this](QorVec3& out) {
        // With no scene, out stays as the caller had it; the player queries below write out even
        // when they return false.
        if (!hasScene) return false;
        out = camera;
        return true;
    };
    answers.cameraParams = [this]() -> QorObjParams* { return hasScene ? &cameraParams : nullptr; };
    answers.listenerAttenuation = [this](const QorVec3&, float& out) {
        if (!hasScene || !hasListener) return false;
        out = attenuation;
        return true;
    };
    answers.addVibration = [this](int32_t id, uint32_t mask, float power, float frames) {
        if (!hasScene) return;
        // A second request under the same id replaces the first here, while vibrationCalls keeps
        // both.
        vibrations[id] = Vibration{mask, power, frames};
        vibrationCalls.push_back(VibrationCall{true, id, Vibration{mask, power, frames}});
    };
    answers.removeVibration = [this](int32_t id) {
        if (!hasScene) return;
        // Erasing an unknown id does nothing, but the call is still logged, with a zeroed request.
        vibrations.erase(id);
        vibrationCalls.push_back(VibrationCall{false, id, Vibration{}});
    };
    answers.playerInput = [this](uint32_t k) -> const Input::cPlayerRecord* {
        return hasInputManager ? &input[k] : nullptr;
    };
    answers.playerPosition = [this](uint32_t k, QorVec3& out) {
        out = player[k].position;
        return player[k].registered;
    };
    answers.playerCenter = [this](uint32_t k, QorVec3& out) {
        out = player[k].center;
        return player[k].registered;
    };
    answers.playerDirection = [this](uint32_t k, uint32_t& out) {
        out = player[k].direction;
        return player[k].registered;
    };
    answers.temrickBurningPower = [this](const cWork&) { return burningPower; };
    answers.isRegisteredEventRunning = [this] { return registeredEventRunning; };
    answers.isDoorEventRunning = [this] { return doorEventRunning; };
    answers.markLastAttackEvents = [this] { ++lastAttackMarks; };
    answers.setCameraFollow = [this](uint32_t id, bool enabled) {
        if (hasScene) cameraFollows.push_back(CameraFollow{id, enabled});
    };
    answers.sortPlayersByLostLife = [this](cPlayerOrder& out) { out = lostLifeOrder; };
    answers.createItem = [this](const QorVec3& position, uint32_t kind) -> QorWorkBase* {
        QorWorkBase* work = new cWork(0, 0, 0, 0);
        items.push_back(Item{position, kind, work});
        return work;
    };
    answers.isFreezableCellNear = [this](const QorVec3& position) {
        return freezableCellNear && freezableCellNear(position);
    };
    answers.bossEvent = [this](uint32_t id) -> cBossEventLink* {
        if (!hasEventManager) return nullptr;
        auto it = bossEvents.find(id);
        // Points at the stored entry itself, so what the caller changes through the link shows up
        // in bossEvents.
        return it != bossEvents.end() ? &it->second : nullptr;
    };
    answers.playFlags = [this]() -> uint32_t* { return hasGameManager ? &playFlagWord : nullptr; };
    answers.enemyCatalogueSize = [this] { return enemyCatalogue; };
    answers.createEnemyByIndex = [this](uint32_t index, const QorVec3& position, const int32_t (&words)[4],
                                        uint32_t label) -> cEmWork* {
        return enemyFactory ? enemyFactory(index, position, words, label) : nullptr;
    };
    answers.sortPlayersByLife = [this](cPlayerOrder& out) { out = lifeOrder; };
    answers.playerBody = [this](uint32_t k) -> cHitWork* { return player[k].registered ? player[k].body : nullptr; };
    answers.createPlayerShell = [this](cPlWork& owner, const QorVec3& position, uint32_t dir, uint32_t character,
                                       int32_t w0, int32_t w1, int32_t flag) -> cPshWork* {
        return playerShellFactory ? playerShellFactory(owner, position, dir, character, w0, w1, flag) : nullptr;
    };
    answers.syncTimer = [this]() -> cSyncTimerLink* { return hasSyncTimer ? &syncTimers : nullptr; };
    answers.soundStarted = [this](uint32_t cue, uint16_t bank, float volume, float pitch) {
        sounds.push_back(Sound{cue, bank, volume, pitch});
    };
}

void cFakeWorkLinks::setCamera(const QorVec3& position) {
    camera = position;
    // With the camera at (100, 50, 0) the matrix translates by (-100, -50, 0), which brings a
    // point at (120, 50, 0) to (20, 0, 0).
    cameraParams.localMatrix.setTranslation({-position.x, -position.y, -position.z});
}

cFakeWorkLinks::~cFakeWorkLinks() { cWorkLinks::instance().answers = previous_; }
