/*
 * Runs a conversation as a chain of coroutines that hand over to one another. coOpen plays the
 * panel in and starts coDisp, which walks a queue of lines and has coFeed type each one. A choice
 * line passes control to coDispSelect, which starts coDisp again on the chosen branch or goes to
 * coClose, as does the end of a queue. coDisp and coFeed meet through feedRunning and
 * feedGeneration, while lineCounter carries the count of finished lines from one queue into the
 * next.
 */
#include "game/hud/talk/cHudTalkWindow.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/HudParts.h"
#include "game/hud/cTaskComponent.h"
#include "game/hud/cTextSprite.h"
#include "game/hud/menu/HudStageStartDemo.h"

namespace {

constexpr const char* kTextFont = "BMPFont2.bfb";
constexpr const char* kAnswerTable = "CommonText.ttb";
using HudParts::kCancelCue;
using HudParts::kDecideCue;
using HudParts::kErrorCue;
using HudParts::kMenuBank;
using HudParts::kMoveCue;
using HudParts::kOpenBank;
using HudParts::kOpenCue;
constexpr uint32_t kDecideButton = 8;
constexpr uint32_t kCancelButton = 9;
constexpr uint32_t kVertical = 1;
constexpr float kDefaultFeedInterval = 0.05f;
constexpr float kFramesPerSecond = 60.0f;
// The reason the main HUD is hidden for while a conversation is up.
constexpr uint32_t kTalkHudReason = 2;
// The value of a choice that ends the conversation (also the value before anything is decided).
constexpr int32_t kEndValue = 2;
constexpr int32_t kSpeakerCount = 15;
// Speakers 0 to 7 are faces and 8 to 14 key items, so speaker 8 shows "KeyItem04".
constexpr int32_t kFirstKeyItemSpeaker = 8;

// By phase (in, out, loop) and style; the English set follows with the suffix "_En".
const char* const kWindowLabels[3][2] = {
    {"Window_Demo_In", "Window_Board_In"},
    {"Window_Demo_Out", "Window_Board_Out"},
    {"Window_Demo", "Window_Board"},
};
const char* const kFaceLabels[kSpeakerCount] = {
    "Face_Kessrin", "Face_Luvira", "Face_Temrick", "Face_Drevan", "Face_Palvena", "Face_Orvick", "Face_Pumble",
    nullptr,  // chosen by the alchemist's route
    "KeyItem04", "KeyItem05", "KeyItem06", "KeyItem07", "KeyItem08", "KeyItem09", "KeyItem10",
};
const char* const kSentenceNodes[3] = {"Sentence01", "Sentence02", "Sentence03"};
// The horizontal and vertical alignment handed to setText, with one row for each line kind,
// matching kSentenceNodes.
const int32_t kAlignments[3][2] = {{0, 1}, {1, 1}, {0, 0}};
const char* const kAnswerKeys[2] = {"POPUP_YES", "POPUP_NO"};
const char* const kSelectNodes[2] = {"Select0", "Select1"};
const char* const kCursorNodes[2] = {"Cursor0", "Cursor1"};

uint32_t hashOf(const char* name) { return hashName(name); }

// The held bit alone would fire on every frame of a long press; the timer must also still read
// exactly 0, which limits it to the frame the press began.
bool isPressedThisFrame(const Input::cPlayerRecord& record, uint32_t button) {
    return ((record.actionHeldBits >> button) & 1u) != 0 && record.actionTimer[button] == 0.0f;
}

// A negative player has no record. The test comes before the cast, which would turn -1 into a huge
// index; callers read null as "nothing pressed".
const Input::cPlayerRecord* recordOf(int32_t player) {
    return player < 0 ? nullptr : cWorkLinks::input().playerInput(uint32_t(player));
}

// Any language other than 0 counts as English; without system data the answer is no.
bool isEnglish() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr && system->params().option.language != 0;
}

void pauseSceneWorks(bool paused) {
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    if (scene != nullptr) scene->setWorkRootsPaused(paused);
}

// A choice's value as the answer it names, or the end of the conversation for any other.
int32_t answerOf(int32_t value) { return value == 0 || value == 1 ? value : kEndValue; }

} // namespace

