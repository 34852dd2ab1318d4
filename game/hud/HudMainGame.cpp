/*
 * Builds the in-game HUD around one layout sprite and keeps it in step with the current game data
 * slot. Sprite parts, texts and child gauges hang from named nodes of that layout, so the layout
 * is created first. After that coUpdate runs the update methods once a frame; they compare the
 * slot's values with the last ones shown and touch the sprites on a change, since setting a text
 * or starting a fade each frame would be wasted or would restart it. Fading in and out runs as
 * separate actions that pass the request on to the children.
 */
#include "game/hud/HudMainGame.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "game/app/GameData.h"
#include "game/app/sGameManager.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
#include "game/hud/cTextSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace HudMainGame {
namespace {

using GameData::cGameData;

constexpr const char* kTextFont = "BMPFont2.bfb";
constexpr const char* kTextTable = "MainGame.ttb";
constexpr uint32_t kTextPass = 3;
constexpr uint32_t kMarkPass = 2;
constexpr uint32_t kLayoutPass = 0;
constexpr uint32_t kTextCount = 8;
// The notice texts sit in a small window, in picture pixels, where the empty slot's gauge would
// be: the layout starts both gauges at the window's left edge and spaces the rows so that a
// notice, which stands taller than a gauge, keeps clear of the gauge in the row above it.
constexpr float kJoinClip[4] = {-168.0f, 88.0f, 64.0f, 32.0f};
// In this episode just the first player's gauge is updated, and the second player's label and
// notice start hidden.
constexpr uint32_t kFinalEpisode = 4;
constexpr uint32_t kBossRushSlot = 32;
constexpr uint32_t kUnlimitedLivesDifficulty = 2;
constexpr uint32_t kMaxLives = 100;
constexpr uint32_t kMaxScore = 9999999;
// The first of a run of flags, one per character id: character 5 has joined when flag 69 is set.
constexpr uint32_t kJoinedFlag = 64;
constexpr uint32_t kUnlimitedWeaponOption = 0x1;
constexpr float kFramesPerSecond = 60.0f;
// Cue i is played from bank i of the next table.
constexpr uint32_t kLifeUpCues[2] = {3419482414u, 3419482555u};
constexpr uint32_t kLifeUpBanks[2] = {0x8002, 0x8003};
// Party members fill the face row in this order.
constexpr uint32_t kSwitchOrder[8] = {0, 7, 4, 1, 5, 2, 3, 6};

// Sprite parts made from nodes of the layout, with whether they show at first.
struct NodePart {
    uint32_t key;
    uint32_t parent;
    const char* node;
    bool shown;
};
// Made in this order, so a parent must stand before its children: part 11 hangs from a node of
// part 1.
constexpr NodePart kNodeParts[] = {
    {1, 0, "Root", true},        {2, 0, "1P_LifeGauge", false}, {3, 0, "2P_LifeGauge", false},
    {4, 0, "Face01", false},     {5, 0, "Face02", false},       {6, 0, "Weapon01", false},
    {7, 0, "Weapon02", false},   {8, 0, "Time_Number", false},  {9, 0, "1Up", true},
    {10, 0, "1Up_Gauge", true},  {11, 1, "Parts", true},        {14, 0, "BossGauge", false},
};
// The node each text hangs from; null: the HUD itself (the notices, placed by their tickers).
constexpr const char* kTextNodes[kTextCount] = {"1p", "2P", nullptr, nullptr, "Wp", "Time_Number", "P", "P_Number"};

bool hasJoined(const cGameData& slot, uint32_t character) { return slot.isFlagSet(kJoinedFlag + character); }

cHitWork* bodyOf(uint32_t player) { return cWorkLinks::players().playerBody(player); }

} // namespace

