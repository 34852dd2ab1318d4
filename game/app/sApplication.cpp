/*
 * Builds the running game around one application object: settings, language, resident resources,
 * main view, scene manager, music and window mode. setupApplication makes the main view before it
 * calls startApplication, which needs that view to hang the scene manager and push the boot scene.
 * The shared state sits in localParams, and the link class below lets the framework reach the
 * current scene's camera, listener and timers through it. Music fills one player slot per track,
 * and updateGameMusic clears the current id once no slot plays.
 */
#include "game/app/sApplication.h"

#include "engine/app/QorAppServices.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSPlatformUtility.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndView.h"
#include "engine/app/cConfig.h"
#include "engine/core/QorRand.h"
#include "engine/render/QorSFontEng.h"
#include "engine/render/QorResUpdaterLoadBFB.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/GameData.h"
#include "game/app/GameRegistrations.h"
#include "game/app/cSceneBoot.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/ToolIcons.h"
#include "game/app/cResUpdaterLoadTTB.h"
#include "game/app/cScene.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskAudioListener.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskCamera.h"
#include "game/app/cTaskSyncTimer.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/SoundHelpers.h"
#include "game/framework/cFontLinks.h"
#include "game/framework/cSceneLinks.h"
#include "platform/audio/AudioSink.h"
#include "game/framework/cWorkLinks.h"

#include <cmath>
#include <ctime>

namespace {

uint32_t systemLocalTime() { return static_cast<uint32_t>(std::time(nullptr)); }

// A missing application, scene or camera all end in null, so the callers below need to test only
// the final pointer.
cTaskCamera* currentCamera() {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    return scene != nullptr ? scene->params().camera : nullptr;
}

// The main view's only concern: the picture follows its size.
class cWndMainViewHandler : public QorWnd::QorHandler {
public:
    void onLayout(QorWnd*) override {
        if (sApplication* application = sApplication::instance()) application->fitToMainView();
    }
};

} // namespace

// The works find the camera of the scene that runs; positional sounds and the gimmicks' shared
// timers ask the scene that ran last.
class sApplication::cLinks final : public cSceneLinks {
public:
    bool cameraPosition(QorVec3& out) const override {
        const cTaskCamera* camera = currentCamera();
        // Written in both cases: without a camera the caller gets a default vector together with
        // false.
        out = camera != nullptr ? camera->getPosition() : QorVec3();
        return camera != nullptr;
    }
    QorObjParams* cameraParams() override { return currentCamera(); }
    QorObjParams* screenParams() override {
        cTaskCamera* camera = currentCamera();
        QorObjParams* screen = camera != nullptr ? camera->getScreenFixedParams() : nullptr;
        // A camera without screen-fixed parameters gives its own instead, so null comes back only
        // when there is no camera.
        return screen != nullptr ? screen : camera;
    }
    void setCameraFollow(uint32_t id, bool enabled) override {
        if (cTaskCamera* camera = currentCamera()) camera->setFollowEnabled(id, enabled);
    }
    float pictureScale() const override {
        const sApplication* application = sApplication::instance();
        return application != nullptr ? application->localParams->pictureScale : 1.0f;
    }

private:
    static cScene* currentScene() { return instance() != nullptr ? instance()->getCurrentScene() : nullptr; }

    cTaskAudioListener::cLink listener_{[]() -> cTaskAudioListener* {
        cScene* scene = currentScene();
        return scene != nullptr ? scene->params().audioListener.get() : nullptr;
    }};
    // The link calls this lambda on every request, so a scene change needs no new link: the next
    // request already reaches the timers of the new scene.
    cTaskSyncTimer::cLink timers_{[]() -> cTaskSyncTimer* {
        cScene* scene = currentScene();
        return scene != nullptr ? scene->params().syncTimer.get() : nullptr;
    }};
    // Declared last, so it is constructed after the two links above and destroyed before them.
    cLinkInstall<cSceneLinks> install_{*this};
};

uint32_t (*sApplication::localTime)() = &systemLocalTime;
std::unique_ptr<audio::AudioSink> (*sApplication::soundSink)() = nullptr;

