#include "game/app/sApplication.h"

#include "engine/app/QorSPlatformUtility.h"
#include "game/app/cScene.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskAudioListener.h"
#include "game/app/cTaskSyncTimer.h"
#include "game/framework/cWorkLinks.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/cTaskBGM.h"

sApplication::sApplication() : localParams(std::make_unique<cLocalParam>()) {
    const bool japanese = QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese;
    localParams->languageKind = japanese ? 0 : 1;
    cWorkLinks::instance().setupFontEngine(uint32_t(localParams->languageKind));
    // Positional sounds and the gimmicks' shared timers ask the scene that ran last.
    cTaskAudioListener::installLink([] {
        cScene* scene = instance() != nullptr ? instance()->getCurrentScene() : nullptr;
        return scene != nullptr ? scene->params().audioListener.get() : nullptr;
    });
    cTaskSyncTimer::installLink([] {
        cScene* scene = instance() != nullptr ? instance()->getCurrentScene() : nullptr;
        return scene != nullptr ? scene->params().syncTimer.get() : nullptr;
    });
}

sApplication::~sApplication() {
    cTaskAudioListener::installLink(nullptr);
    cTaskSyncTimer::installLink(nullptr);
}

void sApplication::applyLanguage(int32_t languageIndex) {
    localParams->languageKind = languageIndex;
    localParams->fallbackLanguage = 0;
}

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
    if (!restart && bgmId == localParams->currentMusicId) return;
    QorSSoundEng* engine = QorSSoundEng::instance();
    for (uint32_t k = 0; k < kMusicTracks; ++k) {
        const cMusicTrack& track = entry->tracks[k];
        QorSSoundEng::PlayerPtr player;
        if (engine != nullptr) engine->play(player, track.bank & 0xffu, (track.bank >> 8) & 0xffu, track.cue);
        // A track dropped while it plays would loop on unheard of the game, and being first in
        // its group it would keep the new track silent: it fades out as a stopped one does.
        if (const QorSSoundEng::PlayerPtr& old = localParams->musicPlayers[k]) old->stop(kMusicFadeFrames, 0.0f);
        localParams->musicPlayers[k] = player;
    }
    localParams->currentMusicId = bgmId;
}

void sApplication::stopBGM(float stagger) {
    // Track k waits kStagger[k] eighths of the stagger before its fade begins.
    static constexpr float kStagger[kMusicTracks] = {0, 1, 4, 3, 2, 0, 0, 0};
    for (uint32_t k = 0; k < kMusicTracks; ++k) {
        QorSSoundEng::PlayerPtr& player = localParams->musicPlayers[k];
        if (!player || (player->flags.load() & QorSSoundEng::QorPlayer::kFlagStopRequested) != 0) continue;
        player->stop(kMusicFadeFrames, kStagger[k] * stagger * 0.125f);
    }
    localParams->currentMusicId = -1;
}

bool sApplication::isBGMPlaying() const {
    for (const QorSSoundEng::PlayerPtr& player : localParams->musicPlayers) {
        if (player && player->isPlaying()) return true;
    }
    return false;
}

void sApplication::updateGameMusic() {
    if (!isBGMPlaying()) localParams->currentMusicId = -1;
}
