/*
 * Drives one shooting attempt. setupStage creates the command script and the scroll layer, places
 * the camera from the stage row and asks the installed factory for the ships. coMain then advances
 * the scroll, recomputes the camera and runs the game-over test in each frame. Both work on one
 * cShootingManagerParam, which the free accessors hand to the rest of the mode and which ends
 * ships and script when it is destroyed. The constructor does not make the manager current;
 * setShootingManager has to do that before the accessors find it.
 */
#include "game/shooting/cShootingManager.h"

#include <cmath>

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/cScene.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/GameGeometry.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cParamSheet.h"
#include "game/framework/cWork.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingCommandManager.h"

namespace {

constexpr float kScreenWidth = 432.0f;
constexpr float kScreenHeight = 240.0f;
constexpr int32_t kScrollRoot = 28;
// The map's layers lie in the ship's plane: the view's perspective draws a layer at a depth off
// the walls the ship meets (four pixels at the screen's sides for render pass 16).
constexpr float kShootingScrollDepthScale = 0.0f;
constexpr float kShootingScrollDepthBase = 0.0f;
constexpr float kNearestRange = 10000.0f;
constexpr cPlayAreaRect kViewRect{-kPictureHalfWidth, -kPictureHalfHeight, kPictureWidth, kPictureHeight};

constexpr ShootingStageInfo kStages[2] = {
    {"Map10.scb", "shootingCommandSet00.scsdb", 1.5f, 1.5f, 50.5f, 10.0f},
    {"Map10.scb", "shootingCommandSet10.scsdb", 1.5f, 1.5f, 50.5f, 10.0f},
};

// The link is weak, so being current does not keep a manager alive, and the accessors must expect
// null. The static inside the function is built on first use.
QorTWeakPointer<cShootingManager>& currentManager() {
    static QorTWeakPointer<cShootingManager> current;
    return current;
}

cShootingManager::ShipFactory& shipFactory() {
    static cShootingManager::ShipFactory factory;
    return factory;
}

} // namespace

const ShootingStageInfo* getShootingStageInfo(int32_t row) {
    return row == 0 || row == 1 ? &kStages[row] : nullptr;
}

int32_t computeShootingLives(uint32_t livesWord, uint32_t difficulty, const ShootingPlayInfo& info) {
    // Byte n counts from the low end and is read as signed, so 0xFF is -1 and a step may also take
    // lives away.
    const auto byteAt = [livesWord](uint32_t n) { return static_cast<int32_t>(static_cast<int8_t>(livesWord >> (8 * n))); };
    // From the low end the bytes are difficulty 2 and above, difficulty 1, difficulty 0 and the
    // step. 0x01030405 at difficulty 0 gives 3, and two joined characters raise it to 5.
    int32_t lives = difficulty == 0 ? byteAt(2) : difficulty == 1 ? byteAt(1) : byteAt(0);
    for (uint8_t joined : info.characterJoined) {
        if (joined != 0) lives += byteAt(3);
    }
    return lives;
}

// ---------------------------------------------------------------------------------------------
// The record

cShootingManagerParam::cShootingManagerParam() {
    const uint32_t word = getParamValueInt(shootingSheetHash(kShootingSheetWhole), kShootingLivesEntry);
    lives = computeShootingLives(word, getCurrentDifficulty(), gShootingPlayInfo);
}

cShootingManagerParam::~cShootingManagerParam() {
    // The ships and the script end with the attempt.
    for (PlayerSlot& slot : players) {
        // The control pointer is a plain one that is valid only with its ship, so both are cleared
        // together.
        if (cWork* player = slot.player.get()) player->requestEnd();
        slot.player = nullptr;
        slot.control = nullptr;
    }
    if (commandManager) commandManager->requestEnd();
    commandManager = QorTSharedPointer<cShootingCommandManager>();
    camera = nullptr;
    flags &= ~kFlagStageSetUp;
}

