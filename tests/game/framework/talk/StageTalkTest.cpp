/*
 * Checks the stage conversations and the stage name keys. getStageTalk fills a list of lines for
 * an index and, where the conversation ends in a question, a map with the lines that follow each
 * answer. Both containers belong to the caller and are reused between calls, so the tests look
 * closely at what is replaced and what stays. getStageNameKey picks a text key by stage and
 * episode, and for some stages also by the flags of the current slot.
 */
#include "game/framework/talk/StageTalk.h"

#include "engine/core/QorHashName.h"
#include "tests/support/game/cFakeWorkLinks.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Branches = std::map<int32_t, std::vector<TalkLine>>;

// A choice line has no text key and shows up as an empty string, so the result keeps one key per
// line.
std::vector<std::string> keysOf(const std::vector<TalkLine>& lines) {
    std::vector<std::string> keys;
    for (const TalkLine& line : lines) keys.push_back(line.textKey.getCStr());
    return keys;
}
} // namespace

TEST(StageTalk, EveryIndexFromBaseTable) {
    // The counts include the closing choice line: index 7 has two spoken lines and the question, 3
    // in all.
    const size_t counts[20] = {1, 1, 1, 1, 1, 1, 1, 3, 4, 2, 5, 8, 12, 8, 5, 2, 6, 4, 6, 11};
    const uint32_t base = hashName("Base.ttb");
    for (uint32_t index = 0; index < 20; ++index) {
        // Made anew for each index, so the number of branches comes from this call alone.
        std::vector<TalkLine> lines;
        Branches branches;
        getStageTalk(index, lines, branches);
        EXPECT_EQ(lines.size(), counts[index]) << index;
        const bool question = index == 7 || index == 9 || index == 15 || index == 17;
        EXPECT_EQ(branches.size(), question ? 2u : 0u) << index;
        EXPECT_EQ(lines.back().kind == TalkLine::kKindChoice, question) << index;
        for (const TalkLine& line : lines) {
            // A choice line has no text to look up, so its table and wait are not compared.
            if (line.kind == TalkLine::kKindChoice) continue;
            EXPECT_EQ(line.textTable, base);
            EXPECT_EQ(line.wait, 0.0f);
        }
    }
    std::vector<TalkLine> lines;
    Branches branches;
    getStageTalk(13, lines, branches);  // the conversation skips _04 and _05
    EXPECT_EQ(keysOf(lines), (std::vector<std::string>{
                                 "STAGE_CLEAR_BEFORE_PUMBLE_00", "STAGE_CLEAR_BEFORE_PUMBLE_01",
                                 "STAGE_CLEAR_BEFORE_PUMBLE_02", "STAGE_CLEAR_BEFORE_PUMBLE_03",
                                 "STAGE_CLEAR_BEFORE_PUMBLE_06", "STAGE_CLEAR_BEFORE_PUMBLE_07",
                                 "STAGE_CLEAR_BEFORE_PUMBLE_08", "STAGE_CLEAR_BEFORE_PUMBLE_09"}));
    EXPECT_EQ(lines[1].speaker, 6);
}

TEST(StageTalk, AskingTwiceReplacesAndNeverDuplicates) {
    // Lines and answer 0 start with unwanted content, and key 5 is no answer at all: the first two
    // must be replaced, the last kept. That makes three keys, 0, 1 and 5.
    std::vector<TalkLine> lines(5, TalkLine(TalkLine::Choice{}));
    Branches branches;
    branches[0] = lines;
    branches[5] = std::vector<TalkLine>(1, TalkLine("KEEP", 0.0f));
    // The second round starts from the result of the first; appending would give 6 lines instead
    // of 3 and 8 in branch 0 instead of 4.
    for (int round = 0; round < 2; ++round) {
        getStageTalk(7, lines, branches);
        EXPECT_EQ(keysOf(lines), (std::vector<std::string>{"STAGE_CLEAR_KESSRIN_TEMRICK_00",
                                                           "STAGE_CLEAR_KESSRIN_TEMRICK_01", ""}));
        EXPECT_EQ(lines[0].speaker, 7);
        EXPECT_EQ(lines[2].kind, TalkLine::kKindChoice);
        ASSERT_EQ(branches.size(), 3u);
        ASSERT_EQ(branches[0].size(), 4u);
        EXPECT_STREQ(branches[0][3].textKey.getCStr(), "STAGE_CLEAR_KESSRIN_TEMRICK_YES_03");
        EXPECT_EQ(branches[0][3].speaker, 15);
        EXPECT_EQ(branches[0][3].wait, 4.0f);
        EXPECT_EQ(keysOf(branches[1]), (std::vector<std::string>{"STAGE_CLEAR_KESSRIN_TEMRICK_NO_00"}));
        EXPECT_EQ(branches[5].size(), 1u);  // keys other than the two answers stay
    }

    // A conversation without a question leaves the map alone; an index from placement data that
    // no conversation has empties the lines and leaves the map too.
    getStageTalk(0, lines, branches);
    EXPECT_EQ(keysOf(lines), (std::vector<std::string>{"EPISODE_START_LUVIRA_00"}));
    // The answers of the earlier question are still in the map, so a filled map does not tell
    // whether the current conversation asks anything; the kind of its last line does.
    EXPECT_EQ(branches[1].size(), 1u);
    // 20 is the first index past the end, and 0xffffffff would slip through a signed comparison or
    // wrap to 0 if 1 were added.
    for (uint32_t index : {20u, 0xffffffffu}) {
        getStageTalk(index, lines, branches);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(branches.size(), 3u);
        EXPECT_EQ(branches[0].size(), 4u);
    }
}

