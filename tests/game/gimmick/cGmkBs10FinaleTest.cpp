// Boss 10's finale figures: the sword user that lands, walks to the middle of the view and is
// then driven by its player's pad (walking within reach, charging standing still, releasing at
// full charge with Attack held), its catch of the exorcist, and the party that jumps in, fires on
// the cue protocol and leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10CharBase.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Kessrin.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10Palvena.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/shell/cPshDrevan.h"
#include "game/player/shell/cPshOrvick.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/game/player/ShellTestSupport.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cScriptedPad.h"

namespace {

using GmkBs10::cGmkBs10Kessrin;

constexpr float kCameraX = 512.0f;
constexpr float kFloorY = 192.0f;
constexpr uint32_t kAttack = 2;

struct FinaleRoom {
    cGameHarness h;
    cScriptedPad pad{h.links.input[0]};
    FinaleRoom() {
        registerPlayerParamSheets();
        h.links.hasInputManager = true;
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.blockChips = 64;
        map.rows.assign(64, std::string(64, ' '));
        map.rows[63 - 11] = std::string(64, '#');  // floor top at y 192
        h.loadMap(map);
        h.setCamera(QorVec3(kCameraX, 240.0f, 0.0f));
        h.step();
    }
    ~FinaleRoom() {
        clearWorkLists();
        h.clearLayers();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            pad.apply();
            h.step();
        }
    }
};

TEST(cGmkBs10Kessrin, LandsWalksInAndStandsBy) {
    for (int32_t variant : {0, 1}) {
        FinaleRoom r;
        QorTWeakPointer<cGmkBs10Kessrin> k(GmkBs10::createBs10Kessrin(variant, QorVec3(420.0f, 260.0f, 0.0f), 0));
        ASSERT_TRUE(k);
        EXPECT_EQ(k->layerIndex, 6);
        EXPECT_EQ(k->busy, cGmkBs10Kessrin::kWalkingIn);
        EXPECT_EQ(k->hits().flags & cHitWork::kHitActive, 0);
        int frames = 0;
        while (k->busy != cGmkBs10Kessrin::kStandingBy && frames < 600) {
            r.step();
            ++frames;
        }
        ASSERT_LT(frames, 600);
        EXPECT_NEAR(k->getPosition().y, kFloorY, 0.5f);
        // Player 2's figure stops 24 short of the middle, so the two never stand as one.
        EXPECT_NEAR(k->getPosition().x, kCameraX - (variant == 0 ? 0.0f : 24.0f), 0.01f) << variant;
        EXPECT_EQ(k->movement().directionFlags, 1u);
        EXPECT_EQ(k->getObjSeqLabel(0), hashName("demo_standby"));
    }
}

// Standing still charges through its four labels; any stick input starts again; Attack at the
// full charge releases; the focus goes back when the slash ends and when the figure is stopped.
TEST(cGmkBs10Kessrin, ChargeAndRelease) {
    FinaleRoom r;
    QorTWeakPointer<cGmkBs10Kessrin> k(GmkBs10::createBs10Kessrin(0, QorVec3(kCameraX, kFloorY, 0.0f), 0));
    for (int i = 0; i < 200 && k->busy != cGmkBs10Kessrin::kStandingBy; ++i) r.step();
    k->startActSlash();
    r.step(2);
    EXPECT_TRUE(holdsInputFocus(k.get(), 0));
    EXPECT_EQ(k->busy, cGmkBs10Kessrin::kCharging);
    const struct {
        int at;
        const char* label;
    } stages[] = {{30, "demo_charge1"}, {62, "demo_charge2"}, {122, "demo_charge3"}, {182, "demo_chargefull"}};
    int stepped = 2;
    // Attack held before the charge is full does nothing.
    r.pad.hold(cScriptedPad::bit(kAttack));
    for (const auto& s : stages) {
        if (s.at > 150) r.pad.release();
        r.step(s.at - stepped);
        stepped = s.at;
        EXPECT_EQ(k->getObjSeqLabel(0), hashName(s.label)) << s.at;
        EXPECT_EQ(k->busy, cGmkBs10Kessrin::kCharging) << s.at;
    }
    r.pad.hold(cScriptedPad::bit(kAttack));
    r.step(1);
    EXPECT_EQ(k->busy, cGmkBs10Kessrin::kReleased);
    r.step(3);
    EXPECT_EQ(k->getObjSeqLabel(0), hashName("demo_slash"));
    EXPECT_FALSE(holdsInputFocus(k.get(), 0));

    // The stick walks it and starts the charge again; its edges stay within camera x +- 40.
    k->startActSlash();
    r.pad.hold(0, 1.0f);
    r.step(120);
    EXPECT_EQ(k->charge, 0.0f);
    EXPECT_EQ(k->getObjSeqLabel(0), hashName("walk"));
    EXPECT_LE(k->getPosition().x + 7.0f, kCameraX + 40.0f + 2.0f);
    r.pad.release();
    r.step(61);
    EXPECT_EQ(k->getObjSeqLabel(0), hashName("demo_charge2"));
    r.pad.hold(0, -1.0f);
    r.step(1);
    EXPECT_EQ(k->charge, 0.0f);
    k->startAction(cGmkBs10Kessrin::kStay);
    r.step(1);
    EXPECT_FALSE(holdsInputFocus(k.get(), 0));
}

