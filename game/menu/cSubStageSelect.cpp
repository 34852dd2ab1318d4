/*
 * Shows a scrolling road map on which player 0 picks a stage or, at its far end, the base camp.
 * The constructor turns per-stage arguments into per-map tables, and coSetup builds the parts from
 * them, on top of what cSubRoadMapBase creates. coRun then reads the pad: a move changes selected
 * and windowSlot, relayout picks the labels and refills the small strip, and updateScroll eases
 * the large map towards the new stage frame by frame. Parts that scroll need a cached rest
 * position and a line in updateScroll.
 */
#include "game/menu/cSubStageSelect.h"

#include "engine/core/QorHashName.h"
#include "game/app/sGameManager.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/menu/MenuParts.h"
#include "game/menu/RoadMapTables.h"

#include <algorithm>
#include <cstdio>

namespace {

using RoadMapTables::LabelTriple;

constexpr const char* kMapFile = "RoadMap.osb";
constexpr const char* kItemFile = "Sub.osb";
constexpr uint32_t kPlayer = 0;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kHorizontal = 0;
constexpr uint32_t kNoCharacter = 255;
constexpr MenuParts::Sound kDecideSound = {0x996BD611, 0x8003};
constexpr MenuParts::Sound kMoveSound = {0x8244D607, 0x8003};

// Stage numbers 0-13 on the final episode's route; 8 for none.
constexpr uint8_t kMapOfStage[14] = {8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8};


} // namespace

// A number past the table gives map 0, where the cursor then starts. Stage 0 gives 8, which the
// constructor also turns into a start on map 0.
uint32_t cSubStageSelect::mapOfStage(uint32_t stage) { return stage < 14 ? kMapOfStage[stage] : 0; }

cSubStageSelect::cSubStageSelect(const SubScreen::RouteArgs& args) {
    setStageInfo(args);
    selected = startMap == kMapNone ? 0 : int32_t(startMap);
    windowSlot = std::min(selected, kLastSlot);
    // Read before setup starts, because setupBaseCamp decides by it whether character 7 joins the
    // camp. Without a manager the count keeps the value it had.
    if (const sGameManager* manager = sGameManager::instance()) playerCount = manager->localParams->playerCount;
    startSetup();
}

cSubStageSelect::~cSubStageSelect() {
    // The title was put in a scene layer and not under this screen, so it has to be ended
    // separately.
    if (titleWork) titleWork->requestEnd();
}

// Rearranges arguments indexed by stage into tables indexed by map. The tables are reset first, so
// a map that no stage fills has character 255 and counts as not cleared.
void cSubStageSelect::setStageInfo(const SubScreen::RouteArgs& args) {
    episode = args.episode;
    startMap = mapOfStage(args.stage);
    std::fill(std::begin(characterByMap), std::end(characterByMap), kNoCharacter);
    std::fill(std::begin(clearedByMap), std::end(clearedByMap), uint8_t(0));
    std::copy(std::begin(args.items), std::end(args.items), std::begin(items));
    // Stage 9 shares map 7 with stage 8 and is dropped.
    for (uint32_t s = 0; s < 14; ++s) {
        const uint32_t m = kMapOfStage[s];
        // Stage 3, for example, fills entry 2. A stage without a map must be skipped, since its 8
        // only marks the lack of one.
        if (m == kMapNone || s == 9) continue;
        characterByMap[m] = args.characters[s];
        clearedByMap[m] = args.cleared[s];
    }
}

void cSubStageSelect::createBackground(bool shown) {
    cSubRoadMapBase::createBackground(shown);
    using RoadMapTables::kEpisodeFinal;
    if (SeqFadeComponent::cSeqFade* fade = backgroundFade.get()) {
        fade->setLabels(kEpisodeFinal.in, kEpisodeFinal.out, kEpisodeFinal.idle);
    }
}

void cSubStageSelect::createMapIcons(bool shown) {
    cSubRoadMapBase::createMapIcons(shown);
    // The layout's own camp node is bound to a part so that it can be hidden; the camp icon that
    // shows is part kFirstMapIconPart + kMapCount.
    addObjSeqNodePart(kLayoutPart, hashNameConst("BaseCamp"), kBaseCampNodePart);
    setObjSeqVisible(false, kBaseCampNodePart);
}

