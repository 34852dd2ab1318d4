/*
 * Builds and runs a menu in which a player picks one of the stages already reached. The
 * constructor turns stage numbers into map indices and starts coSetup, which creates the layout,
 * the map strip, the grid and the texts, then raises ready. startRun starts coRun, which reads the
 * pad, moves selected and windowSlot, and asks a question before it sets chosen. relayout derives
 * from those two cursor fields which parts show, where they stand and what they play, so it has to
 * run after a change to either.
 */
#include "game/menu/cSubStageRewind.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/talk/StageTalk.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/MenuParts.h"
#include "game/menu/RoadMapTables.h"
#include "game/menu/RouteQuestion.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using RoadMapTables::LabelTriple;

constexpr const char* kMapFile = "RoadMap.osb";
constexpr const char* kSubFile = "Sub.osb";
constexpr const char* kTable = "StageRewind.ttb";
constexpr const char* kNameTable = "StageName.ttb";
constexpr uint32_t kDecide = 8;
constexpr uint32_t kCancel = 9;
constexpr uint32_t kHorizontal = 0;
constexpr uint32_t kRunFlag = 32;
constexpr uint32_t kCellPass = 1;
constexpr QorColor4 kNameTint{0.549f, 0.443f, 0.0f, 1.0f};
constexpr MenuParts::Sound kDecideSound = {0x996BD611, 0x8003};
constexpr MenuParts::Sound kCancelSound = {0xEC19C247, 0x8003};
constexpr MenuParts::Sound kMoveSound = {0x8244D607, 0x8003};
constexpr MenuParts::Sound kChosenSounds[2] = {{0x10F65412, 0x8002}, {0x10F6549F, 0x8003}};

// Stage numbers 0-13 by map index; stage 9 shares map 7 with stage 8, 8 means none.
constexpr uint8_t kMapOfStage[14] = {8, 0, 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 8, 8};
// Members met in the first episode, at stages 1-3.
constexpr LabelTriple kMetFaces[3] = {
    RoadMapTables::triple("Face_Palvena", "Face_Palvena_In", "Face_Palvena_Out"),
    RoadMapTables::triple("Face_Orvick", "Face_Orvick_In", "Face_Orvick_Out"),
    RoadMapTables::triple("Face_Pumble", "Face_Pumble_In", "Face_Pumble_Out"),
};


// Faces and item icons (rows 2, 6, 7 and 8) come from the Sub file, stage icons and frames from
// the RoadMap file. The labels played on a row must belong to the file chosen here.
const char* rowFile(uint32_t row) { return row == 2 || row >= 6 ? kSubFile : kMapFile; }

} // namespace

// Stage 0, stages from 10 up and numbers past the table give kMapNone, so test the result before
// using it as an index. Stages 8 and 9 both give 7; setStageName tells them apart by the episode.
uint32_t cSubStageRewind::mapOfStage(uint32_t stage) { return stage < 14 ? kMapOfStage[stage] : kMapNone; }

cSubStageRewind::cSubStageRewind(const SubScreen::RouteArgs& args)
    : episode(args.episode), currentMap(mapOfStage(args.stage)), player(args.player) {
    // A save can hold a reached count of 0 or 10 and a current stage off the map: the count is
    // kept to the stages the strip has, and the cursor starts on a map that exists.
    lastMap = kMapOfStage[std::clamp<uint32_t>(args.reachedCount, 1, 9)];
    std::copy(std::begin(args.items), std::end(args.items), std::begin(items));
    startCo<&cSubStageRewind::coSetup>(this, kGroupScreen);
}

cSubStageRewind::~cSubStageRewind() {
    // popup_ is set only while a run is on, so this matters for a screen destroyed in the middle
    // of one.
    if (popup_) popup_->requestEnd();
}

void cSubStageRewind::open() {
    FadeComponent::fadeInAll(fades, false);
    if (title) title->open(false);
    if (guide) guide->open(false);
}

void cSubStageRewind::close() {
    FadeComponent::fadeOutAll(fades, false);
    if (title) title->close(false);
    if (guide) guide->close(false);
}

bool cSubStageRewind::isBusy() {
    return FadeComponent::isAnyBusy(fades) || (title && title->isBusy()) || (guide && guide->isBusy());
}

