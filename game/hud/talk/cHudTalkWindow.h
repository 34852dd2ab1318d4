#pragma once
// The conversation window of the stages: a panel that shows a queue of lines one after another,
// each typed out from a text table beside a speaker's face (style 0) or an illustration (style
// 1), with an advance marker, and yes/no choices that branch the conversation. Its opener polls
// closed, lineCounter and result, and removes the window once it has closed.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/talk/TalkLine.h"
#include "game/framework/work/cHudWork.h"

#include <cstdint>
#include <map>
#include <vector>

class cTextSprite;

class cHudTalkWindow : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudTalkWindow>;
    using Lines = std::vector<TalkLine>;
    using Choices = std::map<int32_t, Lines>;

    static constexpr uint32_t kStyleDemo = 0;
    static constexpr uint32_t kStyleBoard = 1;
    static constexpr uint32_t kWindowPart = 0;
    static constexpr uint32_t kCursorPart = 1;
    static constexpr uint32_t kTextPart = 0;
    static constexpr uint32_t kWindowPass = 25;
    static constexpr uint32_t kTextPass = 26;
    // Results of a choice.
    static constexpr int32_t kResultNone = 0;
    static constexpr int32_t kResultYes = 1;
    static constexpr int32_t kResultNo = 2;
    // The advance marker's sound (bank 0x8003); the others are the menus' own.
    static constexpr uint32_t kAdvanceCue = 0x300d435au;

    class QorCoArgscoOpen : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoOpen(bool sound) : playOpenSound(sound) {}
        bool playOpenSound;
    };
    class QorCoArgscoDisp : public QorTask::QorCoArgs {
    public:
        QorCoArgscoDisp(const Lines* shown, int32_t offset) : queue(shown), startOffset(offset) {}
        const Lines* queue;  // the window's own queue or one of its branches
        int32_t startOffset;
    };
    class QorCoArgscoDispSelect : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoDispSelect(const TalkLine& choice) : line(choice) {}
        TalkLine line;
    };
    class QorCoArgscoFeed : public QorTask::QorCoArgs {
    public:
        QorCoArgscoFeed(const QorKEMString& shown, float interval, int32_t x, int32_t y)
            : text(shown), feedInterval(interval), alignX(x), alignY(y) {}
        QorKEMString text;
        float feedInterval;
        int32_t alignX;
        int32_t alignY;
    };
    class QorCoArgscoClose : public QorTask::QorCoArgs {};

    cHudTalkWindow(uint32_t style, int32_t player);
    ~cHudTalkWindow() override;

    void open(const Lines& queued, bool pause, bool playOpenSound);
    void openWithChoices(const Lines& queued, const Choices& branches, bool playOpenSound);
    // Decide or Cancel pressed this frame, read from the player's record whoever holds the focus.
    static bool isAdvanceTriggered(int32_t player);

    cTextSprite* textSprite() const;

    uint32_t style = kStyleDemo;
    Lines lines;
    Choices choices;
    uint8_t closed = 1;
    QorKEMString animationName{"main"};
    int32_t lineCounter = 0;
    int32_t player = 0;
    int32_t pausePlay = 0;
    int32_t result = kResultNone;

private:
    QorObjSeq* window() const { return getObjSeq(kWindowPart); }
    // Plays the panel's label of a phase (0 in, 1 out, 2 loop) for the style and language.
    QorObjSeq::QorPlayer::SPtr playWindow(uint32_t phase);
    // Shows the whole text of the feed that runs, and ends that feed.
    void finishFeed();
    void showFace(const TalkLine& line);

    QorCo coOpen(QorCoArgscoOpen& args);
    QorCo coDisp(QorCoArgscoDisp& args);
    QorCo coDispSelect(QorCoArgscoDispSelect& args);
    QorCo coFeed(QorCoArgscoFeed& args);
    QorCo coClose(QorCoArgscoClose& args);

    bool feedRunning = false;
    // Moves on with every feed, so that a feed told to finish leaves the next line's text alone.
    uint32_t feedGeneration = 0;
    QorKEMString feedText;
    int32_t feedAlign[2] = {0, 1};
};
