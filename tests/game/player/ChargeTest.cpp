// The sword user's attack charge in the dash play mode.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/player/PlayerBodyTestSupport.h"

using PlBase::cBody;

namespace {

constexpr uint32_t kAttack = cScriptedPad::bit(cBody::kAttack);

class Charge : public testing::Test {
public:
    Charge() {
        t.slot.join({0}).setPlayMode(2);
        t.h.loadSequence("PlKessrin.osb", R"({"labels": {"stay0": 30, "charge_eff0": 60, "chargefin_eff0": 20}})");
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        // The single floor row puts its top at y 16, the height the body starts at. The 12 columns
        // are 192 wide, so x 96 is the middle, clear of both walls.
        map.rows = {"#          #", "#          #", "############"};
        t.h.loadMap(map);
        body = new cAskingBody();
        t.body[0] = body;
        body->setPosition(QorVec3(96.0f, 16.0f, 0.0f));
        t.h.addToLayer(body, 6);
        t.step(2);
    }
    size_t fullChargeSounds() const {
        size_t n = 0;
        // Cue and bank must both match. The list is not emptied between holds, so the count covers
        // the whole test.
        for (const auto& s : t.h.links.sounds) n += s.cue == 0x64af4fc6u && s.bank == 0x8001;
        return n;
    }

    PlayerBodyHarness t;
    cAskingBody* body = nullptr;
};

TEST_F(Charge, ShowsFromThirtyFramesAndIsFullAtNinety) {
    t.pad[0].hold(kAttack);
    int shownAt = -1, fullAt = -1;
    // Each variable keeps the first frame that qualifies. The ten frames past 90 show that holding
    // on does not repeat the full-charge sound.
    for (int frame = 1; frame <= 100; ++frame) {
        t.step();
        if (shownAt < 0 && body->isObjSeqVisible(cBody::kPartCharge)) shownAt = frame;
        if (fullAt < 0 && (body->actionFlags & 1u) != 0) fullAt = frame;
    }
    EXPECT_EQ(shownAt, 30);
    EXPECT_EQ(fullAt, 90);
    EXPECT_EQ(fullChargeSounds(), 1u);
    // Emptied so that the list holds just what the step of the release asks for.
    body->asked.clear();
    t.pad[0].release();
    t.step();
    EXPECT_EQ(body->asked, (std::vector<uint32_t>{11u})) << "releasing a full charge asks for its attack";
    EXPECT_FALSE(body->isObjSeqVisible(cBody::kPartCharge));
    EXPECT_NE(body->actionFlags & 1u, 0u) << "refused, the full charge stays while the body stays";
}

TEST_F(Charge, AFullChargeIsKeptOnlyInTheStayAndNeverUnderTheEventFlag) {
    t.pad[0].hold(kAttack);
    t.step(90);
    ASSERT_NE(body->actionFlags & 1u, 0u);
    t.pad[0].release();
    // Written directly, without changeAction, so the next step meets a full charge outside the
    // stay.
    body->actionId = cBody::kActionDamage;
    t.step();
    EXPECT_EQ(body->actionFlags & 1u, 0u);
    EXPECT_EQ(body->chargeRecord, nullptr);

    body->actionId = cBody::kActionStay;
    setPlayerEventFlag(false, 0);
    t.pad[0].hold(kAttack);
    // Ten frames longer than a full charge takes, so one that still counted would show. The single
    // sound is from the first hold.
    t.step(100);
    EXPECT_EQ(body->actionFlags & 1u, 0u);
    EXPECT_EQ(body->chargeTime, 0.0f);
    EXPECT_EQ(fullChargeSounds(), 1u);
}

} // namespace