// The talk-open mark follows the window's lifetime, not its open and closed states: it is set here
// and taken back by the destructor.
cHudTalkWindow::cHudTalkWindow(uint32_t windowStyle, int32_t drivingPlayer) : style(windowStyle), player(drivingPlayer) {
    cWorkLinks::talk().markTalkWindowOpen(true);
    setPosition({0.0f, 32.0f, 0.0f});
    createObjSeq(HudParts::kSpriteFile, kWindowPass, kWindowPart);
    createTextSprite(kTextFont, kTextPass, kTextPart);
}

cHudTalkWindow::~cHudTalkWindow() { cWorkLinks::talk().markTalkWindowOpen(false); }

// Null when the part is missing or is not a cTextSprite, so each caller tests the result.
cTextSprite* cHudTalkWindow::textSprite() const { return dynamic_cast<cTextSprite*>(getTextSprite(kTextPart)); }

// Keeps its own copy of the queue, because coDisp later reads it through a pointer over many
// frames. closed is cleared before the coroutine starts, so an opener that polls at once does not
// take the window for finished.
void cHudTalkWindow::open(const Lines& queued, bool pause, bool playOpenSound) {
    if (&queued != &lines) lines = queued;
    closed = 0;
    pausePlay = pause ? 1 : 0;
    if (pause) pauseSceneWorks(true);
    switchAction<&cHudTalkWindow::coOpen>(this, playOpenSound);
}

void cHudTalkWindow::openWithChoices(const Lines& queued, const Choices& branches, bool playOpenSound) {
    // The branches must be in place before open(), since the coroutines it starts look them up in
    // choices. This way of opening does not pause the scene.
    if (&branches != &choices) choices = branches;
    open(queued, false, playOpenSound);
}

bool cHudTalkWindow::isAdvanceTriggered(int32_t player) {
    const Input::cPlayerRecord* record = recordOf(player);
    return record != nullptr && (isPressedThisFrame(*record, kDecideButton) || isPressedThisFrame(*record, kCancelButton));
}

// Builds the label from phase, style and language: phase 1 with the board style in English gives
// "Window_Board_Out_En". Any style but the board's takes the demo labels. Null comes back without
// a panel, and callers that time the animation then wait 0 frames.
QorObjSeq::QorPlayer::SPtr cHudTalkWindow::playWindow(uint32_t phase) {
    QorObjSeq* panel = window();
    if (panel == nullptr) return nullptr;
    std::string label = kWindowLabels[phase][style == kStyleBoard ? 1 : 0];
    if (isEnglish()) label += "_En";
    return panel->play(HudParts::labelHash(label), &animationName, 1, 0.0f);
}

void cHudTalkWindow::finishFeed() {
    if (!feedRunning) return;
    feedRunning = false;
    // Makes the generation that a sleeping coFeed remembers stale, so it returns on waking instead
    // of typing on.
    ++feedGeneration;
    if (cTextSprite* text = textSprite()) {
        // The glyph limit left by the typing has to be lifted before the text is set, or the line
        // would stay cut short.
        text->textSprite->style.glyphCount = QorTextStyle::kAllGlyphs;
        text->setText(feedAlign[0], feedAlign[1], feedText.getCStr());
    }
}

// Attaches the line's picture to the panel's "Illust" or "Face" node and hides that node when
// there is none. A speaker of -1 thus leaves the face frame hidden, and a board line needs both an
// illustration file and a label.
void cHudTalkWindow::showFace(const TalkLine& line) {
    QorObjSeq* panel = window();
    if (panel == nullptr) return;
    const bool board = style == kStyleBoard;
    QorObjSeq::QorNode* node = panel->findNode(hashOf(board ? "Illust" : "Face"));
    if (node == nullptr) return;
    QorObjSeq* attached = nullptr;
    if (board) {
        if (line.illustrationFile != 0 && line.illustrationLabel != 0) {
            attached = panel->attachToNode(hashOf("Illust"), line.illustrationFile, line.illustrationLabel,
                                           &animationName, 0.0f);
        }
    } else if (line.speaker >= 0 && line.speaker < kSpeakerCount) {
        const char* face = kFaceLabels[line.speaker];
        // The table's one null entry, speaker 7, is settled here each time the line is shown.
        if (face == nullptr) face = isTemrickStageCleared() ? "Face_Temrick" : "Face_TemrickCopy";
        attached = panel->attachToNode(hashOf("Face"), hashOf(HudParts::kSpriteFile), hashOf(face), &animationName, 0.0f);
        if (attached != nullptr) {
            // The key items sit lower in the face frame than the faces do.
            attached->localMatrix.setTranslation(line.speaker >= kFirstKeyItemSpeaker ? QorVec3{0.0f, -5.0f, 0.0f}
                                                                                       : QorVec3{});
        }
    }
    node->visible = attached != nullptr ? 1 : 0;
}