void cSubStageRewind::startRun() {
    // Set before the coroutine starts, so a caller that polls running right after this call
    // doesn't take the run for finished.
    running = true;
    startCo<&cSubStageRewind::coRun>(this, kGroupScreen);
}

void cSubStageRewind::setPartPosition(uint32_t key, const QorVec3& position) {
    if (QorMatrix* m = getObjSeqParams(key)) {
        MenuParts::setTranslation(*m, position);
    }
}

QorVec3 cSubStageRewind::nodePosition(const char* name) const {
    QorVec3 out;
    return getObjSeqNodePosition(out, hashName(name), kLayoutPart);
}

SeqFadeComponent::cSeqFade* cSubStageRewind::addFade(uint32_t key, const LabelTriple& labels) {
    QorObjSeq* seq = getObjSeq(key);
    if (seq == nullptr) return nullptr;
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(seq, labels.in, labels.out, labels.idle);
    // The fade becomes a child component of this screen and also joins fades, the list that open,
    // close and isBusy go through. The grid keeps the returned pointer weakly.
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
    return fade;
}

void cSubStageRewind::setupMaps() {
    mapOne = nodePosition("Map01");
    mapTwo = nodePosition("Map02");
    for (uint32_t i = 0; i < 8; ++i) {
        const int n = int(i + 1);
        createObjSeq(kMapFile, 0, kFirstMapPart + i);
        addFade(kFirstMapPart + i, {RoadMapTables::numberedLabel(i == currentMap ? "Map%02d_Flash" : "Map%02d", n),
                                    RoadMapTables::numberedLabel("Map%02d_In", n), RoadMapTables::numberedLabel("Map%02d_Out", n)});
    }
    // A current map beyond the last reached one is pulled back to it. With currentMap 5 and
    // lastMap 7, selected is 5 and windowSlot 3, so the window opens on maps 2 to 5 with the
    // cursor in its last slot.
    selected = currentMap == kMapNone ? 0 : int32_t(std::min(currentMap, lastMap));
    windowSlot = std::min(selected, kLastSlot);
}

void cSubStageRewind::setupGrid() {
    // Needs mapOne and mapTwo, which setupMaps fills, so setupMaps has to run first.
    const QorVec3 halfStep = (mapTwo - mapOne) * 0.5f;
    for (uint32_t r = 0; r < kRows; ++r) {
        const RoadMapTables::NodePair& nodes = RoadMapTables::iconNodePair(r);
        QorVec3 first;
        QorVec3 second;
        getObjSeqNodePosition(first, nodes.first, kLayoutPart);
        getObjSeqNodePosition(second, nodes.second, kLayoutPart);
        // Frame and item rows sit half a map step before their column's place. Both nodes shift
        // alike, so the spacing between columns is unchanged.
        if (r >= 3) {
            first = first - halfStep;
            second = second - halfStep;
        }
        rowFirst[r] = first;
        rowSecond[r] = second;
    }
    for (uint32_t r = 0; r < kRows; ++r) {
        for (uint32_t k = 0; k < kColumns; ++k) {
            // Cell keys run from 9 (row 0, column 0) to 89 (row 8, column 8), clear of the maps at
            // 1 to 8 and the fixed parts from 91.
            const uint32_t key = cellPart(r, k);
            createObjSeq(rowFile(r), kCellPass, key);
            setObjSeqVisible(false, key);
            const RoadMapTables::RoadItems* record = RoadMapTables::roadItems(k, episode);
            const bool valid = record != nullptr && record->present;
            SeqFadeComponent::cSeqFade* fade = nullptr;
            if (r == 0) {
                // With lastMap 4 the boss icon is in column 5. relayout makes the same test, and
                // the two must agree or the fade and the idle label would belong to different
                // icons.
                fade = addFade(key, k == lastMap + 1 ? RoadMapTables::kBossIcon : RoadMapTables::kStageIcon);
                iconFades[k] = fade;
            } else if (r == 1) {
                addFade(key, RoadMapTables::kFaceFrame);
            } else if (r == 2) {
                faceFades[k] = addFade(key, RoadMapTables::kFaceQuestion);
            } else if (r <= 5) {
                addFade(key, RoadMapTables::kItemFrame);
            } else if (valid) {
                const bool second = record->hasSecond();
                // Row 6 is a lone item, rows 7 and 8 a pair.
                const bool matches = r == 6 ? !second : second;
                const int32_t item = r == 8 ? record->itemB : record->itemA;
                if (matches && item >= 0 && item < RoadMapTables::kItemCount) {
                    addFade(key, items[item] != 0 ? RoadMapTables::itemLabels(item) : RoadMapTables::kFaceQuestion);
                }
            }
        }
    }
}

