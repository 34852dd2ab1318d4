/*
 * Builds the whole pause screen in the constructor from the current save slot, the system data and
 * the stage state, then runs it through open, select and close coroutines. One layout sequence
 * supplies the nodes and spacings from which texts, icons and gauges are placed, so it is created
 * first. Most parts add a fade to one shared list, which opening and closing run together; face
 * icons and life gauges fade on their own. The select action leaves its answer in choice. A
 * separate coroutine scrolls the tip text from the end of opening until closing stops it.
 */
#include "game/menu/SubPauseMenu.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/sGameManager.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/talk/PauseTips.h"
#include "game/framework/talk/TipRecord.h"
#include "game/framework/links/cSceneLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/FontHelpers.h"
#include "game/hud/HudParts.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/KeyItems.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"
#include "game/menu/RouteQuestion.h"
#include "game/player/PlayerSheetGetters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SubPauseMenu {

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr const char* kSubFile = "Sub.osb";
constexpr const char* kTable = "PauseMenu.ttb";
constexpr const char* kFont = "BMPFont2.bfb";
constexpr uint32_t kTextPass = 3;
// A slot index with this value marks the boss rush, which changes the rows, the counters and the
// cursor.
constexpr uint32_t kBossRushSlot = 32;
constexpr uint32_t kFinalEpisode = 3;
constexpr uint32_t kCasualDifficulty = 2;
constexpr uint32_t kPauseButton = 0;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kCancel = 9;
constexpr uint32_t kVertical = 1;
constexpr uint32_t kUnlimitedWeaponPoints = 0x1;
// The tip text's window before picture scaling. The last entry is also the height at which the
// scroll coroutine stops.
constexpr float kTipClip[4] = {40.0f, -88.0f, 160.0f, 46.0f};
constexpr float kTipHold = 60.0f;
constexpr float kTipStepWait = 6.0f;
constexpr MenuParts::Sound kDecideSound = {0x996BD611, 0x8003};
constexpr MenuParts::Sound kRefuseSound = {0xEEB6066F, 0x8003};
constexpr MenuParts::Sound kMoveSound = {0x8244D607, 0x8003};

constexpr PauseMenuItem kOptionsItem = {"OPTIONS", "HELP_OPTIONS", kOptions};
constexpr PauseMenuItem kRetryItem = {"RETRY", "HELP_RETRY", kRetry};
constexpr PauseMenuItem kRewindItem = {"STAGE_REWIND", "HELP_STAGE_REWIND", kStageRewind};
constexpr PauseMenuItem kSelectItem = {"STAGE_SELECT", "HELP_STAGE_SELECT", kStageSelect};
constexpr PauseMenuItem kExitItem = {"EXIT_GAME", "HELP_EXIT_GAME", kExitGame};
constexpr const PauseMenuItem* kBossRushRows[1] = {&kExitItem};
constexpr const PauseMenuItem* kFinalRows[4] = {&kOptionsItem, &kRetryItem, &kSelectItem, &kExitItem};
constexpr const PauseMenuItem* kStoryRows[4] = {&kOptionsItem, &kRetryItem, &kRewindItem, &kExitItem};

// The switch order the party is listed in, and each character's name.
constexpr uint32_t kStatusOrder[8] = {0, 7, 4, 1, 5, 2, 3, 6};
// Indexed by character number, not by place in the party; 0 and 7 share a name.
constexpr const char* kNames[8] = {"KESSRIN", "LUVIRA", "TEMRICK", "DREVAN", "PALVENA", "ORVICK", "PUMBLE", "KESSRIN"};

// Where a party of a given size goes: firstCount members start at the first pair of nodes, the
// rest at the second pair. The second pair is null when one row holds everybody.
struct StatusRows {
    uint32_t firstCount;
    const char* firstFace;
    const char* firstGauge;
    const char* secondFace;
    const char* secondGauge;
};
// By party size 1-8.
constexpr StatusRows kStatusRows[8] = {
    {1, "Face01", "LifeGauge01", nullptr, nullptr},   {2, "Face02", "LifeGauge02", nullptr, nullptr},
    {3, "Face04", "LifeGauge04", nullptr, nullptr},   {4, "Face06", "LifeGauge06", nullptr, nullptr},
    {2, "Face08", "LifeGauge08", "Face10", "LifeGauge10"}, {3, "Face12", "LifeGauge12", "Face10", "LifeGauge10"},
    {3, "Face12", "LifeGauge12", "Face14", "LifeGauge14"}, {4, "Face16", "LifeGauge16", "Face14", "LifeGauge14"},
};

GameData::cGameData* currentData() { return GameData::getCurrentGameData(); }

bool inBossRush() {
    const GameData::cGameData* data = currentData();
    return data != nullptr && data->getSlotIndex() == kBossRushSlot;
}

