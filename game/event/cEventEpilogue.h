#pragma once
// The scripted epilogue after the credits of the endings that have one: the party resting at a
// bonfire, their talks, and a closing text on a dark screen. Kind 2 plays the good ending's
// scene, kind 3 the extra episode's; any other kind preloads nothing and runs nothing.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/event/EventBase.h"
#include "game/framework/links/cEpilogueLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cTextSprite;

class cEventEpilogue : public Event::cEventBase, public cEpilogueEventLink {
public:
    using SPtr = QorTSharedPointer<cEventEpilogue>;

    static constexpr uint32_t kMainGroup = 1;
    static constexpr uint32_t kSecondSwordFlag = 71;
    static constexpr int32_t kRestMusic = 35;
    static constexpr int32_t kReactionMusic = 5;
    static constexpr uint32_t kBonfirePass = 14;
    static constexpr uint32_t kTextPriority = 26;
    // Where the bonfire burns and the sequences' cameras look from.
    static QorVec3 scenePoint() { return QorVec3(656.0f, 272.0f, 0.0f); }

    explicit cEventEpilogue(int32_t kind);
    ~cEventEpilogue() override;

    QorTask& eventTask() override { return *this; }
    void addEpilogueSoundGroups(std::vector<QorKEMString>& names) override;
    void addEpilogueOsbPreloads(std::vector<QorKEMString>& names) override;
    void addEpilogueTextPreloads(std::vector<QorKEMString>& names) override;
    // A new run replaces the handle of the former one.
    void startEventMain() override;
    // True while the script of the last start has not finished.
    bool isRunning() override;

    // Lets the epilogue scene make the event through the links while it lives.
    class cLink final : public cEpilogueLinks {
    public:
        cEpilogueEventLink* createEpilogueEvent(uint32_t kind) override;

    private:
        cLinkInstall<cEpilogueLinks> install_{*this};
    };

    int32_t kind;
    QorTSharedPointer<QorTask::QorCoArgs> running;

    QorCo coEventMain(QorTask::QorCoArgs& args);
    QorCo coEp2Good(QorTask::QorCoArgs& args);
    // The good ending's steps over its scene (which its script keeps): the talks at the fire
    // as it burns down, the first closing text, and the party's reaction.
    struct Ep2GoodScene;
    class QorCoArgscoEp2GoodStep : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoEp2GoodStep(Ep2GoodScene* scene) : scene(scene) {}
        Ep2GoodScene* scene;
    };
    QorCo coEp2GoodAtTheFire(QorCoArgscoEp2GoodStep& args);
    QorCo coEp2GoodFirstText(QorCoArgscoEp2GoodStep& args);
    QorCo coEp2GoodReaction(QorCoArgscoEp2GoodStep& args);
    QorCo coEpEx(QorTask::QorCoArgs& args);
    // Shows the text until player 1 presses the talk-advance input anew.
    class QorCoArgscoClosingText : public QorTask::QorCoArgs {
    public:
        QorCoArgscoClosingText(cTextSprite* text, const char* key) : text(text), key(key) {}
        cTextSprite* text;
        const char* key;
    };
    QorCo coClosingText(QorCoArgscoClosingText& args);
    // The wipe to the last text, shown lower right on the dark screen for 240 frames.
    QorCo coLastText(QorCoArgscoClosingText& args);
};