TEST(TalkLine, KindsCarryTheirFixedValues) {
    // The argument list selects the kind: table, key, speaker and wait make a face line; key,
    // label and wait an illustration; key and wait alone a board; the Choice tag a question.
    const TalkLine face(hashName("Demo.ttb"), "KEY", 3, 1.5f);
    EXPECT_EQ(face.kind, TalkLine::kKindFace);
    EXPECT_EQ(face.feedInterval, 0.0f);
    EXPECT_EQ(face.illustrationFile, 0u);
    const TalkLine picture("PAGE", hashName("Label"), 0.0f);
    EXPECT_EQ(picture.kind, TalkLine::kKindIllustration);
    EXPECT_EQ(picture.textTable, hashName("Board.ttb"));
    EXPECT_EQ(picture.illustrationFile, hashName("Hint.osb"));
    EXPECT_EQ(picture.speaker, 15);
    EXPECT_EQ(picture.feedInterval, -1.0f);
    const TalkLine board("TEXT", 0.0f);
    EXPECT_EQ(board.kind, TalkLine::kKindBoard);
    EXPECT_EQ(board.illustrationFile, 0u);
    const TalkLine choice{TalkLine::Choice{}};
    EXPECT_EQ(choice.optionValues[0], 0);
    EXPECT_EQ(choice.optionValues[1], 1);
    // Cancelling gives the same value as the second option, so it leads to branch 1, the "NO"
    // lines. The option values are the keys of the branch map.
    EXPECT_EQ(choice.cancelValue, 1);
    EXPECT_STREQ(choice.textKey.getCStr(), "");
}

// The rows run with no slot installed, so flags read false; that is why stage 8 of episode 1 gives
// the key ending in _01. A null key means the stage has no name in that episode.
TEST(StageNameKey, TableAndStoryReplacements) {
    const struct {
        uint32_t stage, episode;
        const char* key;
    } cases[] = {
        {1, 0, "NAME_STAGE_01"},          {7, 0, "NAME_STAGE_07"},       {9, 0, "NAME_STAGE_08"},
        {4, 4, "NAME_STAGE_04"},          {8, 4, "NAME_STAGE_08"},       {8, 1, "NAME_STAGE_EP2_09_01"},
        {3, 1, "NAME_STAGE_EP2_03"},      {9, 2, "NAME_STAGE_EPEX_09"},  {5, 3, "NAME_STAGE_EP_FINAL_05"},
        {8, 3, nullptr},                  {0, 0, nullptr},               {12, 1, nullptr},
        {13, 2, nullptr},                 {14, 0, nullptr},              {1, 5, nullptr},
        {11, 0, nullptr},
    };
    for (const auto& c : cases) {
        const char* key = getStageNameKey(c.stage, c.episode);
        if (c.key == nullptr) {
            EXPECT_EQ(key, nullptr) << c.stage << " " << c.episode;
        } else {
            EXPECT_STREQ(key, c.key) << c.stage << " " << c.episode;
        }
    }
    // Stage 10 has no name whatever the episode.
    for (uint32_t episode = 0; episode < 6; ++episode) EXPECT_EQ(getStageNameKey(10, episode), nullptr);
    EXPECT_STREQ(getStageNameKey(11, 3), "NAME_STAGE_EP_FINAL_11");  // no slot: no final episode alone

    cFakeWorkLinks links;
    links.slot.episode = 3;
    // With a slot in episode 3 and no flags set, the _01 key is used; flag 66 switches back to the
    // plain one.
    EXPECT_STREQ(getStageNameKey(11, 3), "NAME_STAGE_EP_FINAL_11_01");
    links.slot.setFlag(66);
    EXPECT_STREQ(getStageNameKey(11, 3), "NAME_STAGE_EP_FINAL_11");

    links.slot.episode = 1;
    EXPECT_STREQ(getStageNameKey(8, 1), "NAME_STAGE_EP2_09_01");
    links.slot.setFlag(97);
    // Flag 97 takes the _01 ending away for stage 8, after which stages 8 and 9 share one key.
    EXPECT_STREQ(getStageNameKey(8, 1), "NAME_STAGE_EP2_09");
    EXPECT_STREQ(getStageNameKey(9, 1), "NAME_STAGE_EP2_09");
    EXPECT_STREQ(getStageNameKey(7, 1), "NAME_STAGE_EP2_07");
}
