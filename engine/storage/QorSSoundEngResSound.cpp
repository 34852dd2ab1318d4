/*
 * Registers a group's cues with the sound engine and queues their release on destruction, if the
 * engine exists then.
 */
#include "engine/storage/QorSSoundEngResSound.h"

QorSSoundEng::QorResSound::~QorResSound() {
    QorSSoundEng* engine = QorSSoundEng::instance();
    if (engine != nullptr && group) engine->queueGroupRelease(group);
}

bool QorSSoundEng::QorResSound::setGroupBuffer(const QorSharedBuffer::SPtr& bytes) {
    QorSSoundEng* engine = QorSSoundEng::instance();
    if (engine == nullptr || !engine->registerGroupCues(bytes)) {
        failed = 1;
        return false;
    }
    // Stored only after registration succeeds, so the destructor never queues refused bytes.
    group = bytes;
    return true;
}