sApplication::sApplication() : localParams(std::make_unique<cLocalParam>()) {
    // The run's settings, read at start-up to open the window. Without a run there is a file
    // beside the program only once the data paths name the program's folder.
    config = QorAppServices::programConfig();
    if (!config && !getExecutableFolderPath().empty()) config = new cConfig(getExecutableFolderPath());
    const bool japanese = QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese;
    localParams->languageKind = japanese ? 0 : 1;
    // Takes the language kind chosen just above, so it has to follow that assignment.
    cWorkLinks::fonts().setupFontEngine(uint32_t(localParams->languageKind));
    links_ = std::make_unique<cLinks>();
}

sApplication::~sApplication() {
    // The settings remember the window mode that is current at the end, not the one read.
    if (config) {
        const QorSFrameWindow* frame = QorSFrameWindow::instance();
        // 0 stands for a window and 1 for the other mode, as requestDisplayChange reads it.
        // Without a frame window the value already in the settings is saved unchanged.
        if (frame != nullptr) config->display = frame->getImpl().currentWindowed ? 0 : 1;
        config->save(cConfig::kSectionDisplay | cConfig::kSectionPad1 | cConfig::kSectionPad2);
    }
    // Cleared before the managers come off, so from here on the links find no scene and answer
    // without camera, listener or timers.
    setCurrentScene(nullptr);
    for (QorTWeakPointer<cSceneManager>& manager : localParams->sceneManagers) {
        if (cSceneManager* live = manager.get()) live->removeFromParent(true);
        manager = nullptr;
    }
    // The links read localParams through the application, so they must go before it does.
    links_.reset();
    localParams.reset();
    config = nullptr;
}

void sApplication::startResidentLoads() {
    startSoundOutput(soundSink != nullptr ? soundSink() : nullptr);
    cLocalParam& p = *localParams;
    auto sequence = [&](const char* name) {
        p.residentSequences.emplace_back(new QorResUpdaterLoadOSB(name, true));
    };
    sequence("Shader.osb");
    p.commonSoundGroup = new QorResUpdaterLoadSound("GROUP_COMMON", true);
    sequence("Fade.osb");
    sequence("BlackBg00.osb");
    sequence("LoadSave.osb");
    p.residentFonts.emplace_back(new QorResUpdaterLoadBFB("BMPFont.bfb"));
    p.residentFonts.emplace_back(new QorResUpdaterLoadBFB("BMPFont2.bfb"));
    // The common texts are read at once: they are there before the first scene asks.
    p.residentTextTables.emplace_back(new cResUpdaterLoadTTB("CommonText.ttb", false));
    cWorkLinks::fonts().setFontLanguage(static_cast<uint32_t>(p.languageKind));
}

namespace {

// Only a resource whose ready is still 0 holds the answer back. An empty list, a loader of another
// type and a loader that has no resource all count as ready.
template <class Loader>
bool listReady(const std::list<QorTSharedPointer<QorResUpdater>>& loaders) {
    for (const QorTSharedPointer<QorResUpdater>& loader : loaders) {
        const auto* typed = dynamic_cast<const Loader*>(loader.get());
        if (typed != nullptr && typed->resource && typed->resource->ready == 0) return false;
    }
    return true;
}

} // namespace

// The common sound group is not asked here, so a group that is still loading does not delay a true
// answer.
bool sApplication::isResidentLoaded() const {
    const cLocalParam& p = *localParams;
    return listReady<QorResUpdaterLoadBFB>(p.residentFonts) && listReady<QorResUpdaterLoadOSB>(p.residentSequences) &&
           listReady<cResUpdaterLoadTTB>(p.residentTextTables);
}

