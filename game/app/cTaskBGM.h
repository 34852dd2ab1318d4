#pragma once
// The music task of a scene manager: music requests wait out their delay here, in frames of the
// application's frame step, before the application starts or stops the music. A later play
// replaces a play still waiting, a later stop a waiting stop; a play and a stop do not cancel
// each other.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"
#include "game/app/MusicTable.h"

#include <cstdint>

class cTaskBGM : public QorTask {
public:
    using SPtr = QorTSharedPointer<cTaskBGM>;

    static constexpr uint32_t kGroupStop = 1;
    static constexpr uint32_t kGroupPlay = 2;

    class QorCoArgscoPlayBGM : public QorCoArgs {
    public:
        QorCoArgscoPlayBGM(int32_t id, bool restartMusic, float wait) : bgmId(id), restart(restartMusic), delay(wait) {}
        int32_t bgmId;
        bool restart;
        float delay;  // frames
    };
    class QorCoArgscoStopBGM : public QorCoArgs {
    public:
        QorCoArgscoStopBGM(float staggerFrames, float wait) : stagger(staggerFrames), delay(wait) {}
        float stagger;
        float delay;  // frames
    };

    // The table must outlive the task.
    explicit cTaskBGM(const cMusicTable& musicTable);
    ~cTaskBGM() override;

    // Music bgmId once delay frames have passed; an id outside 0 to 37 replaces a waiting play
    // and then plays nothing.
    void playBGM(int32_t bgmId, float delay);
    // The music fades out with the stagger once delay frames have passed.
    void stopBGM(float stagger, float delay);

    QorCo coPlayBGM(QorCoArgscoPlayBGM& args);
    QorCo coStopBGM(QorCoArgscoStopBGM& args);

private:
    const cMusicTable& table;
};

// The primary scene manager's music task takes these; nothing happens without one.
void playBGM(int32_t bgmId, float delay);
void stopBGM(float stagger, float delay);
