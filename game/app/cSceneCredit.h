#pragma once
// The staff roll after the ending demo: a backdrop picture with its intro, the staff texts
// scrolling up over the credits music, the maker's logo rising in, the outro, and the rights
// notice fading in and out. Once the music has started player 1 may skip the rest (a wipe
// closes it); the rights notice itself cannot be skipped. It hands the ending kind on to the
// epilogue.
#include "engine/core/QorKEMString.h"
#include "engine/render/QorObjSeq.h"
#include "game/app/cScene.h"

#include <cstdint>

class cTextScrollPart;

class cSceneCredit : public cScene {
public:
    static constexpr int32_t kMusic = 15;
    static constexpr uint32_t kCreditKeys = 27;
    // The logo rises this far at this speed a frame.
    static constexpr float kLogoRise = 184.0f;
    static constexpr float kLogoSpeed = 0.15f;

    // The six sounds of the lone final episode's demo animation, in the order they play.
    struct DemoSound {
        uint32_t nameHash;
        uint16_t bank;
    };
    static constexpr DemoSound kDemoSounds[6] = {{0xc97d24a9u, 0x8002}, {0xc97d2536u, 0x8003},
                                                 {0xc97e6d7au, 0x8004}, {0xc97c9c11u, 0x8001},
                                                 {0xc97ef69fu, 0x8005}, {0xc97ef72cu, 0x8006}};

    class QorCoArgscoDemo : public QorTask::QorCoArgs {
    public:
        uint8_t go = 0;
    };
    class QorCoArgscoFadeOut : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoFadeOut(uint8_t wasSkipped) : skipped(wasSkipped) {}
        uint8_t skipped;
    };
    class QorCoArgscoLogoScroll : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoLogoScroll(QorObjSeq* logoSeq) : logo(logoSeq) {}
        QorObjSeq* logo;  // one of the scene's sequences
    };

    explicit cSceneCredit(int32_t kind);
    ~cSceneCredit() override;
    const char* getSceneName() const override { return "cSceneCredit"; }
    void onStart() override;

    // Fills the fields from the kind; false for kind 7 and above.
    bool setupCredits();
    void createTextScroll();
    // The label prefix alone (0), or followed by "_In" (1), "_Out" (2) or "_Demo" (3).
    uint32_t makeLabel(int32_t i) const;
    // Kind 4 only: the companions' nodes show whether each has joined.
    void setCharacterNodes(QorObjSeq* picture);
    // The 27 staff texts joined in key order; a key the table lacks adds nothing.
    static QorKEMString joinCreditTexts(const cTextScrollPart& scroll);

    int32_t kind;
    QorKEMString textTable;
    QorTaskNode::SPtr textScrollTask;
    cTextScrollPart* textScroll = nullptr;  // the same object as textScrollTask
    int32_t music = -1;
    QorKEMString picture;
    QorKEMString labelPrefix;
    QorKEMString logo;
    uint8_t skipAllowed = 0;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoading(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
    QorCo coFadeIn(QorTask::QorCoArgs& args);
    QorCo coFadeOut(QorCoArgscoFadeOut& args);
    QorCo coDemo(QorCoArgscoDemo& args);
    QorCo coTextScroll(QorTask::QorCoArgs& args);
    QorCo coLogoScroll(QorCoArgscoLogoScroll& args);

    bool started_ = false;
};
