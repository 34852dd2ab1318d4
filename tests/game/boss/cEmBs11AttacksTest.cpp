// The rabbit head's six attacks, commanded through its request bits against a test boss: the
// attack table (state, sheet, shells and their records), the cancel, the stone look's pictures,
// and frame by frame the flame stream, the slam, the bite, the ground waves, the energy ball and
// the javelin as the head plays them.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Energy.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_FlameRadiation.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Javelin.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_ShockWave.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/sheets/cParamSheet.h"
#include "tests/game/boss/Bs11HeadShells.h"

namespace {

using H = cEmBs11;
using Flame = cEshBs11_RabbitHead_FlameRadiation;
using Wave = cEshBs11_RabbitHead_ShockWave;
using Energy = cEshBs11_RabbitHead_Energy;
using Javelin = cEshBs11_RabbitHead_Javelin;
using Spear = cEshBs11_RabbitHead_Javelin::cSpear;
namespace L = Bs11AttackLabel;

// Copies of the three attack sheets with the first wait of each attack 20 frames shorter, which
// a boss of its own hands its heads.
const char* const kTestSheets[3] = {"TEST_攻撃00", "TEST_攻撃01", "TEST_攻撃02"};

void registerTestSheets() {
    const uint32_t defaults[3] = {Bs11Label::kSheetAttack00, Bs11Label::kSheetAttack01, Bs11Label::kSheetAttack02};
    const struct {
        int sheet;
        const char* name;
        float value;
    } changes[] = {{0, "火炎放射：頭を上げる移動時間", 10.0f}, {0, "叩きつけ：頭を上に向ける時間", 40.0f},
                   {1, "衝撃波：発射位置移動時間", 10.0f},     {1, "噛みつき：頭を下げる移動時間", 10.0f},
                   {2, "エネルギー：頭を上げる移動時間", 10.0f}, {2, "ジャベリン：シェル_発射予兆時間", 25.0f}};
    for (int s = 0; s < 3; ++s) {
        std::vector<cParamEntry> entries = paramSheetByHash(defaults[s]).entries;
        for (const auto& c : changes) {
            if (c.sheet != s) continue;
            for (cParamEntry& e : entries)
                if (e.getNameHash() == hashName(c.name)) cParamEntry::initFloat(e, c.name, c.value);
        }
        registerParamSheet(entries, kTestSheets[s]);
    }
}

class cSheetBs11 : public cTestBs11 {
public:
    using cTestBs11::cTestBs11;
    uint32_t getParamSheetRabbitHeadAttack00() override { return hashName(kTestSheets[0]); }
    uint32_t getParamSheetRabbitHeadAttack01() override { return hashName(kTestSheets[1]); }
    uint32_t getParamSheetRabbitHeadAttack02() override { return hashName(kTestSheets[2]); }
};

// Steps until the test holds (at most limit frames): the frames stepped, or -1.
template <class F>
int stepUntil(HeadRoom& r, F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        r.w.h.step();
        if (done()) return i;
    }
    return -1;
}

bool playing(const H& head, uint32_t label) { return head.getObjSeqLabel(0) == label; }

// ---------------------------------------------------------------------------------------------
// The attack table

enum Marker { kFlameShell, kSlamPicture, kWaveShell, kBitePicture, kEnergyShell, kJavelinShell };

struct AttackRow {
    int32_t command;
    int32_t state;
    Marker marker;
    int frames;          // from the request to the marker, with the default sheets
    int32_t record;      // the shell's life and attack record, -1 without a shell
};

const AttackRow kAttacks[] = {
    {7, H::kStateFlameRadiation, kFlameShell, 30 + 90, 3},
    {8, H::kStateSlam, kSlamPicture, 60 + 40 + 11, -1},
    {9, H::kStateShockWave, kWaveShell, 30 + 30 + 50, 4},
    {10, H::kStateBiting, kBitePicture, 30 + 35, -1},
    {11, H::kStateEnergy, kEnergyShell, 30 + 20, 5},
    {12, H::kStateJavelin, kJavelinShell, 30 + 20 + 45, -1},
};