// The 3 without save data matches neither 0 nor casual, so the counters then show a number for
// lives and the endless mark for time.
uint32_t currentDifficulty() {
    const GameData::cGameData* data = currentData();
    return data != nullptr ? data->getDifficulty() : 3;
}

// The 15 without save data lies above both stage limits in isPauseItemEnabled, so retry and stage
// select come out disabled.
uint32_t currentStage() {
    const GameData::cGameData* data = currentData();
    return data != nullptr ? data->getStage() : 15;
}

uint32_t currentLanguage() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr ? system->params().option.language : 0;
}

// Formats into 64 bytes before hashing, so a longer result would be cut and hash to another label.
uint32_t hashOf(const char* format, const char* a) {
    char text[64];
    std::snprintf(text, sizeof text, format, a);
    return hashName(text);
}

QorVec3 nodeAt(const cWork& work, const char* name) {
    QorVec3 out;
    return work.getObjSeqNodePosition(out, hashName(name), cSubPauseMenu::kLayoutPart);
}

// Sets the offset from the text's node and does nothing when the text was never created, so
// callers need no check.
void placeText(cWork& work, uint32_t key, float x, float y) {
    if (QorObjParams* params = MenuParts::textParams(work, key)) {
        MenuParts::setTranslation(params->localMatrix, {x, y, 0.0f});
    }
}

void placePart(cWork& work, uint32_t key, float x, float y) {
    if (QorMatrix* m = work.getObjSeqParams(key)) {
        MenuParts::setTranslation(*m, {x, y, 0.0f});
    }
}

// A missing text counts as width 0, which lets the tip line close up around it.
float textWidth(const cWork& work, uint32_t key) {
    const auto* text = dynamic_cast<const cTextSprite*>(work.getTextSprite(key));
    return text != nullptr ? text->textWidth() : 0.0f;
}

std::span<const PauseMenuItem* const> currentRows() {
    // Tested before the episode, so a boss rush offers only the exit whatever episode its data
    // holds.
    if (inBossRush()) return kBossRushRows;
    const GameData::cGameData* data = currentData();
    if (data != nullptr && data->getEpisode() == kFinalEpisode) return kFinalRows;
    return kStoryRows;
}

} // namespace

uint32_t getPauseItemCount() { return uint32_t(currentRows().size()); }

// Clamps instead of failing: -1 gives the first row and 9 the last. In the boss rush every row
// therefore gives the exit.
const PauseMenuItem& getPauseItem(int32_t row) {
    const auto rows = currentRows();
    return *rows[std::clamp<size_t>(size_t(std::max(row, 0)), 0, rows.size() - 1)];
}

uint32_t getPauseItemAction(int32_t row) { return getPauseItem(row).action; }

bool isPauseItemEnabled(int32_t row) {
    const uint32_t action = getPauseItemAction(row);
    const GameData::cGameData* data = currentData();
    // Retry needs a life left and a stage below 12. Without save data the lives read 0, which
    // refuses it as well.
    if (action == kRetry) {
        const uint32_t lives = data != nullptr ? data->getLives() : 0;
        return lives != 0 && currentStage() < 12;
    }
    if (action == kStageSelect) return currentStage() < 10;
    return true;
}

// Returns -1 when the tip has no cost to show; layoutTip hides the cost line for it. A cost of 0
// is still shown.
int32_t getTipCost(uint32_t tipRow, uint32_t character) {
    const std::span<const TipRecord> tips = getTipTable();
    if (tipRow >= tips.size()) return -1;
    const TipRecord& tip = tips[tipRow];
    if (tip.subWeapon != 0) {
        if (tip.kind == TipRecord::kCostPerSecond) {
            // Turns the interval between two points spent into points per 60 frames, rounded down:
            // an interval of 8 gives 7.5, shown as 7.
            const float interval = getWpConsumeInterval(character);
            // An interval of 0 would spend nothing per second.
            return interval > 0.0f ? int32_t(uint32_t(60.0f / interval)) : 0;
        }
        return int32_t(getSubWeaponCost(character, tip.subWeapon, 0));
    }
    // These two tips are about the second and third packed costs of the first sub-weapon.
    if (tipRow == 25) return int32_t(getSubWeaponCost(character, 1, 1));
    if (tipRow == 26) return int32_t(getSubWeaponCost(character, 1, 2));
    return -1;
}

cSubPauseMenu::cSubPauseMenu(int32_t player) : owner(uint32_t(player)) {
    guideKey.setText("");
    // The order matters: buildLayout creates the nodes and measures the spacings the other steps
    // place by, and updateCursor at the end writes to the guide that buildWidgets creates.
    buildLayout();
    buildRows();
    buildTip();
    buildCounters();
    buildItems();
    buildWidgets();
    buildStatus();
    // Stays hidden until coActionOpen, although all parts already exist.
    visible = 0;
    updateCursor();
}

cSubPauseMenu::~cSubPauseMenu() = default;

void cSubPauseMenu::startActionOpen() { startAction<&cSubPauseMenu::coActionOpen>(this); }

