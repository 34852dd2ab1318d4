#pragma once
// The fetch of a cue's own group file for a player that is waiting for it. The player joins its
// bus ring at once, playing; the loader starts its cue once the group has arrived and then keeps
// the group for as long as the player plays. A missing or rejected group stops the player
// without a sound. The group comes through the file engine when its file list names the cue,
// and from the plain file "Sounds/%08x.bigrp" otherwise.
#include "engine/storage/QorSFileEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"

#include <cstdint>
#include <vector>

class QorResUpdaterLoadSound;

class QorSSoundEng::QorPlayer::QorGroupLoader : public QorTSharedInstanceAtomic<QorGroupLoader> {
public:
    using SPtr = QorTSharedPointer<QorGroupLoader>;

    QorGroupLoader(QorSSoundEng& engine, const PlayerPtr& player, uint8_t bus, uint8_t priority, uint32_t cueHash,
                   float volume, float pitch, int32_t sequenceArgument);
    virtual ~QorGroupLoader();
    QorGroupLoader(const QorGroupLoader&) = delete;
    QorGroupLoader& operator=(const QorGroupLoader&) = delete;

    // One frame: true once the loader is done (the player ended, or never started).
    bool update();

    QorSSoundEng& engine;
    QorSFileEng::QorResContainer::SPtr container;
    QorTSharedPointer<QorResUpdaterLoadSound> loader;
    PlayerPtr player;
    uint8_t bus;
    uint8_t priority;
    uint32_t cueHash;
    float volume;
    float pitch;
    int32_t sequenceArgument;
    uint8_t started = 0;

private:
    void stopPlayer();
    // The loaded group, or null while it loads or when it failed.
    const QorSSoundEng::QorResSound* group(bool& pending) const;
};

struct QorSSoundEng::GroupLoaderList {
    std::vector<QorSSoundEng::QorPlayer::QorGroupLoader::SPtr> loaders;
};
