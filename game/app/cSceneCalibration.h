#pragma once
// The full-screen pad calibration of one player: loads its resources, runs the calibration
// sub-screen through fade in, calibration and fade out, fades the music out and pops itself.
// What is assigned and how it is stored is the sub-screen's.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"

#include <cstdint>

class cSubWork;

class cSceneCalibration : public cScene {
public:
    static constexpr int32_t kSceneKind = 13;

    explicit cSceneCalibration(int32_t player);
    ~cSceneCalibration() override;
    const char* getSceneName() const override { return "cSceneCalibration"; }
    int32_t getSceneKind() const override { return kSceneKind; }
    void onStart() override;

    int32_t player() const { return player_; }
    cSubWork* subScreen() const { return subScreen_.get(); }

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoading(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
    QorCo coFadeIn(QorTask::QorCoArgs& args);
    QorCo coCalibration(QorTask::QorCoArgs& args);
    QorCo coFadeOut(QorTask::QorCoArgs& args);

    int32_t player_;
    QorTSharedPointer<cSubWork> subScreen_;
};