void cSubStageSelect::cacheNodePositions() {
    cSubRoadMapBase::cacheNodePositions();
    baseCampCursor = nodePosition(hashNameConst("UpBaseCamp"));
    // The last icon's entry is the distance from the MapIcon08 node to the camp node, not the camp
    // node's own position. updateScroll adds the scroll offset to it as it does for the other
    // icons.
    mapIconPositions[kMapCount] = nodePosition(hashNameConst("BaseCamp")) - nodePosition(hashNameConst("MapIcon08"));
}

// Creates two frames and two icons for each map, all hidden, then shows those that the road's
// record calls for. Map m goes with road m + 1, so map 0 uses the Road01 nodes.
void cSubStageSelect::setupItems() {
    for (uint32_t m = 0; m < kMapCount; ++m) {
        const uint32_t road = m + 1;
        const uint32_t frames[2] = {kFirstItemFramePart + m, kSecondItemFramePart + m};
        const uint32_t icons[2] = {kFirstItemPart + m, kSecondItemPart + m};
        for (uint32_t k = 0; k < 2; ++k) {
            createObjSeq(kMapFile, 2, frames[k]);
            setObjSeqVisible(false, frames[k]);
            using RoadMapTables::kItemFrame;
            addFade(frames[k], kItemFrame.in, kItemFrame.out, kItemFrame.idle);
            createObjSeq(kItemFile, 2, icons[k]);
            setObjSeqVisible(false, icons[k]);
        }
        const RoadMapTables::RoadItems* record = episode < 5 ? RoadMapTables::roadItems(road, episode) : nullptr;
        if (record != nullptr && record->present) {
            auto showItem = [&](uint32_t k, int32_t item) {
                setObjSeqVisible(true, frames[k]);
                // The frame is visible by now, so an item with a zero entry shows as an empty
                // frame, and its icon gets no fade.
                if (item < 0 || item >= RoadMapTables::kItemCount || items[item] == 0) return;
                setObjSeqVisible(true, icons[k]);
                const LabelTriple& labels = RoadMapTables::itemLabels(item);
                addFade(icons[k], labels.in, labels.out, labels.idle);
            };
            showItem(0, record->itemA);
            if (record->hasSecond()) showItem(1, record->itemB);
        }
        firstItemPositions[m] = nodePosition(RoadMapTables::numberedLabel("Road%02d_Item01", int(road)));
        secondItemPositions[m] = nodePosition(RoadMapTables::numberedLabel("Road%02d_Item02", int(road)));
    }
}

void cSubStageSelect::setupFaces() {
    for (uint32_t m = 0; m < kMapCount; ++m) {
        const uint32_t frame = kFaceFramePart + m;
        const uint32_t face = kFacePart + m;
        createObjSeq(kMapFile, 3, frame);
        setObjSeqVisible(false, frame);
        using RoadMapTables::kFaceFrame;
        addFade(frame, kFaceFrame.in, kFaceFrame.out, kFaceFrame.idle);
        createObjSeq(kItemFile, 3, face);
        setObjSeqVisible(false, face);
        const uint32_t character = characterByMap[m];
        // Character 0 has no face here. The filler 255 goes through the same lookup as other
        // numbers, and a null result leaves frame and face hidden.
        const LabelTriple* labels = character != 0 ? RoadMapTables::responsibleFace(character) : nullptr;
        if (labels != nullptr) {
            setObjSeqVisible(true, frame);
            setObjSeqVisible(true, face);
            addFade(face, labels->in, labels->out, labels->idle);
        }
        // The base camp and cleared stages have nobody left to meet.
        if (m == kMapCount - 1 || clearedByMap[m] != 0) {
            setObjSeqVisible(false, frame);
            setObjSeqVisible(false, face);
        }
        facePositions[m] = nodePosition(RoadMapTables::numberedLabel("Responsible%02d", int(m + 1)));
    }
}

