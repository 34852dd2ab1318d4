#pragma once
// The door of the stages and boss rooms, and the doorless passage (kind 0): a solid box and a
// camera limit while closed, handing the player who walks into it from an allowed side to the
// door event, and opening and closing on the door event's commands, one at a time.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventDoor.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk01 {

constexpr uint32_t kKindCount = 12;
constexpr uint32_t kSubKind = 5;
constexpr uint32_t kSoundGroup = 352;
constexpr uint32_t kCommandOpen = 0;
constexpr uint32_t kCommandClose = 1;
constexpr uint32_t kBoxKey = 0;
// Solid cells stacked on a door that its box reaches through, above its own 48 units.
constexpr int kMaxStackedCells = 16;

struct DoorKind {
    const char* osbName;  // null: no leaf
    uint32_t renderPass;
    uint32_t openPass;
    const char* closedLabel;
    const char* openingLabel;
    const char* openLabel;
    const char* closingLabel;
    uint32_t soundType;      // 1 ordinary, 2 boss door
    const char* upperLabel;  // null: no upper part
    float boxWidth;          // 0: no box
};

// Null outside 0-11.
const DoorKind* findDoorKind(uint32_t kind);

class cBody : public cGmkWork, public EventDoor::cDoorLink {
public:
    using SPtr = QorTSharedPointer<cBody>;

    // a: entry side (0 left, 1 right and mirrored, 2 both); b: door kind; c bit 0: stop the music.
    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    cWork& doorWork() override { return *this; }
    uint32_t getDoorKind() const override { return static_cast<uint32_t>(createWord1); }
    void requestOpen() override { commands.push_back(kCommandOpen); }
    void requestClose() override { commands.push_back(kCommandClose); }

    uint32_t entrySide() const { return static_cast<uint32_t>(createWord0); }
    bool stopsMusic() const { return (createWord2 & 1) != 0; }
    // The solid box {x offset, y offset, width, height}; all 0 for a passage.
    const float* solidBox() const { return box_; }
    // The entry window {left, bottom, right, top}, strict bounds, for a body whose position the
    // camera clamp keeps `inset` inside the picture's edge.
    void entryWindow(float out[4], float inset = 0.0f) const;
    bool isOpen() const { return open_; }

    std::vector<uint32_t> commands;
    cTaskCamera::cLimit::SPtr cameraLimit;

private:
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionOpen(QorTask::QorCoArgs& args);
    QorCo coActionClose(QorTask::QorCoArgs& args);
    QorCo coPlaySoundDoorOpen(QorTask::QorCoArgs& args);
    QorCo coPlaySoundBossDoorOpen(QorTask::QorCoArgs& args);
    QorCo coPlaySoundDoorClose(QorTask::QorCoArgs& args);
    QorCo coPlaySoundBossDoorClose(QorTask::QorCoArgs& args);
    QorCo coPlaySoundBoss06DoorClose(QorTask::QorCoArgs& args);
    void makeBox();
    void startOpenSound();
    void startCloseSound();
    void play(uint32_t cue, uint32_t bank);
    // The first live player who may be taken over, strictly inside the window; 2 for none.
    uint32_t findEnteringPlayer() const;

    const DoorKind* kind_ = nullptr;
    float box_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool open_ = false;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk01
