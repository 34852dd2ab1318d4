/*
 * Drives the file select screen: it builds the layout with its title, help line, slot list and
 * preview, opens and closes them together, and walks the player from a slot through the questions
 * that set up a game. The selection is a state machine in which each question is a pop-up whose
 * answer is written into a member, and that member then decides the next step. Backing out is
 * stored as a value of its own in the same member, which is how the machine knows to step back.
 * The collected answers stay in the members, and word() hands them out by index.
 */
#include "game/menu/SubFileSelect.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/hud/HudParts.h"
#include "game/hud/popup/HudPopupSelect.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"

#include <initializer_list>

namespace SubFileSelect {

namespace {

constexpr const char* kTable = "Save.ttb";
// The title and the help line draw over the layout.
constexpr int32_t kWidgetPass = 2;
constexpr uint32_t kEmptyEpisode = 5;
constexpr uint32_t kSingleEpisode = 4;
constexpr uint32_t kTypeQuestionFlag = 1u << 11;

// The order matters: entry k becomes part k + 1, and other code uses those numbers. Cursor_Left at
// index 5 is part 6, which the slot list shows and animates as its left arrow, so a name inserted
// before it would shift that.
constexpr const char* kNodeParts[cSubFileSelect::kNodePartCount] = {
    "Title", "Guide", "Base", "Tub01", "Tub02", "Cursor_Left", "Cursor_Right", "File_Normal01", "File_Normal02",
    "File_Copy", "File_Delete", "File01_Cursor_Left", "File01_Cursor_Right", "File02_Cursor_Left",
    "File02_Cursor_Right", "File_Copy_Cursor_Left", "File_Copy_Cursor_Right", "File_Delete_Cursor_Left",
    "File_Delete_Cursor_Right", "Data", "Crear", "Face01", "Face02", "Weapon01", "Weapon02", "KeyItem01", "KeyItem02",
    "PowerUpItem01", "PowerUpItem02",
};

// Text keys for the line and its help, with the value stored when the line is decided.
struct Line {
    const char* item;
    const char* help;
    uint32_t value;
};
// The first five entries stand in line order and are used when the line is open. The last three
// replace a closed line; they differ only in their help, and all carry 5, the episode question's
// cancel value.
constexpr Line kEpisodeEntries[8] = {
    {"MODEEP1", "HELP_MODEEP1", 0},         {"MODEEP2", "HELP_MODEEP2", 1},
    {"MODEEP3", "HELP_MODEEP3", 2},         {"MODEEP4", "HELP_MODEEP4", 3},
    {"MODEEPSINGLE", "HELP_MODEEPSINGLE", 4}, {"MODEDISABLE", "HELP_MODEDISABLE", 5},
    {"MODEDISABLE", "HELP_MODEDISABLE_EP2ANOTHER", 5}, {"MODEDISABLE", "HELP_MODEDISABLE_EPSINGLE", 5},
};
constexpr Line kTypeLines[3] = {{"KESSRINTYPEULTI", "HELP_KESSRINTYPEULTI", 2},
                                {"KESSRINTYPENONE", "HELP_KESSRINTYPENONE", 0},
                                {"KESSRINTYPEINIT", "HELP_KESSRINTYPEINIT", 1}};
// The item, its detail as the message, and the value.
constexpr Line kDifficultyPositions[2] = {{"STYLECASUAL", "DETAIL_STYLECASUAL", 2},
                                          {"STYLEVETERAN", "DETAIL_STYLEVETERAN", 1}};
constexpr Line kPlayerLines[2] = {{"NUMOFPLAYERP1", "HELP_NUMOFPLAYER", 1}, {"NUMOFPLAYERP2", "HELP_NUMOFPLAYER", 2}};
constexpr Line kBossLines[2] = {{"BOSSDIFFICALTYNORMAL", "HELP_BOSSDIFFICALTYNORMAL", 0},
                                {"BOSSDIFFICALTYHARD", "HELP_BOSSDIFFICALTYHARD", 1}};

// The cancelValue must differ from the value of any line that can really be chosen, since the
// caller has nothing else to tell an answer from backing out.
struct QuestionLayout {
    const char* title;
    int32_t firstLine;
    uint32_t cancelValue;
    // Null for the episode question (by rule), the character question (the row's character) and the
    // difficulty (one position at a time).
    const Line* lines;
    int32_t lineCount;
    // Shown in the guide for every line; null: the line's own help.
    const char* fixedHelp;
};
// Indexed by the question number, so the rows must keep that order. The cancel values 5, 3, 3, 0,
// 2 and 255 are the ones coActionSelect compares against.
constexpr QuestionLayout kQuestions[cSubFileSelect::kQuestionCount] = {
    {"MODESELECT", 0, 5, nullptr, 5, nullptr},
    {"KESSRINTYPESELECT", 1, 3, kTypeLines, 3, nullptr},
    {"STYLESELECT", 1, 3, kDifficultyPositions, 2, "HELP_STYLESELECT"},
    {"NUMOFPLAYER", 0, 0, kPlayerLines, 2, "HELP_NUMOFPLAYER"},
    {"BOSSDIFFICALTYSELECT", 0, 2, kBossLines, 2, nullptr},
    {"CHARACTERSELECT", 0, 255, nullptr, 7, "HELP_CHARACTERSELECT"},
};

// The order in which a saved slot's first joined character is looked for; 7 is passed over.
constexpr uint32_t kSwitchOrder[8] = {0, 7, 4, 1, 5, 2, 3, 6};

// Without system data the flags read as 0, which closes every episode line and leaves out the type
// question.
uint32_t systemFlags() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr ? system->params().flags : 0;
}

} // namespace