void sApplication::setupApplication() {
    cLocalParam& p = *localParams;
    if (QorSWndEng* windows = QorSWndEng::instance()) ToolIcons::registerAll(*windows);
    // The game's texts are smaller and closer than the font engine's built-in defaults.
    if (QorSFontEng* fonts = QorSFontEng::instance()) {
        fonts->textSpriteSize = 12.0f;
        fonts->textSpriteLineSpacing = 4.0f;
    }
    // A later call finds mainView set and keeps that view, so its handler is not added twice.
    if (QorSWndEng* windows = QorSWndEng::instance(); windows != nullptr && p.mainView == nullptr) {
        auto* view = new QorWndView(nullptr);
        view->addHandler(new cWndMainViewHandler());
        QorWnd::Placement placement = view->placement();
        placement.horizontalStretch = true;
        placement.left = placement.right = 0.0f;
        view->setPlacement(placement);
        // The placement still carries the horizontal stretch set above, so after the second call
        // the view stretches both ways with zero margins.
        placement.verticalStretch = true;
        placement.bottom = placement.top = 0.0f;
        view->setPlacement(placement);
        if (view->renderTarget) {
            for (int k = 0; k < 3; ++k) view->renderTarget->clearColor[k] = 0.0f;
            view->renderTarget->clearColor[3] = 1.0f;
        }
        p.mainView = view;
        // This record is the root that startApplication hands to the scene manager, and
        // fitToMainView writes the picture's scale into it.
        p.viewParams[0].parent = view;
    }
    // The type table is filled before startApplication pushes the first scene.
    if (QorSSetEng* sets = QorSSetEng::instance()) {
        const std::vector<ObjectTypeRecord> rows = GameRegistrations::gatherObjectTypes();
        sets->initTypeTable(rows.data(), rows.size());
    }
    startApplication();
    if (config) config->load();

    // Reads the display and resolution settings, so it has to come after the load above.
    requestDisplayChange();

    const uint32_t v = localTime();
    // Four multiples of the same seconds value, each wrapping modulo 2 to the 32nd, make up the
    // state. A localTime hook that returns a fixed value therefore gives the same state in every
    // run.
    QorRand::game().setState(v * 123456789u, v * 23456789u, v * 3456789u, v * 456789u);
}

// Clears what an earlier start left, namely the system data, all 32 entries, the scene, the
// managers and the music, before it makes a new manager. Without a main view it stops after the
// clearing and no scene is pushed.
void sApplication::startApplication() {
    if (SystemData::cSystemData* system = SystemData::cSystemData::instance()) system->reset();
    GameData::cGameDataTable& table = GameData::gameDataTable();
    for (uint32_t slot = 0; slot < 32; ++slot) table.entries[slot].reset(0);
    setCurrentScene(nullptr);
    cLocalParam& p = *localParams;
    for (QorTWeakPointer<cSceneManager>& manager : p.sceneManagers) {
        if (cSceneManager* live = manager.get()) live->removeFromParent(true);
        manager = nullptr;
    }
    stopBGM(0.0f);
    if (p.mainView != nullptr) {
        cSceneManager::SPtr manager(new cSceneManager(p.mainView, &p.viewParams[0], 0));
        p.mainView->addChild(manager.get());
        // The slot holds only a weak pointer and does not keep the manager alive; the local shared
        // pointer does so until the boot scene is pushed.
        p.sceneManagers[0] = manager.get();
        manager->pushScene({mainSceneStackName(), cScene::SPtr(new SceneBoot::cSceneBoot()), true, false, false,
                            cSceneManager::kNoWipe});
    }
}

void sApplication::fitToMainView() {
    cLocalParam& p = *localParams;
    if (p.mainView == nullptr) return;
    const float width = std::trunc(p.mainView->width);
    const float height = std::trunc(p.mainView->height);
    // A minimised window has no size: the picture keeps its scale until it comes back.
    if (width <= 0.0f || height <= 0.0f) return;
    // 1.775 is 426 / 240, the shape of the picture. A wider view is limited by its height, any
    // other by its width, so the whole picture fits. At 1920 by 1080 the ratio is about 1.778, the
    // scale is 1080 / 240 = 4.5 and the picture is 1917 wide.
    const float scale = width / height > 1.775f ? height / kPictureHeight : width / kPictureWidth;
    p.viewParams[0].localMatrix.setScaling({scale, scale, 1.0f});
    p.pictureScale = scale;
}

float sApplication::randomRange(float min, float max) {
    // Written as a negated comparison so that a NaN span also returns here, before the generator
    // is advanced.
    if (!(max - min > 0.0f)) return max;
    const uint32_t w = QorRand::game().next();
    // Scales the 32-bit word to the span: 0x80000000 gives 0.5, so a range of 2 to 6 yields 4. The
    // conversion to float rounds the highest words up to 2 to the 32nd, so max itself can come
    // out.
    return static_cast<float>(w) * 0x1p-32f * (max - min) + min;
}

void sApplication::applyLanguage(int32_t languageIndex) {
    localParams->languageKind = languageIndex;
    localParams->fallbackLanguage = 0;
}

