/*
 * Shows the background picture that belongs to the current episode and stage. A coroutine calls
 * refresh every frame, and refresh compares both numbers with those last shown and touches the
 * picture only when one has changed. backdropLabel turns the numbers into a label, or into null
 * for a stage without a picture, which hides the sequence.
 */
#include "game/gimmick/stage/Gmk40.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/SlotQueries.h"

namespace Gmk40 {

namespace {

constexpr uint32_t kEpisodes = 4;
constexpr uint32_t kFirstSpaceFlag = 65;
constexpr uint32_t kLastSpaceFlag = 70;
constexpr uint32_t kSpaceStage = 11;
constexpr uint32_t kLastTableStage = 10;

bool anySpaceFlag() {
    for (uint32_t flag = kFirstSpaceFlag; flag <= kLastSpaceFlag; ++flag) {
        if (isGameDataFlagSet(flag)) return true;
    }
    return false;
}

}  // namespace

const char* backdropLabel(uint32_t episode, uint32_t stage, bool spaceFlag) {
    // Labels are built once: 4 episodes by 11 stages, empty where there is no picture.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t(kEpisodes * (kLastTableStage + 1));
        char text[32];
        for (uint32_t e = 0; e < kEpisodes; ++e) {
            for (uint32_t s = 1; s <= 7; ++s) {
                std::snprintf(text, sizeof text, "Episode%02u_Map%02u", e + 1, s);
                // A row is 11 slots long, kLastTableStage + 1, and slot 0 stays empty. Episode 1,
                // stage 9 is slot 20, Episode02_Map09, while episode 3, stage 9 is slot 42 and has
                // no picture.
                t[e * 11 + s] = text;
            }
            t[e * 11 + 10] = "Episode04_Map10";
        }
        t[0 * 11 + 8] = "Episode01_Map08";
        t[1 * 11 + 9] = "Episode02_Map09";
        t[2 * 11 + 9] = "Episode03_Map09";
        return t;
    }();
    // Tested before the table, which has no column 11: for episode 0 the index would land in the
    // row of episode 1.
    if (stage == kSpaceStage) return spaceFlag ? "Bs11_Space01" : "Bs12_Space01";
    if (stage > kLastTableStage) return nullptr;
    const std::string& label = table[(episode < kEpisodes ? episode : 0) * 11 + stage];
    // The pointer leads into the static table, so it stays valid after the return.
    return label.empty() ? nullptr : label.c_str();
}

cBody::cBody(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e) : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    createObjSeq("Set40_01.osb", 1, 0);
    setObjSeqVisible(false, 0);
    switchAction<&cBody::coActionMain>(this);
}

cBody::~cBody() = default;

void cBody::refresh() {
    uint32_t episode = getCurrentEpisode();
    if (episode >= kEpisodes) episode = 0;
    const uint32_t stage = getCurrentStageNo();
    if (static_cast<int32_t>(episode) == shownEpisode && static_cast<int32_t>(stage) == shownStage) return;
    // Stored before the label is looked up, so a stage without a picture is also handled just
    // once.
    shownEpisode = static_cast<int32_t>(episode);
    shownStage = static_cast<int32_t>(stage);
    const char* label = backdropLabel(episode, stage, stage == kSpaceStage && anySpaceFlag());
    if (label == nullptr) {
        setObjSeqVisible(false, 0);
        return;
    }
    playObjSeq(hashName(label), 0);
    setObjSeqVisible(true, 0);
    // Set on each change of picture, because the pass has to return to 1 after stage 10.
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(stage == kLastTableStage ? 3u : 1u);
}

QorCo cBody::coActionMain(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        refresh();
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr cBody::create(const QorVec3&, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(a, b, c, d, e));
}

}  // namespace Gmk40