cEsh_Base* markerShell(HeadRoom& r, Marker marker) {
    std::vector<cEsh_Base*> found;
    switch (marker) {
        case kFlameShell: for (auto* s : r.shells<Flame>()) found.push_back(s); break;
        case kWaveShell: for (auto* s : r.shells<Wave>()) found.push_back(s); break;
        case kEnergyShell: for (auto* s : r.shells<Energy>()) found.push_back(s); break;
        case kJavelinShell: for (auto* s : r.shells<Javelin>()) found.push_back(s); break;
        default: break;
    }
    return found.empty() ? nullptr : found.front();
}

bool markerShown(HeadRoom& r, Marker marker) {
    if (marker == kSlamPicture) return playing(*r.head, L::kHeadSlam);
    if (marker == kBitePicture) return playing(*r.head, hashName("head_bite_tackle"));
    return markerShell(r, marker) != nullptr;
}

// Each bit starts its attack in the frame it is served, reads its sheet through the boss (the
// default titles once the boss is gone) and fires its shells with this head as master, the
// boss, the head's facing and the boss's records of the table's index.
TEST(cEmBs11Attacks, EachBitStartsItsAttackWithItsSheetAndShells) {
    enum Boss { kDefaultSheets, kOwnSheets, kGone };
    for (const AttackRow& row : kAttacks) {
        for (Boss boss : {kDefaultSheets, kOwnSheets, kGone}) {
            SCOPED_TRACE(testing::Message() << row.command << " " << boss);
            HeadRoom r(1);
            cTestBs11::SPtr own;
            if (boss == kOwnSheets) {
                registerTestSheets();
                cBs11_Base::cCreateParam param;
                param.position = r.boss->getPosition();
                own = new cSheetBs11(param);
                own->setupBoss();
                r.w.h.addToLayer(own.get(), cBs11_Base::kSceneLayer);
                r.head->boss = own.get();
            }
            if (boss == kGone) r.head->boss = nullptr;
            r.head->requestAction(row.command);
            EXPECT_FALSE(r.head->isState(H::kStateStay));
            r.w.h.step();
            EXPECT_EQ(r.head->stateWord, row.state);
            EXPECT_EQ(r.head->lastAction, row.state);
            const int frames = stepUntil(r, [&] { return markerShown(r, row.marker); }, 300);
            EXPECT_EQ(frames + 1, row.frames - (boss == kOwnSheets ? 20 : 0));
            cEsh_Base* shell = markerShell(r, row.marker);
            if (boss != kDefaultSheets || shell == nullptr) continue;
            EXPECT_EQ(shell->getMaster(), r.head.get());
            EXPECT_EQ(shell->createWord1, 1);
            auto* headShell = dynamic_cast<cEshBs11_RabbitHead_Base*>(shell);
            ASSERT_NE(headShell, nullptr);
            EXPECT_EQ(headShell->getBoss(), r.boss.get());
            EXPECT_EQ(headShell->getRabbitHead(), row.marker == kEnergyShell ? r.head.get() : nullptr);
            const HitParam::cHitParams& hit = *shell->getHitParams();
            if (row.record >= 0) {
                EXPECT_EQ(hit.lifeRecord, r.boss->getLifeRecord(row.record));
                EXPECT_EQ(hit.attackTable, r.boss->getAttackRecord(row.record));
            } else {
                EXPECT_EQ(shell->hits().flags & cHitWork::kHitAttack, 0) << "the javelin itself has no attack";
            }
            EXPECT_EQ((shell->hits().flags & cHitWork::kHitDamage) != 0, row.marker == kFlameShell);
            if (row.marker == kFlameShell) { EXPECT_EQ(hit.defenceTable, r.boss->getDefenceRecord(3)); }
            if (row.marker == kEnergyShell) { EXPECT_EQ(r.head->heldShells[0].get(), shell); }
            if (row.marker == kJavelinShell) { EXPECT_EQ(r.head->heldShells[1].get(), shell); }
        }
    }
}

