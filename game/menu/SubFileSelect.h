#pragma once
// The screen behind "GAME START": the save-file list with the preview of the slot under its
// cursor, then the questions a new game needs (episode, the sword user's type, boss difficulty,
// character, difficulty, players) or, for a saved slot, the difficulty and players to continue
// with. Each question is a selector pop-up filled from "Save.ttb"; Cancel steps back to the
// question before. The answers stay in the fields for the title scene to read.
#include "game/hud/FadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/menu/HudWallPaper.h"
#include "game/menu/SubDataPreview.h"
#include "game/menu/SubFileList.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>
#include <string>

namespace HudPopup { class cBase; }

namespace SubFileSelect {

// A line of the episode question: the entry it shows and whether it can be chosen.
struct EpisodeLine {
    uint32_t entry;
    bool enabled;
};

class cSubFileSelect : public cMenuScreen {
public:
    // Result words, in the order the title scene reads them.
    enum Word : uint32_t {
        kResult = 0, kSlot, kEpisode, kOptionWord, kDifficulty, kPlayerCount, kBossDifficulty, kCharacter, kWordCount
    };
    static constexpr uint32_t kUndecided = 255;
    static constexpr uint32_t kChosen = 0;
    static constexpr uint32_t kLeft = 1;
    static constexpr uint32_t kLayoutPart = 0;
    static constexpr uint32_t kNodePartCount = 29;
    static constexpr uint32_t kBasePart = 3;
    static constexpr uint32_t kDataPart = 20;
    static constexpr int32_t kPopupPass = 21;

    enum Question : uint32_t {
        kEpisodeQuestion = 0, kTypeQuestion, kDifficultyQuestion, kPlayersQuestion, kBossQuestion,
        kCharacterQuestion, kQuestionCount
    };

    class QorCoArgscoQuestion : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoQuestion(uint32_t which) : question(which) {}
        uint32_t question;
    };

    cSubFileSelect();
    ~cSubFileSelect() override;

    // Lines 0-4 of the episode question by the system data's flag word.
    static EpisodeLine episodeLine(uint32_t line, uint32_t systemFlags);

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    int32_t word(uint32_t index) const;

    uint32_t outcome = kUndecided;
    int32_t slot = 0;
    uint32_t episode = 5;
    uint32_t swordType = 3;
    uint32_t difficulty = 3;
    uint32_t players = 1;
    uint32_t bossDifficulty = 2;
    uint32_t character = 255;
    FadeComponent::List fades;
    QorTWeakPointer<cSubFileList> fileList;
    QorTWeakPointer<cSubDataPreview> preview;
    // The full-screen backdrop, the screen's title "FILE SELECT" and its help line.
    QorTWeakPointer<HudWallPaper::cBody> wallpaper;
    QorTWeakPointer<HudTitleGuide::cTitle> title;
    QorTWeakPointer<HudTitleGuide::cGuide> guide;
    // The help line's key, as the guide shows it.
    std::string guideKey = "HELP_TOP";

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coActionFileListSelect(QorCoArgs& args);
    // Asks one question and stores its answer (or its cancel value) in its field.
    QorCo coQuestion(QorCoArgscoQuestion& args);
    HudPopup::cBase* makeQuestion(uint32_t question);
    void showQuestionLine(HudPopup::cBase& popup, uint32_t question, int32_t line);
    uint32_t& fieldOf(uint32_t question);
    bool typeQuestionOffered() const;
    bool slotHoldsGame() const;
    bool widgetsBusy() const;
    // The wallpaper, title, help line, list and preview, shown or hidden together.
    void showChildren(bool shown);
};

} // namespace SubFileSelect