// The catch: a target closer than 8 is snapped to and jumped straight up under.
TEST(cGmkBs10Kessrin, CatchesTheExorcist) {
    for (float dx : {4.0f, 40.0f}) {
        FinaleRoom r;
        QorTWeakPointer<cGmkBs10Kessrin> k(GmkBs10::createBs10Kessrin(0, QorVec3(kCameraX, kFloorY, 0.0f), 0));
        GmkBs10::cGmkBs10Palvena::SPtr her(GmkBs10::createBs10Palvena(QorVec3(kCameraX + dx, kFloorY + 80.0f, 0.0f)));
        for (int i = 0; i < 200 && k->busy != cGmkBs10Kessrin::kStandingBy; ++i) r.step();
        k->setTarget(her.get());
        k->startAction(cGmkBs10Kessrin::kCatch);
        r.step(1);
        if (dx < 8.0f) { EXPECT_EQ(k->getPosition().x, kCameraX + dx); }
        EXPECT_TRUE(her->busy);
        r.step(120);
        EXPECT_NEAR(k->getPosition().x, kCameraX + dx, 0.01f) << dx;
        EXPECT_NEAR(k->getPosition().y, kFloorY, 0.01f) << dx;
        // Carried: she hangs from the sword user's parameters at no offset of her own.
        EXPECT_EQ(her->QorObjParams::parent, static_cast<QorObjParams*>(k.get())) << dx;
        EXPECT_EQ(her->getPosition(), QorVec3()) << dx;
        EXPECT_EQ(her->getWorldMatrix().m[3][0], k->getWorldMatrix().m[3][0]) << dx;
        EXPECT_EQ(her->getWorldMatrix().m[3][1], k->getWorldMatrix().m[3][1]) << dx;
        EXPECT_EQ(her->getObjSeqLabel(0), hashName("demo_Bs010_end_catch"));
        // She goes with him.
        k->requestEnd();
        r.step(2);
        EXPECT_TRUE(her->hasEnded() || her->endRequested != 0) << dx;
        her = nullptr;
    }
}

// The party of each episode at one place, the gunner's powerless shots every 8 frames from its
// two stances, and the cue protocol: one cue ends the entrance, a fresh one after the ending
// act dismisses.
TEST(cGmkBs10Party, EntranceShotsAndCues) {
    {
        FinaleRoom r;
        GmkBs10::cGmkBs10CharBase* others[3] = {};
        GmkBs10::createBs10Party(2, QorVec3(kCameraX, kFloorY, 0.0f), others);
        EXPECT_NE(dynamic_cast<GmkBs10::cGmkBs10Temrick*>(others[0]), nullptr);
        EXPECT_NE(dynamic_cast<GmkBs10::cGmkBs10Luvira*>(others[1]), nullptr);
        EXPECT_NE(dynamic_cast<GmkBs10::cGmkBs10Drevan*>(others[2]), nullptr);
        r.step(120);
        EXPECT_GT(static_cast<GmkBs10::cGmkBs10Drevan*>(others[2])->bats, 0u);
    }
    FinaleRoom r;
    GmkBs10::cGmkBs10CharBase* party[3] = {};
    GmkBs10::createBs10Party(1, QorVec3(kCameraX, kFloorY, 0.0f), party);
    auto* gunner = dynamic_cast<GmkBs10::cGmkBs10Orvick*>(party[0]);
    ASSERT_NE(gunner, nullptr);
    ASSERT_NE(dynamic_cast<GmkBs10::cGmkBs10Pumble*>(party[1]), nullptr);
    EXPECT_EQ(party[2], nullptr);
    EXPECT_EQ(gunner->movement().directionFlags, 1u);
    QorTWeakPointer<cWork> watch(gunner);
    int landed = 0;
    while (gunner->shots == 0 && landed < 200) {
        r.step();
        ++landed;
    }
    ASSERT_LT(landed, 200);
    EXPECT_NEAR(gunner->getPosition().x, kCameraX - 88.0f, 0.01f);
    const uint32_t first = gunner->getObjSeqLabel(0);
    r.step(8);
    EXPECT_EQ(gunner->shots, 2u);
    EXPECT_NE(gunner->getObjSeqLabel(0), first);
    size_t shells = 0;
    for (QorTaskNode* t : r.h.tasksOf(8))
        if (auto* s = dynamic_cast<PshStd::cPshOrvick*>(t)) {
            ++shells;
            EXPECT_EQ(s->getAttackRecord(0)->power[0], 0.0f);
        }
    EXPECT_GT(shells, 0u);
    // Taken at the act's next test, at most one shot's wait later.
    gunner->cue = true;
    r.step(10);
    EXPECT_FALSE(gunner->cue);
    const uint32_t shots = gunner->shots;
    r.step(62);
    EXPECT_EQ(gunner->shots, shots);
    EXPECT_EQ(gunner->movement().directionFlags, 0u);  // turned round
    // Its good-ending act waits for a cue and catches nobody; then a fresh cue dismisses it.
    gunner->cue = true;
    r.step(120);
    EXPECT_TRUE(watch);
    gunner->cue = true;
    r.step(3);
    EXPECT_FALSE(watch);
}