// A cancel during any attack starts the cancel move back home; the ground waves, the ball and
// the javelin still held are asked to end, the flames already out are left alone.
TEST(cEmBs11Attacks, ACancelEndsTheAttackAndItsHeldShell) {
    for (const AttackRow& row : kAttacks) {
        SCOPED_TRACE(row.command);
        HeadRoom r;
        r.head->requestAction(row.command);
        r.w.h.step(row.frames + 4);
        ASSERT_EQ(r.head->stateWord, row.state);
        cEsh_Base* shell = markerShell(r, row.marker);
        const std::vector<Flame*> flames = r.shells<Flame>();
        QorTWeakPointer<cEsh_Base> held(shell);
        r.head->requestAction(0);
        r.w.h.step();
        EXPECT_EQ(r.head->stateWord, H::kStateCancel);
        EXPECT_EQ(r.head->requestFlags & H::kReqCancel, 0u);
        if (row.marker == kFlameShell) {
            EXPECT_EQ(flames.size(), 3u);
            for (Flame* f : r.shells<Flame>()) EXPECT_EQ(f->endRequest, 0);
        } else if (row.record >= 0 || row.marker == kJavelinShell) {
            ASSERT_TRUE(held);
            EXPECT_EQ(held->endRequest, 1);
        }
        // The cancel's move home, then stay.
        EXPECT_EQ(stepUntil(r, [&] { return r.head->stateWord == H::kStateStay; }, 60), 30);
        const int cues = r.soundsOf(0x6d55ccf6u);
        r.w.h.step(50);
        EXPECT_EQ(r.soundsOf(0x6d55ccf6u), cues) << "the fire cue stops with the stream";
    }
}

