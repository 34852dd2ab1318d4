// A rabbit head commanded through its six attacks against the gunner on the floor, whose pad a
// script drives: he fires whenever he can, his shots break the flames that come at him, the
// energy ball bursts on him, and every attack brings the head back to stay.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/boss/bs11/cEshBs11_RabbitHead_Energy.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_FlameRadiation.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Javelin.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_ShockWave.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerRegistry.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "tests/game/boss/Bs11HeadShells.h"
#include "tests/support/game/cGameSlotFixture.h"
#include "tests/support/game/cScriptedPad.h"

namespace {

using H = cEmBs11;
using Flame = cEshBs11_RabbitHead_FlameRadiation;
using Energy = cEshBs11_RabbitHead_Energy;
using Piece = cEshBs11_RabbitHead_Energy_Division;
using Wave = cEshBs11_RabbitHead_ShockWave;
using Spear = cEshBs11_RabbitHead_Javelin::cSpear;

constexpr uint32_t kGunner = 5;
constexpr uint32_t kAttack = cScriptedPad::bit(PlBase::cBody::kAttack);

// The right-hand head against the gunner, who stands on the floor left of the middle facing it.
struct Fight {
    Fight() : r(1) {
        registerPlayerParamSheets();
        slot.join({kGunner}, 1000.0f);
        for (const char* file : {"PlOrvick.osb", "PshWeapon.osb"}) {
            std::string error;
            std::optional<std::vector<uint8_t>> block = sampleTreeBytes(file, "osb", true, error);
            EXPECT_TRUE(block) << file << error;
            if (block) r.w.h.loadSequenceBlock(file, *block);
        }
        r.w.h.runUntilLoaded();
        r.w.h.links.hasInputManager = true;
        r.w.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        body = new PlBase::cBody(0);
        body->setPosition(QorVec3(Bs11World::kCameraX - 64.0f, Bs11World::kFloorY, 0.0f));
        r.w.h.addToLayer(body.get(), 6);
        setPlayerBody(body.get(), 0);
        r.w.h.links.player[0].body = body.get();
        step(4);
    }
    ~Fight() {
        setPlayerBody(nullptr, 0);
        r.w.h.links.player[0].body = nullptr;
        body = nullptr;
        r.w.h.clearLayers();
    }
    // One frame: the pad fires every fourth frame, the links follow the body, then the world
    // steps and the test looks at what it made.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            pad.hold(frame % 4 < 2 ? kAttack : 0u);
            pad.apply();
            QorVec3 centre;
            body->getCenter(centre);
            r.w.h.links.player[0].position = body->getPosition();
            r.w.h.links.player[0].center = centre;
            r.w.h.step();
            ++frame;
            watch();
        }
    }
    void watch() {
        for (Flame* f : r.shells<Flame>()) {
            if (f->ending == 0) continue;
            if (std::none_of(broken.begin(), broken.end(), [f](const auto& b) { return b.get() == f; })) broken.emplace_back(f);
        }
        for (Energy* ball : r.shells<Energy>()) {
            if (ball->contact == 0 || ballHit) continue;
            ballHit = true;
            ballOnMap = (ball->movement().flags & cHitWork::kMoveResults) != 0;
            QorVec3 centre;
            body->getCenter(centre);
            const QorVec3 d = ball->getPosition() - centre;
            ballDistance = std::hypot(d.x, d.y);
        }
        pieces = std::max(pieces, r.shells<Piece>().size());
        waves = waves || !r.shells<Wave>().empty();
        spears = std::max(spears, r.shells<Spear>().size());
    }

    HeadRoom r;
    cGameSlotFixture slot;
    cScriptedPad pad{r.w.h.links.input[0]};
    PlBase::cBody::SPtr body;
    int frame = 0;
    // Flames seen ending: only a hit or a strong guard ends one before it leaves the view.
    std::vector<QorTWeakPointer<Flame>> broken;
    bool ballHit = false;
    bool ballOnMap = false;
    float ballDistance = 0.0f;
    size_t pieces = 0;
    bool waves = false;
    size_t spears = 0;
};

TEST(cEmBs11Fight, SixAttacksAgainstTheGunner) {
    Fight f;
    const float life = f.body->getHitParams()->life;
    for (int32_t command = 7; command <= 12; ++command) {
        SCOPED_TRACE(command);
        f.r.head->requestAction(command);
        f.step();
        EXPECT_EQ(f.r.head->stateWord, command + 4);
        int frames = 1;
        while (!f.r.head->isState(H::kStateStay) && frames < 800) {
            f.step();
            ++frames;
        }
        EXPECT_LT(frames, 800);
    }
    EXPECT_FALSE(f.broken.empty()) << "his shots break flames";
    EXPECT_TRUE(f.ballHit);
    EXPECT_FALSE(f.ballOnMap) << "the ball met him, not the floor";
    EXPECT_LT(f.ballDistance, 32.0f);
    EXPECT_EQ(f.pieces, 12u);
    EXPECT_TRUE(f.waves);
    EXPECT_GE(f.spears, 3u);
    EXPECT_LT(f.body->getHitParams()->life, life);
}

}  // namespace
