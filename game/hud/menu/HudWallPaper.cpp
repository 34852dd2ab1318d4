/*
 * Shows one of three looping backgrounds, chosen by kind at construction and hidden until open.
 * Opening and closing run the sprite's in and out labels through a single fade, while the
 * resurrection plays its labels directly on the same part. Each action holds kBusy from the call
 * until its coroutine ends.
 */
#include "game/hud/menu/HudWallPaper.h"

#include "engine/core/QorHashName.h"
#include "game/hud/SeqFadeComponent.h"
#include "platform/os/Assert.h"

namespace HudWallPaper {
namespace {

struct KindLabels {
    const char* in;
    const char* out;
    const char* loop;
};
// The third kind's loop ends in "_01" because it has a second one, "WallPaper03_02", to which
// coActionResurrection switches.
constexpr KindLabels kLabels[cBody::kKindCount] = {
    {"WallPaper01_In", "WallPaper01_Out", "WallPaper01"},
    {"WallPaper02_In", "WallPaper02_Out", "WallPaper02"},
    {"WallPaper03_In", "WallPaper03_Out", "WallPaper03_01"},
};

} // namespace

cBody::cBody(int32_t kind, int32_t priority) {
    // The kind indexes kLabels below, and 3 would read past its end. The string literal is always
    // true and only adds its words to the condition.
    QOR_ASSERT(kind >= 0 && kind < kKindCount && "a wallpaper kind is 0, 1 or 2");
    createWord0 = kind;
    createWord1 = priority;
    QorObjSeq* paper = createObjSeq("WallPaper.osb", uint32_t(priority), kPart);
    setObjSeqVisible(false, kPart);
    const KindLabels& labels = kLabels[kind];
    SeqFadeComponent::cSeqFade* fade =
        SeqFadeComponent::cSeqFade::create(paper, hashName(labels.in), hashName(labels.out), hashName(labels.loop));
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
}

cBody::~cBody() = default;

void cBody::open() {
    stateFlags |= kBusy;
    switchAction<&cBody::coActionOpen>(this);
}

void cBody::close() {
    stateFlags |= kBusy;
    switchAction<&cBody::coActionClose>(this);
}

void cBody::resurrect() {
    stateFlags |= kBusy;
    switchAction<&cBody::coActionResurrection>(this);
}

QorCo cBody::coActionOpen(QorCoArgs&) {
    setObjSeqVisible(true, kPart);
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cBody::coActionClose(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // Hidden after the wait, so that the out animation is seen to its end.
    setObjSeqVisible(false, kPart);
    stateFlags &= ~kBusy;
    co_return;
}

// Plays labels of the third kind without checking which kind was created, so the caller must call
// it on a wallpaper of kind 2.
QorCo cBody::coActionResurrection(QorCoArgs&) {
    playObjSeq(hashName("WallPaper03_Resurrection"), kPart);
    for (;;) {
        // The player is fetched anew each frame, and a missing one counts as ended, so the wait
        // cannot hang on a part that plays nothing.
        const QorObjSeq::QorPlayer* player = getObjSeqPlayer(kPart);
        if (player == nullptr || player->ended != 0) break;
        co_await qorNextFrame();
    }
    playObjSeq(hashName("WallPaper03_02"), kPart);
    stateFlags &= ~kBusy;
    co_return;
}

cBody* createWallPaper(int32_t kind, int32_t priority) { return new cBody(kind, priority); }

} // namespace HudWallPaper
