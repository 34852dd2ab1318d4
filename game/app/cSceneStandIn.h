#pragma once
// A scene whose own screens are not built yet, pushed like the real one under its real name: on
// its first frame it writes its preset answer (if it has one) and pops itself without a wipe, so
// that the scene below it goes on, or replaces itself by the scene that follows it.
#include <cstdint>
#include <functional>
#include <string>

#include "game/app/cScene.h"

class cSceneStandIn : public cScene {
public:
    cSceneStandIn();
    cSceneStandIn(std::string name, int32_t kind, std::function<void()> answer = {},
                  std::function<cScene*()> next = {});
    ~cSceneStandIn() override;

    const char* getSceneName() const override { return name_.c_str(); }
    int32_t getSceneKind() const override { return kind_; }
    void onStart() override;

private:
    QorCo coPop(QorTask::QorCoArgs& args);

    std::string name_ = "cSceneStandIn";
    int32_t kind_ = 0;
    std::function<void()> answer_;
    std::function<cScene*()> next_;
    bool popping_ = false;
};
