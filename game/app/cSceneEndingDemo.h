#pragma once
// The first scene of the ending sequence: the ending picture of the cleared story, whose parts
// follow the party, its music, its text scrolling through a window and, for the second episode's
// good ending and episode EX, a rumble with a falling-stones loop. Player 1 skips it with a fresh
// press of action 0. It hands the ending kind on to the credits.
#include "engine/core/QorKEMString.h"
#include "engine/render/QorObjSeq.h"
#include "game/app/cScene.h"

#include <cstdint>
#include <vector>

class cTextScrollPart;

class cSceneEndingDemo : public cScene {
public:
    // The loop sound of the rumble and how often it plays.
    static constexpr uint32_t kRumbleCue = 0x65eb41ecu;
    static constexpr uint16_t kRumbleBank = 0x8001;
    static constexpr float kRumbleInterval = 28.0f;

    class QorCoArgscoDemo : public QorTask::QorCoArgs {
    public:
        uint8_t go = 0;  // 0 until the run lets the picture start
    };
    class QorCoArgscoLoopSound : public QorTask::QorCoArgs {
    public:
        struct Sound {
            uint32_t nameHash = 0;
            uint16_t bank = 0;
        };
        QorCoArgscoLoopSound(std::vector<Sound> list, float every) : sounds(std::move(list)), interval(every) {}
        std::vector<Sound> sounds;
        float interval;
        uint8_t stop = 0;
    };

    explicit cSceneEndingDemo(int32_t kind);
    ~cSceneEndingDemo() override;
    const char* getSceneName() const override { return "cSceneEndingDemo"; }
    void onStart() override;

    // Fills the fields from the kind; false for the kinds without an ending demo (5, 7 and above).
    bool setupEnding();
    void createTextScroll();
    // The label prefix followed by "In" (0) or "Out" (1).
    uint32_t makeLabel(int32_t i) const;
    // The picture's parts for the party: the joined companions (kind 4), the single character on
    // node "Kessrin" (kind 6).
    void setCharacterNodes(QorObjSeq* picture, int32_t phase);

    // The first character 0-6 who has joined the current slot; 0 for none or no slot.
    static uint32_t getSingleCharacter();
    static uint32_t getSingleCharacterLabel(uint32_t character, int32_t phase);

    int32_t kind;
    QorKEMString textTable;
    QorKEMString textKey;
    QorTaskNode::SPtr textScrollTask;
    cTextScrollPart* textScroll = nullptr;  // the same object as textScrollTask
    int32_t music = -1;
    QorKEMString picture;
    QorKEMString labelPrefix;
    float mainWait = 0.0f;
    float tailWait = 0.0f;
    float preDelay = 0.0f;
    uint32_t singleCharacter = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoading(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
    QorCo coFadeIn(QorTask::QorCoArgs& args);
    QorCo coFadeOut(QorTask::QorCoArgs& args);
    QorCo coDemo(QorCoArgscoDemo& args);
    QorCo coTextScroll(QorTask::QorCoArgs& args);
    QorCo coLoopSound(QorCoArgscoLoopSound& args);

    bool started_ = false;
};