// In the stone look the charging and ending pictures are their stone variants.
TEST(cEmBs11Attacks, TheStoneLookShowsTheStonePictures) {
    const struct {
        int32_t command;
        const char* label;
    } cases[] = {{10, "head_bite_standby_stone"}, {11, "head_charge_energyshot_stone"},
                 {12, "head_charge_energyshot_stone"}, {7, "head_shot_end_stone"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        HeadRoom r;
        r.head->requestAction(19);
        r.w.h.step();
        r.head->requestAction(c.command);
        EXPECT_GT(stepUntil(r, [&] { return playing(*r.head, hashName(c.label)); }, 400), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Flame radiation

// Raised in 30, the warning for 90, then the stream: a flame every interval from the stream's
// first frame (one a frame for 0, one only for a count of 0), blended by the flames left mod 4,
// a rumble with each, and the fire cue every 24 frames while the stream lasts.
TEST(cEmBs11Attacks, FlameStream) {
    const struct {
        uint32_t count;
        float interval;
        int gap;
    } cases[] = {{48, 2.0f, 2}, {48, 0.0f, 1}, {0, 2.0f, 2}};
    const uint32_t sheet = Bs11Label::kSheetAttack00;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.interval);
        HeadRoom r;
        cParamEntry* count = const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), L::kFlameCount));
        cParamEntry* interval = const_cast<cParamEntry*>(findParamByHash(paramSheetByHash(sheet), L::kFlameInterval));
        cParamEntry::initUnsigned(*count, L::kFlameCount.text, c.count);
        cParamEntry::initFloat(*interval, L::kFlameInterval.text, c.interval);
        r.head->requestAction(7);
        // Weak links, as a flame gone out of range may leave its place to a new one.
        std::vector<QorTWeakPointer<Flame>> seen;
        std::vector<float> blend;
        std::vector<int> at, cues;
        int charge = -1, stream = -1, end = -1;
        for (int frame = 1; frame <= 400 && (frame == 1 || r.head->stateWord != H::kStateStay); ++frame) {
            const int before = r.soundsOf(0x6d55ccf6u);
            r.w.h.step();
            if (r.soundsOf(0x6d55ccf6u) > before) cues.push_back(frame);
            if (charge < 0 && playing(*r.head, L::kHeadChargeFire)) charge = frame;
            if (stream < 0 && playing(*r.head, Bs11Label::kHeadShot)) stream = frame;
            if (end < 0 && playing(*r.head, hashName("head_shot_end"))) end = frame;
            for (Flame* f : r.shells<Flame>()) {
                if (std::any_of(seen.begin(), seen.end(), [f](const auto& s) { return s.get() == f; })) continue;
                if (seen.empty()) {
                    EXPECT_EQ(f->climbAccelMax, 0.6f);
                    EXPECT_EQ(f->climbAccelMin, 0.01f);
                    EXPECT_EQ(f->climbSpeedMax, 16.0f);
                    EXPECT_NEAR(f->getPosition().x, r.head->getLeadPartPosBy(8.0f, -20.0f).x, 8.01f);
                }
                seen.emplace_back(f);
                blend.push_back(f->climbBlend);
                at.push_back(frame);
            }
        }
        EXPECT_EQ(charge, 30);
        // A stream of one shows its end in its first frame.
        if (c.count == 0) stream = at.empty() ? -1 : at[0];
        EXPECT_EQ(stream, 30 + 90);
        const size_t shells = c.count == 0 ? 1 : c.count;
        ASSERT_EQ(seen.size(), shells);
        const float blends[4] = {0.4f, 1.0f, 0.6f, 0.0f};
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(at[i], stream + static_cast<int>(i) * c.gap) << i;
            // Counted as unsigned: a stream of one leaves -1, the table's fourth entry.
            const uint32_t left = static_cast<uint32_t>(static_cast<int32_t>(c.count) - 1 - static_cast<int32_t>(i));
            EXPECT_EQ(blend[i], blends[left % 4]) << i;
        }
        EXPECT_EQ(end, at.back());
        if (c.count == 48) {
            EXPECT_TRUE(r.vibrated(0.5f, c.interval));
        }
        cParamEntry::initUnsigned(*count, L::kFlameCount.text, 48);
        cParamEntry::initFloat(*interval, L::kFlameInterval.text, 2.0f);
        // The cue's first run comes after the stream's first frame, which ends a stream of one.
        if (c.count == 0) { EXPECT_TRUE(cues.empty()); }
        if (cues.empty()) continue;
        for (size_t i = 0; i < cues.size(); ++i) EXPECT_EQ(cues[i], stream + 24 * static_cast<int>(i));
        EXPECT_LE(cues.back(), end);
    }
}

// ---------------------------------------------------------------------------------------------
// Slam and bite

// Turned up to 74 degrees in 60 frames, swung down in 12, three shock rings 80 apart along the
// floor from the head's lead point back against its facing, a rumble and a shake of 2.0 for 30.
TEST(cEmBs11Attacks, SlamTurnsUpSwingsDownAndSendsThreeRings) {
    for (int32_t facing : {0, 1}) {
        SCOPED_TRACE(facing);
        HeadRoom r(facing);
        r.head->requestAction(8);
        const EmBs11::ObjLink::cData& lead = *r.head->chainControl->segment(0);
        for (int frame = 1; frame <= 59; ++frame) {
            r.w.h.step();
            EXPECT_EQ(r.head->subState, 1);
            EXPECT_NEAR(lead.angle, 74.0f * frame / 60.0f, 1e-3f) << frame;
        }
        r.w.h.step();
        EXPECT_EQ(lead.angle, 74.0f);
        r.w.h.step(39);
        EXPECT_EQ(lead.angle, 74.0f);
        // The swing from frame 100.
        for (int frame = 100; frame <= 110; ++frame) {
            r.w.h.step();
            EXPECT_NEAR(lead.angle, 74.0f - 74.0f * (frame - 99) / 12.0f, 1e-3f) << frame;
        }
        r.w.h.step();
        EXPECT_EQ(lead.angle, 0.0f);
        QorVec3 at;
        EXPECT_EQ(r.head->subState, 2);
        EXPECT_TRUE(playing(*r.head, L::kHeadSlam));
        const std::vector<FinalEffects::cEff_Utility*> rings = r.tasks<FinalEffects::cEff_Utility>(16);
        ASSERT_EQ(rings.size(), 3u);
        r.head->getLeadPartPos(at);
        const float step = facing == 0 ? -80.0f : 80.0f;
        for (size_t i = 0; i < rings.size(); ++i) {
            EXPECT_FLOAT_EQ(rings[i]->getPosition().x, at.x + step * static_cast<float>(i)) << i;
            EXPECT_FLOAT_EQ(rings[i]->getPosition().y, r.head->getPosition().y - 32.0f);
            EXPECT_EQ(rings[i]->params.animation, L::kSlamShockWave.word);
            EXPECT_EQ(rings[i]->movement().directionFlags, r.head->movement().directionFlags);
        }
        EXPECT_TRUE(r.vibrated(0.5f, 30.0f));
        EXPECT_TRUE(r.shook(2.0f, 30.0f));
        EXPECT_GT(stepUntil(r, [&] { return r.head->stateWord == H::kStateStay; }, 300), 60 + 20);
    }
}