void cSubStageSelect::setupClearMarks() {
    for (uint32_t m = 0; m < kMapCount; ++m) {
        const uint32_t key = kClearPart + m;
        createObjSeq(kMapFile, 4, key);
        setObjSeqVisible(clearedByMap[m] != 0, key);
        using RoadMapTables::kClear;
        addFade(key, kClear.in, kClear.out, kClear.idle);
        // The mark stands on the same node as the face, which setupFaces hides for a cleared map,
        // so the two don't overlap.
        clearPositions[m] = nodePosition(RoadMapTables::numberedLabel("Responsible%02d", int(m + 1)));
    }
}

void cSubStageSelect::setupBaseCamp() {
    createObjSeq(kMapFile, 5, kBaseCampPart);
    setObjSeqVisible(true, kBaseCampPart);
    using RoadMapTables::kBase;
    addFade(kBaseCampPart, kBase.in, kBase.out, kBase.idle);
    for (uint32_t c = 0; c < 16; ++c) {
        const uint32_t key = kFirstCampCharacterPart + c;
        createObjSeq(kMapFile, 5, key);
        setObjSeqVisible(false, key);
        if (const LabelTriple* labels = RoadMapTables::campCharacter(c)) addFade(key, labels->in, labels->out, labels->idle);
    }

    campCount = 0;
    // Searches just the campCount entries filled so far, which keeps the loop below from adding 0
    // or 7 a second time.
    auto listed = [this](uint32_t c) { return std::find(campCharacters, campCharacters + campCount, c) != campCharacters + campCount; };
    campCharacters[campCount++] = 0;
    if (playerCount >= 2) campCharacters[campCount++] = 7;
    for (uint32_t c = 0; c < 16; ++c) {
        if (listed(c)) continue;
        for (uint32_t m = 0; m < kMapCount; ++m) {
            // A character joins once a map of theirs is cleared. The break keeps one with several
            // cleared maps from being listed twice, and the filler 255 never equals a c below 16.
            if (clearedByMap[m] != 0 && characterByMap[m] == c) {
                campCharacters[campCount++] = c;
                break;
            }
        }
    }

    // An odd line-up starts at Character01 and an even one at Character02; the spacing is the
    // distance in x between Character02 and Character03.
    const QorVec3 start = nodePosition(campCount % 2 == 1 ? hashNameConst("Character01") : hashNameConst("Character02"));
    const float step = nodePosition(hashNameConst("Character03")).x - nodePosition(hashNameConst("Character02")).x;
    // Outwards from the middle: even places to the left facing right, odd ones to the right, mirrored.
    for (uint32_t e = 0; e < campCount; ++e) {
        const uint32_t key = kFirstCampCharacterPart + campCharacters[e];
        const bool mirrored = e % 2 == 1;
        // With four characters the places are start, start + step, start - step and start + 2 *
        // step. With three the last of these falls away, and the line is even around start.
        const float x = mirrored ? start.x + float((e + 1) / 2) * step : start.x - float(e / 2) * step;
        if (QorMatrix* m = getObjSeqParams(key)) {
            *m = QorMatrix::scaling({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
            MenuParts::setTranslation(*m, {x, start.y, start.z});
        }
        setObjSeqVisible(true, key);
    }
}

void cSubStageSelect::createTitle() {
    auto* work = new cWork(0, 0, 0, 0);
    titleWork = work;
    QorWorkBase::addToSceneLayer(work, 20, nullptr);
    cTextPart* text = work->createTextSprite("BMPFont2.bfb", 7, 0);
    // titleWork is already stored, so the destructor still ends the work when no text could be
    // made.
    if (text == nullptr) return;
    work->setTextTable("BossRush.ttb", 0);
    work->setTableText(1, 0, "STAGE SELECT", 0);
    MenuParts::setTranslation(text->textParams().localMatrix, {0.0f, 108.8f, 0.0f});
    work->setTextVisible(true, 0);
    MenuParts::addPalFade(*this, fades, &text->textParams(), PaletteAnimLikeFadeComponent::gPalFadeInFull,
                          PaletteAnimLikeFadeComponent::gPalFadeOutFull);
}

// A map before the last has its anchor one entry further on, so map 0 reads anchors[1]. The last
// map, like a value out of range, gives the camp's point, which cacheNodePositions must have set.
QorVec3 cSubStageSelect::getStagePosition(int32_t map) const {
    if (map >= 0 && map < kLastMap) return anchors[map + 1];
    return baseCampCursor;
}

void cSubStageSelect::showRoute(bool shown) {
    // The last road part stays hidden even when the route is shown.
    for (uint32_t i = 0; i < kRoadCount; ++i) setObjSeqVisible(shown && i != kRoadCount - 1, kFirstRoadPart + i);
    for (uint32_t j = 1; j <= kMapCount; ++j) setObjSeqVisible(shown, kFirstMapIconPart + j);
}

// Works from selected and windowSlot alone. On the large map it changes labels but no positions,
// which belong to updateScroll, so it can run in the middle of a scroll; the small strip it both
// places and labels.
void cSubStageSelect::relayout() {
    const int32_t first = selected - windowSlot;
    for (uint32_t i = 0; i < kRoadCount; ++i) {
        playObjSeq(int32_t(i) == selected ? RoadMapTables::roadFlashLabel(i) : RoadMapTables::roadLabel(i),
                   kFirstRoadPart + i);
    }
    for (int32_t j = 1; j < int32_t(kMapCount); ++j) {
        // Icon j goes with map j - 1, so selected 2 makes icon 3 flash. The last icon is the
        // camp's and has labels of its own below.
        playObjSeq(j == selected + 1 ? hashNameConst("Boss_Flash") : hashNameConst("MapIcon"), kFirstMapIconPart + j);
    }
    using RoadMapTables::kBaseCamp;
    using RoadMapTables::kBaseCampFlash;
    playObjSeq(selected == kLastMap ? kBaseCampFlash : kBaseCamp, kFirstMapIconPart + kMapCount);

    const QorVec3 mapOrigin = referencePositions[0];
    const QorVec3 mapStep = referencePositions[1] - referencePositions[0];
    for (uint32_t m = 0; m < kMapCount; ++m) setObjSeqVisible(false, kFirstMapPart + m);
    for (int32_t k = 0; k <= kLastSlot; ++k) {
        const int32_t m = first + k;
        // The base camp has no strip piece.
        if (m < 0 || m >= kLastMap) continue;
        const uint32_t key = kFirstMapPart + uint32_t(m);
        setPartTranslation(key, mapOrigin + mapStep * float(k));
        setObjSeqVisible(true, key);
        playObjSeq(RoadMapTables::numberedLabel(k == windowSlot ? "Map%02d_Flash" : "Map%02d", m + 1), key);
    }

    const QorVec3 iconOrigin = referencePositions[2];
    const QorVec3 iconStep = referencePositions[3] - referencePositions[2];
    for (uint32_t n = 0; n < kSmallIconCount; ++n) setObjSeqVisible(false, kFirstSmallIconPart + n);
    for (int32_t k = 0; k <= kLastSlot + 1; ++k) {
        const int32_t n = first + k;
        if (n < 0 || n >= int32_t(kSmallIconCount)) continue;
        const uint32_t key = kFirstSmallIconPart + uint32_t(n);
        const bool flashing = k == windowSlot + 1;
        setObjSeqVisible(true, key);
        if (n == int32_t(kSmallIconCount) - 1) {
            // The camp icon stands a quarter step before its regular place and 3 units less in y:
            // for k = 4 it is 3.75 steps from the origin.
            QorVec3 place = iconOrigin + iconStep * (float(k) - 0.25f);
            place.y -= 3.0f;
            setPartTranslation(key, place);
            playObjSeq(flashing ? kBaseCampFlash : kBaseCamp, key);
        } else {
            setPartTranslation(key, iconOrigin + iconStep * float(k));
            playObjSeq(flashing ? hashNameConst("BossIcon_Small_Flash") : hashNameConst("MapIcon_Small"), key);
        }
    }
}

void cSubStageSelect::updateScroll() {
    // Each call covers the fraction kScrollRate of the distance left, so the steps shrink as the
    // target comes near.
    scroll = scroll + (scrollTarget - scroll) * kScrollRate;
    // Parts are placed at their rest position plus this offset instead of being moved from where
    // they last stood, so rounding errors don't add up.
    const QorVec3 offset = scroll - firstAnchor;
    setPartTranslation(kBackgroundPart, scroll);
    for (uint32_t i = 0; i < kRoadCount; ++i) setPartTranslation(kFirstRoadPart + i, roadPositions[i] + offset);
    for (uint32_t j = 1; j <= kMapCount; ++j) setPartTranslation(kFirstMapIconPart + j, mapIconPositions[j] + offset);
    for (uint32_t m = 0; m < kMapCount; ++m) {
        setPartTranslation(kFirstItemPart + m, firstItemPositions[m] + offset);
        setPartTranslation(kFirstItemFramePart + m, firstItemPositions[m] + offset);
        setPartTranslation(kSecondItemPart + m, secondItemPositions[m] + offset);
        setPartTranslation(kSecondItemFramePart + m, secondItemPositions[m] + offset);
        setPartTranslation(kFacePart + m, facePositions[m] + offset);
        setPartTranslation(kFaceFramePart + m, facePositions[m] + offset);
        setPartTranslation(kClearPart + m, clearPositions[m] + offset);
    }
}

// The order matters: the setup methods read layout nodes, so createLayout comes before them, and
// getStagePosition needs what cacheNodePositions stores.
QorCo cSubStageSelect::coSetup(QorCoArgs&) {
    createBackground(true);
    createLayout(true);
    createRoads(true);
    createMapIcons(true);
    createBar(true);
    createStageMaps(true);
    createSmallIcons(true);
    createDemo(false);
    setupItems();
    setupFaces();
    setupClearMarks();
    setupBaseCamp();
    cacheNodePositions();
    createTitle();
    // The scroll starts on its target, so the screen opens at the selected stage without sliding
    // there.
    scroll = getStagePosition(selected);
    scrollTarget = scroll;
    updateScroll();
    relayout();
    co_return;
}

QorCo cSubStageSelect::coRun(QorCoArgs&) {
    // Registered before the block is lifted, so a run stopped from outside still leaves the
    // player's list and sets the demo bit again.
    auto cleanup = co_await qorCleanup([this] {
        removeWorkFromList(this, kPlayer);
        gPlayerInputBlock |= kGameFlowDemo;
    });
    // Works hear the pad only while the demo bit is clear.
    gPlayerInputBlock &= ~kGameFlowDemo;
    addWorkToList(this, kPlayer);
    showRoute(true);
    relayout();
    for (;;) {
        if (isButtonTriggeredForWork(this, kDecide, kPlayer)) {
            MenuParts::playSound(*this, kDecideSound);
            // Deciding is the one way out of this loop, as no cancel button is read.
            chosen = true;
            showRoute(false);
            break;
        }
        if (isButtonRepeatForWork(this, kHorizontal, kPlayer)) {
            const int32_t before = selected;
            if (getStickAxisForWork(this, kHorizontal, kPlayer) > 0.0f) {
                selected = std::min(selected + 1, kLastMap);
                // Short of kLastSlot the highlight moves and the strip stands still; from there on
                // only selected grows, and the strip shifts by one map.
                windowSlot = std::min(windowSlot + 1, kLastSlot);
            } else {
                --selected;
                windowSlot = std::max(windowSlot - 1, 0);
                if (selected < 0) selected = windowSlot = 0;
            }
            if (selected != before) {
                MenuParts::playSound(*this, kMoveSound);
                scrollTarget = getStagePosition(selected);
                relayout();
            }
        }
        // Runs on frames without input too, so the easing goes on after the stick is let go.
        updateScroll();
        co_await qorNextFrame();
    }
    removeWorkFromList(this, kPlayer);
    gPlayerInputBlock |= kGameFlowDemo;
    co_return;
}

cSubStageSelect* createStageSelect(const SubScreen::RouteArgs& args) { return new cSubStageSelect(args); }