void cShootingManagerParam::computeCamera() {
    QorVec3 pos(origin.x + offset.x, origin.y + offset.y, origin.z + offset.z);
    // setupStage sets both x bounds to the origin, which pins the camera sideways whatever the
    // offset.
    pos.x = pos.x < minX ? minX : std::min(maxX, pos.x);
    if (pos.y < minY) pos.y = minY;
    // Wraps the climb into a repeating stretch. With loopEnd 12120 and loopLength 2400 the stretch
    // starts at 9720, so y 12130 becomes 9730. A length of 0 or a y that is not finite has no
    // usable remainder and skips the wrap.
    if (pos.y >= loopEnd && loopLength != 0 && std::isfinite(pos.y)) {
        // A floating remainder: the same as the whole-pixel form for every y below 2^31, and it
        // never leaves the int range for a larger one.
        const double start = std::trunc(static_cast<double>(loopEnd) - static_cast<double>(loopLength));
        pos.y = static_cast<float>(start + std::fmod(static_cast<double>(pos.y) - start, static_cast<double>(loopLength)));
    }
    // Only the result loses its fraction. offset keeps it, so a scroll of 0.25 per frame still
    // moves the camera one pixel every four frames.
    pos.x = std::trunc(pos.x);
    pos.y = std::trunc(pos.y);
    cameraPos = pos;
}

void cShootingManagerParam::runGameOverTest(ShootingPlayInfo& info) {
    bool allDown = true;
    for (PlayerSlot& slot : players) {
        // An empty slot is passed over and cannot hold up the game over.
        if (!slot.alive()) continue;
        cShootingShipControl& ship = *slot.control;
        if (!ship.isAwaitingEntry()) {
            allDown = false;
        } else if (ship.isDead()) {
            // A refused entry costs nothing and proves nothing.
            if (lives > 0 && ship.requestEvent(0)) {
                // Slots are asked in order: with one life left and both ships down, slot 0 takes
                // it and slot 1 finds none.
                lives = std::max(lives - 1, 0);
                allDown = false;
            }
        } else {
            // The first entry of the stage is free.
            ship.requestEvent(0);
            allDown = false;
        }
    }
    // The test for state 1 keeps any other state from being overwritten, and a second pass from
    // setting it again.
    if (allDown && lives <= 0 && info.state == 1) info.state = 5;
}

// ---------------------------------------------------------------------------------------------
// The task

cShootingManager::cShootingManager(cScene* owner) : param_(std::make_unique<cShootingManagerParam>()) {
    param_->ownerScene = owner;
}

cShootingManager::~cShootingManager() = default;

bool cShootingManager::main(QorContext& context, Stack& entry) {
    return qorCoRun<&cShootingManager::coMain>(this, context, entry);
}

void cShootingManager::setShipFactory(ShipFactory factory) { shipFactory() = std::move(factory); }

void cShootingManager::setupStage() {
    cShootingManagerParam& p = *param_;
    cScene* scene = p.ownerScene.get();
    // Without a scene this returns before the set-up flag is raised, so a later call can still do
    // the work.
    if ((p.flags & cShootingManagerParam::kFlagStageSetUp) != 0 || scene == nullptr) return;
    cTaskCamera* camera = scene->params().camera;
    p.camera = camera;
    if (camera != nullptr) camera->clearFixedPoint();
    p.commandManager = cShootingCommandManager::create();

    const ShootingStageInfo* stage = getShootingStageInfo(gShootingPlayInfo.stageIndex);
    // An unknown stage index plays row 0 instead of stopping the set-up.
    if (stage == nullptr) stage = &kStages[0];
    if (QorSScrollEng* scrolls = QorSScrollEng::instance()) {
        if (QorScroll* scroll = scrolls->createScroll(kShootingScrollDepthScale, kShootingScrollDepthBase)) {
            scroll->sceneGraph = scene->params().sceneGraph.get();
            if (camera != nullptr) scroll->QorObjParams::parent = camera;
            scroll->usePointMinFilter();
            scroll->usePointMagFilter();
            // The whole view; clip rectangles work in target pixels, not picture pixels.
            const cPlayAreaRect clip = toTargetClip(kViewRect);
            scroll->setLayerClipRect(clip.x, clip.y, clip.width, clip.height);
            if (QorSSceneContext* contexts = QorSSceneContext::instance()) contexts->addToLayer(scroll, kScrollRoot);
        }
    }
    p.offset = QorVec3();
    // The row counts in screens: 1.5 by 1.5 puts the origin at (648, 360). minY starts there too,
    // so the view can climb from its start but not sink below it.
    p.origin = QorVec3(stage->originX * kScreenWidth, stage->originY * kScreenHeight, 0.0f);
    p.minX = p.maxX = p.origin.x;
    p.minY = p.origin.y;
    p.loopEnd = stage->loopEnd * kScreenHeight;
    p.loopLength = static_cast<uint32_t>(stage->loopLength * kScreenHeight);
    p.scrollTime = p.prevScrollTime = 0.0f;
    // Placing the camera now makes cameraPos and prevCameraPos agree from the start; otherwise the
    // first difference would be the jump from zero to the origin.
    updateCamera();
    p.prevCameraPos = p.cameraPos;

    if (shipFactory()) {
        const int32_t count = gShootingPlayInfo.playerCount;
        // At most two ships are made, slot 1 before slot 0, and none for a count of 0. The factory
        // still receives the full count.
        for (int32_t i = std::min(count, 2) - 1; i >= 0; --i) {
            cShootingShipControl* control = nullptr;
            if (cWork* ship = shipFactory()(i, count, control)) {
                p.players[i].player = ship;
                p.players[i].control = control;
            }
        }
    }
    p.flags |= cShootingManagerParam::kFlagStageSetUp;
}