void cSubPauseMenu::startActionSelect() { startAction<&cSubPauseMenu::coActionSelect>(this); }

void cSubPauseMenu::startActionClose() { startAction<&cSubPauseMenu::coActionClose>(this); }

void cSubPauseMenu::buildLayout() {
    using namespace MenuLabels;
    createObjSeq(kSubFile, 1, kLayoutPart);
    playObjSeq(kLayoutPause, kLayoutPart);
    // The spacings are measured after the pause label has been set on the layout, since they
    // belong to that arrangement.
    rowSpacing = nodeAt(*this, "menu02").y - nodeAt(*this, "menu01").y;
    powerUpStep_ = nodeAt(*this, "PowerUpItem02").x - nodeAt(*this, "PowerUpItem01").x;
    keyItemStep_ = nodeAt(*this, "KeyItem02").x - nodeAt(*this, "KeyItem01").x;
    powerUpRowGap_ = nodeAt(*this, "PowerUpItem03").y - nodeAt(*this, "PowerUpItem01").y;

    auto node = [this](const char* name, uint32_t key) { addObjSeqNodePart(kLayoutPart, hashName(name), key); };
    node("Title", 1);
    node("Guide", 2);
    node("Status", kStatusPart);
    char name[32];
    // Three runs of 17 keys side by side: gauges 4 to 20, faces 21 to 37, weapons 38 to 54. A
    // longer loop would make them overlap.
    for (uint32_t i = 1; i <= 17; ++i) {
        std::snprintf(name, sizeof name, "LifeGauge%02u", i);
        node(name, 3 + i);
        std::snprintf(name, sizeof name, "Face%02u", i);
        node(name, 20 + i);
        std::snprintf(name, sizeof name, "Weapon%02u", i);
        node(name, 37 + i);
    }
    node("1Up_Gauge", kOneUpPart);
    for (uint32_t i = 1; i <= 4; ++i) {
        std::snprintf(name, sizeof name, "PowerUpItem%02u", i);
        node(name, 55 + i);
    }
    node("KeyItem01", 60);
    node("KeyItem02", 61);
    node("Menu", kMenuPart);
    node("Cursor_Left01", kCursorLeftPart);
    node("Cursor_Right01", kCursorRightPart);
    node("Cursor_Left02", 65);
    node("Cursor_Right02", 66);
    node("Hint", kHintPart);
    node("Hint_Wp", kHintWpPart);
    // Hides everything first and then shows the four panels. The cursors wait for coActionOpen,
    // and the cost mark for layoutTip.
    for (uint32_t key = 1; key <= kHintWpPart; ++key) setObjSeqVisible(false, key);
    for (uint32_t key : {uint32_t(kStatusPart), uint32_t(kMenuPart), uint32_t(kHintPart), uint32_t(kOneUpPart)}) {
        setObjSeqVisible(true, key);
    }
    MenuParts::addSeqFade(*this, fades, kStatusPart, kPauseBase01In, kPauseBase01Out, kPauseBase01);
    MenuParts::addSeqFade(*this, fades, kMenuPart, kPauseBase02In, kPauseBase02Out, kPauseBase02);
    MenuParts::addSeqFade(*this, fades, kHintPart, kPauseBase03In, kPauseBase03Out, kPauseBase03);
    MenuParts::addSeqFade(*this, fades, kOneUpPart, kOneUpGaugeOnIn, kOneUpGaugeOnOut, kOneUpGaugeOn);
    MenuParts::addSeqFade(*this, fades, kHintWpPart, kWpIn, kWpOut, kWp);
}

// Returns null when the text cannot be created; callers then skip its content and its fade.
cTextPart* cSubPauseMenu::makeText(uint32_t key, const char* node) {
    cTextPart* text = MenuParts::createTextAtNode(*this, kFont, kTextPass, key, kLayoutPart, hashName(node));
    if (text == nullptr) return nullptr;
    text->setTextVisible(true);
    return text;
}

void cSubPauseMenu::addBrightFade(QorObjParams* target) {
    MenuParts::addPalFade(*this, fades, target, gPalFadeInFull, gPalFadeOutFull);
}

void cSubPauseMenu::buildRows() {
    const bool bossRush = inBossRush();
    const uint32_t count = getPauseItemCount();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t key = kFirstRowText + i;
        // All rows hang from the first menu node and are moved down by whole spacings. A row whose
        // text fails keeps an empty itemFades entry, which updateItemColors passes over.
        if (makeText(key, "menu01") == nullptr) continue;
        setTextTable(kTable, key);
        setTableText(1, 0, getPauseItem(int32_t(i)).textKey, key);
        // The single boss rush row sits at 1.5 spacings, the middle of the four places 0 to 3.
        placeText(*this, key, 0.0f, (bossRush ? 1.5f : float(i)) * rowSpacing);
        // Only an enabled row under the cursor is bright, so a disabled row stays dim even when
        // selected.
        const bool bright = int32_t(i) == cursor && isPauseItemEnabled(int32_t(i));
        auto* fade = cPalFade::createWithSettings(MenuParts::textParams(*this, key), bright ? gPalFadeInFull : gPalFadeInDim,
                                                  bright ? gPalFadeOutFull : gPalFadeOutDim);
        QorTaskNode::addChildComponent(this, fade);
        FadeComponent::appendToList(fades, fade);
        // Kept a second time by row, so that moving the cursor can change this fade without
        // searching the shared list.
        itemFades[i] = fade;
    }
}

