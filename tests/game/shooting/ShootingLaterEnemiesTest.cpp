/*
 * Runs the later shooting enemies frame by frame in a simulated attempt and checks what they do. A
 * test fills a create param, has the catalogue make the enemy through EnemyWorld, steps the
 * harness `h`, and then reads back positions, shells, effects and sounds. Tests with a case table
 * build a new world per case, so shells and sounds of one case do not reach the next. Timing is
 * measured by counting steps, so an extra or missing `h.step` shifts the expected frame numbers.
 * The last two tests deal with tables instead: the sprite files listed per type, and the tuning
 * entries registered in the sheets.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"
#include "engine/render/QorObjSeq.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemy07.h"
#include "game/shooting/cShootingEnemy08.h"
#include "game/shooting/cShootingEnemy09.h"
#include "game/shooting/cShootingEnemy10.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingItem.h"
#include "tests/game/framework/work/HitWorkMaps.h"
#include "tests/game/shooting/ShootingEnemyWorld.h"

namespace {

// Turns the radians of `atan2` into degrees, the unit of the expected angles below.
constexpr float kLaterDegrees = 180.0f / std::numbers::pi_v<float>;

// The later enemies from their sample sprites, made through their own catalogue.
class EnemyWorld : public ShootingEnemyWorld {
public:
    // Sprites are loaded under the very names the catalogue reports for a type, and this has to be
    // done before a test spawns anything.
    EnemyWorld() {
        for (int32_t type = 15; type <= 24; ++type) {
            std::vector<QorKEMString> names;
            addShootingEnemyResources(names, type, 0);
            for (const QorKEMString& n : names) {
                std::string error;
                auto block = sampleTreeBytes(n.getCStr(), "osb", true, error);
                EXPECT_TRUE(block.has_value()) << n.getCStr() << ": " << error;
                // A file that could not be read has already been reported by the line above. It is
                // skipped here because an empty optional must not be dereferenced.
                if (block) h.loadSequenceBlock(n.getCStr(), *block);
            }
        }
        // One frame passes before the test body starts, so the frame counts in the tests begin
        // after it.
        h.step();
    }
    // This name hides the `spawn` overloads of the base class, so the tests get a typed shared
    // pointer instead of a raw one. Holding it lets a test still ask an enemy about `endRequested`
    // or `hasEnded()` after it has finished.
    template <class T>
    QorTSharedPointer<T> spawn(int32_t type, float fx, float fy, float exitX = 0.0f, float exitY = 0.0f) {
        cShootingEnemyCreateParam p;
        p.type = type;
        p.entry = QorVec3(fx, fy, 0.0f);
        p.exit = QorVec3(exitX, exitY, 0.0f);
        return spawn<T>(p);
    }
    template <class T>
    QorTSharedPointer<T> spawn(const cShootingEnemyCreateParam& p) {
        // The cast also checks that the catalogue picked the expected class: both an enemy that
        // was not made and one of another class give null, reported with the type number.
        auto* enemy = dynamic_cast<T*>(createShootingEnemy(p));
        EXPECT_NE(enemy, nullptr) << p.type;
        return QorTSharedPointer<T>(enemy);
    }
    // Counts only shells still in play, since `shells()` drops those that ended or were asked to
    // end. The tests take this count before and after a step and read a rise as a shot fired in
    // that frame.
    int shellsOf(int32_t kind) {
        int n = 0;
        for (cShootingEnemyShell* s : shells()) n += s->local().create.kind == kind;
        return n;
    }
    // Effects are matched by the text of their label. One that has finished is no longer counted,
    // so a blast has to be looked for soon after it starts, and a later count of 0 means that no
    // new one followed.
    int effects(const char* label) {
        int n = 0;
        for (cShootingEffect* e : tasksOf<cShootingEffect>(8)) n += std::string(e->param().label.getCStr()) == label;
        return n;
    }
};

// Degrees from straight down, positive towards -x.
float angleFromDown(const QorVec3& d) { return std::atan2(-d.x, -d.y) * kLaterDegrees; }

// Any item kind other than 0 selects variant 1, which doubles the life from 64 to 128. The
// override of -1 leaves the drift at 0.125, as 0 does, while 0.5 replaces it.
TEST(ShootingEnemy07, AnItemCarrierIsTheToughBuildAndTheDriftTakesOnlyAPositiveOverride) {
    struct Case {
        int32_t itemKind;
        float speedOverride;
        float life;
        float drift;
    };
    const Case cases[] = {{0, 0.0f, 64.0f, 0.125f}, {3, -1.0f, 128.0f, 0.125f}, {0, 0.5f, 64.0f, 0.5f}};
    for (const Case& c : cases) {
        EnemyWorld w;
        cShootingEnemyCreateParam p;
        p.type = 16;
        p.entry = QorVec3(0.0f, 1.0f, 0.0f);
        p.itemKind = c.itemKind;
        p.speedOverride = c.speedOverride;
        auto craft = w.spawn<cShootingEnemy07>(p);
        w.h.step(45);  // past the entry's 27 frames
        EXPECT_EQ(craft->state().variant, c.itemKind != 0 ? 1 : 0);
        EXPECT_EQ(craft->getHitParams()->life, c.life);
        // The drift is the drop over a single frame, measured once the entry's own movement is
        // over; during the entry the two would add up.
        const float y = craft->getPosition().y;
        w.h.step();
        EXPECT_NEAR(y - craft->getPosition().y, c.drift, 1e-4f) << c.speedOverride;
    }
}

// The expected timeline, counted in steps: volleys near 57, 77 and 97, the mouth opening 60 after
// the first volley (near 117), the spray starting 120 after it (near 177) and ending 87 later
// (near 264). The loop of 300 frames therefore also covers the start of the flight.
TEST(ShootingEnemy07, FiresThreeVolleysOpensAndSpraysAFanThenFlees) {
    EnemyWorld w;
    auto craft = w.spawn<cShootingEnemy07>(15, 0.0f, 1.0f);
    std::vector<int> volleys;
    std::vector<float> spray;
    std::vector<cShootingEnemyShell::SPtr> seen;  // held, so that no new shell takes a freed place
    int sprayStart = -1, sprayEnd = -1, opened = -1;
    size_t soundsAtEnd = 0;
    for (int n = 1; n <= 300; ++n) {
        // Taken before the step, so that a rise afterwards dates the volley to frame `n`.
        const int large = w.shellsOf(cShootingEnemyShell::kLarge);
        w.h.step();
        if (w.shellsOf(cShootingEnemyShell::kLarge) > large) {
            volleys.push_back(n);
            // The angles are checked on the first volley only, while no large shells of another
            // volley are in play to be sorted in with them.
            if (volleys.size() == 1) {
                // The left muzzle at 10, 35 and 60 degrees to the lower left, the right one mirrored.
                std::vector<float> left, right;
                QorVec3 c;
                craft->getCenter(c);
                for (cShootingEnemyShell* s : w.shells()) {
                    (s->getPosition().x < c.x ? left : right).push_back(angleFromDown(s->local().create.direction));
                }
                ASSERT_EQ(left.size(), 3u);
                ASSERT_EQ(right.size(), 3u);
                // Both lists are in the order of the shell layer. The left one reads 10, 35, 60
                // and the right one -60, -35, -10, which is why the mirrored partner of `right[i]`
                // is `left[2 - i]`.
                for (size_t i = 0; i < 3; ++i) {
                    EXPECT_NEAR(left[i], 10.0f + 25.0f * static_cast<float>(i), 1e-3f);
                    EXPECT_NEAR(right[i], -left[2 - i], 1e-3f);
                }
            }
        }
        for (cShootingEnemyShell* s : w.shells()) {
            if (s->local().create.kind != cShootingEnemyShell::kSmall) continue;
            if (std::find(seen.begin(), seen.end(), cShootingEnemyShell::SPtr(s)) != seen.end()) continue;
            seen.emplace_back(s);
            // The start is set once, by the first small shell, while the end is overwritten by
            // each new one and so finishes at the last.
            if (sprayStart < 0) sprayStart = n;
            sprayEnd = n;
            spray.push_back(angleFromDown(s->local().create.direction));
            // Remembers how many sounds had been played by the frame of the newest small shell.
            // After the loop this marks the end of the spray within the sound list.
            soundsAtEnd = w.h.links.sounds.size();
        }
        // The opening is dated by the first frame in which the craft's sequence 0 shows the label
        // "move".
        if (opened < 0 && craft->getObjSeqLabel(0) == hashName("move")) opened = n;
    }
    // The entry sinks five cells braking for 27 frames; the volleys come 30 frames after it.
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_NEAR(volleys[0], 27 + 30, 2);
    EXPECT_EQ(volleys[1] - volleys[0], 20);
    EXPECT_EQ(volleys[2] - volleys[1], 20);
    EXPECT_EQ(opened - volleys[0], 60);
    EXPECT_EQ(sprayStart - volleys[0], 120);
    EXPECT_EQ(sprayEnd - sprayStart, 87);
    // Thirty shells have 29 gaps between them, and at 3 frames a gap that makes the 87 frames
    // checked above.
    ASSERT_EQ(spray.size(), 30u);
    for (size_t i = 1; i < spray.size(); ++i) {
        EXPECT_LE(std::fabs(spray[i]), 30.0f + 1e-3f);
        // The aim advances by 18 to 36 degrees a shell and wraps around inside a fan 60 wide. From
        // 20 to -16 the difference is -36; adding 120 gives 84, and the remainder by 60 is the
        // real advance of 24. The 120 keeps the value positive, as `fmod` would otherwise return a
        // negative remainder.
        const float step = std::fmod(spray[i] - spray[i - 1] + 120.0f, 60.0f);
        EXPECT_GE(step, 18.0f - 1e-3f) << i;
        EXPECT_LE(step, 36.0f + 1e-3f) << i;
    }
    // The spray sound runs with the spray and not a frame past it.
    EXPECT_GE(static_cast<int>(w.soundCount(cShootingEnemy07::kSprayCue)), 87 / 5);
    // Looks only at sounds added after the last spray shell; one spray cue among them would mean
    // that the sound outlasted the shots.
    size_t after = 0;
    for (size_t i = soundsAtEnd; i < w.h.links.sounds.size(); ++i) after += w.h.links.sounds[i].cue == cShootingEnemy07::kSprayCue;
    EXPECT_EQ(after, 0u);
    // Fleeing: it speeds up downwards.
    const float y0 = craft->getPosition().y;
    w.h.step();
    // 0.125 is the ordinary drift per frame, so a larger drop shows that the flight has begun to
    // accelerate.
    EXPECT_GT(y0 - craft->getPosition().y, 0.125f);
}

// The death effect is called directly, with life set to 0 first. The step after it lets the new
// effect appear in its layer before it is counted.
TEST(ShootingEnemy07, DiesInALargeBlast) {
    EnemyWorld w;
    auto craft = w.spawn<cShootingEnemy07>(15, 0.0f, 0.5f);
    w.h.step(2);
    DamageInfo hit{};
    craft->getHitParams()->life = 0.0f;
    craft->createDeathEffect(hit);
    w.h.step();
    EXPECT_EQ(w.effects("bomb_L"), 1);
    EXPECT_EQ(static_cast<int>(w.soundCount(0x8B8EFA56u)), 1);
}

TEST(ShootingEnemy08, TurretsSitOnTheirWallAndFireTheirBurstsInsideTheBand) {
    struct Case {
        int32_t type;
        float wallSide;       // the exit fx: below 0 the left wall
        float y;              // placed after the start
        float angleOverride;  // added to type 19's angle
        float x;              // where it sits without a wall
        int shells;           // fired in the first 240 frames
        std::vector<int> at;  // the frames of the first shells, from the first
    };
    // The totals follow from the 240 frames watched. Type 18 fires at 0, 18, 36, 210 and 228 from
    // its first shot, five times three shells; the next would come at 246. Type 19 fires single
    // shells at 0, 10, 20, 210, 220 and 230, which makes six.
    const Case cases[] = {
        // At the band's edge it attacks at once; three chains of three 18 apart, the next burst
        // 210 later.
        {18, -1.0f, -104.0f, 0.0f, -216.0f, 5 * 3, {0, 18, 36, 210}},
        {18, 1.0f, 104.0f, 0.0f, 216.0f, 5 * 3, {0, 18, 36, 210}},
        // One pixel out of the band: it waits.
        {18, -1.0f, -105.0f, 0.0f, -216.0f, 0, {}},
        {19, 1.0f, 0.0f, 10.0f, 216.0f, 6, {0, 10, 20, 210}},
    };
    for (const Case& c : cases) {
        EnemyWorld w;
        // It comes in outside the band, then is put where the case says.
        cShootingEnemyCreateParam p;
        p.type = c.type;
        p.entry = QorVec3(0.0f, -0.95f, 0.0f);
        // The sign of the exit's x chooses the wall, and with it the side the turret faces: 1 on
        // the left wall, -1 on the right.
        p.exit = QorVec3(c.wallSide, 0.0f, 0.0f);
        // For type 19 this field carries an angle in degrees and not a speed: the 10 of the last
        // case is added to the basic 30, so its shells are expected at 40.
        p.shotSpeedOverride = c.angleOverride;
        auto turret = w.spawn<cShootingEnemy08>(p);
        // The turret takes its x at the wall in this first frame, so the test moves it to the
        // case's height only afterwards.
        w.h.step();
        EXPECT_EQ(turret->getPosition().x, c.x) << c.type;
        EXPECT_EQ(turret->facing(), c.wallSide < 0.0f ? 1.0f : -1.0f);
        turret->setPosition(QorVec3(c.x, c.y, 0.0f));
        std::vector<int> at;
        std::vector<cShootingEnemyShell::SPtr> seen;
        for (int n = 1; n <= 240; ++n) {
            w.h.step();
            bool fired = false;
            for (cShootingEnemyShell* s : w.shells()) {
                // Shells are told apart by identity. Three chains fired in one frame add three
                // entries to `seen` but a single frame to `at`. Holding them in `seen` also keeps
                // a later shell from reusing the address of an earlier one.
                if (std::find(seen.begin(), seen.end(), cShootingEnemyShell::SPtr(s)) != seen.end()) continue;
                seen.emplace_back(s);
                fired = true;
                if (c.type == 19) {
                    // Below the horizontal, away from its wall.
                    const QorVec3 d = s->local().create.direction;
                    // Multiplying x by the facing mirrors the right wall onto the left, so the
                    // angle is measured from the horizontal pointing away from the wall on both
                    // sides.
                    EXPECT_NEAR(std::atan2(-d.y, d.x * turret->facing()) * kLaterDegrees, 30.0f + c.angleOverride, 1e-3f);
                } else {
                    EXPECT_EQ(s->local().create.kind, cShootingEnemyShell::kChain);
                }
            }
            if (fired) at.push_back(n);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.shells) << c.type << " " << c.y;
        ASSERT_GE(at.size(), c.at.size());
        // Frames are compared relative to the first shot, so the check does not depend on how soon
        // after being moved the turret opens fire.
        for (size_t i = 0; i < c.at.size(); ++i) EXPECT_EQ(at[i] - at[0], c.at[i]) << i;
        // Outside the band the attack timer stays at 0; the time spent waiting does not count
        // towards the first burst.
        if (c.shells == 0) { EXPECT_EQ(turret->state().timer, 0.0f); }
    }
}

// The climber is a type of the same class as the wall turrets, but it needs a real wall in the
// map, since the length of that wall limits its climb.
TEST(ShootingEnemy08, TheClimberClimbsNearTheBottomStopsWhereItsWallEndsAndKeepsItsTarget) {
    EnemyWorld w;
    // A wall four cells thick on the left, 160 pixels high; the camera 200 right of the map's edge.
    cTextMap map;
    // The last ten of twenty rows begin with four solid chips. At 16 pixels a chip the wall covers
    // x from 0 to 64 and y from 0 to 160, and the climber is expected on its face at x = 64.
    map.legend = {{'#', kSolidChip}};
    map.rows.assign(20, std::string(32, ' '));
    for (int r = 10; r < 20; ++r) map.rows[static_cast<size_t>(r)].replace(0, 4, "####");
    w.h.loadMap(map);
    w.param().origin = QorVec3(200.0f, 120.0f, 0.0f);
    // With both limits equal the camera has a single x to stand at.
    w.param().minX = w.param().maxX = 200.0f;
    w.h.step();
    // The ship is put in slot 1 and not 0, so that a correct target differs from a plain zero.
    FakeShip& ship = w.placeShip(1);
    (void)ship;
    cShootingEnemyCreateParam p;
    p.type = 20;
    p.entry = QorVec3(-0.5f, -0.8f, 0.0f);
    p.exit = QorVec3(-1.0f, 0.0f, 0.0f);
    auto climber = w.spawn<cShootingEnemy08>(p);
    w.h.step();
    EXPECT_EQ(climber->getPosition().x, 64.0f);
    // The highest point is tracked throughout the climb, so the check does not depend on where the
    // climber is in the last frame.
    float highest = climber->getPosition().y;
    for (int n = 0; n < 120; ++n) {
        w.h.step();
        highest = std::max(highest, climber->getPosition().y);
    }
    // It climbed from near the bottom and clung where the wall no longer went 20 pixels higher.
    EXPECT_GT(highest, 100.0f);
    // The wall ends at 160 and the climber needs 20 more pixels of it above itself, so it should
    // stop around 140, clearly below the top.
    EXPECT_LT(highest, 160.0f);
    EXPECT_FALSE(climber->state().climbing);
    EXPECT_FALSE(climber->state().mayClimb);
    EXPECT_EQ(climber->state().target, 1);
    // Scrolled back down it never climbs again.
    climber->setPosition(QorVec3(64.0f, 10.0f, 0.0f));
    w.h.step(10);
    // At y = 10 it is even lower than where it would start climbing, so only the cleared
    // `mayClimb` holds it. The target is kept through the move as well.
    EXPECT_FALSE(climber->state().climbing);
    EXPECT_EQ(climber->state().target, 1);
}

TEST(ShootingEnemy09, SwaysFromItsStartEndAndSinksSlowerThanTheScroll) {
    struct Case {
        float speedOverride;  // above 0: the right end first
        float resistance;     // the record's override of the sheet's 0.25
        float startSide;
        float sinkShare;
    };
    // With a scroll of 1 pixel a frame, a resistance of 0.25 lets the mine rise 0.25 with the
    // camera and lose 0.75 against it. An override of 1 brings that loss down to about 0, and -1
    // is not taken, so the sheet's 0.25 applies again.
    const Case cases[] = {{0.0f, 0.0f, -1.0f, 0.75f}, {1.0f, 1.0f, 1.0f, 0.01f}, {0.0f, -1.0f, -1.0f, 0.75f}};
    for (const Case& c : cases) {
        EnemyWorld w;
        // The scroll has to be set and running before the mine is made, as its sinking is measured
        // against the camera.
        w.param().scrollSpeed = 1.0f;
        w.param().flags |= cShootingManagerParam::kFlagScrolling;
        cShootingEnemyCreateParam p;
        p.type = 21;
        p.entry = QorVec3(0.0f, 0.5f, 0.0f);
        p.speedOverride = c.speedOverride;
        p.shotSpeedOverride = c.resistance;
        auto mine = w.spawn<cShootingEnemy09>(p);
        w.h.step(2);
        const float anchor = mine->state().anchor.x;
        // Still in the first pause, the mine stands exactly at its starting end, 80 pixels or five
        // cells from the anchor.
        EXPECT_NEAR(mine->getPosition().x - anchor, c.startSide * 80.0f, 1e-3f);
        // A pause of 10, then 60 frames of easing to the other end: halfway at 30.
        w.h.step(9 + 30);
        // An easing along a sine over 80 pixels to each side is fastest in the middle, at 80 * pi
        // / 60, about 4.2 pixels a frame. That is the error a count off by one frame would cause.
        EXPECT_NEAR(mine->getPosition().x - anchor, 0.0f, 80.0f * std::numbers::pi_v<float> / 60.0f);  // within a frame
        // This brings the count to 70, the pause of 10 and the 60 of movement. The mine then
        // pauses again at the far end, which allows the tight tolerance.
        w.h.step(31);
        EXPECT_NEAR(mine->getPosition().x - anchor, -c.startSide * 80.0f, 1e-3f);
        // Against the camera it rises by the scroll it does not follow.
        const float a = mine->getPosition().y - w.param().cameraPos.y;
        w.h.step();
        const float b = mine->getPosition().y - w.param().cameraPos.y;
        EXPECT_NEAR(a - b, c.sinkShare, 0.02f) << c.resistance;
    }
}

// Runs the same mine twice, once left to go off by itself and once shot down during its warning;
// both ways must lead to the same burst.
TEST(ShootingEnemy09, WarnsNearTheBottomStopsAndBurstsIntoEightBonesOnce) {
    for (const bool shot : {false, true}) {
        EnemyWorld w;
        // Below the line five cells above the bottom: the warning starts at once.
        auto mine = w.spawn<cShootingEnemy09>(21, 0.0f, -0.5f);
        w.h.step(3);
        ASSERT_NE(mine->state().flags & cShootingEnemy09::kFlagWarning, 0u);
        QorObjSeq* seq = mine->getObjSeq(0);
        ASSERT_NE(seq, nullptr);
        std::vector<float> blink;
        for (int n = 0; n < 6; ++n) {
            blink.push_back(seq->addColor.r);
            w.h.step();
        }
        // Over six frames the red added to the sprite sums to 3, and it differs between frames 0
        // and 3: it is lit for three frames and dark for three.
        EXPECT_EQ(blink[0] + blink[1] + blink[2] + blink[3] + blink[4] + blink[5], 3.0f);
        EXPECT_NE(blink[0], blink[3]);
        w.h.step(30);
        const float stopped = mine->getPosition().x;
        w.h.step(10);
        // An exact comparison is right here, because the sideways movement has come to a full stop
        // and is not merely slow.
        EXPECT_EQ(mine->getPosition().x, stopped);
        if (shot) {
            DamageInfo hit{};
            mine->getHitParams()->life = 0.0f;
            mine->onDeath(hit);
            // The second call stands for another hit in the same frame. It must add neither shells
            // nor a second blast to the counts below.
            mine->onDeath(hit);
            w.h.step();
            // The warning's red must not stay on the sprite once the mine has been destroyed.
            EXPECT_EQ(seq->addColor.r, 0.0f);
        } else {
            // Waits at most 60 frames for the mine to go off and leaves as soon as it has ended,
            // so that the bones and the blast are still there to be counted.
            for (int n = 0; n < 60 && mine->endRequested == 0 && !mine->hasEnded(); ++n) w.h.step();
        }
        EXPECT_EQ(w.shellsOf(cShootingEnemyShell::kBone), 8) << shot;
        EXPECT_EQ(w.effects("bomb_M"), 1);
        std::vector<float> angles;
        for (cShootingEnemyShell* s : w.shells()) angles.push_back(std::atan2(s->local().create.direction.x, s->local().create.direction.y) * kLaterDegrees);
        ASSERT_EQ(angles.size(), 8u);
        // Angles run from straight up towards +x, in the order of the shell layer. `atan2` gives
        // the last bone as -45, which the shift by 360 turns into 315, or 7 times 45.
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(std::fmod(angles[i] + 360.0f, 360.0f), 45.0f * static_cast<float>(i), 1e-3f);
        w.h.step(60);
        EXPECT_EQ(w.effects("bomb_M"), 0);  // burst once: nothing new
        EXPECT_TRUE(mine->endRequested != 0 || mine->hasEnded());
    }
}

TEST(ShootingEnemy10, RisesByTheExitCellsFiresThreeTallShellsAndEscapesToItsSide) {
    struct Case {
        float fx;
        float exitX, exitY;
        float escapeSide;
    };
    // The exit point is not a place but a distance in cells from the start: (2, 3) means 32 pixels
    // right and 48 up. The side of escape follows the entry's x, and a start in the centre goes
    // right.
    const Case cases[] = {{-0.5f, 2.0f, 3.0f, -1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 4.0f, 1.0f}};
    for (const Case& c : cases) {
        EnemyWorld w;
        auto riser = w.spawn<cShootingEnemy10>(22, c.fx, -0.5f, c.exitX, c.exitY);
        QorVec3 start;
        // Works out the starting point from the entry, with a margin of 16, so that the rise can
        // be measured from it.
        getShootingScreenEdgePoint(start, c.fx, -0.5f, 16.0f, 16.0f);
        w.h.step();
        std::vector<int> shots;
        for (int n = 2; n <= 150; ++n) {
            const int before = w.shellsOf(cShootingEnemyShell::kTall);
            w.h.step();
            // Frame 64 is a little past the 60 of the rise and well inside the 30 frames of pause,
            // so the position is at rest whether or not the count is off by a frame or two.
            if (n == 64) {
                // The rise's 60 frames are over: exactly the exit cells from where it came out.
                EXPECT_NEAR(riser->getPosition().x - start.x, c.exitX * 16.0f, 1e-3f);
                EXPECT_NEAR(riser->getPosition().y - start.y, c.exitY * 16.0f, 1e-3f);
            }
            if (w.shellsOf(cShootingEnemyShell::kTall) > before) shots.push_back(n);
        }
        // The rise, 30 frames' pause, 4 of wind-up; then every 16.
        ASSERT_EQ(shots.size(), 3u);
        // The shots are expected near frames 94, 110 and 126, so by the end of the loop at 150 the
        // escape is under way.
        EXPECT_NEAR(shots[0], 60 + 30 + 4, 2);
        EXPECT_EQ(shots[1] - shots[0], 16);
        EXPECT_EQ(shots[2] - shots[1], 16);
        const QorVec3 out = riser->getPosition();
        w.h.step(5);
        // The factor turns a movement to the expected side into a positive number for both
        // directions.
        EXPECT_GT((riser->getPosition().x - out.x) * c.escapeSide, 0.0f) << c.fx;
        w.h.step(200);
        EXPECT_TRUE(riser->endRequested != 0 || riser->hasEnded());
    }
}

TEST(ShootingEnemy11, TheLanternStaysInTheWorldIsNoTargetAndLeavesItsItem) {
    EnemyWorld w;
    w.h.loadSequence("Item01.osb", R"({"labels": {"pl5_weapon3": 600}})");
    w.param().scrollSpeed = 1.0f;
    w.param().flags |= cShootingManagerParam::kFlagScrolling;
    cShootingEnemyCreateParam p;
    p.type = 23;
    p.entry = QorVec3(0.25f, 0.5f, 0.0f);
    p.itemKind = 6;
    auto lantern = w.spawn<cShootingEnemy11>(p);
    w.h.step(2);
    QorVec3 centre;
    lantern->getCenter(centre);
    // 54 is a quarter of 216, the x at which the wall turrets sit, matching the entry's 0.25.
    EXPECT_NEAR(centre.x, 54.0f, 1e-3f);
    const QorVec3 at = lantern->getPosition();
    const float camera = w.param().cameraPos.y;
    w.h.step(20);
    EXPECT_GT(w.param().cameraPos.y, camera);
    // The camera has moved up while the lantern's y is unchanged to the bit: it hangs in the world
    // and does not ride with the screen like an enemy craft.
    EXPECT_EQ(lantern->getPosition().y, at.y);
    EXPECT_FALSE(lantern->isAlive());
    EXPECT_EQ(w.shells().size(), 0u);
    // A shot of player 1 destroys it.
    cShootingWork::SPtr shot(new cShootingWork());
    shot->reservedWord = 112;
    // The number given here as the shot's `subKind` is what the test expects back as the item's
    // `playerIndex`.
    shot->subKind = 1;
    DamageInfo hit{};
    hit.other = shot.get();
    lantern->getHitParams()->life = 0.0f;
    lantern->onDeath(hit);
    w.h.step();
    int items = 0;
    for (QorTaskNode* node : w.h.tasksOf(cShootingItem::kSceneLayer)) {
        // Both values must have come through: kind 6 from the create param and player 1 from the
        // shot.
        if (auto* item = dynamic_cast<cShootingItem*>(node)) items += item->param().kind == 6 && item->param().playerIndex == 1;
    }
    EXPECT_EQ(items, 1);
}

TEST(ShootingLaterEnemies, TheSecondHalfsTypesAndTheirSpriteFiles) {
    struct Case {
        int32_t type;
        std::vector<std::string> files;
    };
    // Names are compared by position, so their order counts too. Types 0 and 25 lie just outside
    // the known range and must add nothing.
    const Case cases[] = {{15, {"Em_Stg_07_a.osb", "Em_Stg_07_b.osb"}}, {17, {"Em_Stg_07_a.osb", "Em_Stg_07_b.osb"}},
                          {18, {"Em_Stg_08_a.osb", "Em_Stg_08_b.osb"}}, {19, {"Em_Stg_09.osb"}}, {20, {"Em_Stg_10.osb"}},
                          {21, {"Em_Stg_11.osb"}}, {22, {"Em_Stg_12.osb"}}, {23, {"Set12_01.osb"}}, {24, {"Bs_Stg.osb"}}, {0, {}}, {25, {}}};
    for (const Case& c : cases) {
        std::vector<QorKEMString> files;
        addShootingEnemyResources(files, c.type, 0);
        ASSERT_EQ(files.size(), c.files.size()) << c.type;
        for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(std::string(files[i].getCStr()), c.files[i]);
        // The function appends to the list, so without clearing it the names of the first call
        // would still be there for the emptiness check.
        files.clear();
        addShootingEnemyResources(files, c.type, 1);
        // With 1 as the last argument, no type in the table lists a file.
        EXPECT_TRUE(files.empty());
    }
    EnemyWorld w;
    cShootingEnemyCreateParam p;
    p.type = 25;
    // The catalogue is called directly, because `spawn<T>` treats a null enemy as a failure and
    // here null is the correct answer.
    EXPECT_EQ(createShootingEnemy(p), nullptr);
}


// Every tuning entry the later enemies and the boss read is registered at start-up (a missing
// one would read as 0 without a word).
TEST(ShootingLaterEnemies, EveryEntryTheyReadIsRegistered) {
    struct Row {
        ShootingSheet sheet;
        const char* entry;
    };
    // The strings are lookup keys and must match the registered names character for character,
    // including the full-width signs. Life values sit in a sheet of their own, under descriptive
    // names without the EM prefix.
    const Row rows[] = {
        {kShootingSheetEnemy15To17, "EM15:破壊可能弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy15To17, "EM15:バラマキ弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy15To17, "EM15:常に適用され続けるフレーム辺りの下降量"},
        {kShootingSheetEnemy15To17, "EM15:登場直後の下降セル長"},
        {kShootingSheetEnemy15To17, "EM15:登場直後のフレーム辺りの移動量"},
        {kShootingSheetEnemy15To17, "EM15:破棄可能弾開始前待機フレーム"},
        {kShootingSheetEnemy15To17, "EM15:破壊可能弾初弾発射後、このフレーム経過後に口を開ける"},
        {kShootingSheetEnemy15To17, "EM15:口を開けてから、このフレーム経過後にバラマキ開始"},
        {kShootingSheetEnemy15To17, "EM15:バラマキ弾を何発撃つか"},
        {kShootingSheetEnemy15To17, "EM15:バラマキ弾の拡散角度(0～180)"},
        {kShootingSheetEnemy15To17, "EM15:バラマキ弾の発射間隔フレーム"},
        {kShootingSheetEnemy15To17, "EM15:バラマキ後待機フレーム"},
        {kShootingSheetEnemy15To17, "EM15:逃亡時のフレーム辺りの移動量"},
        {kShootingSheetEnemy15To17, "EM15:逃亡時の加速に要するフレーム数"},
        {kShootingSheetEnemy15To17, "EM15:破壊可能弾の基本角度(0～180)"},
        {kShootingSheetEnemy15To17, "EM15:破壊可能弾の拡散角度(0～180)"},
        {kShootingSheetEnemy15To17, "EM15:破壊可能弾の発射間隔フレーム"},
        {kShootingSheetEnemyLife, "大型機（低耐久型）"},
        {kShootingSheetEnemyLife, "大型機（高耐久型）"},
        {kShootingSheetEnemy18To20, "EM18:画面内の上下から指定セル内に入っていないと攻撃しない"},
        {kShootingSheetEnemy18To20, "EM18:攻撃間隔フレーム"},
        {kShootingSheetEnemy18To20, "EM19:画面内の上下から指定セル内に入っていないと攻撃しない"},
        {kShootingSheetEnemy18To20, "EM19:攻撃間隔フレーム"},
        {kShootingSheetEnemy18To20, "EM18:攻撃連射間隔フレーム"},
        {kShootingSheetEnemy18To20, "EM19:攻撃連射間隔フレーム"},
        {kShootingSheetEnemy18To20, "EM19:基本攻撃角度(0～180)"},
        {kShootingSheetEnemy18To20, "EM20:画面内の下方向からの指定セル内以下の位置になると登る"},
        {kShootingSheetEnemy18To20, "EM20:画面内の上方向からの指定セル内まで登る"},
        {kShootingSheetEnemy18To20, "EM20:登る際のフレーム辺りの移動量"},
        {kShootingSheetEnemy18To20, "EM20:画面内の下方向からの指定セル内に入っていないと攻撃しない"},
        {kShootingSheetEnemy18To20, "EM20:画面内の上方向からの指定セル内に入っていないと攻撃しない"},
        {kShootingSheetEnemy18To20, "EM20:攻撃間隔フレーム"},
        {kShootingSheetEnemy18To20, "EM18:弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy18To20, "EM19:弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy18To20, "EM20:弾のフレーム辺りの移動量"},
        {kShootingSheetEnemyLife, "壁に張り付いていてL字の軌道で飛ぶシェルを撃つザコ"},
        {kShootingSheetEnemyLife, "壁に張り付いていて決まった角度に弾を撃つザコ"},
        {kShootingSheetEnemyLife, "壁面を移動しながら自機狙い弾をパラパラと撃ってくるザコ"},
        {kShootingSheetEnemy21To22, "EM21:画面下からこのセル地点到達で自爆開始"},
        {kShootingSheetEnemy21To22, "EM21:自爆予兆フレーム"},
        {kShootingSheetEnemy21To22, "EM21:画面スクロールに対する抵抗率"},
        {kShootingSheetEnemy21To22, "EM21:基本左右移動セル幅"},
        {kShootingSheetEnemy21To22, "EM21:移動に掛けるフレーム"},
        {kShootingSheetEnemy21To22, "EM21:移動後に待機するフレーム"},
        {kShootingSheetEnemy21To22, "EM21:自爆予兆開始と同時にX軸移動をこのフレーム掛けて停止"},
        {kShootingSheetEnemy21To22, "EM21:自爆弾のフレーム辺りの移動量"},
        {kShootingSheetEnemyLife, "左右に揺れる、硬くて壊すと爆発する機雷ザコ"},
        {kShootingSheetEnemy21To22, "EM22:弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy21To22, "EM22:出現に掛けるフレーム数(出現SEQ長は48)"},
        {kShootingSheetEnemy21To22, "EM22:弾発射前待機フレーム"},
        {kShootingSheetEnemy21To22, "EM22:弾発射開始から逃亡を開始するまでのフレーム"},
        {kShootingSheetEnemy21To22, "EM22:逃亡時のX軸移動セル量"},
        {kShootingSheetEnemy21To22, "EM22:逃亡時のフレーム辺りの移動量"},
        {kShootingSheetEnemy21To22, "EM22:弾の発射間隔フレーム"},
        {kShootingSheetEnemyLife, "クレバスから出現して弾を撃った後降りてくるザコ"},
        {kShootingSheetEnemyLife, "ランタン"},
        {kShootingSheetEnemy24Page1, "EM24:腕飛ばしを始めてから実際に腕を飛ばすまでのフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:腕飛ばし行動間隔フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:腕を飛ばした直後から画面上から戻ってくるまでのフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:基本位置(画面上から指定セル分降りる)"},
        {kShootingSheetEnemy24Page1, "EM24:翼の復活に要するフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:飛ばす腕の限界角度(0～180)"},
        {kShootingSheetEnemy24Page1, "EM24:飛ばす腕のフレーム辺りの移動量"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の射撃間隔フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の射撃検知幅(dot)"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の攻撃直前待機フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕射撃弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の射撃後硬直フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕のX軸移動周期フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕のY軸移動周期フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の移動加速に要するフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の移動減速に要するフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:外側腕の縦移動セル幅"},
        {kShootingSheetEnemy24Page2, "EM24:顔隠してからビーム予兆が発生するまでのフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:顔晒してからビーム本体が発生するまでのフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:電撃の予兆フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:電撃の継続フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム本体出現後、最初のビーム電撃が発生するまでのフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム電撃の発生間隔フレーム"},
        {kShootingSheetEnemyLife, "stg10ボス:本体"},
        {kShootingSheetEnemyLife, "stg10ボス:翼"},
        {kShootingSheetEnemyLife, "stg10ボス:腕_内側"},
        {kShootingSheetEnemyLife, "stg10ボス:腕_外側"},
        {kShootingSheetEnemy24Page1, "EM24:登場時、威嚇後、行動を始めるまでのフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:腕飛ばし検知幅(dot)"},
        {kShootingSheetEnemy24Page1, "EM24:∞運動速度の加速に要するフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:∞運動周期フレーム"},
        {kShootingSheetEnemy24Page1, "EM24:∞運動横セル幅"},
        {kShootingSheetEnemy24Page1, "EM24:∞運動縦セル幅"},
        {kShootingSheetEnemy24Page1, "EM24:登場時、腕を出すまでのフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:登場時、威嚇を始めるまでのフレーム"},
        {kShootingSheetEnemy24Page1, "EM24:登場時、威嚇を続けるフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:体力が指定％以下になった場合は強制的にビーム開始"},
        {kShootingSheetEnemy24Page2, "EM24:3way弾のフレーム辺りの移動量"},
        {kShootingSheetEnemy24Page2, "EM24:3way弾の弾ごとにずらす角度(0-180)"},
        {kShootingSheetEnemy24Page2, "EM24:誘導3way弾の発射後硬直フレーム(発狂後)"},
        {kShootingSheetEnemy24Page2, "EM24:誘導3way弾の発射後硬直フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:3way弾の画面端にいた際の固定ずらし角度(0-180)"},
        {kShootingSheetEnemy24Page2, "EM24:中心から指定セル以上離れていれば3way弾向きを曲げる"},
        {kShootingSheetEnemy24Page2, "EM24:通常3way弾の発射後硬直フレーム(発狂後)"},
        {kShootingSheetEnemy24Page2, "EM24:通常3way弾の発射後硬直フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:発狂3way弾の長硬直までの発射回数"},
        {kShootingSheetEnemy24Page2, "EM24:発狂3way弾の長硬直フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム終了後、3way弾を撃ち始めるまでのフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:∞運動周期フレーム(発狂後)"},
        {kShootingSheetEnemy24Page2, "EM24:∞運動周期フレーム(ビーム中)"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム発射時、指定されたセルだけ画面下に下がる"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム条件を満たしてから行動を開始するまでのフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:∞運動周期フレームの変化に掛けるフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム前顔隠しフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム前顔隠し解除後待機フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム溜め予兆フレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム発射してから動き始めるまでのフレーム"},
        {kShootingSheetEnemy24Page2, "EM24:ビーム発射したまま動き回るフレーム"},
        {kShootingSheetEnemyLife, "stg10ボス:破壊可能弾"},
    };
    // No world is made in this test, so it registers the sheets itself; the lookups below depend
    // on it.
    registerShootingParamSheets();
    for (const Row& r : rows) {
        const cParamSheet& sheet = paramSheetByHash(shootingSheetHash(r.sheet));
        bool found = false;
        // Names are compared by hash. The loop has no early exit, and once set, `found` stays
        // true.
        for (const cParamEntry& e : sheet.entries) found = found || hashName(e.name.getCStr()) == hashName(r.entry);
        // A missing entry is reported by name without stopping the test, so one run lists them
        // all.
        EXPECT_TRUE(found) << r.entry;
    }
}

}  // namespace