// The shared pointer from lock is gone when this returns, so the caller gets a plain pointer that
// does not keep the scene alive.
cScene* sApplication::getCurrentScene() const { return localParams->currentScene.lock().get(); }

void sApplication::setCurrentScene(cScene* scene) { localParams->currentScene = scene; }

cSceneManager* sApplication::getSceneManager(int32_t viewIndex) const {
    if (viewIndex < 0 || viewIndex >= 2) return nullptr;
    return localParams->sceneManagers[viewIndex].get();
}

namespace {
// A stopped track falls silent over this many frames.
constexpr float kMusicFadeFrames = 2.0f;
} // namespace

void sApplication::playBGM(int32_t bgmId, const cMusicEntry* entry, bool restart) {
    // An id outside the table, negative ones too, names no music.
    if (!isMusicId(bgmId) || entry == nullptr) return;
    // With no music current the id is -1, which no valid id equals, so a stopped music starts
    // again even without restart.
    if (!restart && bgmId == localParams->currentMusicId) return;
    QorSSoundEng* engine = QorSSoundEng::instance();
    for (uint32_t k = 0; k < kMusicTracks; ++k) {
        const cMusicTrack& track = entry->tracks[k];
        QorSSoundEng::PlayerPtr player;
        // The low byte of bank is passed first and the next byte second: 0x0302 passes 2, then 3.
        // Without an engine the player stays empty, and the slot is emptied below.
        if (engine != nullptr) engine->play(player, track.bank & 0xffu, (track.bank >> 8) & 0xffu, track.cue);
        // A track dropped while it plays would loop on unheard of the game, and being first in
        // its group it would keep the new track silent: it fades out as a stopped one does.
        if (const QorSSoundEng::PlayerPtr& old = localParams->musicPlayers[k]) old->stop(kMusicFadeFrames, 0.0f);
        localParams->musicPlayers[k] = player;
    }
    // Set even when no track got a player; updateGameMusic then puts it back to -1.
    localParams->currentMusicId = bgmId;
}

void sApplication::stopBGM(float stagger) {
    // Track k waits kStagger[k] eighths of the stagger before its fade begins.
    static constexpr float kStagger[kMusicTracks] = {0, 1, 4, 3, 2, 0, 0, 0};
    for (uint32_t k = 0; k < kMusicTracks; ++k) {
        QorSSoundEng::PlayerPtr& player = localParams->musicPlayers[k];
        // A track that is already stopping is left alone, so a second call does not replace the
        // delay and fade it was given first.
        if (!player || (player->flags.load() & QorSSoundEng::QorPlayer::kFlagStopRequested) != 0) continue;
        // With a stagger of 16 the delays are 2 for track 1, 4 for track 4, 6 for track 3 and 8
        // for track 2, while the others get 0.
        player->stop(kMusicFadeFrames, kStagger[k] * stagger * 0.125f);
    }
    localParams->currentMusicId = -1;
}

// stopBGM leaves the players in their slots, so a filled slot proves nothing and each player has
// to be asked.
bool sApplication::isBGMPlaying() const {
    for (const QorSSoundEng::PlayerPtr& player : localParams->musicPlayers) {
        if (player && player->isPlaying()) return true;
    }
    return false;
}

void sApplication::updateGameMusic() {
    // Covers music that ends by itself: once the id is cleared, playBGM accepts the same id again
    // without restart.
    if (!isBGMPlaying()) localParams->currentMusicId = -1;
}

void sApplication::requestDisplayChange() {
    QorSFrameWindow* frame = QorSFrameWindow::instance();
    if (frame == nullptr || !config) return;
    QorSFrameWindow::QorImpl& window = frame->getImpl();
    if (config->display == 0) {
        // The resolution setting counts multiples of the 426 by 240 picture from 0, so 2 asks for
        // 1278 by 720.
        window.requestedClientWidth = static_cast<uint16_t>((config->resolution + 1) * 426);
        window.requestedClientHeight = static_cast<uint16_t>((config->resolution + 1) * 240);
        window.sizeChangePending = true;
    }
    // The size request above does not depend on the current mode, so a change back to a window
    // leaves both a size and a mode change pending.
    if (window.currentWindowed && config->display != 0) {
        window.wantedWindowed = false;
        window.modeChangePending = true;
    } else if (!window.currentWindowed && config->display == 0) {
        window.wantedWindowed = true;
        window.modeChangePending = true;
    }
}
