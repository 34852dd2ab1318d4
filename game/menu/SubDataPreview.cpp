/*
 * Builds all elements of the save preview once, then refills them whenever setData is given
 * another slot. Most of them hang from panel, so one visibility switch hides them for an empty
 * slot, while the "NO DATA" text and the endless-lives sign stand outside it and are switched on
 * their own. Opening and closing run as coroutines that fade the elements and keep the kOpen bit.
 * setData reads that bit to decide whether the cleared mark and the new stage picture may appear
 * at once.
 */
#include "game/menu/SubDataPreview.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/menu/KeyItems.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuParts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace SubFileSelect {

namespace {

using namespace PaletteAnimLikeFadeComponent;

constexpr const char* kSpriteFile = "Sub.osb";
constexpr const char* kFont = "BMPFont2.bfb";
constexpr const char* kTable = "Save.ttb";
constexpr uint32_t kSpritePass = 3;
constexpr uint32_t kTextPass = 4;
constexpr uint32_t kEmptyEpisode = 5;
// Lies just past the four names of episodeText, so setData handles this value separately.
constexpr uint32_t kSingleEpisode = 4;
constexpr uint32_t kCasualStyle = 2;
// Outside the single-character mode, the type line is shown only while this system flag is set.
constexpr uint32_t kTypeQuestionFlag = 1u << 11;
// This is 9999:59:59 in seconds (9999 * 3600 + 3599), the largest time that fits four hour digits.
constexpr uint32_t kMaxSeconds = 35999999;

// One animation per column: the first four columns share a picture, the next eight share another,
// and the last two have their own. The columns take parts 43 to 56, the key items 57 to 70, and
// the texts begin at 71, so a longer row would run into the next range.
constexpr const char* kPowerUpLabels[KeyItems::kRowLength] = {
    "PowerUpItem01", "PowerUpItem01", "PowerUpItem01", "PowerUpItem01", "PowerUpItem03", "PowerUpItem03",
    "PowerUpItem03", "PowerUpItem03", "PowerUpItem03", "PowerUpItem03", "PowerUpItem03", "PowerUpItem03",
    "PowerUpItem05", "PowerUpItem06",
};
// The party's faces in the preview's order, by character id.
constexpr uint32_t kPartyOrder[cSubDataPreview::kFaceCount] = {0, 4, 1, 5, 2, 3, 6};

// Ties a text part to the layout node it stands on and to its fixed wording, if it has one.
struct TextRow {
    uint32_t key;
    const char* node;
    const char* fixed;  // null: written by setData
    bool fromTable;     // fixed is a key of the save table, whose text the row shows
};
// The "NO DATA" text is not listed because the constructor's loop puts every row under panel,
// which is hidden exactly when that text is needed.
constexpr TextRow kTextRows[] = {
    {cSubDataPreview::kEpisodeText, "Episode", nullptr, false},
    {cSubDataPreview::kStyleText, "Style", nullptr, false},
    {cSubDataPreview::kTimeText, "PlayTime", "TIME", true},
    {cSubDataPreview::kTimeNumberText, "PlayTime_Number", nullptr, false},
    {cSubDataPreview::kDateText, "RecodeDate", "RECODE DATE", true},
    {cSubDataPreview::kDateNumberText, "RecodeDate_Number01", nullptr, false},
    {cSubDataPreview::kClockNumberText, "RecodeDate_Number02", nullptr, false},
    {cSubDataPreview::kLivesText, "P", "P:", false},
    {cSubDataPreview::kLivesNumberText, "P_Number", nullptr, false},
    {cSubDataPreview::kPowerUpText, "PowerUpItem", "POWER UP ITEM", true},
    {cSubDataPreview::kKeyItemText, "KeyItem", "KEY ITEM", true},
    {cSubDataPreview::kTypeText, "KessrinType", nullptr, false},
};

// The single-character mode's name is a text of the save table; the episodes' are not.
constexpr const char* kSingleModeKey = "SINGLE MODE";

// An episode outside 0 to 3 gives an empty text instead of reading past the array.
const char* episodeText(uint32_t episode) {
    static constexpr const char* kTexts[4] = {"EPISODE:1", "EPISODE:2", "EPISODE:EX", "EPISODE:FINAL"};
    return episode < 4 ? kTexts[episode] : "";
}

const char* styleText(uint32_t style) {
    static constexpr const char* kTexts[3] = {"STYLE:LEGEND HUNTER", "STYLE:VETERAN", "STYLE:CASUAL"};
    return style < 3 ? kTexts[style] : "";
}

// Every value other than 1 and 2 reads as NONE.
const char* typeText(uint32_t type) {
    if (type == 1) return "KESSRIN TYPE:STATIC";
    if (type == 2) return "KESSRIN TYPE:ULTIMATE";
    return "KESSRIN TYPE:NONE";
}

// Text that does not start with a number gives 0, so an empty field prints as zeros.
int number(const QorKEMString& text) { return std::atoi(text.getCStr()); }

std::string withSuffix(const char* label, const char* suffix) { return std::string(label) + suffix; }

} // namespace

