// The thrown head on its own: it follows only a body that answers as its thrower, a throw of
// no flight time is over in its first frame, and a swing keeps its arc whatever the frame step.
#include "game/shell/cEm20Esh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/framework/work/cEmWork.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using Em20Esh::cEm20Esh;

// A hit work that is no thrower, and one that is.
class cStranger : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cStranger>;
    cStranger() : cEmWork(0, 0, 0, 0, 0) { stopCoroutines(kGroupAction); }
};
class cThrower : public cEmWork, public Em20Esh::cEm20HeadOwner {
public:
    using SPtr = QorTSharedPointer<cThrower>;
    cThrower() : cEmWork(0, 0, 0, 0, 0) {
        stopCoroutines(kGroupAction);
        hits().params->life = 10.0f;
    }
    QorVec3& getPointBehind(QorVec3& out) override { return out = getPosition() + QorVec3(-32.0f, 0.0f, 0.0f); }
    QorVec3& getPointAhead(QorVec3& out) override { return out = getPosition() + QorVec3(112.0f, 0.0f, 0.0f); }
};

struct Room {
    Room() {
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows.assign(14, std::string(64, ' '));
        map.rows.push_back(std::string(64, '#'));
        h.loadMap(map);
        h.links.hasScene = true;
        h.setCamera(QorVec3(256, 120, 0));
    }
    ~Room() { h.clearLayers(); }
    cEm20Esh::SPtr throwHead(cWork* body, float time, int32_t action = cEm20Esh::kThrown) {
        cEm20Esh::SPtr head(new cEm20Esh(QorVec3(256, 48, 0), 0, action, 0, body, 288.0f, time, 96.0f, 0));
        h.addToLayer(head.get(), 16);
        return head;
    }
    cGameHarness h;
};

TEST(cEm20Esh, AHeadWhoseOwnerIsNoThrowerEndsAtOnce) {
    Room r;
    cStranger::SPtr stranger(new cStranger());
    r.h.addToLayer(stranger.get(), 10);
    cEm20Esh::SPtr head = r.throwHead(stranger.get(), 64.0f);
    r.h.step();
    EXPECT_NE(head->endRequested, 0);
}

TEST(cEm20Esh, AThrowOfNoFlightTimeIsOverInItsFirstFrame) {
    Room r;
    cThrower::SPtr body(new cThrower());
    body->setPosition(QorVec3(224, 16, 0));
    r.h.addToLayer(body.get(), 10);
    cEm20Esh::SPtr head = r.throwHead(body.get(), 0.0f);
    r.h.step();
    EXPECT_EQ(head->endRequested, 0);
    // It stops where it was made, waits, then drops onto the floor.
    for (int i = 0; i < 60 && (head->state & cEm20Esh::kLanded) == 0; ++i) r.h.step();
    EXPECT_NE(head->state & cEm20Esh::kLanded, 0u);
    EXPECT_NEAR(head->getPosition().x, 256.0f, 1.0f);
}

// The arc's points advance by one step a frame; a longer frame moves the head further along the
// same step, so the way it travels grows with the frame step once, not twice.
TEST(cEm20Esh, ASwingCoversEachArcStepTimesTheFrameStep) {
    QorVec3 travelled[2];
    const float scales[2] = {1.0f, 2.0f};
    for (int run = 0; run < 2; ++run) {
        const float* saved = QorWorkBase::frameStepScale;
        QorWorkBase::frameStepScale = &scales[run];
        {
            Room r;
            cThrower::SPtr body(new cThrower());
            body->setPosition(QorVec3(224, 16, 0));
            r.h.addToLayer(body.get(), 10);
            cEm20Esh::SPtr head = r.throwHead(body.get(), 32.0f, cEm20Esh::kSlammed);
            r.h.step(3);
            const QorVec3 before = head->getPosition();
            r.h.step();
            travelled[run] = head->getPosition() - before;
            EXPECT_EQ(head->state & cEm20Esh::kLanded, 0u) << scales[run];
        }
        QorWorkBase::frameStepScale = saved;
    }
    ASSERT_GT(std::fabs(travelled[0].x) + std::fabs(travelled[0].y), 0.5f);
    EXPECT_NEAR(travelled[1].x, 2.0f * travelled[0].x, 0.01f);
    EXPECT_NEAR(travelled[1].y, 2.0f * travelled[0].y, 0.01f);
}

}  // namespace