// Hides all maps and cells, then places and shows what falls in the window, so a part that scrolls
// out needs no handling of its own. Slot j holds map selected - windowSlot + j.
void cSubStageRewind::relayout() {
    const int32_t first = selected - windowSlot;
    const QorVec3 mapStep = mapTwo - mapOne;
    for (uint32_t i = 0; i < 8; ++i) setObjSeqVisible(false, kFirstMapPart + i);
    for (int32_t j = 0; j <= kLastSlot && j <= int32_t(lastMap); ++j) {
        const int32_t m = first + j;
        if (m < 0 || m > int32_t(lastMap)) continue;
        const uint32_t key = kFirstMapPart + uint32_t(m);
        setPartPosition(key, mapWindow + mapOne + mapStep * float(j));
        setObjSeqVisible(true, key);
        playObjSeq(RoadMapTables::numberedLabel(j == windowSlot ? "Map%02d_Flash" : "Map%02d", m + 1), key);
    }

    for (uint32_t r = 0; r < kRows; ++r) {
        for (uint32_t k = 0; k < kColumns; ++k) setObjSeqVisible(false, cellPart(r, k));
    }
    // There is one more icon column than map pieces: a full window of four maps has columns 0 to
    // 4, and lastMap 1 has columns 0 to 2.
    const int32_t columns = std::min(4, int32_t(lastMap) + 1);
    for (int32_t c = 0; c <= columns; ++c) {
        const int32_t n = first + c;
        if (n < 0 || n >= int32_t(kColumns)) continue;
        const uint32_t stage = uint32_t(n);
        const RoadMapTables::RoadItems* record = RoadMapTables::roadItems(stage, episode);
        // Column 0 shows no items, since they would lie half a step before the window's first
        // icon.
        const bool valid = c > 0 && record != nullptr && record->present;
        const bool pair = valid && record->hasSecond();
        for (uint32_t r = 0; r < kRows; ++r) {
            const uint32_t key = cellPart(r, stage);
            setPartPosition(key, mapWindow + rowFirst[r] + (rowSecond[r] - rowFirst[r]) * float(c));
            if (r == 0) {
                setObjSeqVisible(true, key);
                // Column windowSlot + 1 is stage selected + 1, so this test and the slot test
                // below both highlight the icon that follows the selected map.
                if (stage == lastMap + 1) {
                    playObjSeq(selected == int32_t(lastMap) ? RoadMapTables::kBossIconSelect
                                                            : RoadMapTables::kBossIcon.idle, key);
                } else {
                    playObjSeq(c == windowSlot + 1 ? RoadMapTables::kStageIconSelect : RoadMapTables::kStageIcon.idle,
                               key);
                }
            } else if (r == 1) {
                setObjSeqVisible(episode == 0 && stage >= 1 && stage <= 3, key);
            } else if (r == 2) {
                if (episode != 0 || stage < 1 || stage > 3) continue;
                // A face shows once the cursor is past its stage: with selected 1, stage 1 has its
                // face and stages 2 and 3 the question.
                const LabelTriple& face = selected >= n ? kMetFaces[stage - 1] : RoadMapTables::kFaceQuestion;
                setObjSeqVisible(true, key);
                playObjSeq(face.idle, key);
                // The fade was made with the question's labels, so it takes over those of the face
                // now shown; otherwise closing would play the wrong ones.
                if (SeqFadeComponent::cSeqFade* fade = faceFades[stage].get()) fade->setLabels(face.in, face.out, face.idle);
            } else if (valid) {
                const bool frameRow = r <= 5;
                // A pair uses frame rows 4 and 5 with item rows 7 and 8; a lone item uses frame
                // row 3 with item row 6.
                const bool shownRow = pair ? (r != 3 && r != 6) : (r == 3 || r == 6);
                if (!shownRow) continue;
                if (frameRow) {
                    setObjSeqVisible(true, key);
                    playObjSeq(RoadMapTables::kItemFrame.idle, key);
                    continue;
                }
                const int32_t item = r == 8 ? record->itemB : record->itemA;
                // An item with a zero entry leaves its frame empty, as its cell was hidden above.
                if (item < 0 || item >= RoadMapTables::kItemCount || items[item] == 0) continue;
                setObjSeqVisible(true, key);
                playObjSeq(RoadMapTables::itemLabels(item).idle, key);
            }
        }
    }

    // With lastMap 7 the left arrow is hidden when first is 0 and the right one when it is 4. With
    // lastMap below 3 all maps fit, so neither shows.
    setObjSeqVisible(first != 0, kLeftArrowPart);
    setObjSeqVisible(!(first + kLastSlot == int32_t(lastMap) || lastMap < 3), kRightArrowPart);
    setStageName(uint32_t(selected));
}