cSubDataPreview::cSubDataPreview(cWork& layoutOwner) : owner(&layoutOwner) {
    auto nodeOf = [&layoutOwner](const char* name) {
        QorVec3 at;
        layoutOwner.getObjSeqNodePosition(at, hashName(name), kOwnerLayoutPart);
        return at;
    };
    panel.parent = HudParts::nodeParams(layoutOwner, kOwnerLayoutPart, hashNameConst("Data"));
    // If the owner's layout offers no such node, the panel hangs from this screen, so its elements
    // still have a parent.
    if (panel.parent == nullptr) panel.parent = this;
    dataPosition_ = nodeOf("Data");
    // Elements under panel already inherit the place of "Data", so their offsets are measured from
    // it. With "Data" at x 100 and an item node at 130, the offset is 30; using 130 would count
    // the 100 twice.
    powerUpOrigin = nodeOf("PowerUpItem01") - dataPosition_;
    keyItemOrigin = nodeOf("KeyItem01") - dataPosition_;
    faceOrigin = nodeOf("Face01") - dataPosition_;
    // The spacing comes from the first two nodes alone. Power-up items and key items share
    // itemStep, so both rows are spaced equally.
    itemStep = nodeOf("PowerUpItem02").x - nodeOf("PowerUpItem01").x;
    faceStep = nodeOf("Face02").x - nodeOf("Face01").x;

    // Every column of both rows gets its part and its fade here, hidden. packRow later shows and
    // moves the ones a slot needs, so no parts are created when the slot changes.
    for (uint32_t i = 0; i < KeyItems::kRowLength; ++i) {
        const uint32_t power = kFirstPowerUpPart + i;
        if (QorObjSeq* seq = createObjSeq(kSpriteFile, kSpritePass, power)) seq->QorObjParams::parent = &panel;
        const char* label = kPowerUpLabels[i];
        playObjSeq(hashName(label), power);
        setObjSeqVisible(false, power);
        MenuParts::addSeqFade(*this, fades, power, hashName(withSuffix(label, "_In").c_str()),
                              hashName(withSuffix(label, "_Out").c_str()), hashName(label));
        const uint32_t key = kFirstKeyItemPart + i;
        if (QorObjSeq* seq = createObjSeq(kSpriteFile, kSpritePass, key)) seq->QorObjParams::parent = &panel;
        playObjSeq(KeyItems::getKeyItemLabel(int32_t(i)), key);
        setObjSeqVisible(false, key);
        MenuParts::addSeqFade(*this, fades, key, KeyItems::getKeyItemInLabel(int32_t(i)),
                              KeyItems::getKeyItemOutLabel(int32_t(i)), KeyItems::getKeyItemLabel(int32_t(i)));
    }
    auto* map = new HudMapImage::cBody();
    addChildWork(map, &panel);
    map->setPosition(nodeOf("Stage") - dataPosition_);
    mapImage = map;
    for (uint32_t i = 0; i < kFaceCount; ++i) {
        HudFaceIcon::cHudFaceIcon* icon = HudFaceIcon::createFaceIcon(int32_t(kSpritePass));
        icon->trackLife = false;
        addChildWork(icon, &panel);
        // The places are fixed; setData fills the icons from the left, so a small party leaves no
        // gaps.
        icon->setPosition(faceOrigin + QorVec3{float(i) * faceStep, 0.0f, 0.0f});
        faceIcons[i] = icon;
    }
    for (const TextRow& row : kTextRows) {
        cTextPart* text = createTextSprite(kFont, kTextPass, row.key);
        // A text that could not be created is left out together with its fade, and the later
        // setText calls on its key do nothing.
        if (text == nullptr) continue;
        setTextTable(kTable, row.key);
        text->textParams().parent = &panel;
        text->textParams().localMatrix.setTranslation(nodeOf(row.node) - dataPosition_);
        if (row.fromTable) text->setTableText(0, 0, row.fixed);
        else text->setText(0, 0, row.fixed != nullptr ? row.fixed : "");
        MenuParts::addPalFade(*this, fades, &text->textParams(), gPalFadeInFull, gPalFadeOutFull);
    }
    if (cTextPart* empty = createTextSprite(kFont, kTextPass, kNoDataText)) {
        // Hangs beside the panel, not below it, so it stays visible when setData hides the panel
        // for an empty slot.
        empty->textParams().parent = panel.parent;
        empty->textParams().localMatrix.setTranslation({32.0f, 0.0f, 0.0f});
        empty->setText(0, 1, "NO DATA");
        MenuParts::addPalFade(*this, fades, &empty->textParams(), gPalFadeInFull, gPalFadeOutFull);
    }
    if (QorObjSeq* mugen = createObjSeq(kSpriteFile, kSpritePass, kMugenPart)) {
        // This part is not put under panel, so it takes the full node position without subtracting
        // dataPosition_. For the same reason setData must hide it itself when the slot is empty.
        mugen->localMatrix.setTranslation(nodeOf("P_Number") + QorVec3{0.0f, -1.0f, 0.0f});
    }
    playObjSeq(MenuLabels::kMugen, kMugenPart);
    setObjSeqVisible(false, kMugenPart);
    MenuParts::addSeqFade(*this, fades, kMugenPart, MenuLabels::kMugenIn, MenuLabels::kMugenOut, MenuLabels::kMugen);
}

