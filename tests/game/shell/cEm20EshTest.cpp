// The thrown head on its own: it follows only a body that answers as its thrower, and a throw of
// no flight time is over in its first frame.
#include "game/shell/cEm20Esh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/cEmWork.h"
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
        hitParams->life = 10.0f;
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
    cEm20Esh::SPtr throwHead(cWork* body, float time) {
        cEm20Esh::SPtr head(new cEm20Esh(QorVec3(256, 48, 0), 0, cEm20Esh::kThrown, 0, body, 288.0f, time, 96.0f, 0));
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

}  // namespace
