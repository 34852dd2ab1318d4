#pragma once
// A scene whose own mode is not built yet, standing in under its real name: on its first frame
// it writes its preset answer (if any), then pops itself or replaces itself by the scene that
// follows it. The main game opens it where the real scene will be opened, so that the stage
// loop runs through every way out.
#include <cstdint>
#include <functional>
#include <string>

#include "game/app/cScene.h"

class cSceneStandIn : public cScene {
public:
    cSceneStandIn(std::string name, int32_t kind, std::function<void()> answer = {});

    const char* getSceneName() const override { return name_.c_str(); }
    int32_t getSceneKind() const override { return kind_; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override;

private:
    QorCo coStandIn(QorTask::QorCoArgs& args);

    std::string name_;
    int32_t kind_;
    std::function<void()> answer_;
};
