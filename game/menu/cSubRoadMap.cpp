/*
 * Builds and runs the map for one episode and stage number. The constructor starts the set-up
 * coroutine, which builds the parts through the base class's create steps; the overrides here call
 * the base version first, then show, place or relabel what the stage needs. A later startRun
 * reaches coRun, which shows the roads and icons, starts the music, waits out the computed time
 * and hides them again. Positions come from nodes of the layout sequence, so the layout must exist
 * before anything is placed.
 */
#include "game/menu/cSubRoadMap.h"

#include "engine/core/QorHashName.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sApplication.h"
#include "game/hud/HudParts.h"
#include "game/menu/RoadMapTables.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {


constexpr const char* kCharacterFiles[3] = {"RoadMap_Chara_Ep1.osb", "RoadMap_Chara_Ep2.osb",
                                            "RoadMap_Chara_Epex.osb"};
constexpr const char* kStageEightBackgrounds[3] = {"RoadMap_Episode01_Stage08", "RoadMap_Episode02_Stage08",
                                                   "RoadMap_EpisodeEX_Stage08"};

// Guards the three-entry tables above, which are indexed by episode with no further check.
bool hasEpisodeArt(int32_t episode) { return episode >= 0 && episode <= 2; }

// Per-frame quantities scale with the application's frame step (1.0 at 60 frames a second).
float roadMapFrameStep() {
    return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
}

} // namespace

// Stage 9 shares the map of stage 8, the last of the eight; other numbers are kept as given.
cSubRoadMap::cSubRoadMap(int32_t episodeWord, int32_t stageNumber)
    : episode(episodeWord), stage(stageNumber == 9 ? 8 : stageNumber) {
    // Once the constructor body runs, the object's type is cSubRoadMap, so the virtual steps
    // reached from here resolve to this class's overrides, with episode and stage already set.
    startSetup();
}

cSubRoadMap::~cSubRoadMap() = default;

// The layout comes before the parts taken from its nodes. The positions are cached last, when the
// roads and icons exist but showRoads has not yet shifted them. Parts created with false start
// hidden, and the overrides then turn on the ones this stage uses.
void cSubRoadMap::buildLayout() {
    createBackground(true);
    createLayout(true);
    createRoads(false);
    createMapIcons(false);
    createBar(true);
    createStageMaps(false);
    createSmallIcons(false);
    createDemo(false);
    cacheNodePositions();
}

void cSubRoadMap::createBackground(bool shown) {
    cSubRoadMapBase::createBackground(shown);
    if (stage != 8) return;
    SeqFadeComponent::cSeqFade* fade = backgroundFade.get();
    if (fade == nullptr) return;
    if (!hasEpisodeArt(episode)) {
        // Without art for the episode, zero labels replace the ones the base class has set.
        fade->setLabels(0, 0, 0);
        return;
    }
    // Episode 0 gives RoadMap_Episode01_Stage08_In and RoadMap_Episode01_Stage08_Out, with the
    // bare name as the idle label.
    const std::string base = kStageEightBackgrounds[episode];
    fade->setLabels(hashName((base + "_In").c_str()), hashName((base + "_Out").c_str()), hashName(base.c_str()));
}

void cSubRoadMap::createStageMaps(bool shown) {
    cSubRoadMapBase::createStageMaps(shown);
    // Two neighbouring nodes give the start of the strip and the distance between slots; the other
    // slots are extrapolated from them.
    const QorVec3 origin = nodePosition(hashNameConst("Map01"));
    const QorVec3 step = nodePosition(hashNameConst("Map02")) - origin;
    // The last five stages up to the current one, in slots 0-4.
    const int32_t first = std::max(stage - 5, 0);
    // At stage 7, first is 2: maps 1 and 2 get negative slots and are skipped, and maps 3 to 7
    // fill slots 0 to 4.
    for (int32_t n = 1; n <= int32_t(kMapCount) && n <= stage; ++n) {
        const int32_t slot = (n - 1) - first;
        if (slot < 0) continue;
        const uint32_t key = kFirstMapPart + uint32_t(n) - 1;
        setObjSeqVisible(true, key);
        setPartTranslation(key, origin + step * float(slot));
    }
    if (stage >= 1 && stage <= int32_t(kMapCount)) {
        // The current map idles on its flash label instead of the plain one; showRoads takes its
        // time from this map.
        if (SeqFadeComponent::cSeqFade* fade = mapFades[stage - 1].get()) {
            fade->setLabels(RoadMapTables::numberedLabel("Map%02d_In", stage), RoadMapTables::numberedLabel("Map%02d_Out", stage),
                            RoadMapTables::numberedLabel("Map%02d_Flash", stage));
        }
    }
}