// Needs a valid tipIndex, as the table is read without a check. It sets the texts and the cost but
// not their places, so layoutTip has to follow.
void cSubPauseMenu::setTipKeys() {
    const TipRecord& tip = getTipTable()[tipIndex];
    const char* front = nullptr;
    const char* back = nullptr;
    if (tip.kind == TipRecord::kCostPerUse) {
        front = "TIPS_WEAPON_F";
        back = "TIPS_WEAPON_B";
    } else if (tip.kind == TipRecord::kCostPerSecond) {
        front = "TIPS_WEAPON_PER_SEC_F";
        back = "TIPS_WEAPON_PER_SEC_B";
    }
    setTableText(0, 0, tip.titleKey, kTipTitleText);
    setTableText(0, 0, front != nullptr ? front : "", kCostFrontText);
    setTableText(0, 0, back != nullptr ? back : "", kCostBackText);
    setTableText(0, 0, tip.textKey, kTipBodyText);
    const GameData::cGameData* data = currentData();
    // The cost depends on the character the pausing player controls; without save data character 0
    // is used.
    tipCost = getTipCost(tipIndex, data != nullptr ? data->getPlayerCharacter(owner) : 0);
}

// Lines up title, cost mark, number and words by measured width, so the texts must already be set.
void cSubPauseMenu::layoutTip() {
    const bool costShown = tipCost >= 0;
    setObjSeqVisible(costShown, kHintWpPart);
    for (uint32_t key : {uint32_t(kCostFrontText), uint32_t(kCostBackText), uint32_t(kCostNumberText)}) {
        setTextVisible(costShown, key);
    }
    if (!costShown) return;
    char number[16];
    std::snprintf(number, sizeof number, "%d", tipCost);
    // Written before the widths are taken, because the number's own width moves what follows it.
    setTextAligned(0, 0, number, kCostNumberText);
    const float title = textWidth(*this, kTipTitleText);
    const float front = textWidth(*this, kCostFrontText);
    const float cost = textWidth(*this, kCostNumberText);
    // Japanese reads "front, mark and number, back"; the others put the number first.
    if (currentLanguage() == 0) {
        placeText(*this, kCostFrontText, title, 0.0f);
        placePart(*this, kHintWpPart, title + front + 8.0f, 0.0f);
        placeText(*this, kCostNumberText, title + front + 8.0f, 0.0f);
        placeText(*this, kCostBackText, title + front + 8.0f + cost, 0.0f);
    } else {
        // With the same widths the mark and number go to 58, the front to 70 and the back to 90.
        placePart(*this, kHintWpPart, title + 8.0f, 0.0f);
        placeText(*this, kCostNumberText, title + 8.0f, 0.0f);
        placeText(*this, kCostFrontText, title + 8.0f + cost, 0.0f);
        placeText(*this, kCostBackText, title + 8.0f + cost + front, 0.0f);
    }
}

void cSubPauseMenu::buildTip() {
    tipIndex = chooseTip(owner);
    // Every value from kNoTip up is folded into kNoTip, which refreshTipTexts tests for. No tip
    // text is created then, so the scroll coroutine ends at once.
    if (tipIndex >= kNoTip) {
        tipIndex = kNoTip;
        return;
    }
    const TipRecord& tip = getTipTable()[tipIndex];
    MenuParts::createSeqAtNode(*this, "Hint.osb", 2, kTipImagePart, kLayoutPart, hashNameConst("Hint_Image"));
    MenuParts::addSeqFade(*this, fades, kTipImagePart, tip.pictureInHash, tip.pictureOutHash, tip.pictureHash);
    static constexpr struct {
        uint32_t key;
        const char* node;
    } kTipTexts[5] = {{kTipTitleText, "Hint01"}, {kCostFrontText, "Hint01"}, {kCostBackText, "Hint01"},
                      {kCostNumberText, "Hint01"}, {kTipBodyText, "Hint02"}};
    for (const auto& t : kTipTexts) {
        if (makeText(t.key, t.node) == nullptr) continue;
        setTextTable(kTable, t.key);
        addBrightFade(MenuParts::textParams(*this, t.key));
    }
    if (auto* body = dynamic_cast<cTextSprite*>(getTextSprite(kTipBodyText))) {
        if (body->textSprite && body->textSprite->sprite) {
            // The window is a scissor of the picture, which is the screen enlarged by the
            // picture scale.
            const float scale = cWorkLinks::scene().pictureScale();
            // At a scale of 2, for example, the window becomes 80, -176, 320, 92.
            for (int i = 0; i < 4; ++i) body->textSprite->sprite->clipRect[i] = kTipClip[i] * scale;
        }
    }
    setTipKeys();
    layoutTip();
}