// Only the head point moves: 48 out in 16 frames with the mouth open, 120 more in 44 biting, and
// back to the bite pose in 140.
TEST(cEmBs11Attacks, BiteLungesOnlyTheHeadPoint) {
    HeadRoom r;
    r.head->requestAction(10);
    ASSERT_EQ(stepUntil(r, [&] { return playing(*r.head, hashName("head_bite_tackle")); }, 100), 65);
    const QorVec3 start = Bs11World::point(*r.head, 0);
    QorVec3 others[3];
    for (uint32_t i = 0; i < 3; ++i) others[i] = Bs11World::point(*r.head, i + 1);
    // The open lunge ends in the frame the bite begins, which takes its first step at once.
    EXPECT_EQ(stepUntil(r, [&] { return playing(*r.head, hashName("head_bite")); }, 100), 15);
    const float open = Bs11World::point(*r.head, 0).x - start.x;
    EXPECT_GT(open, 47.8f);
    EXPECT_LT(open, 48.0f + 120.0f * 2.0f / 44.0f);
    // Where the bite stopped, before the way back takes its first step.
    float bitten = 0.0f;
    EXPECT_EQ(stepUntil(r, [&] {
                  if (playing(*r.head, L::kHeadBiteBack)) return true;
                  bitten = Bs11World::point(*r.head, 0).x - start.x;
                  return false;
              }, 100),
              43 + 20);
    EXPECT_NEAR(bitten, 48.0f + 120.0f, 0.2f);
    // Back over 140 frames, the first of them the frame the way back starts.
    EXPECT_EQ(stepUntil(r, [&] { return playing(*r.head, Bs11Label::kHeadStay); }, 200), 139);
    EXPECT_NEAR(Bs11World::point(*r.head, 0).x, 64.0f, 0.5f);
    EXPECT_NEAR(Bs11World::point(*r.head, 0).y, 0.0f, 0.1f);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Bs11World::point(*r.head, i + 1), others[i]) << i;
}

// ---------------------------------------------------------------------------------------------
// Shock wave, energy and javelin as the head fires them

// The waves start 32 ahead of the lead point on the floor below the head, and the head shows
// its shot until the shell has begun to end.
TEST(cEmBs11Attacks, ShockWaveWaitsForTheShellToEnd) {
    HeadRoom r;
    r.head->requestAction(9);
    ASSERT_EQ(stepUntil(r, [&] { return !r.shells<Wave>().empty(); }, 200), 110);
    Wave* wave = r.shells<Wave>()[0];
    EXPECT_EQ(wave->interval, 10.0f);
    EXPECT_EQ(wave->spacing, 32.0f);
    EXPECT_EQ(wave->holdTime, 56.0f);
    EXPECT_FLOAT_EQ(wave->getPosition().y, r.head->getPosition().y - 32.0f);
    EXPECT_NEAR(wave->getPosition().x, r.head->getLeadPartPosBy(32.0f, 0.0f).x, 1.0f);
    QorTWeakPointer<Wave> watch(wave);
    int frames = 0;
    while (watch && watch->ending == 0 && frames < 300) {
        EXPECT_TRUE(playing(*r.head, Bs11Label::kHeadShot)) << frames;
        r.w.h.step();
        ++frames;
    }
    EXPECT_GT(frames, 90 + 56);
    r.w.h.step();
    EXPECT_TRUE(playing(*r.head, hashName("head_shot_end")));
}