// The order matters: the texts hang from nodes of the layout made in buildParts, and buildChildren
// attaches its tickers to the notice texts made in buildTexts.
cHudMainGame::cHudMainGame() {
    buildParts();
    buildTexts();
    buildChildren();
    setTableText(0, 0, "P2_JOIN", kJoinText);
    setTableText(0, 0, "P2_JOIN", kJoinText + 1);
    setTableText(0, 0, "P1", kP1Text);
    setTableText(0, 0, "P2", kP2Text);
    setTableText(0, 0, "P", kPText);
    visible = 0;
    const cGameData* slot = GameData::getCurrentGameData();
    if (slot != nullptr && slot->getEpisode() == kFinalEpisode) {
        setTextVisible(false, kP2Text);
        setTextVisible(false, kJoinText + 1);
    }
    // Runs outside the two action groups that fadeIn stops, so the updates go on through the
    // fades.
    startCo<&cHudMainGame::coUpdate>(this, kGroupPost);
}

cHudMainGame::~cHudMainGame() = default;

void cHudMainGame::buildParts() {
    createObjSeq(HudParts::kSpriteFile, kLayoutPass, kLayoutPart);
    playObjSeq(hashName("Layout_Hud"), kLayoutPart);
    for (const NodePart& part : kNodeParts) {
        addObjSeqNodePart(part.parent, hashName(part.node), part.key);
        setObjSeqVisible(part.shown, part.key);
    }
    // The two marks stand in for the weapon points and the lives when these are unlimited;
    // updateNumbers switches between mark and number.
    HudParts::createNodeSeq(*this, kMarkPass, kWeaponMugenPart, kLayoutPart, hashName("Wp"), {0.0f, -1.0f, 0.0f});
    HudParts::createNodeSeq(*this, kMarkPass, kLivesMugenPart, kLayoutPart, hashName("P_Number"), {});
    for (uint32_t key : {uint32_t(kWeaponMugenPart), uint32_t(kLivesMugenPart)}) {
        playObjSeq(hashName("Mugen"), key);
        setObjSeqVisible(false, key);
    }
    addSeqFade(kFramePart, "Hud_Base_Parts");
    for (uint32_t key : {uint32_t(kTimePart), uint32_t(kOneUpPart), uint32_t(kLivesMugenPart), uint32_t(kWeaponMugenPart)}) {
        addPalFade(getObjSeq(key));
    }
    addSeqFade(kOneUpGaugePart, "1Up_Gauge_On");
}

void cHudMainGame::buildTexts() {
    for (uint32_t key = 0; key < kTextCount; ++key) {
        cTextPart* text = createTextSprite(kTextFont, kTextPass, key);
        if (text == nullptr) continue;
        if (kTextNodes[key] != nullptr) {
            if (QorObjParams* node = HudParts::nodeParams(*this, kLayoutPart, hashName(kTextNodes[key]))) {
                text->textParams().parent = node;
            }
        }
        // Just the texts filled by setTableText need the table; the number texts receive formatted
        // strings.
        if (key <= kJoinText + 1 || key == kPText) setTextTable(kTextTable, key);
        addPalFade(&text->textParams());
    }
}

void cHudMainGame::buildChildren() {
    QorVec3 first, second;
    // The distance between the two players' rows, taken from the layout so that the rows follow
    // its design.
    const float dy = getObjSeqNodePosition(second, hashName("2P_LifeGauge"), kLayoutPart).y -
                     getObjSeqNodePosition(first, hashName("1P_LifeGauge"), kLayoutPart).y;
    for (uint32_t i = 0; i < 2; ++i) {
        HudLifeGauge::cHudLifeGauge* gauge = HudLifeGauge::createLifeGauge();
        // Both gauges hang from the first player's node, and the second is moved down or up by dy.
        // The faces below work the same way: icon 2 sits at the first face node plus twice dx.
        addChildAt(gauge, hashName("1P_LifeGauge"), {0.0f, float(i) * dy, 0.0f});
        lifeGauges[i] = gauge;
    }
    QorVec3 face1, face2;
    const float dx = getObjSeqNodePosition(face2, hashName("Face02"), kLayoutPart).x -
                     getObjSeqNodePosition(face1, hashName("Face01"), kLayoutPart).x;
    for (uint32_t i = 0; i < kFaceCount; ++i) {
        HudFaceIcon::cHudFaceIcon* icon = HudFaceIcon::createFaceIcon(int32_t(kMarkPass));
        addChildAt(icon, hashName("Face01"), {float(i) * dx, 0.0f, 0.0f});
        faceIcons[i] = icon;
    }
    HudBossGauge::cBody* boss = new HudBossGauge::cBody();
    addChildAt(boss, hashName("BossGauge"), {});
    bossGauge = boss;

    const char* gaugeNodes[2] = {"1P_LifeGauge", "2P_LifeGauge"};
    for (uint32_t i = 0; i < 2; ++i) {
        auto* text = dynamic_cast<cTextSprite*>(getTextSprite(kJoinText + i));
        auto* scroll = new TextScrollComponent::cBody(text);
        scroll->setClipRect(kJoinClip, true);
        QorVec3 base;
        getObjSeqNodePosition(base, hashName(gaugeNodes[i]), kLayoutPart);
        // The ticker's base is the gauge node of the same player with 1 added to y.
        scroll->setBasePosition(base + QorVec3{0.0f, 1.0f, 0.0f});
        addChild(scroll);
        joinScrolls[i] = scroll;
    }
}