void cSubPauseMenu::buildCounters() {
    using MenuLabels::kMugen;
    const GameData::cGameData* data = currentData();
    const sGameManager* manager = sGameManager::instance();
    const bool bossRush = inBossRush();
    const uint32_t difficulty = currentDifficulty();
    char line[32];

    // Puts the endless mark at a node in place of a number; dy moves it vertically through the
    // translation row of its matrix.
    auto mugen = [this](uint32_t key, const char* node, float dy) {
        MenuParts::createSeqAtNode(*this, kSubFile, kTextPass, key, kLayoutPart, hashName(node));
        playObjSeq(kMugen, key);
        if (QorMatrix* m = getObjSeqParams(key)) m->m[3][1] += dy;
        if (QorObjSeq* seq = getObjSeq(key)) addBrightFade(seq);
    };
    auto text = [this](uint32_t key, const char* node, const char* shown) {
        if (makeText(key, node) == nullptr) return;
        setTextAligned(0, 0, shown, key);
        addBrightFade(MenuParts::textParams(*this, key));
    };

    const uint32_t points = data != nullptr ? data->params().player.weaponPoints : 0;
    const uint32_t maxPoints = data != nullptr ? data->params().player.maxWeaponPoints : 0;
    // With unlimited points the current value gives way to the mark, and the "/28" part moves 16
    // to the right to leave it room.
    if (manager != nullptr && (manager->localParams->flags & kUnlimitedWeaponPoints) != 0) {
        std::snprintf(line, sizeof line, "/%02u", maxPoints);
        text(kWpText, "Wp1", line);
        placeText(*this, kWpText, 16.0f, 0.0f);
        mugen(kWpMugenPart, "Wp1", 0.0f);
    } else {
        std::snprintf(line, sizeof line, "%02u/%02u", points, maxPoints);
        text(kWpText, "Wp1", line);
    }

    text(kPText, "P", "P:");
    if (!bossRush && difficulty == kCasualDifficulty) {
        mugen(kLivesMugenPart, "P_Number", -1.0f);
    } else {
        // Capped at 99 so the counter keeps its two digits.
        std::snprintf(line, sizeof line, "%02u", std::min<uint32_t>(data != nullptr ? data->getLives() : 0, 99));
        text(kLivesText, "P_Number", line);
    }

    // Only difficulty 0 outside the boss rush has a running time. The timer counts frames, so 7260
    // is shown as 121 seconds.
    if (!bossRush && difficulty == 0) {
        const uint32_t frames = manager != nullptr ? manager->localParams->stageTimer : 0;
        std::snprintf(line, sizeof line, "%03u", frames / 60);
        text(kTimeText, "Time_Number", line);
    } else {
        mugen(kTimeMugenPart, "Time_Number", 0.0f);
    }

    const uint32_t oneUp = getOneUpScore(difficulty);
    // Checked before the division below; a score step of 0 means there is no extra life to earn,
    // and the gauge is hidden.
    if (oneUp == 0) {
        setObjSeqVisible(false, kOneUpPart);
    } else if (QorMatrix* m = getObjSeqParams(kOneUpPart)) {
        const uint32_t score = data != nullptr ? data->params().score : 0;
        // Progress towards the next extra life on a scale of 0 to 32. With a step of 20000, a
        // score of 25000 leaves 5000 and gives 8. Rounding up makes even the smallest progress
        // show as 1.
        oneUpScale = std::min(32.0f, std::ceil(float(score % oneUp) * 32.0f / float(oneUp)));
        // The position is saved first, because the scaling matrix assigned next overwrites the
        // translation.
        const QorVec3 at{m->m[3][0], m->m[3][1], m->m[3][2]};
        *m = QorMatrix::scaling({oneUpScale, 1.0f, 1.0f});
        MenuParts::setTranslation(*m, at);
    }
    text(kOneUpText, "1Up", "1UP");
}