void cSubRoadMap::createSmallIcons(bool shown) {
    cSubRoadMapBase::createSmallIcons(shown);
    const QorVec3 origin = nodePosition(hashNameConst("MapIcon_Small01"));
    const QorVec3 step = nodePosition(hashNameConst("MapIcon_Small02")) - origin;
    // The same window as the stage maps, but running one further, to index stage. At stage 7,
    // icons 2 to 7 fill slots 0 to 5: icon 6 flashes in slot 4, like map 7 above, and icon 7
    // becomes the boss icon.
    const int32_t first = std::max(stage - 5, 0);
    for (int32_t i = 0; i < int32_t(kSmallIconCount) && i <= stage; ++i) {
        const int32_t slot = i - first;
        if (slot < 0) continue;
        const uint32_t key = kFirstSmallIconPart + uint32_t(i);
        setObjSeqVisible(true, key);
        setPartTranslation(key, origin + step * float(slot));
        SeqFadeComponent::cSeqFade* fade = smallIconFades[i].get();
        if (fade == nullptr) continue;
        if (i == stage - 1) {
            fade->setLabels(hashNameConst("MapIcon_Small_In"), hashNameConst("MapIcon_Small_Out"),
                            hashNameConst("MapIcon_Small_Flash"));
        } else if (i == stage) {
            fade->setLabels(hashNameConst("BossIcon_Small_In"), hashNameConst("BossIcon_Small_Out"),
                            hashNameConst("BossIcon_Small_Flash"));
        }
    }
}

void cSubRoadMap::createDemo(bool shown) {
    cSubRoadMapBase::createDemo(shown);
    // Returning here leaves characterIdle at 0, which runFrames reads as no walk-on to wait for.
    if (stage == 1 || !hasEpisodeArt(episode)) return;
    // The art is numbered one below the stage, so stage 2 uses number 1.
    const int32_t n = stage - 1;
    setObjSeqVisible(true, kDemoPart);
    // Episode 2 shares the Ep2 demo labels, though it has a character file of its own.
    const char* demo = episode == 0 ? "Demo_Ep1_St%02d" : "Demo_Ep2_St%02d";
    const std::string base = demo;
    addFade(kDemoPart, RoadMapTables::numberedLabel((base + "_In").c_str(), n), RoadMapTables::numberedLabel((base + "_Out").c_str(), n),
            RoadMapTables::numberedLabel(demo, n));
    createObjSeq(kCharacterFiles[episode], 6, kCharacterPart);
    setObjSeqVisible(true, kCharacterPart);
    characterIdle = RoadMapTables::numberedLabel("st%02d", n);
    addFade(kCharacterPart, RoadMapTables::numberedLabel("st%02d_in", n), RoadMapTables::numberedLabel("st%02d_out", n), characterIdle);
    // The character is a sequence of its own, not a part taken from the layout, so the Demo node's
    // position is added to its translation here.
    setPartTranslation(kCharacterPart, partTranslation(kCharacterPart) + nodePosition(hashNameConst("Demo")));
}