// The offset is relative to the node. A child that is not a cWork is still attached, but its
// offset is left out.
void cHudMainGame::addChildAt(QorWorkBase* child, uint32_t nodeLabel, const QorVec3& offset) {
    addChildWork(child, HudParts::nodeParams(*this, kLayoutPart, nodeLabel));
    if (auto* work = dynamic_cast<cWork*>(child)) work->setPosition(offset);
}

// Derives the three labels from one name: "1Up_Gauge_On" also gives "1Up_Gauge_On_In" and
// "1Up_Gauge_On_Out".
void cHudMainGame::addSeqFade(uint32_t partKey, const char* name) {
    const std::string loop = name;
    SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(
        getObjSeq(partKey), HudParts::labelHash(loop + "_In"), HudParts::labelHash(loop + "_Out"), HudParts::labelHash(loop));
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
}

void cHudMainGame::addPalFade(QorObjParams* target) {
    using namespace PaletteAnimLikeFadeComponent;
    cPalFade* fade = cPalFade::createWithSettings(target, gPalFadeInFull, gPalFadeOutFull);
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
}

void cHudMainGame::fadeIn() {
    // Shown at once: a scene that hides the HUD in the frames before the action's first step
    // (the stage event manager's hide reasons) keeps it hidden.
    visible = 1;
    // Started over, the fades would blank a HUD already in for their first frame.
    if (fadedIn) return;
    // From here until fadeOut clears the flag, further calls just make the HUD visible again.
    fadedIn = true;
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    startCo<&cHudMainGame::coActionFadeIn>(this, kGroupAction);
}

void cHudMainGame::fadeOut() {
    fadedIn = false;
    switchAction<&cHudMainGame::coActionFadeOut>(this);
}

// True from the start of a fade in, not from its end. visible is tested as well because a scene
// can hide the HUD while it is still faded in.
bool cHudMainGame::isShown() const { return visible != 0 && fadedIn; }

HudBossGauge::cBody* cHudMainGame::getBossGauge() const { return bossGauge.get(); }

void cHudMainGame::flashFallenFaces() {
    const cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr) return;
    uint32_t k = 0;
    for (uint32_t c : kSwitchOrder) {
        if (!hasJoined(*slot, c)) continue;
        // k advances for joined characters alone, in the same order as in updateFaceIcons, so it
        // reaches the icon that shows this character. It also advances past an icon that is gone,
        // which keeps the others matched.
        HudFaceIcon::cHudFaceIcon* icon = faceIcons[k++].get();
        if (icon != nullptr && slot->getCharacterLife(c) <= 0.0f) icon->flashTimer = 15.0f;
    }
}