cSubDataPreview::~cSubDataPreview() = default;

void cSubDataPreview::startActionOpen() { startAction<&cSubDataPreview::coActionOpen>(this); }

void cSubDataPreview::startActionClose() { startAction<&cSubDataPreview::coActionClose>(this); }

// The mark belongs to the owner's layout. The owner is held weakly, so once it is gone the call
// does nothing.
void cSubDataPreview::setClearedMark(bool shown) {
    if (cWork* layout = owner.get()) layout->setObjSeqVisible(shown, kOwnerClearedPart);
}

void cSubDataPreview::setText(uint32_t key, const char* text) {
    if (cTextPart* part = getTextSprite(key)) part->setText(0, 0, text);
}

// Closes the gaps between shown items: with flags 1, 0, 1 the first part stands at the origin, the
// second is hidden and the third stands one itemStep to the right, not two. Flags must hold
// kRowLength entries.
void cSubDataPreview::packRow(uint32_t firstPart, const uint8_t* shown, const QorVec3& origin) {
    uint32_t placed = 0;
    for (uint32_t i = 0; i < KeyItems::kRowLength; ++i) {
        setObjSeqVisible(shown[i] != 0, firstPart + i);
        if (shown[i] == 0) continue;
        if (QorMatrix* m = getObjSeqParams(firstPart + i)) {
            m->setTranslation(origin + QorVec3{float(placed) * itemStep, 0.0f, 0.0f});
        }
        ++placed;
    }
}