void cSubPauseMenu::buildItems() {
    auto text = [this](uint32_t key, const char* node, const char* shown) {
        if (makeText(key, node) == nullptr) return;
        setTextAligned(0, 0, shown, key);
        addBrightFade(MenuParts::textParams(*this, key));
    };
    text(kPowerUpText, "PowerUpItem", "POWER UP ITEM");
    uint8_t states[KeyItems::kRowLength] = {};
    if (currentData() != nullptr) KeyItems::getPowerUpItemStates(states, nullptr);
    const uint32_t shownCount = uint32_t(std::count(std::begin(states), std::end(states), uint8_t(1)));
    // Up to seven icons fit in one row, which is then placed halfway between the two rows; with
    // more, both rows keep their own heights.
    const float y = shownCount <= 7 ? powerUpRowGap_ * 0.5f : 0.0f;
    uint32_t place = 0;
    for (uint32_t i = 0; i < KeyItems::kRowLength; ++i) {
        if (states[i] == 0) continue;
        // The key follows the item's index but the position follows place, so items not owned
        // leave no hole in the row.
        const uint32_t key = kFirstPowerUpPart + i;
        const bool firstRow = place < 7;
        MenuParts::createSeqAtNode(*this, kSubFile, kTextPass, key, kLayoutPart,
                                   firstRow ? hashNameConst("PowerUpItem01") : hashNameConst("PowerUpItem03"));
        // Place 7 starts the second row at 0, so place 8 stands one step to the right in it.
        placePart(*this, key, float(firstRow ? place : place - 7) * powerUpStep_, y);
        // Several items share a picture: 0 to 3, 4 to 11, 12, and the rest. Index 5 gives
        // "PowerUpItem03", with "_In" and "_Out" added for its fade labels.
        const char* icon = i <= 3 ? "PowerUpItem01" : i <= 11 ? "PowerUpItem03" : i == 12 ? "PowerUpItem05" : "PowerUpItem06";
        MenuParts::addSeqFade(*this, fades, key, hashOf("%s_In", icon), hashOf("%s_Out", icon), hashName(icon));
        ++place;
    }

    text(kKeyItemText, "KeyItem", "KEY ITEM");
    uint8_t marks[KeyItems::kRowLength] = {};
    if (currentData() != nullptr) KeyItems::getProgressMarks(marks, nullptr);
    uint32_t shown = 0;
    for (uint32_t i = 0; i < KeyItems::kRowLength; ++i) {
        if (marks[i] == 0) continue;
        const uint32_t key = kFirstKeyItemPart + i;
        MenuParts::createSeqAtNode(*this, kSubFile, kTextPass, key, kLayoutPart, hashNameConst("KeyItem01"));
        // Packed from the left by the number already shown, independent of the item's index.
        placePart(*this, key, float(shown) * keyItemStep_, 0.0f);
        MenuParts::addSeqFade(*this, fades, key, KeyItems::getKeyItemInLabel(int32_t(i)),
                              KeyItems::getKeyItemOutLabel(int32_t(i)), KeyItems::getKeyItemLabel(int32_t(i)));
        ++shown;
    }
}

void cSubPauseMenu::buildWidgets() {
    wallpaper = HudWallPaper::createWallPaper(0, 0);
    addChildWork(wallpaper.get(), this);
    title = new HudTitleGuide::cTitle(2, kTable);
    addChildWork(title.get(), HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Title")));
    HudTitleGuide::setText(title.get(), "PAUSE", true);
    guide = new HudTitleGuide::cGuide(2, kTable);
    addChildWork(guide.get(), HudParts::nodeParams(*this, kLayoutPart, hashNameConst("Guide")));
    guideKey.setText("HELP_OPTIONS");
    HudTitleGuide::setText(guide.get(), guideKey.getCStr(), true);
}

void cSubPauseMenu::buildStatus() {
    GameData::cGameData* data = currentData();
    uint32_t party[kMaxStatus] = {};
    uint32_t count = 0;
    for (uint32_t c : kStatusOrder) {
        // Flags 64 to 71 tell which characters have joined. Testing data here also covers the uses
        // below, since without it the count stays 0 and the method returns.
        if (data != nullptr && data->isFlagSet(64 + c)) party[count++] = c;
    }
    statusCount = count;
    // A save with nobody joined has no row layout: the panel stays empty.
    if (count == 0) return;
    const StatusRows& rows = kStatusRows[count - 1];
    // The distance between two neighbouring faces serves every row, whatever the party size.
    const float step = nodeAt(*this, "Face03").x - nodeAt(*this, "Face02").x;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t c = party[k];
        const bool firstRow = k < rows.firstCount;
        // The second row starts again at 0. In a party of five, two stand in the first row, so k =
        // 2 gets 0 and k = 4 gets two steps.
        const float x = float(firstRow ? k : k - rows.firstCount) * step;
        const char* faceNode = firstRow ? rows.firstFace : rows.secondFace;
        const char* gaugeNode = firstRow ? rows.firstGauge : rows.secondGauge;

        HudFaceIcon::cHudFaceIcon* icon = HudFaceIcon::createFaceIcon(2);
        addChildWork(icon, HudParts::nodeParams(*this, kLayoutPart, hashName(faceNode)));
        // A work's motion writes its matrix every frame: the place goes through it.
        icon->setPosition({x, 0.0f, 0.0f});
        icon->setCharacter(int32_t(c));
        icon->setSubWeapon(int32_t(data->getSubWeapon(c)));
        faceIcons[k] = icon;

        HudLifeGauge::cHudLifeGauge* gauge = HudLifeGauge::createLifeGauge();
        addChildWork(gauge, HudParts::nodeParams(*this, kLayoutPart, hashName(gaugeNode)));
        gauge->setPosition({x, 0.0f, 0.0f});
        gauge->setMax(uint32_t(data->getCharacterMaxLife(c)));
        gauge->setValue(uint32_t(data->getCharacterLife(c)));
        lifeGauges[k] = gauge;

        const uint32_t key = kFirstNameText + k;
        if (makeText(key, gaugeNode) == nullptr) continue;
        // Picked by character number, while the text key follows the place in the party.
        setTextAligned(0, 0, kNames[c], key);
        placeText(*this, key, x - 8.0f, 6.0f);
        addBrightFade(MenuParts::textParams(*this, key));
    }
}