// Chooses the wording of the notices; whether a notice shows is decided in updateLifeGauges.
void cHudMainGame::updateJoinTexts() {
    for (uint32_t i = 0; i < 2; ++i) {
        // A free second player place offers joining in both rows, while a rescue counts for the
        // player of that row.
        const bool join = cWorkLinks::players().canSecondPlayerJoin() || cWorkLinks::players().canPlayerBeRescued(i);
        if (join == joinShown[i]) continue;
        joinShown[i] = join;
        setTableText(0, 0, join ? "P2_JOIN" : "P2_WAIT", kJoinText + i);
        // The new text starts its scroll from the beginning, not from where the old one had got
        // to.
        if (TextScrollComponent::cBody* scroll = joinScrolls[i].get()) scroll->restart();
    }
}

// Needs a current slot, which coUpdate checks. It also stores shownCharacter, which
// updateFaceIcons and both fade actions read.
void cHudMainGame::updateLifeGauges() {
    cGameData* slot = GameData::getCurrentGameData();
    bool empty[2];
    for (uint32_t i = 0; i < 2; ++i) {
        shownCharacter[i] = int32_t(slot->getPlayerCharacter(i));
        const cHitWork* body = bodyOf(i);
        // A row counts as empty without a character, without a body, or while bit 0x1 of the
        // body's work flags is set.
        empty[i] = shownCharacter[i] == 255 || body == nullptr || (body->workFlags & 0x1) != 0;
    }
    // With no player in play the rows stay as they were, so neither notice is brought up.
    if (empty[0] && empty[1]) return;
    const uint32_t slots = slot->getEpisode() == kFinalEpisode ? 1 : 2;
    for (uint32_t i = 0; i < slots; ++i) {
        HudLifeGauge::cHudLifeGauge* gauge = lifeGauges[i].get();
        if (gauge == nullptr) continue;
        if (empty[i]) {
            // A gauge in the middle of a fade is left to finish; the row is turned into a notice
            // on a later pass.
            if (!gauge->busy) {
                setTextVisible(true, kJoinText + i);
                gauge->visible = 0;
                FadeComponent::fadeOutAll(gauge->fades, true);
                shownLife[i] = 0;
                shownMaxLife[i] = 0;
            }
            continue;
        }
        // Restarting the resting animations every frame would hold them at their first frame,
        // so the gauge is faded in when it comes back, not each frame it stays.
        if (!gauge->busy && gauge->visible == 0) {
            setTextVisible(false, kJoinText + i);
            gauge->visible = 1;
            FadeComponent::fadeInAll(gauge->fades, true);
        }
        const uint32_t character = uint32_t(shownCharacter[i]);
        const float lifeValue = slot->getCharacterLife(character);
        uint32_t life = lifeValue > 0.0f ? uint32_t(lifeValue) : 0;
        // Truncation would show a character with 0.4 life as having none, so any life above zero
        // lights at least one cell. 7.9 lights 7.
        if (life == 0 && lifeValue > 0.0f) life = 1;
        const float maxValue = slot->getCharacterMaxLife(character);
        const uint32_t max = maxValue > 0.0f ? uint32_t(maxValue) : 0;
        if (life != shownLife[i]) {
            shownLife[i] = life;
            gauge->setValue(life);
        }
        if (max != shownMaxLife[i]) {
            shownMaxLife[i] = max;
            gauge->setMax(max);
        }
    }
}

// Must run after updateLifeGauges, whose shownCharacter decides the cursors. Joined characters
// fill the row without gaps: with 0, 1 and 5 in the party, the icons show 0, 1 and 5 in that
// order, and the rest are cleared.
void cHudMainGame::updateFaceIcons() {
    const cGameData* slot = GameData::getCurrentGameData();
    uint32_t n = 0;
    for (uint32_t c : kSwitchOrder) {
        if (!hasJoined(*slot, c)) continue;
        HudFaceIcon::cHudFaceIcon* icon = faceIcons[n++].get();
        if (icon == nullptr) continue;
        icon->setCharacter(int32_t(c));
        // Must follow setCharacter, which resets the sub-weapon when the character changes.
        icon->setSubWeapon(int32_t(slot->getSubWeapon(c)));
        int32_t cursor = 0;
        bool fallen = false;
        for (uint32_t p = 0; p < 2; ++p) {
            if (slot->getPlayerCharacter(p) == c) {
                // A player whose character is down gives no cursor to it, although the slot still
                // names that character.
                fallen = !cWorkLinks::players().isPlayerAlive(p);
                break;
            }
        }
        if (!fallen) {
            // The first player wins if both are on the same character.
            if (int32_t(c) == shownCharacter[0]) cursor = 1;
            else if (int32_t(c) == shownCharacter[1]) cursor = 2;
        }
        if (cursor != icon->cursor) icon->setCursor(cursor);
    }
    // n goes on from the last joined character, so icons left over from a larger party are
    // emptied.
    for (; n < kFaceCount; ++n) {
        if (HudFaceIcon::cHudFaceIcon* icon = faceIcons[n].get()) icon->setCharacter(HudFaceIcon::cHudFaceIcon::kNoCharacter);
    }
}

