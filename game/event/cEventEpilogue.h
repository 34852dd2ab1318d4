#pragma once
// The scripted epilogue after the credits of the endings that have one (kinds 2 and 3). Until
// its scripts are written the event only holds the scene for a fixed time, so that the ending
// sequence runs through; its preload lists are already the real ones.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "game/event/EventBase.h"
#include "game/framework/cEpilogueEventLink.h"

class cEventEpilogue : public Event::cEventBase, public cEpilogueEventLink {
public:
    using SPtr = QorTSharedPointer<cEventEpilogue>;

    // How long the script runs until its real one replaces it.
    static constexpr float kScriptFrames = 120.0f;
    static constexpr uint32_t kMainGroup = 1;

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

    // Lets the epilogue scene make the event through the links.
    static void installLink();

    int32_t kind;
    QorTSharedPointer<QorTask::QorCoArgs> running;

private:
    QorCo coEventMain(QorTask::QorCoArgs& args);
};