void cSubStageRewind::setStageName(uint32_t map) {
    auto* text = dynamic_cast<cTextSprite*>(stageNameWork ? stageNameWork->getTextSprite(0) : nullptr);
    if (text == nullptr) return;
    char numberKey[16];
    std::snprintf(numberKey, sizeof numberKey, "STAGE_%02d", int(map + 1));
    // In episode 1, map 7 takes the name of stage 9, while its number key stays STAGE_08.
    const uint32_t stage = episode == 1 && map == 7 ? 9 : map + 1;
    QorKEMString number;
    QorKEMString name;
    text->getTableText(number, numberKey);
    if (const char* nameKey = getStageNameKey(stage, episode)) text->getTableText(name, nameKey);
    const std::string joined = std::string(number.getCStr()) + " " + name.getCStr();
    stageNameWork->setTextAligned(0, 0, joined.c_str(), 0);
    stageNameShown = joined;
}

void cSubStageRewind::hangWidget(QorWorkBase* widget, QorObjParams& transform, const char* node) {
    transform.parent = HudParts::nodeParams(*this, kLayoutPart, hashName(node));
    addChildWork(widget, &transform);
}

QorCo cSubStageRewind::coSetup(QorCoArgs&) {
    // The layout comes first, because the node positions read below are looked up in it.
    createObjSeq(kMapFile, 0, kLayoutPart);
    playObjSeq(RoadMapTables::kLayoutStageRewind, kLayoutPart);
    setObjSeqVisible(true, kLayoutPart);
    addFade(kLayoutPart, RoadMapTables::kBg);
    static constexpr const char* kPlaceHolders[4] = {"Map01", "Map02", "StageIcon01", "StageIcon02"};
    for (uint32_t k = 0; k < 4; ++k) {
        // The names follow the order of the parts from kMapOnePart on, so k picks both. Once bound
        // to a part, a placeholder node can be hidden; the strip and the icons are drawn by parts
        // of their own.
        addObjSeqNodePart(kLayoutPart, hashName(kPlaceHolders[k]), kMapOnePart + k);
        setObjSeqVisible(false, kMapOnePart + k);
    }
    mapWindow = nodePosition("MapWindow");
    setupMaps();
    setupGrid();

    createObjSeq(kSubFile, 0, kLeftArrowPart);
    setPartPosition(kLeftArrowPart, mapWindow + nodePosition("Cursor_Left"));
    playObjSeq(hashNameConst("Cursor_LR"), kLeftArrowPart);
    createObjSeq(kSubFile, 0, kRightArrowPart);
    // The layout's node is spelled so.
    if (QorMatrix* m = getObjSeqParams(kRightArrowPart)) *m = QorMatrix::scaling({-1.0f, 1.0f, 1.0f});
    setPartPosition(kRightArrowPart, mapWindow + nodePosition("Curso_Right"));
    playObjSeq(hashNameConst("Cursor_LR"), kRightArrowPart);
    setObjSeqVisible(false, kLeftArrowPart);
    setObjSeqVisible(false, kRightArrowPart);

    title = new HudTitleGuide::cTitle(2, kTable);
    hangWidget(title.get(), transforms[1], "Title");
    HudTitleGuide::setText(title.get(), "TITLE", true);
    guide = new HudTitleGuide::cGuide(2, kTable);
    hangWidget(guide.get(), transforms[2], "Guide");
    HudTitleGuide::setText(guide.get(), "GUIDE", true);

    stageNameWork = new cWork(0, 0, 0, 0);
    hangWidget(stageNameWork.get(), transforms[0], "StageName");
    if (cTextPart* text = stageNameWork->createTextSprite("BMPFont.bfb", 1, 0)) {
        stageNameWork->setTextTable(kNameTable, 0);
        stageNameWork->setTextVisible(true, 0);
        // The tint is the text's own colour: the fade below writes the part's modulate colour,
        // which ends white.
        if (auto* sprite = dynamic_cast<cTextSprite*>(text); sprite != nullptr && sprite->textSprite) {
            sprite->textSprite->style.color = kNameTint;
        }
        MenuParts::addPalFade(*this, fades, &text->textParams(), PaletteAnimLikeFadeComponent::gPalFadeInFull,
                              PaletteAnimLikeFadeComponent::gPalFadeOutFull);
    }
    // Fills the window for the opening; the arrows it may show are hidden again until coRun calls
    // relayout.
    relayout();
    setObjSeqVisible(false, kLeftArrowPart);
    setObjSeqVisible(false, kRightArrowPart);
    ready = true;
    co_return;
}

