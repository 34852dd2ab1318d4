// The second episode's bad ending, as a player continuing a saved game plays it on the keyboard
// alone: the slot at stage 9 with the sword never forged (the episode's start flag still set, the
// forged sword's flag clear) continued on the casual style through the title and the file select,
// the stage walked from its own start to the winged boss's room, the boss fought at its full life
// (its eyes and its heart struck, a lost try walked into again from the check point), the
// finale's sword user charged and released into the bad ending's last attack, then the ending
// demo of that story, the staff roll (skipped with the menu key once it runs), no epilogue, the
// announcement of what the clear opens and the title. Nothing is moved, set or ended from the
// test, and no life is lowered. It is played twice: with no type of the sword user chosen, as most
// players have him, and with his first type. The window is the smallest, so that each drawn frame
// is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs10/cBs10.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/body/cBody.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace badendingrouteruntest {

using EventBoss::cEvBoss10;

constexpr uint32_t kStage = 9;
constexpr uint32_t kSecondEpisode = 1;
// The story state, and so the ending kind, of the second episode without the forged sword.
constexpr uint32_t kBadEnding = 1;
// The sword user, the gunner and the dog joined (flags 64, 69 and 70).
constexpr uint32_t kJoined = 0x61;
// The word 3 of the story flags: the episode's start flag (96) stands, as it does until the key
// items are forged; the forged sword's flag (97) is clear.
constexpr uint32_t kSwordNotForged = 0x1;
constexpr uint32_t kForgedFlag = 97;
// The sword user's type the new game chose (the file select's type question, which only a player
// who has cleared the final episode with the companions is asked). Without a type chosen, the
// episode's start flag gives him his other moveset until the forging, whose jump attack is a low
// plunge; his first type keeps his first moveset and its jumping slash whatever the story flags
// hold. Both reach the boss's two top eyes from the room's floor.
struct SwordType {
    const char* name;
    uint32_t optionWord;
};
const SwordType kSwordTypes[] = {{"NoTypeChosen", 0}, {"FirstType", 1}};
void PrintTo(const SwordType& type, std::ostream* out) { *out << type.name; }

constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
constexpr unsigned kWalkFrames = 2400;

// The bad ending's demo scrolls its text in once its picture has stood for a while.
constexpr unsigned kEndingDemoPicture = 520;
// The system flags the clear of the bad ending sets: the cleared game, its story's mark and the
// episode it opens (the announcement names it).
const std::vector<uint32_t> kClearFlags = {0, 7, 3};
// The final episode, which only the good ending opens.
constexpr uint32_t kFinalEpisodeFlag = 4;

void writeStageNineSlotUnforged(const ProgramFolder& folder, uint32_t swordType) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kSecondEpisode},
                   {"optionWord", swordType},
                   {"difficulty", 1},
                   {"stage", kStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordNotForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 1}},
                   {"levels", {1, 1, 1, 1, 2, 1, 1, 1}}});
}


class BadEndingRouteRun : public testing::TestWithParam<SwordType> {};

TEST_P(BadEndingRouteRun, APlayerWhoNeverForgedTheSwordPlaysStageNineToTheBadEndingAndBackToTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageNineSlotUnforged(folder, GetParam().optionWord);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run, kCasualStyle);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(getStoryState(), kBadEnding);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    const auto* swordUserBody = dynamic_cast<const PlBase::cBody*>(body);
    ASSERT_NE(swordUserBody, nullptr);
    EXPECT_EQ(swordUserBody->isKessrinEnhanced(), GetParam().optionWord == 0) << "the moveset of the slot's type";
    const uint32_t lives = GameData::getCurrentGameData()->getLives();

    // From the start through the doorway into the room and its boss line; the battle to its
    // end: the eyes, the form change, the heart.
    cEvBoss10* fight = bs10route::walkIntoTheFight(run, *body, kWalkFrames, bs10route::Lives::kFull);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->boss->getHitParams()->life, Bs10::cBs10Body::kLife) << "the battle begins at the boss's full life";
    std::vector<int32_t> states;
    fight = bs10route::strikeDownTheBoss(run, *fight, states, nullptr, kWalkFrames);
    ASSERT_NE(fight, nullptr);
    body = mainGame()->playerBodies[0].get();
    EXPECT_EQ(GameData::getCurrentGameData()->getLives(), lives) << "the casual style's lives have no end";

    // The finale's slash, which without the forged sword falls short, and the bad ending's last
    // attack that follows.
    ASSERT_NO_FATAL_FAILURE(bs10route::releaseTheFinale(run, *body, *fight, states, "bad_ending_route_last_attack"));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    EXPECT_FALSE(isGameDataFlagSet(kForgedFlag)) << "the sword stays unforged";

    // The episode ends: the ending demo of the bad ending, the staff roll, no epilogue, and the
    // announcement, back to the title.
    bs10route::Ending ending;
    ending.kind = int32_t(kBadEnding);
    ending.textKey = "ENDING_DEMO_EP2_BAD";
    ending.demoPicture = kEndingDemoPicture;
    ending.demoGolden = "bad_ending_route_ending_demo";
    ending.announceGolden = "bad_ending_route_announce";
    ASSERT_NO_FATAL_FAILURE(bs10route::playTheEndingToTheTitle(run, ending));

    const uint32_t flags = bs10route::systemFlags(folder);
    for (uint32_t flag : kClearFlags) EXPECT_NE(flags & (1u << flag), 0u) << "system flag " << flag;
    EXPECT_EQ(flags & (1u << kFinalEpisodeFlag), 0u) << "the final episode stays closed";
}

INSTANTIATE_TEST_SUITE_P(SwordTypes, BadEndingRouteRun, testing::ValuesIn(kSwordTypes),
                         [](const testing::TestParamInfo<SwordType>& info) { return std::string(info.param.name); });

}  // namespace badendingrouteruntest