// Moves both cursor marks by the same rule as buildRows and shows the row's help. The key is kept
// in guideKey so that refreshTipTexts can set it again.
void cSubPauseMenu::updateCursor() {
    const float y = (inBossRush() ? 1.5f : float(cursor)) * rowSpacing;
    placePart(*this, kCursorLeftPart, 0.0f, y);
    placePart(*this, kCursorRightPart, 0.0f, y);
    guideKey.setText(getPauseItem(cursor).helpKey);
    HudTitleGuide::setText(guide.get(), guideKey.getCStr(), true);
}

void cSubPauseMenu::updateItemColors() {
    for (uint32_t i = 0; i < kMaxRows; ++i) {
        cPalFade* fade = itemFades[i].get();
        if (fade == nullptr) continue;
        const bool bright = int32_t(i) == cursor && isPauseItemEnabled(int32_t(i));
        // Both settings change together: the row fades in again at once with the new colours, and
        // closing later fades it out from the same brightness.
        cPalFade::setFadeInSetting(fade, bright ? gPalFadeInFull : gPalFadeInDim);
        cPalFade::setFadeOutSetting(fade, bright ? gPalFadeOutFull : gPalFadeOutDim);
        fade->fadeIn(true);
    }
}

// Sets the texts again and repeats the layout, because both the word order and the measured widths
// depend on the language.
void cSubPauseMenu::refreshTipTexts() {
    if (tipIndex < kNoTip) {
        setTipKeys();
        layoutTip();
    }
    HudTitleGuide::setText(guide.get(), guideKey.getCStr(), true);
}

// Face icons and life gauges are not waited for here, so their fades do not hold up opening or
// closing.
bool cSubPauseMenu::widgetsBusy() {
    return (wallpaper && wallpaper->isBusy()) || (title && title->isBusy()) || (guide && guide->isBusy()) ||
           FadeComponent::isAnyBusy(fades);
}

QorCo cSubPauseMenu::coActionOpen(QorCoArgs&) {
    addWorkToList(this, owner);
    visible = 1;
    // Set to the pausing player for as long as the screen is open; coActionClose puts it back to
    // 0.
    setFontButtonVariables(owner);
    if (wallpaper) wallpaper->open();
    if (title) title->open(false);
    if (guide) guide->open(false);
    FadeComponent::fadeInAll(fades, false);
    for (uint32_t k = 0; k < statusCount; ++k) {
        if (auto* icon = faceIcons[k].get()) icon->fadeIn();
        if (auto* gauge = lifeGauges[k].get()) gauge->fadeIn();
    }
    while (widgetsBusy()) co_await qorNextFrame();
    // The cursor marks have no fade in the list, so they appear only when the rest has arrived.
    setObjSeqVisible(true, kCursorLeftPart);
    setObjSeqVisible(true, kCursorRightPart);
    endAction();
    // Runs in a group of its own, beside the select action, so that closing can stop it without
    // touching anything else.
    startCo<&cSubPauseMenu::coTipsTextScroll>(this, kGroupTipScroll);
    co_return;
}

QorCo cSubPauseMenu::coActionSelect(QorCoArgs&) {
    // Set in advance, so the cancel and pause buttons can end the action without writing choice.
    choice = kLeave;
    const bool bossRush = inBossRush();
    for (;;) {
        if (isButtonTriggeredForWork(this, kDecide, owner)) {
            if (!isPauseItemEnabled(cursor)) {
                MenuParts::playSound(*this, kRefuseSound);
            } else {
                const uint32_t action = getPauseItemAction(cursor);
                bool go = true;
                // These three ask first, and coConfirm leaves the answer in confirmed_. Options
                // and rewind go ahead without a question. After a no, the loop simply goes on.
                if (action == kRetry || action == kStageSelect || action == kExitGame) {
                    co_await qorCall<&cSubPauseMenu::coConfirm>(this, action);
                    go = confirmed_;
                }
                if (go) {
                    choice = action;
                    MenuParts::playSound(*this, kDecideSound);
                    co_await qorCall<&cSubPauseMenu::coCursorPush>(this);
                    endAction();
                    co_return;
                }
            }
        } else if (isButtonTriggeredForWork(this, kCancel, owner) || isButtonTriggeredForWork(this, kPauseButton, owner)) {
            co_await qorCall<&cSubPauseMenu::coCursorPush>(this);
            endAction();
            co_return;
        } else if (!bossRush && isButtonRepeatForWork(this, kVertical, owner)) {
            const int32_t a = int32_t(getStickAxisForWork(this, kVertical, owner));
            // A positive axis moves up. Adding 4 keeps the value from going negative: from row 0
            // with axis 1, 3 % 4 gives the last row; from row 3 with axis -1, 8 % 4 gives row 0.
            // The 4 holds because both lists outside the boss rush have four rows.
            cursor = (cursor + 4 - a) % 4;
            updateCursor();
            updateItemColors();
            MenuParts::playSound(*this, kMoveSound);
        }
        co_await qorNextFrame();
    }
}

