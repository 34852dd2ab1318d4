/*
 * Carries a player whose cue is not loaded yet from request to start. The constructor begins the
 * fetch, through the file engine when that lists the cue and from a file of its own otherwise, and
 * puts the player into its bus ring. The engine then calls update once per frame under lock B
 * until it returns true, which takes the loader off the list.
 */
#include "engine/storage/QorSSoundEngGroupLoader.h"

#include "engine/storage/QorResUpdaterLoadSound.h"

#include <cstdio>

QorSSoundEng::QorPlayer::QorGroupLoader::QorGroupLoader(QorSSoundEng& owner, const PlayerPtr& waiting,
                                                        uint8_t playerBus, uint8_t playerPriority, uint32_t cue,
                                                        float cueVolume, float cuePitch, int32_t argument)
    : engine(owner), player(waiting), bus(playerBus), priority(playerPriority), cueHash(cue), volume(cueVolume),
      pitch(cuePitch), sequenceArgument(argument) {
    QorSFileEng* files = QorSFileEng::instance();
    if (files != nullptr && files->listNames(cueHash)) {
        container = new QorSFileEng::QorResContainer({cueHash});
        files->loadContainer(container);
    } else {
        char name[32];
        // Cue 0x1a2b gives "Sounds/00001a2b".
        std::snprintf(name, sizeof name, "Sounds/%08x", cueHash);
        loader = new QorResUpdaterLoadSound(name, true);
    }
    engine.insertIntoBus(*player, bus, priority);
    player->setFlags(kFlagPlaying);
}

QorSSoundEng::QorPlayer::QorGroupLoader::~QorGroupLoader() = default;

void QorSSoundEng::QorPlayer::QorGroupLoader::stopPlayer() {
    player->clearFlags(kFlagPlaying);
    engine.removeFromBus(*player);
}

// A null result has two meanings: with pending set the fetch is still running, without it the
// fetch has failed or brought no sound.
const QorSSoundEng::QorResSound* QorSSoundEng::QorPlayer::QorGroupLoader::group(bool& pending) const {
    if (container) {
        pending = !container->isComplete();
        if (pending) return nullptr;
        for (const QorRes::SPtr& res : container->resources) {
            if (const auto* sound = dynamic_cast<const QorSSoundEng::QorResSound*>(res.get())) return sound;
        }
        return nullptr;
    }
    const QorSSoundEng::QorResSound* sound = loader->resource.get();
    pending = sound == nullptr || sound->ready == 0;
    if (pending || loader->failed != 0) return nullptr;
    return sound;
}

bool QorSSoundEng::QorPlayer::QorGroupLoader::update() {
    if (!loader && !container) {
        player->clearFlags(kFlagPlaying);
        return true;
    }
    // After the start the loader stays listed, holding what it fetched, until the player stops.
    if (started != 0) return !player->isPlaying();
    // Stopped while it waited (by the game or by its bus): nothing is started.
    if (!player->isPlaying()) return true;
    bool pending = false;
    const QorSSoundEng::QorResSound* loaded = group(pending);
    if (pending) return false;
    if (loaded == nullptr || !loaded->group) {
        stopPlayer();
        return true;
    }
    // The cue is looked up in the cue map, not in the loaded resource, so a group that did not
    // bring this cue ends in stopPlayer.
    const uint8_t* record = engine.startCue(*player, cueHash, volume, pitch, sequenceArgument);
    if (record != nullptr && player->isPlaying()) {
        engine.registerInstance(*player, record);
        started = 1;
        return false;
    }
    stopPlayer();
    return true;
}
