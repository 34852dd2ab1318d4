#pragma once
// The small hidden ground enemies that pounce: hidden until a player is within a band of
// horizontal distance, they show themselves with an appear animation and a cue, stand until a
// player comes near and from then on move a fixed distance and rest a fixed time in turn,
// turning back at walls and ledges. Placed with p0 1 they show themselves at once, never wait
// for a player and end when they stray 32 beyond the screen.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmPouncer : public cEmStdWork {
public:
    cEmPouncer(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onFreezeEnd() override;
    // Sprite part 0 shows the stand or the move, or nothing plays there.
    bool isAppearAnimationDone() const;

    // Cleared once a player has been spotted (from the start with p0 1): only the first stand
    // waits for a player.
    bool waitForPlayer = true;
    // {left, bottom, right, top} around the feet, where a standing enemy spots a player.
    float stayRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float waitTime = 0.0f;
    float dashDistance = 0.0f;
    float dashSpeed = 0.0f;
    float appearRangeMin = 0.0f;
    float appearRangeMax = 0.0f;
    float stayRangeX = 0.0f;

protected:
    // The six items every such enemy's sheet holds, read once.
    void readPouncerSheet(const char* sheetTitle);
    void startFirstAction() override;

    // The cue of the appearance.
    virtual uint32_t appearCue() const = 0;
    // A player entered the distance band (the facing stays by default).
    virtual void onSpottedInBand(uint32_t player) { (void)player; }
    // Shown at once by its placement (the facing stays by default).
    virtual void onShownAtOnce() {}
    // The stand starts in the frame the move is over (a move of length 0 in the frame it
    // starts); some stand only in the frame after.
    bool standsTheFrameAfterTheMove = false;

private:
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coWalk(QorTask::QorCoArgs& args);
    // The first qualifying player within the distance band, or 2.
    uint32_t playerInAppearBand();
};

// The six items of a pouncer's sheet and their defaults, in sheet order.
void registerPouncerSheet(const char* sheetTitle, const float (&defaults)[6]);