// The gunner's bullets and the bat user's bats land on what stands in front of them with no
// power at all, and without a player's body behind them nothing reads an owner: no pad shakes,
// no sub-weapon or character is credited.
TEST(cGmkBs10Party, TheirShotsHitWithoutPowerOrOwner) {
    for (uint32_t episode : {1u, 2u}) {
        FinaleRoom r;
        loadShellTarget(r.h);
        // The shells' boxes are the sample sprite's.
        std::string error;
        const std::optional<std::vector<uint8_t>> weapon = sampleTreeBytes("PshWeapon.osb", "osb", true, error);
        ASSERT_TRUE(weapon) << error;
        r.h.loadSequenceBlock("PshWeapon.osb", *weapon);
        GmkBs10::cGmkBs10CharBase* party[3] = {};
        GmkBs10::createBs10Party(episode, QorVec3(kCameraX, kFloorY, 0.0f), party);
        // Both shooters land facing left, short of the target's side of the room.
        cShellTarget::SPtr target = addShellTarget(r.h, QorVec3(kCameraX - 150.0f, kFloorY + 24.0f, 0.0f));
        std::vector<PshStd::cPshBase*> shells;
        for (int f = 0; f < 240; ++f) {
            r.step();
            for (QorTaskNode* t : r.h.tasksOf(8))
                if (auto* s = dynamic_cast<PshStd::cPshBase*>(t); s != nullptr && s->endRequested == 0) shells.push_back(s);
            for (PshStd::cPshBase* s : shells) {
                EXPECT_EQ(s->getAttackSource(), nullptr) << episode;
                EXPECT_EQ(getAttackerSubWeapon(s), 0u) << episode;
            }
            shells.clear();
        }
        ASSERT_FALSE(target->damages.empty()) << episode;
        for (float d : target->damages) EXPECT_EQ(d, 0.0f) << episode;
        EXPECT_EQ(target->getHitParams()->life, 100.0f) << episode;
        EXPECT_TRUE(r.h.links.vibrations.empty()) << episode;
        target = nullptr;
    }
}

// The good ending's catch: on its cue the gunner leaps, carries the falling exorcist 8 above
// itself, sets her down 1 above the floor it lands on and she sits up.
TEST(cGmkBs10Party, TheGunnerCatchesTheExorcist) {
    FinaleRoom r;
    GmkBs10::cGmkBs10CharBase* party[3] = {};
    GmkBs10::createBs10Party(1, QorVec3(kCameraX, kFloorY, 0.0f), party);
    auto* gunner = dynamic_cast<GmkBs10::cGmkBs10Orvick*>(party[0]);
    ASSERT_NE(gunner, nullptr);
    GmkBs10::cGmkBs10Palvena::SPtr her(GmkBs10::createBs10Palvena(QorVec3(kCameraX, kFloorY + 100.0f, 0.0f)));
    r.step(60);
    gunner->cue = true;
    r.step(80);
    gunner->setTarget(her.get());
    gunner->cue = true;
    r.step(2);
    EXPECT_TRUE(her->busy);
    // Carried from the top of the leap (25 frames in) until it lands, a frame's move behind.
    r.step(28);
    EXPECT_NEAR(her->getPosition().x, gunner->getPosition().x, 3.0f);
    EXPECT_NEAR(her->getPosition().y, gunner->getPosition().y + 8.0f, 1.0f);
    r.step(62);
    EXPECT_NEAR(gunner->getPosition().y, kFloorY, 0.01f);
    EXPECT_EQ(her->getPosition(), gunner->getPosition() + QorVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(her->getObjSeqLabel(0), hashName("stay1"));
    her = nullptr;
}

}  // namespace