// Weapon points, time and lives each have an unlimited state, held as kUnlimited in the same
// variable as the number, so one comparison catches both a new number and a switch to or from
// unlimited.
void cHudMainGame::updateNumbers() {
    const cGameData* slot = GameData::getCurrentGameData();
    const sGameManager* manager = sGameManager::instance();
    const bool unlimitedPoints = manager != nullptr && (manager->localParams->flags & kUnlimitedWeaponOption) != 0;
    const int32_t points = unlimitedPoints ? kUnlimited : int32_t(slot->params().player.weaponPoints);
    const int32_t maxPoints = int32_t(slot->params().player.maxWeaponPoints);
    if (points != shownWeaponPoints || maxPoints != shownMaxWeaponPoints) {
        shownWeaponPoints = points;
        shownMaxWeaponPoints = maxPoints;
        QorKEMString text;
        // Limited points read like "05/20". Unlimited ones leave just "/20", moved by 16, with the
        // mark shown beside it.
        if (points == kUnlimited) {
            text.format("/%02d", maxPoints);
        } else {
            text.format("%02d/%02d", points, maxPoints);
        }
        setTextAligned(0, 0, text.getCStr(), kWeaponText);
        if (QorMatrix* m = getTextParams(kWeaponText)) m->setTranslation({points == kUnlimited ? 16.0f : 0.0f, 0.0f, 0.0f});
        setObjSeqVisible(points == kUnlimited, kWeaponMugenPart);
    }

    const bool bossRush = slot->getSlotIndex() == kBossRushSlot;
    const uint32_t timer = manager != nullptr ? manager->localParams->stageTimer : 0;
    // The timer counts frames: 7200 to 7259 all give 120, so the text is rewritten once a second.
    // Boss rush and any difficulty but 0 have no time limit.
    const int32_t time = bossRush || slot->getDifficulty() != 0 ? kUnlimited : int32_t(timer / uint32_t(kFramesPerSecond));
    if (time != shownTime) {
        shownTime = time;
        if (time != kUnlimited) {
            QorKEMString text;
            text.format("%03d", time);
            setTextAligned(0, 0, text.getCStr(), kTimeText);
        }
        // Text and mark are shown in turn, never together; the text keeps its old content while it
        // is hidden.
        setTextVisible(time != kUnlimited, kTimeText);
        setObjSeqVisible(time == kUnlimited, kTimePart);
    }

    int32_t lives = int32_t(slot->getLives());
    // Boss rush keeps its count of lives even at the difficulty that otherwise makes them
    // unlimited.
    if (!bossRush && slot->getDifficulty() == kUnlimitedLivesDifficulty) lives = kUnlimited;
    if (lives != shownLives) {
        shownLives = lives;
        if (lives != kUnlimited) {
            QorKEMString text;
            // Up to 100 lives can be stored by the extra life rule, but the display stops at 99 to
            // stay at two digits.
            text.format("%02d", std::min(lives, 99));
            setTextAligned(0, 0, text.getCStr(), kLivesText);
        }
        setTextVisible(lives != kUnlimited, kLivesText);
        setObjSeqVisible(lives == kUnlimited, kLivesMugenPart);
    }
}

