/*
 * Serves the fixed stage conversations and the text keys of stage names. getStageTalk copies the
 * lines of an index into the caller's vector and, where the conversation ends in a choice, both
 * answer lists into the caller's map. The conversation tables are function statics built on first
 * use and then only read, so callers work on copies. getStageNameKey picks a key from a table of
 * episodes by stages, after two cases that hang on a game flag and the story state.
 */
#include "game/framework/talk/StageTalk.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/SlotQueries.h"

namespace {

// Must equal the number of conversations in talkLines: getStageTalk checks the index against this,
// and nothing further down checks again. A larger value would leave empty conversations at the
// end; a smaller one does not compile.
constexpr uint32_t kTalkCount = 20;
constexpr uint32_t kStageCount = 14;
// Episode words 0 to 4, one more than the name table has rows, because 4 is folded onto row 0.
constexpr uint32_t kEpisodeCount = 5;

uint32_t baseTable() {
    static const uint32_t hash = hashName("Base.ttb");
    return hash;
}

// Builds a line tied to the hash of "Base.ttb". The wait is 0 unless given; of the lines below
// only STAGE_CLEAR_KESSRIN_TEMRICK_YES_03 gives one, 4.0.
TalkLine L(const char* key, int32_t speaker, float wait = 0.0f) { return TalkLine(baseTable(), key, speaker, wait); }
// Marks the question. It stands last in conversations 7, 9, 15 and 17, the same four that
// branchesOf knows; adding one to another conversation needs a row there as well.
TalkLine C() { return TalkLine(TalkLine::Choice{}); }

const std::vector<TalkLine>& talkLines(uint32_t index) {
    // The position in this array is the conversation index, so inserting in the middle renumbers
    // what follows and breaks the indices in branchesOf. Keys are spelled out rather than counted,
    // since their numbers can jump: conversation 13 goes from _03 to _06.
    static const std::vector<TalkLine> lines[kTalkCount] = {
        // 0
        {L("EPISODE_START_LUVIRA_00", 15)},
        // 1
        {L("EPISODE_START_TEMRICK_00", 15)},
        // 2
        {L("EPISODE_START_DREVAN_00", 15)},
        // 3
        {L("EPISODE_START_PALVENA_00", 15)},
        // 4
        {L("EPISODE_START_ORVICK_00", 15)},
        // 5
        {L("EPISODE_START_PUMBLE_00", 15)},
        // 6
        {L("STAGE_CLEAR_0_TEMRICK_00", 7)},
        // 7
        {L("STAGE_CLEAR_KESSRIN_TEMRICK_00", 7), L("STAGE_CLEAR_KESSRIN_TEMRICK_01", 7), C()},
        // 8
        {L("STAGE_CLEAR_BEFORE_LUVIRA_00", 1), L("STAGE_CLEAR_BEFORE_LUVIRA_01", 0),
         L("STAGE_CLEAR_BEFORE_LUVIRA_02", 1), L("STAGE_CLEAR_BEFORE_LUVIRA_03", 0)},
        // 9
        {L("STAGE_CLEAR_BEFORE_TEMRICK_00", 7), C()},
        // 10
        {L("STAGE_CLEAR_BEFORE_DREVAN_00", 3), L("STAGE_CLEAR_BEFORE_DREVAN_01", 3),
         L("STAGE_CLEAR_BEFORE_DREVAN_02", 0), L("STAGE_CLEAR_BEFORE_DREVAN_03", 3),
         L("STAGE_CLEAR_BEFORE_DREVAN_04", 3)},
        // 11
        {L("STAGE_CLEAR_BEFORE_PALVENA_00", 0), L("STAGE_CLEAR_BEFORE_PALVENA_01", 4),
         L("STAGE_CLEAR_BEFORE_PALVENA_02", 0), L("STAGE_CLEAR_BEFORE_PALVENA_03", 0),
         L("STAGE_CLEAR_BEFORE_PALVENA_04", 4), L("STAGE_CLEAR_BEFORE_PALVENA_05", 0),
         L("STAGE_CLEAR_BEFORE_PALVENA_06", 4), L("STAGE_CLEAR_BEFORE_PALVENA_07", 0)},
        // 12
        {L("STAGE_CLEAR_BEFORE_ORVICK_00", 0), L("STAGE_CLEAR_BEFORE_ORVICK_01", 5),
         L("STAGE_CLEAR_BEFORE_ORVICK_02", 5), L("STAGE_CLEAR_BEFORE_ORVICK_03", 5),
         L("STAGE_CLEAR_BEFORE_ORVICK_04", 5), L("STAGE_CLEAR_BEFORE_ORVICK_05", 5),
         L("STAGE_CLEAR_BEFORE_ORVICK_06", 0), L("STAGE_CLEAR_BEFORE_ORVICK_07", 5),
         L("STAGE_CLEAR_BEFORE_ORVICK_08", 5), L("STAGE_CLEAR_BEFORE_ORVICK_09", 0),
         L("STAGE_CLEAR_BEFORE_ORVICK_10", 5), L("STAGE_CLEAR_BEFORE_ORVICK_11", 0)},
        // 13
        {L("STAGE_CLEAR_BEFORE_PUMBLE_00", 0), L("STAGE_CLEAR_BEFORE_PUMBLE_01", 6),
         L("STAGE_CLEAR_BEFORE_PUMBLE_02", 0), L("STAGE_CLEAR_BEFORE_PUMBLE_03", 6),
         L("STAGE_CLEAR_BEFORE_PUMBLE_06", 0), L("STAGE_CLEAR_BEFORE_PUMBLE_07", 6),
         L("STAGE_CLEAR_BEFORE_PUMBLE_08", 0), L("STAGE_CLEAR_BEFORE_PUMBLE_09", 6)},
        // 14
        {L("STAGE_CLEAR_ALL_LUVIRA_00", 0), L("STAGE_CLEAR_ALL_LUVIRA_01", 1), L("STAGE_CLEAR_ALL_LUVIRA_02", 0),
         L("STAGE_CLEAR_ALL_LUVIRA_03", 1), L("STAGE_CLEAR_ALL_LUVIRA_04", 0)},
        // 15
        {L("STAGE_CLEAR_ALL_TEMRICK_00", 7), C()},
        // 16
        {L("STAGE_CLEAR_ALL_DREVAN_00", 3), L("STAGE_CLEAR_ALL_DREVAN_01", 0), L("STAGE_CLEAR_ALL_DREVAN_02", 3),
         L("STAGE_CLEAR_ALL_DREVAN_03", 0), L("STAGE_CLEAR_ALL_DREVAN_04", 3), L("STAGE_CLEAR_ALL_DREVAN_05", 0)},
        // 17
        {L("STAGE_CLEAR_ALL_PALVENA_00", 0), L("STAGE_CLEAR_ALL_PALVENA_01", 4), L("STAGE_CLEAR_ALL_PALVENA_02", 4),
         C()},
        // 18
        {L("STAGE_CLEAR_ALL_ORVICK_00", 0), L("STAGE_CLEAR_ALL_ORVICK_01", 5), L("STAGE_CLEAR_ALL_ORVICK_02", 0),
         L("STAGE_CLEAR_ALL_ORVICK_03", 5), L("STAGE_CLEAR_ALL_ORVICK_04", 0), L("STAGE_CLEAR_ALL_ORVICK_05", 0)},
        // 19
        {L("STAGE_CLEAR_ALL_PUMBLE_00", 0), L("STAGE_CLEAR_ALL_PUMBLE_01", 6), L("STAGE_CLEAR_ALL_PUMBLE_02", 0),
         L("STAGE_CLEAR_ALL_PUMBLE_03", 0), L("STAGE_CLEAR_ALL_PUMBLE_04", 6), L("STAGE_CLEAR_ALL_PUMBLE_05", 0),
         L("STAGE_CLEAR_ALL_PUMBLE_06", 6), L("STAGE_CLEAR_ALL_PUMBLE_07", 0), L("STAGE_CLEAR_ALL_PUMBLE_08", 6),
         L("STAGE_CLEAR_ALL_PUMBLE_09", 0), L("STAGE_CLEAR_ALL_PUMBLE_10", 6)},
    };
    return lines[index];
}

struct Branches {
    uint32_t index;
    // answers[0] follows a yes and answers[1] a no, as the YES and NO keys in the table show.
    std::vector<TalkLine> answers[2];
};

// The answers of the conversations that end in a question.
const Branches* branchesOf(uint32_t index) {
    static const Branches branches[] = {
        {7,
         {{L("STAGE_CLEAR_KESSRIN_TEMRICK_YES_00", 7), L("STAGE_CLEAR_KESSRIN_TEMRICK_YES_01", 7),
           L("STAGE_CLEAR_KESSRIN_TEMRICK_YES_02", 7), L("STAGE_CLEAR_KESSRIN_TEMRICK_YES_03", 15, 4.0f)},
          {L("STAGE_CLEAR_KESSRIN_TEMRICK_NO_00", 7)}}},
        {9, {{L("STAGE_CLEAR_BEFORE_TEMRICK_YES_00", 7)}, {L("STAGE_CLEAR_BEFORE_TEMRICK_NO_00", 7)}}},
        {15,
         {{L("STAGE_CLEAR_ALL_TEMRICK_YES_00", 7), L("STAGE_CLEAR_ALL_TEMRICK_YES_01", 7)},
          {L("STAGE_CLEAR_ALL_TEMRICK_NO_00", 7)}}},
        {17,
         {{L("STAGE_CLEAR_ALL_PALVENA_YES_00", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_01", 4),
           L("STAGE_CLEAR_ALL_PALVENA_YES_02", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_03", 4),
           L("STAGE_CLEAR_ALL_PALVENA_YES_04", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_05", 0),
           L("STAGE_CLEAR_ALL_PALVENA_YES_06", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_07", 4),
           L("STAGE_CLEAR_ALL_PALVENA_YES_08", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_09", 4),
           L("STAGE_CLEAR_ALL_PALVENA_YES_10", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_11", 4),
           L("STAGE_CLEAR_ALL_PALVENA_YES_12", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_13", 4),
           L("STAGE_CLEAR_ALL_PALVENA_YES_14", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_15", 0),
           L("STAGE_CLEAR_ALL_PALVENA_YES_16", 4), L("STAGE_CLEAR_ALL_PALVENA_YES_17", 4)},
          {L("STAGE_CLEAR_ALL_PALVENA_NO_00", 4), L("STAGE_CLEAR_ALL_PALVENA_NO_01", 4)}}},
    };
    for (const Branches& entry : branches) {
        if (entry.index == index) return &entry;
    }
    // Null means the conversation has no question, and getStageTalk then adds no answers.
    return nullptr;
}

} // namespace

void copyTalkLines(const std::vector<TalkLine>& lines, std::vector<TalkLine>& out) {
    // lines and out must be two different vectors: out is emptied before lines is read, so passing
    // the same one twice would lose its content.
    out.clear();
    out.insert(out.end(), lines.begin(), lines.end());
}

void getStageTalk(uint32_t index, std::vector<TalkLine>& out, std::map<int32_t, std::vector<TalkLine>>& branches) {
    if (index >= kTalkCount) {
        // An unknown index empties out but leaves branches as it was.
        out.clear();
        return;
    }
    copyTalkLines(talkLines(index), out);
    // branches is written only for indices 7, 9, 15 and 17. For the others it keeps what it held
    // before, so a caller that reuses a map cannot take its answers as belonging to the new
    // conversation.
    if (const Branches* answers = branchesOf(index)) {
        copyTalkLines(answers->answers[0], branches[0]);
        copyTalkLines(answers->answers[1], branches[1]);
    }
}

const char* getStageNameKey(uint32_t stage, uint32_t episode) {
    // Rows by episode word 0-3 (4 reads as 0), columns by stage 0-13; null where a stage has no
    // name.
    static const char* const names[4][kStageCount] = {
        {nullptr, "NAME_STAGE_01", "NAME_STAGE_02", "NAME_STAGE_03", "NAME_STAGE_04", "NAME_STAGE_05",
         "NAME_STAGE_06", "NAME_STAGE_07", "NAME_STAGE_08", "NAME_STAGE_08"},
        {nullptr, "NAME_STAGE_EP2_01", "NAME_STAGE_EP2_02", "NAME_STAGE_EP2_03", "NAME_STAGE_EP2_04",
         "NAME_STAGE_EP2_05", "NAME_STAGE_EP2_06", "NAME_STAGE_EP2_07", "NAME_STAGE_EP2_09_01",
         "NAME_STAGE_EP2_09_01"},
        {nullptr, "NAME_STAGE_EPEX_01", "NAME_STAGE_EPEX_02", "NAME_STAGE_EPEX_03", "NAME_STAGE_EPEX_04",
         "NAME_STAGE_EPEX_05", "NAME_STAGE_EPEX_06", "NAME_STAGE_EPEX_07", "NAME_STAGE_EPEX_09",
         "NAME_STAGE_EPEX_09"},
        {nullptr, "NAME_STAGE_EP_FINAL_01", "NAME_STAGE_EP_FINAL_02", "NAME_STAGE_EP_FINAL_03",
         "NAME_STAGE_EP_FINAL_04", "NAME_STAGE_EP_FINAL_05", "NAME_STAGE_EP_FINAL_06", "NAME_STAGE_EP_FINAL_07",
         nullptr, nullptr, nullptr, "NAME_STAGE_EP_FINAL_11"},
    };
    // Checked first, so that the table is indexed only within its 4 rows and 14 columns once
    // episode 4 is folded.
    if (episode >= kEpisodeCount || stage >= kStageCount) return nullptr;
    // Episode 1 has two keys for stages 8 and 9: NAME_STAGE_EP2_09 with flag 97 set, otherwise the
    // table's NAME_STAGE_EP2_09_01.
    if (episode == 1 && (stage == 8 || stage == 9) && isGameDataFlagSet(97)) return "NAME_STAGE_EP2_09";
    // The story state is asked for only at episode 3, stage 11; state 5 gives this key in place of
    // NAME_STAGE_EP_FINAL_11.
    if (episode == 3 && stage == 11 && getStoryState() == 5) return "NAME_STAGE_EP_FINAL_11_01";
    // Columns a row does not spell out are null. Episode 4, stage 3 gives NAME_STAGE_03; episode
    // 2, stage 11 gives null.
    return names[episode == 4 ? 0 : episode][stage];
}