QorCo cHudTalkWindow::coOpen(QorCoArgscoOpen& args) {
    // The stage HUD stays hidden for this reason until coClose gives it back.
    cWorkLinks::events().setStageHudVisible(kTalkHudReason, false);
    if (args.playOpenSound) HudParts::playSound(*this, kOpenCue, kOpenBank);
    QorObjSeq::QorPlayer::SPtr in = playWindow(0);
    const float length = in ? in->length : 0.0f;
    in = nullptr;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), length);
    playWindow(2);
    // coDisp reads the window's own queue through this pointer and checks its size before each
    // line.
    startCo<&cHudTalkWindow::coDisp>(this, kGroupAction, &lines, 0);
    co_return;
}

QorCo cHudTalkWindow::coDisp(QorCoArgscoDisp& args) {
    const uint32_t nextHash = hashOf("Next");
    for (size_t index = 0;;) {
        // Tested before the first line too, so an empty queue, such as a branch with no lines,
        // goes straight to closing.
        if (index >= args.queue->size()) {
            startCo<&cHudTalkWindow::coClose>(this, kGroupAction);
            co_return;
        }
        QorObjSeq* panel = window();
        QorObjSeq::QorNode* next = panel != nullptr ? panel->findNode(nextHash) : nullptr;
        if (next != nullptr) next->visible = 0;
        // A copy, so the line in hand does not depend on the queue while the coroutine sleeps.
        const TalkLine line = (*args.queue)[index];
        // A choice ends this queue: lines after it are not shown, as the conversation goes on in a
        // branch or closes. lineCounter is not raised for the choice itself.
        if (line.kind == TalkLine::kKindChoice) {
            startCo<&cHudTalkWindow::coDispSelect>(this, kGroupAction, line);
            co_return;
        }

        // Kinds from 3 up are treated as the board kind, because the value indexes the three-row
        // node and alignment tables.
        const uint32_t kind = line.kind < 3 ? line.kind : TalkLine::kKindBoard;
        QorKEMString shown;
        if (cTextSprite* text = textSprite()) {
            if (QorObjSeq::QorNode* sentence = panel != nullptr ? panel->findNode(hashOf(kSentenceNodes[kind])) : nullptr) {
                text->QorObjParams::parent = sentence;
            }
            text->setTextTable(line.textTable);
            text->getTableText(shown, line.textKey.getCStr());
        }
        // Turns seconds into frames: with a frame step of 1, a wait of 2 gives 120.
        const float waitFrames = cTaskComponent::frameStep() * kFramesPerSecond * line.wait;
        showFace(line);

        // Raised before the feed starts, so the loop below cannot find it false and move on before
        // the first glyph.
        feedRunning = true;
        startCo<&cHudTalkWindow::coFeed>(this, kGroupAction, shown, line.feedInterval, kAlignments[kind][0],
                                         kAlignments[kind][1]);
        // A timed line moves on by itself when its time is up, finished typing or not; a press
        // during it completes the text but does not shorten the wait. A line without a wait stays
        // until the player advances it.
        if (waitFrames > 0.0f) {
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), waitFrames);
            finishFeed();
        } else {
            while (feedRunning) co_await qorNextFrame();
            // The press that completed the text still reads as pressed in this frame. Waiting one
            // more frame keeps it from also advancing the line.
            co_await qorNextFrame();
            QorObjSeq* marker = nullptr;
            // The panel and its node are looked up again, since frames have passed since the first
            // lookup.
            panel = window();
            next = panel != nullptr ? panel->findNode(nextHash) : nullptr;
            if (next != nullptr) {
                next->visible = 1;
                marker = next->child.get();
                if (marker != nullptr) marker->play(hashOf("Cursor_UpDown_Move"), &animationName, 1, 0.0f);
            }
            while (!isAdvanceTriggered(player)) co_await qorNextFrame();
            HudParts::playSound(*this, kAdvanceCue, kMenuBank);
            float length = 0.0f;
            if (marker != nullptr) {
                QorObjSeq::QorPlayer::SPtr push = marker->play(hashOf("Cursor_UpDown_Push"), &animationName, 1, 0.0f);
                length = push ? push->length : 0.0f;
            }
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), length);
        }
        ++index;
        // Counts across branches: if a choice follows two finished lines, the branch starts with
        // offset 2 and its first finished line makes this 3.
        lineCounter = args.startOffset + int32_t(index);
    }
}