// Turns score into extra lives and shows the rest as progress. This writes to the slot, so it is
// part of the game's rules and not just display.
void cHudMainGame::updateLifeUpGauge() {
    cGameData* slot = GameData::getCurrentGameData();
    uint32_t score = slot->params().score;
    if (score == shownScore) return;
    // Holds the score as read, before any conversion. After a conversion the stored rest differs
    // from it, so the next frame passes through once more, converts nothing and sets the same
    // width.
    shownScore = score;
    const uint32_t difficulty = slot->getDifficulty();
    const uint32_t perLife = getOneUpScore(difficulty);
    float width = 0.0f;
    bool added = false;
    // A difficulty without extra lives converts nothing (and divides by nothing).
    if (perLife != 0) {
        // If a life cost 1000, a score of 2500 would give two lives and leave 500, for a width of
        // 16.
        while (score >= perLife) {
            score -= perLife;
            // With unlimited lives the score is still used up, but the count of lives stays
            // untouched.
            if (difficulty != kUnlimitedLivesDifficulty) slot->setLives(std::min(slot->getLives() + 1, kMaxLives));
            const uint32_t stored = std::min(score, kMaxScore);
            // The slot is marked as changed only when the stored score really differs.
            if (stored != slot->params().score) {
                slot->params().score = stored;
                slot->markChanged();
            }
            added = true;
        }
        // Rounded up, so any score above zero shows at least 1 of the 32 units.
        width = std::min(32.0f, std::ceil(float(score) * 32.0f / float(perLife)));
    }
    HudParts::setScaleX(*this, kOneUpGaugePart, width);
    // Started once however many lives were gained, so the sound and flash do not pile up.
    if (added) startCo<&cHudMainGame::coLifeUp>(this, kLifeUpGroup);
}

// The update methods use the current slot without testing it themselves, so this test must stay in
// front of them, and the life gauges must come before the faces.
QorCo cHudMainGame::coUpdate(QorCoArgs&) {
    for (;;) {
        // Without a selected slot there is nothing to show this frame.
        if (GameData::getCurrentGameData() != nullptr) {
            updateJoinTexts();
            updateLifeGauges();
            updateFaceIcons();
            updateNumbers();
            updateLifeUpGauge();
        }
        co_await qorNextFrame();
    }
}

QorCo cHudMainGame::coLifeUp(QorCoArgs&) {
    for (int i = 0; i < 2; ++i) {
        SePlayer sound;
        playSe(sound, kLifeUpCues[i], kLifeUpBanks[i], 0.0f);
    }
    playObjSeq(hashName("1Up_Flash"), kOneUpPart);
    // Holds the flash for kLifeUpFrames before the normal animation returns; the coroutine has its
    // own group, so the HUD's fades do not cut it short.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kLifeUpFrames);
    playObjSeq(hashName("1Up"), kOneUpPart);
    co_return;
}

QorCo cHudMainGame::coActionFadeIn(QorCoArgs&) {
    for (uint32_t i = 0; i < 2; ++i) {
        // An empty row shows its notice, so its gauge is not faded in.
        if (shownCharacter[i] == 255) continue;
        if (HudLifeGauge::cHudLifeGauge* gauge = lifeGauges[i].get()) gauge->fadeIn();
    }
    for (auto& icon : faceIcons) {
        if (HudFaceIcon::cHudFaceIcon* live = icon.get()) live->fadeIn();
    }
    // Covers the HUD's own parts and texts; gauges and icons keep their own lists and were started
    // above. Nothing waits here for the fades to end.
    FadeComponent::fadeInAll(fades, false);
    co_return;
}

QorCo cHudMainGame::coActionFadeOut(QorCoArgs&) {
    for (uint32_t i = 0; i < 2; ++i) {
        // The same test as for fading in: a gauge without a character has nothing to fade.
        if (shownCharacter[i] == 255) continue;
        if (HudLifeGauge::cHudLifeGauge* gauge = lifeGauges[i].get()) gauge->fadeOut();
    }
    for (auto& icon : faceIcons) {
        if (HudFaceIcon::cHudFaceIcon* live = icon.get()) live->fadeOut();
    }
    FadeComponent::fadeOutAll(fades, false);
    visible = 0;
    co_return;
}

} // namespace HudMainGame
