#pragma once
// The last scene of the ending sequence: records the cleared story in the system data and the
// current slot, tells in a message window what the clear has opened (once per system data),
// saves both and pops itself, which brings back the title below the main game.
#include "engine/core/QorKEMString.h"
#include "game/app/cScene.h"

#include <cstdint>
#include <vector>

class cSceneAnnounce : public cScene {
public:
    static constexpr float kSaveHold = 120.0f;

    explicit cSceneAnnounce(int32_t kind);
    ~cSceneAnnounce() override;
    const char* getSceneName() const override { return "cSceneAnnounce"; }
    void onStart() override;

    // Records the cleared story and fills the key list; true when there is something to show.
    bool buildAnnounceList();

    int32_t kind;
    std::vector<QorKEMString> keys;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoading(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
    QorCo coFadeIn(QorTask::QorCoArgs& args);
    QorCo coFadeOut(QorTask::QorCoArgs& args);

    bool started_ = false;
};