// Types a text by raising the glyph limit one at a time. It takes a new generation on entry, and
// once that number has moved on it leaves the sprite alone, because the text there may belong to a
// later line.
QorCo cHudTalkWindow::coFeed(QorCoArgscoFeed& args) {
    const uint32_t generation = ++feedGeneration;
    feedRunning = true;
    feedText = args.text;
    feedAlign[0] = args.alignX;
    feedAlign[1] = args.alignY;
    // Each way out of the loop relies on this to show the whole text and clear feedRunning, which
    // coDisp waits for. A feed that has been replaced or finished from outside fails the test and
    // changes nothing.
    auto cleanup = co_await qorCleanup([this, generation] {
        if (generation == feedGeneration) finishFeed();
    });
    // An interval of 0 means the default, 0.05 seconds or 3 frames per glyph at a frame step of 1.
    // A negative one skips the typing and shows the text at once.
    const float interval = args.feedInterval == 0.0f ? kDefaultFeedInterval : args.feedInterval;
    bool showAll = interval < 0.0f;
    uint32_t count = 1;
    while (!showAll) {
        cTextSprite* text = textSprite();
        if (text == nullptr) break;
        text->textSprite->style.glyphCount = count;
        text->setText(args.alignX, args.alignY, args.text.getCStr());
        // Read after setText, which lays out the text being counted. A text of five glyphs ends
        // the loop when count reaches 5, without a wait after the last one.
        if (text->textSprite->glyphCount <= count) break;
        ++count;
        float remaining = cTaskComponent::frameStep() * kFramesPerSecond * interval;
        while (!showAll && remaining > 0.0f) {
            co_await qorNextFrame();
            // Told to finish while it slept: the line it typed is already shown whole.
            if (generation != feedGeneration) co_return;
            remaining -= getDeltaTime();
            // A press ends both loops, and the cleanup then shows the rest of the line.
            if (isAdvanceTriggered(player)) showAll = true;
        }
    }
    co_return;
}