EpisodeLine cSubFileSelect::episodeLine(uint32_t line, uint32_t flags) {
    if ((flags >> (line + 1) & 1u) != 0) return {line, true};
    switch (line) {
    case 2:
        return {(flags >> 4 & 1u) != 0 ? 6u : 5u, false};
    case 3:
        return {(flags >> 3 & 1u) != 0 ? 6u : 5u, false};
    case 4:
        return {(flags >> 9 & 1u) != 0 ? 7u : 5u, false};
    default:
        return {5, false};
    }
}

// The layout and its node parts come first, because the title and help line hang from its nodes
// and the slot list measures its rows on them.
cSubFileSelect::cSubFileSelect() {
    createObjSeq("Sub.osb", 1, kLayoutPart);
    playObjSeq(MenuLabels::kLayoutFileSelect, kLayoutPart);
    for (uint32_t k = 0; k < kNodePartCount; ++k) {
        addObjSeqNodePart(kLayoutPart, hashName(kNodeParts[k]), k + 1);
        // Only the base and data parts start visible. The others stay hidden until something shows
        // them, as the slot list does with the two arrows.
        setObjSeqVisible(k + 1 == kBasePart || k + 1 == kDataPart, k + 1);
    }
    using namespace MenuLabels;
    MenuParts::addSeqFade(*this, fades, kBasePart, kFileSelectBase01In, kFileSelectBase01Out, kFileSelectBase01);
    MenuParts::addSeqFade(*this, fades, kDataPart, kFileSelectBase02In, kFileSelectBase02Out, kFileSelectBase02);

    HudWallPaper::cBody* paper = HudWallPaper::createWallPaper(0, 0);
    addChildWork(paper, this);
    wallpaper = paper;
    auto* heading = new HudTitleGuide::cTitle(kWidgetPass, kTable);
    addChildWork(heading, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Title")));
    HudTitleGuide::setText(heading, "FILE SELECT", true);
    title = heading;
    auto* help = new HudTitleGuide::cGuide(kWidgetPass, kTable);
    addChildWork(help, HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Guide")));
    HudTitleGuide::setText(help, guideKey.c_str(), true);
    guide = help;

    auto* list = new cSubFileList(*this);
    // The list gets the same help line, so it can show the help of its modes while it has the
    // input.
    list->guide = help;
    QorObjParams* base = HudParts::nodeParams(*this, kLayoutPart, hashNameConst("File_Base"));
    addChildWork(list, base);
    fileList = list;
    auto* panel = new cSubDataPreview(*this);
    addChildWork(panel, this);
    preview = panel;
    // Everything is built hidden; coActionOpen makes it visible just before the fades start.
    showChildren(false);
}

void cSubFileSelect::showChildren(bool shown) {
    const uint8_t visibleByte = shown ? 1 : 0;
    for (QorWorkBase* child : std::initializer_list<QorWorkBase*>{wallpaper.get(), title.get(), guide.get(),
                                                                   fileList.get(), preview.get()}) {
        if (child != nullptr) child->visible = visibleByte;
    }
}

// Each child is asked to end only if it still exists, so one that has gone earlier is passed over.
cSubFileSelect::~cSubFileSelect() {
    if (cSubFileList* list = fileList.get()) list->requestEnd();
    if (cSubDataPreview* panel = preview.get()) panel->requestEnd();
    if (HudWallPaper::cBody* paper = wallpaper.get()) paper->requestEnd();
    if (HudTitleGuide::cTitle* heading = title.get()) heading->requestEnd();
    if (HudTitleGuide::cGuide* help = guide.get()) help->requestEnd();
}

// A missing widget counts as idle, so the open and close waits cannot hang on it.
bool cSubFileSelect::widgetsBusy() const {
    return (wallpaper && wallpaper->isBusy()) || (title && title->isBusy()) || (guide && guide->isBusy());
}

void cSubFileSelect::startActionOpen() { startAction<&cSubFileSelect::coActionOpen>(this); }

void cSubFileSelect::startActionSelect() { startAction<&cSubFileSelect::coActionSelect>(this); }

void cSubFileSelect::startActionClose() { startAction<&cSubFileSelect::coActionClose>(this); }

// Every answer is returned as a signed word, which lets the slot pass on its -1. An unknown index
// gives 0.
int32_t cSubFileSelect::word(uint32_t index) const {
    switch (index) {
    case kResult: return int32_t(outcome);
    case kSlot: return slot;
    case kEpisode: return int32_t(episode);
    case kOptionWord: return int32_t(swordType);
    case kDifficulty: return int32_t(difficulty);
    case kPlayerCount: return int32_t(players);
    case kBossDifficulty: return int32_t(bossDifficulty);
    case kCharacter: return int32_t(character);
    default: return 0;
    }
}

bool cSubFileSelect::typeQuestionOffered() const { return (systemFlags() & kTypeQuestionFlag) != 0; }

// The range test keeps the -1 of a cancelled list from being used as a table index.
bool cSubFileSelect::slotHoldsGame() const {
    return slot >= 0 && slot < 32 && GameData::gameDataTable().entries[size_t(slot)].params().episode != kEmptyEpisode;
}

// Returns a reference so that coQuestion can store any answer through one line. Any question not
// listed ends up in character.
uint32_t& cSubFileSelect::fieldOf(uint32_t question) {
    switch (question) {
    case kEpisodeQuestion: return episode;
    case kTypeQuestion: return swordType;
    case kDifficultyQuestion: return difficulty;
    case kPlayersQuestion: return players;
    case kBossQuestion: return bossDifficulty;
    default: return character;
    }
}

QorCo cSubFileSelect::coActionOpen(QorCoArgs&) {
    cSubFileList* list = fileList.get();
    cSubDataPreview* panel = preview.get();
    showChildren(true);
    // The preview is filled before it opens, and shows slot 0 while none has been chosen.
    if (panel != nullptr) panel->setData(uint32_t(slot < 0 ? 0 : slot));
    FadeComponent::fadeInAll(fades, false);
    if (HudWallPaper::cBody* paper = wallpaper.get()) paper->open();
    if (HudTitleGuide::cTitle* heading = title.get()) heading->open(false);
    if (HudTitleGuide::cGuide* help = guide.get()) help->open(false);
    if (list != nullptr) list->startActionOpen();
    if (panel != nullptr) panel->startActionOpen();
    for (;;) {
        // The members are tested anew in each frame instead of using the pointers taken above, so
        // a child that disappears during the wait simply counts as finished.
        const bool busy = FadeComponent::isAnyBusy(fades) || (fileList && fileList->isBusy()) ||
                          (preview && preview->isBusy()) || widgetsBusy();
        if (!busy) break;
        co_await qorNextFrame();
    }
    endAction();
    co_return;
}

QorCo cSubFileSelect::coActionClose(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    if (HudWallPaper::cBody* paper = wallpaper.get()) paper->close();
    if (HudTitleGuide::cTitle* heading = title.get()) heading->close(false);
    if (HudTitleGuide::cGuide* help = guide.get()) help->close(false);
    if (cSubFileList* list = fileList.get()) list->startActionClose();
    if (cSubDataPreview* panel = preview.get()) panel->startActionClose();
    for (;;) {
        const bool busy = FadeComponent::isAnyBusy(fades) || (fileList && fileList->isBusy()) ||
                          (preview && preview->isBusy()) || widgetsBusy();
        if (!busy) break;
        co_await qorNextFrame();
    }
    // Hiding waits until the last fade and widget are done; done earlier, it would cut the closing
    // animations short.
    showChildren(false);
    endAction();
    co_return;
}

QorCo cSubFileSelect::coActionFileListSelect(QorCoArgs&) {
    cSubFileList* list = fileList.get();
    if (list == nullptr) {
        slot = -1;
        co_return;
    }
    list->startActionSelect();
    // Gives the started action one frame before its busy state is read for the first time.
    co_await qorNextFrame();
    while (fileList && fileList->isBusy()) {
        const uint32_t row = fileList->row;
        const uint32_t page = fileList->page;
        // The preview follows the cursor on slot rows only. On Copy or Delete it keeps the last
        // slot, and while a slot is being written it is not touched.
        if (fileList->writing == 0 && row < cSubFileList::kRowsPerPage && page * 8 + row < 32 && preview) {
            preview->setData(page * 8 + row);
        }
        co_await qorNextFrame();
    }
    // Leaving the list and losing it altogether both come out as slot -1, the one value the caller
    // tests.
    if (!fileList || fileList->result != cSubFileList::kChosen) {
        slot = -1;
        co_return;
    }
    outcome = kChosen;
    slot = fileList->getCurrentSlot();
    co_return;
}

HudPopup::cBase* cSubFileSelect::makeQuestion(uint32_t question) {
    switch (question) {
    case kEpisodeQuestion: return new HudPopup::cEpisodeSelect(kPopupPass, 0);
    case kTypeQuestion: return new HudPopup::cKessrinTypeSelect(kPopupPass, 0);
    case kDifficultyQuestion: return new HudPopup::cDifficultySelect(kPopupPass, 0);
    case kPlayersQuestion: return new HudPopup::cPlayerNumSelect(kPopupPass, 0);
    case kBossQuestion: return new HudPopup::cBossDifficaltySelect(kPopupPass, 0);
    default: return new HudPopup::cCharacterSelect(kPopupPass, 0);
    }
}

// Called whenever the cursor reaches a line. The difficulty pop-up has a single item whose text
// and message are swapped for each position; the other questions change only the help line.
void cSubFileSelect::showQuestionLine(HudPopup::cBase& popup, uint32_t question, int32_t line) {
    const QuestionLayout& layout = kQuestions[question];
    if (question == kDifficultyQuestion) {
        popup.setItemText(0, kTable, kDifficultyPositions[line].item);
        popup.setMessageText(kTable, kDifficultyPositions[line].help);
    }
    // Fixed help has to be tested first: the character question has no line table, and this branch
    // keeps it from reaching layout.lines.
    if (layout.fixedHelp != nullptr) {
        guideKey = layout.fixedHelp;
    } else if (question == kEpisodeQuestion) {
        guideKey = kEpisodeEntries[episodeLine(uint32_t(line), systemFlags()).entry].help;
    } else {
        guideKey = layout.lines[line].help;
    }
    if (HudTitleGuide::cGuide* help = guide.get()) HudTitleGuide::setText(help, guideKey.c_str(), true);
}

// Asks one question from start to finish: builds the pop-up, opens it, keeps the help in step with
// the cursor, stores the answer and closes it again.
QorCo cSubFileSelect::coQuestion(QorCoArgscoQuestion& args) {
    const uint32_t question = args.question;
    const QuestionLayout& layout = kQuestions[question];
    HudPopup::cBase::SPtr popup(makeQuestion(question));
    // Fixed to the screen where the scene's camera keeps such a place; else at the file select.
    addChildWork(popup.get(), MenuParts::screenFixedParams());
    popup->setTitleText(kTable, layout.title);
    if (question == kEpisodeQuestion) {
        for (int32_t line = 0; line < layout.lineCount; ++line) {
            // The same rule picks the text here, the help in showQuestionLine and the value at the
            // end, so the three agree for each line.
            const EpisodeLine shown = episodeLine(uint32_t(line), systemFlags());
            popup->setItemText(line, kTable, kEpisodeEntries[shown.entry].item);
            popup->setItemEnabled(line, shown.enabled);
        }
    } else if (question == kCharacterQuestion) {
        for (int32_t line = 0; line < layout.lineCount; ++line) popup->setItemEnabled(line, true);
    } else if (question != kDifficultyQuestion) {
        for (int32_t line = 0; line < layout.lineCount; ++line) {
            popup->setItemText(line, kTable, layout.lines[line].item);
            popup->setItemEnabled(line, true);
        }
    } else {
        for (int32_t line = 0; line < layout.lineCount; ++line) popup->setItemEnabled(line, true);
        // The single item needs its text before the pop-up opens, as the line loops of the other
        // questions do not run for it.
        showQuestionLine(*popup, question, layout.firstLine);
    }
    popup->open();
    while (popup->isBusy()) co_await qorNextFrame();
    popup->select(layout.firstLine);
    int32_t shownLine = layout.firstLine;
    // Shown once by hand, because the loop below reacts only when the cursor leaves this line.
    showQuestionLine(*popup, question, shownLine);
    while (popup->isBusy() && !popup->hasEnded()) {
        if (popup->cursor != shownLine) {
            shownLine = popup->cursor;
            showQuestionLine(*popup, question, shownLine);
        }
        co_await qorNextFrame();
    }
    // Starts as the cancel value, so backing out and a pop-up that ended by itself give the caller
    // the same answer.
    uint32_t answer = layout.cancelValue;
    if (!popup->hasEnded() && popup->result == HudPopup::cBase::kDecided) {
        const int32_t line = popup->cursor;
        if (question == kEpisodeQuestion) answer = kEpisodeEntries[episodeLine(uint32_t(line), systemFlags()).entry].value;
        else if (question == kCharacterQuestion) answer = HudPopup::cCharacterSelect::characterOf(line);
        else answer = layout.lines[line].value;
    }
    // Cancel overwrites the member too: backing out of the type question leaves 3 in swordType
    // until it is asked again or set elsewhere.
    fieldOf(question) = answer;
    popup->close();
    while (popup->isBusy() && !popup->hasEnded()) co_await qorNextFrame();
    popup->requestEnd();
    co_return;
}

QorCo cSubFileSelect::coActionSelect(QorCoArgs&) {
    // These local names hide the word indexes of the same name, such as kEpisode and kDifficulty,
    // inside this method.
    enum Step { kList, kEpisode, kBoss, kCharacter, kType, kDifficulty, kPlayers, kFinish };
    Step step = kList;
    outcome = kUndecided;
    while (step != kFinish) {
        switch (step) {
        case kList: {
            // Reached again when a question is backed out of, so the kChosen left by the previous
            // pick is cleared here.
            outcome = kUndecided;
            co_await qorCall<&cSubFileSelect::coActionFileListSelect>(this);
            if (slot < 0) {
                outcome = kLeft;
                endAction();
                co_return;
            }
            if (slotHoldsGame()) {
                const GameData::cGameData& game = GameData::gameDataTable().entries[size_t(slot)];
                // A saved game brings its own episode, boss difficulty and option, so only the
                // difficulty and, outside the single episode, the number of players are still
                // asked.
                episode = game.params().episode;
                bossDifficulty = game.params().bossDifficulty;
                swordType = game.params().optionWord;
                character = 255;
                for (uint32_t id : kSwitchOrder) {
                    // The first set flag in kSwitchOrder wins: with flags 65 and 68 both set, id 4
                    // is taken because it stands before id 1. With none set, character stays 255.
                    if (id != 7 && game.isFlagSet(64 + id)) {
                        character = id;
                        break;
                    }
                }
                step = kDifficulty;
            } else {
                step = kEpisode;
            }
            break;
        }
        case kEpisode:
            co_await qorCall<&cSubFileSelect::coQuestion>(this, uint32_t(kEpisodeQuestion));
            // Covers both Cancel and a decided line that is closed, as both store 5.
            if (episode == 5) {
                step = kList;
            } else if (episode == kSingleEpisode) {
                step = kBoss;
            } else {
                character = 0;
                // Outside the single episode the boss question is skipped: episode 0 gets 0, and
                // episodes 1 to 3 get 1.
                bossDifficulty = episode == 0 ? 0 : 1;
                if (typeQuestionOffered()) {
                    step = kType;
                } else {
                    swordType = 0;
                    step = kDifficulty;
                }
            }
            break;
        case kBoss:
            co_await qorCall<&cSubFileSelect::coQuestion>(this, uint32_t(kBossQuestion));
            step = bossDifficulty == 2 ? kEpisode : kCharacter;
            break;
        case kCharacter:
            co_await qorCall<&cSubFileSelect::coQuestion>(this, uint32_t(kCharacterQuestion));
            step = character == 255 ? kBoss : kDifficulty;
            break;
        case kType:
            co_await qorCall<&cSubFileSelect::coQuestion>(this, uint32_t(kTypeQuestion));
            step = swordType == 3 ? kEpisode : kDifficulty;
            break;
        case kDifficulty:
            // Set on every way into this step, so it also replaces the option read from a saved
            // single-episode game.
            if (episode == kSingleEpisode) swordType = 1;
            co_await qorCall<&cSubFileSelect::coQuestion>(this, uint32_t(kDifficultyQuestion));
            if (difficulty == 3) {
                // Goes back to whatever was asked before. A saved game came straight from the
                // list, the single episode from the character question, and the others from the
                // type question or, where that is not offered, the episode question.
                if (slotHoldsGame()) step = kList;
                else if (episode == kSingleEpisode) step = kCharacter;
                else step = typeQuestionOffered() ? kType : kEpisode;
            } else if (episode == kSingleEpisode) {
                // The single episode is for one player, so the last question is skipped.
                players = 1;
                step = kFinish;
            } else {
                step = kPlayers;
            }
            break;
        case kPlayers:
            co_await qorCall<&cSubFileSelect::coQuestion>(this, uint32_t(kPlayersQuestion));
            // The two lines store 1 and 2, which leaves 0 free to mean backing out.
            step = players == 0 ? kDifficulty : kFinish;
            break;
        default:
            step = kFinish;
            break;
        }
    }
    // Reached only through kFinish; leaving from the list returns earlier with kLeft.
    outcome = kChosen;
    endAction();
    co_return;
}

} // namespace SubFileSelect