QorCo cSubPauseMenu::coConfirm(QorCoArgscoConfirm& args) {
    // Cleared first, so an answer left from an earlier question cannot count.
    confirmed_ = false;
    // The shared pointer keeps the popup alive across the frames waited. Each wait also stops when
    // the popup has ended, or one ended from elsewhere could keep this loop waiting.
    HudPopup::cYesNo::SPtr popup(RouteQuestion::create(*this, owner));
    if (args.action == kRetry) {
        questionKey = currentDifficulty() == kCasualDifficulty ? "POPUP_RETRY_TEXT_CASUAL" : "POPUP_RETRY_TEXT";
    } else {
        questionKey = args.action == kStageSelect ? "POPUP_STAGE_SELECT" : "POPUP_EXIT_GAME";
    }
    popup->setMessageText(kTable, questionKey);
    popup->open();
    while (popup->isBusy() && !popup->hasEnded()) co_await qorNextFrame();
    popup->select(RouteQuestion::kNo);
    while (popup->isBusy() && !popup->hasEnded()) co_await qorNextFrame();
    popup->close();
    while (popup->isBusy() && !popup->hasEnded()) co_await qorNextFrame();
    // Read after closing but before requestEnd gives the popup up.
    confirmed_ = RouteQuestion::saidYes(*popup);
    popup->requestEnd();
    co_return;
}

// Awaited before endAction, so the select action finishes only when both marks have played their
// push; then they return to their normal label.
QorCo cSubPauseMenu::coCursorPush(QorCoArgs&) {
    using namespace MenuLabels;
    playObjSeq(kCursorPush, kCursorLeftPart);
    playObjSeq(kCursorPush, kCursorRightPart);
    while (!MenuParts::hasSeqEnded(*this, kCursorLeftPart) || !MenuParts::hasSeqEnded(*this, kCursorRightPart)) {
        co_await qorNextFrame();
    }
    playObjSeq(kCursor, kCursorLeftPart);
    playObjSeq(kCursor, kCursorRightPart);
    co_return;
}

QorCo cSubPauseMenu::coTipsTextScroll(QorCoArgs&) {
    auto* body = dynamic_cast<cTextSprite*>(getTextSprite(kTipBodyText));
    if (body == nullptr) co_return;
    for (;;) {
        tipScroll = 0.0f;
        placeText(*this, kTipBodyText, 0.0f, tipScroll);
        co_await qorCall<&QorWorkBase::waitProc>(this, kTipHold);
        // The height is read at every step, so a text changed meanwhile gets its own end. A height
        // of 70 gives a limit of 24, and scrolling stops at 25. A height of 40 gives -6, so that
        // text stays still through both holds.
        while (tipScroll <= body->textHeight() - kTipClip[3]) {
            tipScroll += 1.0f;
            placeText(*this, kTipBodyText, 0.0f, tipScroll);
            co_await qorCall<&QorWorkBase::waitProc>(this, kTipStepWait);
        }
        co_await qorCall<&QorWorkBase::waitProc>(this, kTipHold);
    }
}

QorCo cSubPauseMenu::coActionClose(QorCoArgs&) {
    // Stopped first, so the tip no longer moves while it fades out.
    stopCoroutines(kGroupTipScroll);
    setObjSeqVisible(false, kCursorLeftPart);
    setObjSeqVisible(false, kCursorRightPart);
    if (wallpaper) wallpaper->close();
    if (title) title->close(false);
    if (guide) guide->close(false);
    FadeComponent::fadeOutAll(fades, false);
    for (uint32_t k = 0; k < statusCount; ++k) {
        if (auto* icon = faceIcons[k].get()) icon->fadeOut();
        if (auto* gauge = lifeGauges[k].get()) gauge->fadeOut();
    }
    while (widgetsBusy()) co_await qorNextFrame();
    setFontButtonVariables(0);
    visible = 0;
    removeWorkFromList(this, owner);
    endAction();
    co_return;
}

} // namespace SubPauseMenu