QorCo cHudTalkWindow::coDispSelect(QorCoArgscoDispSelect& args) {
    // Weak, so the cleanup can skip an answer that has already gone.
    QorTWeakPointer<cTextSprite> answers[2];
    auto cleanup = co_await qorCleanup([this, &answers] {
        for (QorTWeakPointer<cTextSprite>& answer : answers) {
            if (cTextSprite* text = answer.get()) text->removeFromParent(true);
        }
        removeObjSeq(kCursorPart);
    });
    if (cTextSprite* text = textSprite()) text->clear();
    QorObjSeq* panel = window();
    for (uint32_t i = 0; i < 2; ++i) {
        QorObjSeq::QorNode* node = panel != nullptr ? panel->findNode(hashOf(kSelectNodes[i])) : nullptr;
        if (node != nullptr) node->visible = 1;
        cTextSprite* answer = new cTextSprite(kTextFont);
        answer->renderPass = int32_t(kTextPass);
        // The node gives the answer its place, while addChild below makes it a child of this
        // window.
        answer->QorObjParams::parent = node != nullptr ? static_cast<QorObjParams*>(node) : this;
        answer->setTextTable(hashOf(kAnswerTable));
        const int32_t value = args.line.optionValues[i];
        // The label follows the value and not the slot: option values of 1 and 0 put "POPUP_NO" at
        // "Select0".
        answer->setTableText(0, 1, value == 0 || value == 1 ? kAnswerKeys[value] : "");
        addChild(answer);
        answers[i] = answer;
    }

    // No answer is marked at first, so Decide gives just the error sound until the cursor has been
    // moved.
    int32_t cursor = -1;
    int32_t decided = kEndValue;
    QorObjSeq* mark = createObjSeq(HudParts::kSpriteFile, kTextPass, kCursorPart);
    mark->play(hashOf("Cursor_LR"), &animationName, 1, 0.0f);
    // Moves the cursor by giving it another parent node; if that node is not in the layout, the
    // cursor stays where it is.
    auto placeCursor = [&](const char* nodeName) {
        QorObjSeq* cursorSeq = getObjSeq(kCursorPart);
        QorObjSeq* layout = window();
        QorObjSeq::QorNode* node = layout != nullptr ? layout->findNode(hashOf(nodeName)) : nullptr;
        if (cursorSeq != nullptr && node != nullptr) cursorSeq->QorObjParams::parent = node;
    };
    placeCursor("Cursor_Default");
    mark->localMatrix.setScaling({-1.0f, 1.0f, 1.0f});
    if (QorObjSeq::QorNode* face = panel != nullptr ? panel->findNode(hashOf("Face")) : nullptr) face->visible = 0;

    for (;;) {
        const Input::cPlayerRecord* record = recordOf(player);
        // Cancel is tested first and wins when both buttons go down in the same frame. It leaves
        // at once, without the push animation that Decide waits for.
        if (record != nullptr && isPressedThisFrame(*record, kCancelButton)) {
            HudParts::playSound(*this, kCancelCue, kMenuBank);
            decided = args.line.cancelValue;
            break;
        }
        if (record != nullptr && isPressedThisFrame(*record, kDecideButton)) {
            if (cursor >= 0) {
                HudParts::playSound(*this, kDecideCue, kMenuBank);
                decided = args.line.optionValues[cursor];
                float length = 0.0f;
                if (QorObjSeq* cursorSeq = getObjSeq(kCursorPart)) {
                    QorObjSeq::QorPlayer::SPtr push = cursorSeq->play(hashOf("Cursor_LR_Push"), &animationName, 1, 0.0f);
                    length = push ? push->length : 0.0f;
                }
                co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), length);
                break;
            }
            HudParts::playSound(*this, kErrorCue, kMenuBank);
        } else if (isDirectionRepeat(kVertical, uint32_t(player < 0 ? 2 : player))) {
            const float value = record != nullptr ? record->axis[kVertical] : 0.0f;
            int32_t moved = cursor;
            // The first move picks a side, positive for slot 0 and negative for slot 1. After that
            // either direction switches to the other slot.
            if (value > 0.0f) moved = cursor < 0 ? 0 : (cursor + 1) % 2;
            else if (value < 0.0f) moved = cursor < 0 ? 1 : (cursor + 1) % 2;
            if (moved != cursor) {
                cursor = moved;
                HudParts::playSound(*this, kMoveCue, kMenuBank);
                placeCursor(kCursorNodes[cursor]);
            }
        }
        co_await qorNextFrame();
    }

    // Cancel and option values come from the line's data, so anything but 0 or 1 is folded into
    // the end value: a cancel value of 5 becomes 2 and closes the window.
    decided = answerOf(decided);
    if (decided == kEndValue) {
        startCo<&cHudTalkWindow::coClose>(this, kGroupAction);
    } else {
        result = decided == 0 ? kResultYes : kResultNo;
        // A map keeps its elements in place, so the pointer stays good while coDisp runs. An
        // answer without a branch gets an empty one from the lookup, and coDisp then closes.
        startCo<&cHudTalkWindow::coDisp>(this, kGroupAction, &choices[decided], lineCounter);
    }
    co_return;
}

QorCo cHudTalkWindow::coClose(QorCoArgscoClose&) {
    // Set on the way out, after the HUD and the paused works have been given back, because the
    // opener may remove the window as soon as it reads closed.
    auto cleanup = co_await qorCleanup([this] { closed = 1; });
    if (cTextSprite* text = textSprite()) text->clear();
    QorObjSeq::QorPlayer::SPtr out = playWindow(1);
    const float length = out ? out->length : 0.0f;
    out = nullptr;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), length);
    cWorkLinks::events().setStageHudVisible(kTalkHudReason, true);
    // Lifts the pause just when this window's own open() asked for it.
    if (pausePlay != 0) pauseSceneWorks(false);
    co_return;
}
