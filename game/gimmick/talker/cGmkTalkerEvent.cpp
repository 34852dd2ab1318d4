/*
 * Animates a dropped sword and reports its progress through two flags. The constructor starts the
 * base's check and coStay together; coStay moves the sword down and sets landed, which opens
 * isTalkable(), and coTalk then sets taken for others to read.
 */
#include "game/gimmick/talker/cGmkTalkerEvent.h"

#include "engine/core/QorHashName.h"
#include "game/gimmick/GimmickQueries.h"

cGmkTalkerEvent::cGmkTalkerEvent(const QorVec3& spawn) : cGmkTalkerBase(0, 0, 0, 0, 0), spawn_(spawn) {
    setPosition(spawn);
    visible = 1;
    movement().directionFlags = 0;
    createObjSeq("Item01.osb", 14, 0);
    start();
}

cGmkTalkerEvent::~cGmkTalkerEvent() = default;

QorCo cGmkTalkerEvent::coStay(QorTask::QorCoArgs& args) {
    const float y0 = spawn_.y;
    playObjSeq(hashName("sword02_fall"), 0);
    setPosition(QorVec3(spawn_.x, y0 + kDrop + 16.0f, spawn_.z));
    GmkQuery::playSound(*this, 0xb2d464d3, 0x8004);
    GmkQuery::playSound(*this, 0xb2d2936a, 0x8001);
    // A straight fall of 208 units over 30 frames.
    const float start = getPosition().y;
    // The fall starts 224 above the spawn height: 15 frames in it is 120 above, after 30 it is 16
    // above.
    for (float t = 1.0f; t <= kFallFrames; t += 1.0f) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
        setPosition(QorVec3(spawn_.x, start - kDrop * t / kFallFrames, spawn_.z));
    }
    // Covers the remaining 16 units and leaves the exact spawn height, free of rounding.
    setPosition(QorVec3(spawn_.x, y0, spawn_.z));
    playObjSeq(hashName("sword02"), 0);
    GmkQuery::playSound(*this, 0xbfcbf31f, 0x8003);
    GmkQuery::playSound(*this, 0xbfcd3b63, 0x8004);
    GmkQuery::playSound(*this, 0xbfcb69fa, 0x8001);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kRestFrames);
    if (args.isEnd != 0) co_return;
    // Set only after the 60-frame rest, so neither prompt nor talk appears earlier.
    landed = 1;
    co_return;
}

QorCo cGmkTalkerEvent::coTalk(QorCoArgscoTalk&) {
    taken = 1;
    visible = 0;
    co_return;
}
