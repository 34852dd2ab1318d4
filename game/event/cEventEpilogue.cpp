#include "game/event/cEventEpilogue.h"

#include "game/framework/cWorkLinks.h"

namespace {
bool hasEpilogue(int32_t kind) { return kind == 2 || kind == 3; }
} // namespace

cEventEpilogue::cEventEpilogue(int32_t endingKind) : kind(endingKind) {}

cEventEpilogue::~cEventEpilogue() = default;

void cEventEpilogue::addEpilogueSoundGroups(std::vector<QorKEMString>& names) { names.emplace_back("GROUP_ENDING"); }

void cEventEpilogue::addEpilogueOsbPreloads(std::vector<QorKEMString>& names) {
    if (kind == 2) {
        names.emplace_back("Sub.osb");
        names.emplace_back("EpilogueEp2Good.osb/Set54_01.osb/Warp_Eff.osb");
    } else if (kind == 3) {
        names.emplace_back("Sub.osb");
        names.emplace_back("EpilogueEpEx.osb/Set54_01.osb/");
    } else {
        return;
    }
    cWorkLinks::instance().addPlayerOsbNames(names);
}

void cEventEpilogue::addEpilogueTextPreloads(std::vector<QorKEMString>& names) {
    if (hasEpilogue(kind)) names.emplace_back("Demo.ttb");
}

void cEventEpilogue::startEventMain() { running = startCo<&cEventEpilogue::coEventMain>(this, kMainGroup); }

bool cEventEpilogue::isRunning() { return running && running->isEnd == 0; }

QorCo cEventEpilogue::coEventMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cEventBase::coWaitProc>(this, kScriptFrames);
    co_return;
}

void cEventEpilogue::installLink() {
    cWorkLinks::instance().answers.createEpilogueEvent = [](uint32_t kind) -> cEpilogueEventLink* {
        if (!hasEpilogue(static_cast<int32_t>(kind))) return nullptr;
        return new cEventEpilogue(static_cast<int32_t>(kind));
    };
}
