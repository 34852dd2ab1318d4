/*
 * Checks which game events unlock which achievement index, by comparing the ordered calls a
 * recording client receives with the list unlocks() builds. Most tests prepare save entry 0,
 * select it or a slot without an entry, call one unlocking function and read the client's log. The
 * log and the question counter build up across calls, so they are cleared before each case that
 * counts from zero.
 */
#include "game/app/Achievements.h"

#include "engine/app/QorSAchievement.h"
#include "tests/game/app/GameDataFixture.h"
#include "tests/support/RecordingSteamClient.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

std::string nameOf(int index) { return "NEW_ACHIEVEMENT_1_" + std::to_string(index); }

// The calls of unlocking these achievements in order.
std::vector<std::string> unlocks(std::initializer_list<int> indices) {
    std::vector<std::string> calls;
    for (int index : indices) {
        // Each unlock is stored before the next is set, so {5, 15} expects four calls.
        calls.push_back("set " + nameOf(index));
        calls.push_back("store");
    }
    return calls;
}

// Flags are packed 32 to a word: flag 65 is bit 1 of word 2.
void setFlag(GameData::cGameData& entry, uint32_t flag) { entry.params().flags[flag / 32] |= 1u << (flag % 32); }

class AchievementsTest : public GameDataFixture {
protected:
    RecordingSteamClient client;
};

} // namespace

TEST_F(AchievementsTest, NamesAndUnlockStayInsideTheTable) {
    for (int index = 0; index < 19; ++index) EXPECT_EQ(QorSAchievement::name(index), nameOf(index));
    EXPECT_EQ(QorSAchievement::name(19), nullptr);
    EXPECT_EQ(QorSAchievement::name(-1), nullptr);
    QorSAchievement::unlock(19);
    QorSAchievement::unlock(-1);
    EXPECT_TRUE(client.calls.empty());
    // The last valid index does reach the client, so the empty log above comes from the range
    // check.
    QorSAchievement::unlock(18);
    EXPECT_EQ(client.calls, unlocks({18}));
}

TEST_F(AchievementsTest, StagesOneToEightUnlockTheirOwnIndex) {
    for (uint32_t stage = 0; stage <= 9; ++stage) {
        client.calls.clear();
        client.achieved.clear();
        unlockStageClearAchievement(stage, 0);
        if (stage >= 1 && stage <= 8) EXPECT_EQ(client.calls, unlocks({static_cast<int>(stage)})) << stage;
        else EXPECT_TRUE(client.calls.empty()) << stage;
    }
}

TEST_F(AchievementsTest, TheFinalEpisodeRouteCountsTheStageJustCleared) {
    struct RouteCase {
        const char* name;
        bool entry;
        bool route;
        std::vector<uint32_t> uncleared;  // route stages without their cleared bit
        uint32_t finished;
        std::vector<std::string> calls;
    };
    // Index 15 needs every route stage cleared, counting the one just finished. With 5 open and 5
    // finished it unlocks after 5's own index; with 6 open as well it does not. Stage 9 has no
    // index of its own, so only 15 appears.
    const RouteCase cases[] = {
        {"the last uncleared stage", true, true, {5}, 5, unlocks({5, 15})},
        {"another stage still open", true, true, {5, 6}, 5, unlocks({5})},
        {"all stored cleared", true, true, {}, 9, unlocks({15})},
        {"all stored cleared, a stage of the rule", true, true, {}, 2, unlocks({2, 15})},
        // The ninth boss's event passes stage 15 also without a play; no route, nothing.
        {"no current entry", false, true, {}, 15, {}},
        {"no route drawn", true, false, {}, 15, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        client.calls.clear();
        GameData::cGameData& e = entry(0);
        e.reset(0);
        e.params().stageCharacters.clear();  // a reset leaves the route as it was
        if (c.route) GameData::buildStageCharacterMap(e.params().stageCharacters, 7);
        for (uint32_t stage = 1; stage <= 7; ++stage) e.params().stageStatus[stage] = 3;
        // Statuses 3 and 1 differ in the cleared bit, value 2. This must follow the loop above,
        // which marks all seven stages cleared.
        for (uint32_t stage : c.uncleared) e.params().stageStatus[stage] = 1;
        selectSlot(c.entry ? 0 : 33);
        unlockStageClearAchievement(c.finished, 3);
        EXPECT_EQ(client.calls, c.calls);
    }
}

TEST_F(AchievementsTest, EndingsUnlockByTheirKindAndTheStoryFlags) {
    struct EndingCase {
        uint32_t ending;
        bool entry;
        std::vector<uint32_t> flags;
        std::vector<std::string> calls;
    };
    // Ending 2 adds 13 unless flag 32 is set, and ending 4 adds 17 only when all six flags 65 to
    // 70 are set. Without a current entry every flag counts as unset, so ending 2 gains 13 and
    // ending 4 loses 17.
    const EndingCase cases[] = {
        {0, true, {}, unlocks({9})},
        {1, true, {}, unlocks({11})},
        {2, true, {}, unlocks({12, 13})},
        {2, true, {32}, unlocks({12})},
        {2, false, {32}, unlocks({12, 13})},
        {3, true, {}, unlocks({14})},
        {4, true, {65, 66, 67, 68, 69, 70}, unlocks({16, 17})},
        {4, true, {65, 66, 67, 68, 69}, unlocks({16})},
        {4, false, {65, 66, 67, 68, 69, 70}, unlocks({16})},
        {5, true, {}, unlocks({18})},
        {6, true, {}, {}},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE("ending " + std::to_string(c.ending) + (c.entry ? "" : " without an entry"));
        client.calls.clear();
        entry(0).reset(0);
        // The flags go into entry 0 even when slot 33 is selected, which shows that only the
        // current entry is consulted.
        for (uint32_t flag : c.flags) setFlag(entry(0), flag);
        selectSlot(c.entry ? 0 : 33);
        unlockEndingAchievement(c.ending);
        EXPECT_EQ(client.calls, c.calls);
    }
}

TEST_F(AchievementsTest, CompletionUnlocksZeroAndAsksNoMoreThanItMust) {
    for (int index = 1; index <= 18; ++index)
        if (index != 6) client.achieved.insert(nameOf(index));
    checkCompletionAchievement();
    EXPECT_EQ(client.questions, 7) << "0, then 1 to 6";
    EXPECT_TRUE(client.calls.empty());

    client.achieved.insert(nameOf(6));
    client.questions = 0;
    checkCompletionAchievement();
    // With 1 to 18 all held, the check asks about 0 and then each of the 18 before it unlocks 0.
    EXPECT_EQ(client.questions, 19);
    EXPECT_EQ(client.calls, unlocks({0}));

    // Once 0 is held, its own question settles the check, so repeating it every frame costs one
    // question and unlocks nothing again.
    for (int frame = 0; frame < 3; ++frame) {
        client.questions = 0;
        checkCompletionAchievement();
        EXPECT_EQ(client.questions, 1);
    }
    EXPECT_EQ(client.calls, unlocks({0}));
}

// Uses the base fixture, which has no recording client, so userStats() is null during all of these
// calls.
TEST_F(GameDataFixture, WithTheAbsentClientNothingIsAskedOrSetAndNothingFails) {
    setFlag(entry(0), 32);
    GameData::buildStageCharacterMap(entry(0).params().stageCharacters, 1);
    unlockStageClearAchievement(3, 3);
    unlockEndingAchievement(4);
    checkCompletionAchievement();
    QorSAchievement::unlock(0);
    EXPECT_EQ(steam::userStats(), nullptr);
    RecordingSteamClient late;
    EXPECT_EQ(late.questions, 0);
}