void cShootingManager::updateCamera() {
    param_->computeCamera();
    if (cTaskCamera* camera = param_->camera.get()) camera->setFocus(param_->cameraPos);
}

QorCo cShootingManager::coMain(QorCoArgs&) {
    for (;;) {
        cShootingManagerParam& p = *param_;
        // A wipe raised by another object stays up until this next pass, which gives the shells a
        // frame to notice it.
        p.flags &= ~cShootingManagerParam::kFlagShellWipe;
        // Both old values are saved before the scroll moves, so the difference to the new ones is
        // this frame's step.
        p.prevScrollTime = p.scrollTime;
        p.prevCameraPos = p.cameraPos;
        if ((p.flags & cShootingManagerParam::kFlagScrolling) != 0) {
            p.scrollTime = std::max(0.0f, p.scrollTime + getShootingFrameStep());
            // The floor of 0 stops a negative scrollSpeed from running the offset back past the
            // start.
            p.offset.y = std::max(0.0f, p.offset.y + getShootingScrollStep());
        }
        updateCamera();
        if ((p.flags & cShootingManagerParam::kFlagPlayerWatch) != 0) p.runGameOverTest(gShootingPlayInfo);
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Accessors

void setShootingManager(cShootingManager* manager) { currentManager() = manager; }

cShootingManager* getShootingManager() { return currentManager().get(); }

cShootingManagerParam* getShootingManagerParam() {
    cShootingManager* manager = getShootingManager();
    return manager != nullptr ? &manager->param() : nullptr;
}

void lockShootingManager(cShootingManager::SPtr& out) { out = cShootingManager::SPtr(getShootingManager()); }

cScene* getShootingScene() {
    cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->ownerScene.get() : nullptr;
}

float getShootingFrameStep() {
    const sApplication* app = sApplication::instance();
    if (cScene* scene = app != nullptr ? app->getCurrentScene() : nullptr) return scene->getFrameStep();
    // Without a scene the engine-wide scale counts if it is set, and 1 only after that.
    return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
}

float getShootingScrollStep() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->scrollSpeed * getShootingFrameStep() : 0.0f;
}

cWork* getShootingPlayer(int32_t index) {
    cShootingManagerParam* p = getShootingManagerParam();
    // The mask keeps the lookup inside the two slots but also turns 2 into slot 0. Check the 2
    // that getNearestShootingPlayer returns for "none" before passing it here.
    return p != nullptr ? p->players[index & 1].player.get() : nullptr;
}

void getShootingPlayerPosition(QorVec3& out, int32_t index) {
    // Without a manager out is left as it was, so the caller should give it a value first.
    if (const cShootingManagerParam* p = getShootingManagerParam()) out = p->players[index & 1].position;
}

int32_t getNearestShootingPlayer(const QorVec3& point) {
    const cShootingManagerParam* p = getShootingManagerParam();
    if (p == nullptr) return 2;
    int32_t nearest = 2;
    float best = kNearestRange;
    for (int32_t i = 0; i < 2; ++i) {
        const cShootingManagerParam::PlayerSlot& slot = p->players[i];
        // present is 0 for a dead ship and until the ship has first written its position, so an
        // outdated position is not measured.
        if (slot.present == 0 || !slot.alive()) continue;
        const float dx = slot.position.x - point.x;
        const float dy = slot.position.y - point.y;
        const float dz = slot.position.z - point.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}