// Works on an open or a closed panel. An index past the table returns before anything changes, so
// the previous slot stays on display.
void cSubDataPreview::setData(uint32_t slot) {
    if (slot >= GameData::kEntryCount) return;
    const GameData::cGameData& game = GameData::gameDataTable().entries[slot];
    const GameData::cGameData::LocalParams& p = game.params();
    // Hiding the panel covers its texts, items, faces and map in one step. Their old contents
    // remain but are written anew before the panel is shown for a filled slot.
    if (p.episode == kEmptyEpisode) {
        setClearedMark(false);
        panel.visible = 0;
        setTextVisible(true, kNoDataText);
        setObjSeqVisible(false, kMugenPart);
        return;
    }
    // The mark is not part of the fades, so it is shown only while the panel is fully open.
    setClearedMark(isOpen() && game.isFlagSet(0));
    panel.visible = 1;
    setTextVisible(false, kNoDataText);

    char text[48];
    // Play time counts sixtieths of a second. A value of 219660 gives 3661 seconds, shown as
    // 0001:01:01.
    const uint32_t seconds = std::min(p.playTime / 60u, kMaxSeconds);
    std::snprintf(text, sizeof text, "%04u:%02u:%02u", seconds / 3600u, seconds / 60u % 60u, seconds % 60u);
    setText(kTimeNumberText, text);

    GameData::SaveTime written;
    game.getSaveTime(written);
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", number(written.year), number(written.month), number(written.day));
    setText(kDateNumberText, text);
    std::snprintf(text, sizeof text, "%04d:%02d:%02d", number(written.hour), number(written.minute),
                  number(written.second));
    setText(kClockNumberText, text);

    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const uint32_t currentSlot = system != nullptr ? system->params().currentSlot : 0;
    // Casual style has endless lives, except when the current slot is the boss-rush slot.
    const bool casualEndless = currentSlot != kBossRushSlot && p.difficulty == kCasualStyle;
    const uint32_t lives = p.player.lives;
    // Two digits are the limit: 7 lives show as 07 and 99 as 99. From 100 on, or with endless
    // lives, the number is hidden and the sign takes its place.
    std::snprintf(text, sizeof text, "%02u", std::min(casualEndless ? 100u : lives, 99u));
    setText(kLivesNumberText, text);
    const bool endless = casualEndless || lives > 99;
    setObjSeqVisible(endless, kMugenPart);
    setTextVisible(!endless, kLivesNumberText);

    for (uint32_t key : {kTimeNumberText, kDateNumberText, kClockNumberText, kEpisodeText, kStyleText}) {
        setTextVisible(true, key);
    }
    if (p.episode == kSingleEpisode) {
        if (cTextPart* part = getTextSprite(kEpisodeText)) part->setTableText(0, 0, kSingleModeKey);
    } else {
        setText(kEpisodeText, episodeText(p.episode));
    }
    setText(kStyleText, styleText(p.difficulty));

    // One text part serves two purposes: the boss difficulty in the single-character mode, and
    // otherwise the type, if its flag is set. In the remaining case it is hidden, so the line of
    // the slot shown before does not linger.
    if (p.episode == kSingleEpisode) {
        setText(kTypeText, p.bossDifficulty == 1 ? "BOSS DIFFICULTY:HARD" : "BOSS DIFFICULTY:NORMAL");
        setTextVisible(true, kTypeText);
    } else if (system != nullptr && (system->params().flags & kTypeQuestionFlag) != 0) {
        setText(kTypeText, typeText(p.optionWord));
        setTextVisible(true, kTypeText);
    } else {
        setTextVisible(false, kTypeText);
    }

    // The buffer is used twice, so the power-up row must be packed before the key items overwrite
    // it.
    uint8_t row[KeyItems::kRowLength];
    KeyItems::getPowerUpItemStates(row, &game);
    packRow(kFirstPowerUpPart, row, powerUpOrigin);
    KeyItems::getProgressMarks(row, &game);
    packRow(kFirstKeyItemPart, row, keyItemOrigin);

    if (HudMapImage::cBody* map = mapImage.get()) {
        map->setImage(int32_t(p.episode), int32_t(p.stage));
        // An open panel shows the new stage at once; a closed one when it next opens.
        if (isOpen()) {
            map->playObjSeq(map->loopLabel, HudMapImage::cBody::kPart);
            map->setObjSeqVisible(true, HudMapImage::cBody::kPart);
        }
    }

    uint32_t next = 0;
    for (uint32_t id : kPartyOrder) {
        if (!game.isFlagSet(64 + id)) continue;
        // The place is used up before the icon is tested, so a missing icon leaves its place empty
        // and does not shift the others. With characters 1 and 4 in the party, 4 comes first in
        // kPartyOrder and takes icon 0, and 1 takes icon 1.
        HudFaceIcon::cHudFaceIcon* icon = faceIcons[next++].get();
        if (icon == nullptr) continue;
        icon->gameData = &GameData::gameDataTable().entries[slot];
        icon->setCharacter(int32_t(id));
        icon->setSubWeapon(int32_t(p.player.level[id]));
    }
    // Clears the places left over, since otherwise faces from a larger party shown before would
    // remain.
    for (; next < kFaceCount; ++next) HudFaceIcon::setFaceIconCharacter(faceIcons[next].get(), HudFaceIcon::cHudFaceIcon::kNoCharacter);
}

// Starts all fades together, then waits for the map and the listed fades. The face icons are
// started too but not waited for.
QorCo cSubDataPreview::coActionOpen(QorCoArgs&) {
    if (HudMapImage::cBody* map = mapImage.get()) map->fadeIn();
    FadeComponent::fadeInAll(fades, false);
    for (auto& icon : faceIcons) {
        if (icon) icon->fadeIn();
    }
    while (mapImage && mapImage->isBusy()) co_await qorNextFrame();
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // Open is set and busy cleared in one write, after the waits. A setData call during the fade
    // in therefore still treats the panel as closed.
    state = (state & ~kBusy) | kOpen;
    co_return;
}

QorCo cSubDataPreview::coActionClose(QorCoArgs&) {
    // Cleared before the fades start, so a setData call while closing can neither bring back the
    // cleared mark nor restart the map's loop animation.
    state &= ~kOpen;
    setClearedMark(false);
    if (HudMapImage::cBody* map = mapImage.get()) map->fadeOut();
    FadeComponent::fadeOutAll(fades, false);
    for (auto& icon : faceIcons) {
        if (icon) icon->fadeOut();
    }
    while (mapImage && mapImage->isBusy()) co_await qorNextFrame();
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    endAction();
    co_return;
}

} // namespace SubFileSelect
