#pragma once
// The road map between two stages of a story episode: the stage maps and small icons up to the
// current stage, the road walked so far, and from the second stage on the road's demo and the
// episode character's walk-on. It runs for a fixed time (longer when the walk-on is longer),
// with the road-map music; it reads no input.
#include "game/menu/cSubRoadMapBase.h"

#include <cstdint>

class cSubRoadMap : public cSubRoadMapBase {
public:
    static constexpr float kRunSeconds = 6.5f;
    static constexpr float kPastCharacterFrames = 60.0f;
    static constexpr int32_t kRoadMapMusic = 34;

    cSubRoadMap(int32_t episode, int32_t stage);
    ~cSubRoadMap() override;

    void createBackground(bool shown) override;
    void createStageMaps(bool shown) override;
    void createSmallIcons(bool shown) override;
    void createDemo(bool shown) override;
    void buildLayout();
    void showRoads(bool show);
    // How long the run lasts, in frames.
    float runFrames() const;

    int32_t episode = 0;
    int32_t stage = 0;
    uint32_t characterIdle = 0;

protected:
    QorCo coSetup(QorCoArgs& args) override;
    QorCo coRun(QorCoArgs& args) override;
};

// Made and placed by the road-map scene, under its task root 22.
cSubRoadMap* createRoadMap(int32_t episode, int32_t stage);