// The raised pose when the head stands at most 16 below the camera's centre, else the low pose;
// the ball leaves from the mouth with the sheet's words, and the head goes on once it flies.
TEST(cEmBs11Attacks, EnergyPoseAndLaunch) {
    const struct {
        float belowCamera;
        bool raised;
    } cases[] = {{88.0f, true}, {16.0f, true}, {15.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.belowCamera);
        HeadRoom r;
        r.head->setPosition(QorVec3(r.head->getPosition().x, Bs11World::kCameraY - c.belowCamera, 0.0f));
        r.head->requestAction(11);
        r.w.h.step(30);
        const QorVec3 p = Bs11World::point(*r.head, 0);
        EXPECT_NEAR(p.y, c.raised ? 80.0f : 16.0f, 3.0f);
        EXPECT_NEAR(Bs11World::point(*r.head, 1).x, c.raised ? 22.0f : 20.0f, 1.0f);
        ASSERT_EQ(stepUntil(r, [&] { return !r.shells<Energy>().empty(); }, 100), 20);
        Energy* ball = r.shells<Energy>()[0];
        EXPECT_EQ(ball->chargeCycles, 6u);
        EXPECT_EQ(ball->shotWait, 45.0f);
        EXPECT_EQ(ball->halfCone, 37.5f);
        EXPECT_EQ(ball->flightSpeed, 2.0f);
        EXPECT_EQ(ball->aimOffsetY, 8.0f);
        EXPECT_NEAR(ball->firingPoint.y, ball->getPosition().y - 2.0f, 1e-3f);
        EXPECT_TRUE(playing(*r.head, hashName("head_charge_energyshot")));
        QorTWeakPointer<Energy> watch(ball);
        const int launched = stepUntil(r, [&] { return watch && watch->launched != 0; }, 200);
        ASSERT_GT(launched, 0);
        r.w.h.step();
        EXPECT_TRUE(playing(*r.head, hashName("head_shot_energyshot")));
        EXPECT_EQ(r.head->stateWord, H::kStateEnergy);
        EXPECT_GT(stepUntil(r, [&] { return r.head->stateWord == H::kStateStay; }, 300), 60);
    }
}

// The javelin takes its pattern from the game generator's next bit and the sheet's spear
// words; the head shows its shot's end only once the javelin is gone.
TEST(cEmBs11Attacks, JavelinWaitsForItsVolleys) {
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        HeadRoom r(0, seed);
        r.head->requestAction(12);
        r.w.h.step(94);
        const QorRand before = QorRand::game();
        r.w.h.step();
        ASSERT_EQ(r.shells<Javelin>().size(), 1u);
        Javelin* javelin = r.shells<Javelin>()[0];
        QorRand replay = before;
        EXPECT_EQ(javelin->pattern, Javelin::kPatterns[replay.next() & 1u]);
        EXPECT_EQ(javelin->spacing, 60.0f);
        EXPECT_EQ(javelin->interval, 65.0f);
        EXPECT_EQ(javelin->dropWait, 30.0f);
        EXPECT_EQ(javelin->maxSpeed, 8.0f);
        QorTWeakPointer<Javelin> watch(javelin);
        int frames = 0;
        while (watch && frames < 600) {
            EXPECT_FALSE(playing(*r.head, hashName("head_shot_end")));
            r.w.h.step();
            ++frames;
        }
        EXPECT_GT(frames, 65 + 42);
        r.w.h.step();
        EXPECT_TRUE(playing(*r.head, hashName("head_shot_end")));
        EXPECT_FALSE(r.head->heldShells[1]);
    }
}

}  // namespace