QorCo cSubStageRewind::coRun(QorCoArgs&) {
    setGameDataFlag(kRunFlag);
    popup_ = RouteQuestion::create(*this, player);
    popup_->setMessageText(kTable, "CHECK_MESSAGE");
    addWorkToList(this, player);
    // However the run ends, stopped from outside too, the question goes, the pad goes back and
    // the scene waiting on the running byte goes on.
    auto cleanup = co_await qorCleanup([this] {
        if (popup_) popup_->requestEnd();
        popup_ = nullptr;
        removeWorkFromList(this, player);
        running = false;
    });
    relayout();
    for (;;) {
        if (isButtonTriggeredForWork(this, kDecide, player)) {
            MenuParts::playSound(*this, kDecideSound);
            questionKey = selected == int32_t(currentMap) ? "CURRENT_CHECK_MESSAGE" : "CHECK_MESSAGE";
            popup_->setMessageText(kTable, questionKey);
            popup_->open();
            while (popup_->isBusy() && !popup_->hasEnded()) co_await qorNextFrame();
            // No is passed as the starting choice. Each of the three waits also stops when the
            // popup has ended, or the run could hang on a popup that is gone.
            popup_->select(RouteQuestion::kNo);
            while (popup_->isBusy() && !popup_->hasEnded()) co_await qorNextFrame();
            popup_->close();
            while (popup_->isBusy() && !popup_->hasEnded()) co_await qorNextFrame();
            // Any answer but yes falls through to the frame wait, and browsing goes on with the
            // cursor where it was.
            if (RouteQuestion::saidYes(*popup_)) {
                setObjSeqVisible(false, kLeftArrowPart);
                setObjSeqVisible(false, kRightArrowPart);
                // Set before the loop is left, so it already stands when the cleanup clears
                // running.
                chosen = true;
                for (const MenuParts::Sound& sound : kChosenSounds) MenuParts::playSound(*this, sound);
                break;
            }
        } else if (isButtonTriggeredForWork(this, kCancel, player)) {
            MenuParts::playSound(*this, kCancelSound);
            setObjSeqVisible(false, kLeftArrowPart);
            setObjSeqVisible(false, kRightArrowPart);
            break;
        } else if (isButtonRepeatForWork(this, kHorizontal, player)) {
            const int32_t before = selected;
            if (getStickAxisForWork(this, kHorizontal, player) > 0.0f) {
                ++selected;
                // The highlight walks to slot 3 before the strip scrolls. From map 2 in slot 2 a
                // step right gives map 3 in slot 3 with the window still at map 0; the next gives
                // map 4 in slot 3 and the window at map 1.
                windowSlot = std::min(windowSlot + 1, kLastSlot);
                if (selected > int32_t(lastMap)) {
                    selected = int32_t(lastMap);
                    // Needed on a short road: with lastMap 1, a step right from map 1 first gives
                    // 2 in slot 2, then 1 in slot 1 again. Left at 2, the slot would make the
                    // window's first map negative.
                    windowSlot = std::min(windowSlot, int32_t(lastMap));
                }
            } else {
                --selected;
                windowSlot = std::max(windowSlot - 1, 0);
                if (selected < 0) selected = windowSlot = 0;
            }
            if (selected != before) {
                MenuParts::playSound(*this, kMoveSound);
                relayout();
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

cSubStageRewind* createStageRewind(const SubScreen::RouteArgs& args) { return new cSubStageRewind(args); }
