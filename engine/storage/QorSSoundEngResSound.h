#pragma once
// A loaded sound group: its buffer, whose cues are in the sound engine's cue map while the
// group lives. When the last holder lets go, the cues leave the map at the next frame; players
// of them play on, since each holds the buffer.
#include "engine/storage/QorRes.h"
#include "engine/storage/QorSSoundEng.h"

#include <cstdint>

class QorSSoundEng::QorResSound : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSound>;

    explicit QorResSound(const char* nameText) : QorRes(nameText) {}
    explicit QorResSound(uint32_t nameHash) : QorRes(nameHash) {}
    ~QorResSound() override;

    // Keeps the group and registers its cues; a group that does not fit its bytes is refused
    // (false) and the resource stays failed.
    bool setGroupBuffer(const QorSharedBuffer::SPtr& group);

    QorSharedBuffer::SPtr group;
    // Set when the group's file could not be read or was refused; the group then stays empty.
    uint8_t failed = 0;
};