void cSubRoadMap::showRoads(bool show) {
    const uint32_t mapKey = kFirstMapPart + uint32_t(stage) - 1;
    // Stages outside 1 to 8 have no map to keep time with, so nothing is placed. The check also
    // covers the key above, which is meaningless for stage 0.
    if (stage < 1 || stage > int32_t(kMapCount)) return;
    // The map's fade plays on the sequence itself, so its player is the sequence's.
    QorObjSeq* map = getObjSeq(mapKey);
    if (getObjSeq(kLayoutPart) == nullptr || map == nullptr || !map->player) return;
    const uint32_t anchor = RoadMapTables::anchorLabel(stage < int32_t(kAnchorCount) ? uint32_t(stage) : 0);
    // The shift is the stage's anchor relative to Up01: an anchor at x 300 with Up01 at x 100
    // moves the parts by 200.
    const QorVec3 offset = (anchor != 0 ? nodePosition(anchor) : QorVec3{}) - nodePosition(hashNameConst("Up01"));
    const float mapTime = map->player->time;
    // Flashing parts start where the current map's flash is, so they blink together.
    auto place = [&](uint32_t key, uint32_t label, bool inStep) {
        setPartTranslation(key, partTranslation(key) + offset);
        // Hiding comes first, so a call with show false ends with the part hidden.
        setObjSeqVisible(false, key);
        if (!show) return;
        setObjSeqVisible(true, key);
        QorObjSeq::QorPlayer* player = playObjSeq(label, key);
        if (inStep && player != nullptr) player->seek(mapTime);
    };
    // At stage 3, roads 0 to 2 are placed and road 2 flashes. The icons below count from 1, so
    // icons 1 to 3 are placed and icon 3 gets the boss flash.
    for (int32_t i = 0; i < int32_t(kRoadCount) && i < stage; ++i) {
        const bool flashing = i + 1 == stage;
        place(kFirstRoadPart + uint32_t(i),
              flashing ? RoadMapTables::roadFlashLabel(uint32_t(i)) : RoadMapTables::roadLabel(uint32_t(i)), flashing);
    }
    for (int32_t j = 1; j <= int32_t(kMapCount) && j <= stage; ++j) {
        const bool flashing = j == stage;
        place(kFirstMapIconPart + uint32_t(j), flashing ? hashNameConst("Boss_Flash") : hashNameConst("MapIcon"),
              flashing);
    }
}

float cSubRoadMap::runFrames() const {
    const float step = roadMapFrameStep();
    // At a step of 1 this is 6.5 * 60 = 390 frames. A walk-on of 400 frames gives 60 + 400 = 460
    // and wins; one of 300 gives 360 and leaves 390.
    float frames = kRunSeconds * 60.0f * step;
    if (characterIdle != 0) {
        const QorObjSeq* character = getObjSeq(kCharacterPart);
        if (character != nullptr && character->player) {
            frames = std::max(frames, kPastCharacterFrames * step + character->player->length);
        }
    }
    return frames;
}

QorCo cSubRoadMap::coSetup(QorCoArgs&) {
    buildLayout();
    // The parts above are built with the number as given; from here on anything over 14 counts as
    // 0. Stage 14 keeps its number but takes anchor 0, since the anchor indices run from 0 to 13.
    if (stage > 14) stage = 0;
    const uint32_t anchor = RoadMapTables::anchorLabel(stage >= 14 ? 0 : uint32_t(stage));
    QorObjSeq* background = getObjSeq(kBackgroundPart);
    if (anchor != 0 && background != nullptr) {
        // Hanging the background from the anchor node places it relative to the stage's spot on
        // the map.
        if (QorObjParams* node = HudParts::nodeParams(*this, kLayoutPart, anchor)) background->QorObjParams::parent = node;
    }
    co_return;
}

QorCo cSubRoadMap::coRun(QorCoArgs&) {
    showRoads(true);
    const float frames = runFrames();
    sApplication* application = sApplication::instance();
    // Without a current scene the music is skipped, but the wait and the roads go on as usual.
    if (application != nullptr && application->getCurrentScene() != nullptr) playBGM(kRoadMapMusic, 0.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, frames);
    showRoads(false);
    co_return;
}

// The constructor has already started the set-up, so the caller watches ready to learn when it has
// ended.
cSubRoadMap* createRoadMap(int32_t episode, int32_t stage) { return new cSubRoadMap(episode, stage); }
