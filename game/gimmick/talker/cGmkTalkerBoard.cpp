/*
 * Builds hint boards and runs their talk windows. The constructor first drops boards that do not
 * suit the player count or game mode, then sets up the picture, hit and freeze data and starts the
 * base class's talk check. When that check picks a player, coTalk opens a window, fills it with
 * the pages pagesOf() keeps for the board id, and polls it until it is finished. The look and the
 * board id are independent: one selects labels, the other text.
 */
#include "game/gimmick/talker/cGmkTalkerBoard.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/event/EventFunctions.h"
#include "game/framework/links/cFontLinks.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cTalkLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"

namespace {

constexpr const char* kOsb = "Set13_01.osb";
constexpr uint32_t kRenderPass = 14;
constexpr int32_t kWindowRoot = 21;
constexpr uint32_t kPureFreeze = 4;
constexpr uint8_t kHitBit4 = 0x10;
constexpr int32_t kPartyBoard = 2;
constexpr int32_t kUltimateBoard = 20;
constexpr uint32_t kUltimateMode = 2;

// The look counts from 0 and the labels from 1: look 0 with an empty suffix gives Set13_01, look 9
// with _stomp gives Set13_10_stomp.
std::string lookName(uint32_t look, const char* suffix) {
    char text[32];
    std::snprintf(text, sizeof text, "Set13_%02u%s", look + 1, suffix);
    return text;
}

// The ice block of every look, and its two frozen labels.
const cHitWork::FreezeBox kIceBlock = {0.0f, 16.0f, 32.0f, 32.0f};

const cHitWork::FreezeSpriteEntry* freezeEntries() {
    // Built on the first call and never resized, so the pointers that boards keep into it stay
    // valid for the rest of the program.
    static const std::vector<cHitWork::FreezeSpriteEntry> entries = [] {
        std::vector<cHitWork::FreezeSpriteEntry> out(cGmkTalkerBoard::kLooks);
        for (uint32_t look = 0; look < cGmkTalkerBoard::kLooks; ++look) {
            out[look].freezeBoxes = &kIceBlock;
            out[look].freezeBoxCount = 1;
            out[look].freezeLabel = hashName(lookName(look, "_frozen0").c_str());
            out[look].blinkLabel = hashName(lookName(look, "_frozen1").c_str());
        }
        return out;
    }();
    return entries.data();
}

// A board loses no life to hits; freezing attacks freeze it.
const HitParam::LifeRecord kLife = {1.0f, 0};

const HitParam::DefenceEntry kDefence = GmkQuery::freezeOnlyDefence(0.0f);

using Pages = std::vector<TalkLine>;

// Numbers run from 00: SUB_WEAPON with a count of 4 gives SUB_WEAPON_00 to SUB_WEAPON_03.
Pages textPages(const char* prefix, int count) {
    Pages out;
    char key[48];
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "%s_%02d", prefix, i);
        out.emplace_back(key, 0.0f);
    }
    return out;
}

// Pages with pictures: {text number, picture number} in order; a picture number below 0 shows
// text only.
Pages picturePages(const char* prefix, const char* picture, std::initializer_list<std::pair<int, int>> numbers) {
    Pages out;
    char key[48], label[48];
    for (const auto& [text, pic] : numbers) {
        // Text and picture numbers are separate because they can differ: the pair {5, 4} of PUMBLE
        // joins the text PUMBLE_05 to the picture Tips_Pumble04.
        std::snprintf(key, sizeof key, "%s_%02d", prefix, text);
        if (pic < 0) {
            out.emplace_back(key, 0.0f);
            continue;
        }
        std::snprintf(label, sizeof label, "Tips_%s%02d", picture, pic);
        out.emplace_back(key, hashName(label), 0.0f);
    }
    return out;
}

}  // namespace

const std::vector<TalkLine>& cGmkTalkerBoard::pagesOf(int32_t board) {
    // The table is filled once, on first use, and lives on, so the returned reference can be held
    // while a talk runs. The keys have gaps: ids 3 to 15 are absent and get the shared empty list.
    static const std::map<int32_t, Pages> table = {
        {0, textPages("SUB_WEAPON", 4)},
        {1, textPages("CHARA_CHANGE", 5)},
        {2, textPages("HYOUTAN", 3)},
        {16, picturePages("PALVENA", "Palvena", {{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {17, picturePages("ORVICK", "Orvick", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}})},
        {18, picturePages("PUMBLE", "Pumble", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 4}})},
        {19, picturePages("DANPAKUTOU", "Danpakutou", {{0, -1}, {1, 1}, {2, 2}, {3, 3}})},
        {20, picturePages("ULTIMATE", "Ultimate", {{0, -1}, {1, 1}, {2, 2}, {3, 3}})},
        {21, picturePages("RESURRECTION", "Palvena", {{0, 4}})},
        {22, picturePages("LUVIRA", "Luvira", {{0, 0}, {1, 1}, {2, 2}})},
        {23, picturePages("TEMRICK", "Temrick", {{0, 0}, {1, 1}})},
        {24, picturePages("DREVAN", "Drevan", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}})},
    };
    static const Pages none;
    auto it = table.find(board);
    return it != table.end() ? it->second : none;
}

cGmkTalkerBoard::cGmkTalkerBoard(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkTalkerBase(a, b, c, d, e) {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    // Without a slot the mode becomes 3, which differs from kUltimateMode, so the board with id 20
    // is removed in that case too.
    const uint32_t mode = slot != nullptr ? slot->getModeWord() : 3u;
    const uint32_t playerCount = cWorkLinks::gameManager().playerCount();
    // The party board needs at least two players and the ultimate board needs its mode; the other
    // ids are kept in every mode.
    if ((b == kPartyBoard && playerCount <= 1) || (b == kUltimateBoard && mode != kUltimateMode)) {
        // Returning here skips start(), so a dropped board gets no picture, prompt or talk check
        // while it waits to be removed.
        requestEnd();
        return;
    }
    subKind = kSubKind;
    setPosition(position);
    visible = 1;
    hits().flags &= static_cast<uint8_t>(~kHitBit4);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    // The look can be any byte when it comes through create(), so it is checked before it indexes
    // the freeze table. A board with look 10 or more still takes hits data and can be talked to.
    if (look() < kLooks) {
        playObjSeq(lookLabel(), 0);
        freezing().sprites = &freezeEntries()[look()];
        freezing().spriteCount = 1;
    }
    start();
}

cGmkTalkerBoard::~cGmkTalkerBoard() { releaseWindow(); }

uint32_t cGmkTalkerBoard::lookLabel() const {
    return look() < kLooks ? hashName(lookName(look(), "").c_str()) : 0u;
}

uint32_t cGmkTalkerBoard::stompLabel() const {
    return look() < kLooks ? hashName(lookName(look(), "_stomp").c_str()) : 0u;
}

// A pure freeze attack must not play the stomp label, as the frozen labels take over the picture;
// other attacks do play it.
void cGmkTalkerBoard::onDamage(DamageInfo& info) {
    if (info.attackKind != kPureFreeze && look() < kLooks) playObjSeq(stompLabel(), 0);
}

// The base handles the thaw first, then the normal label replaces the frozen one.
void cGmkTalkerBoard::onFreezeEnd() {
    cGmkTalkerBase::onFreezeEnd();
    if (look() < kLooks) playObjSeq(lookLabel(), 0);
}

// Clearing the pointer makes a second call harmless, which matters because both the talk's
// clean-up and the destructor come through here.
void cGmkTalkerBoard::releaseWindow() {
    if (window) window->requestEnd();
    window = nullptr;
}

QorCo cGmkTalkerBoard::coTalk(QorCoArgscoTalk& args) {
    // This test precedes the clean-up, so a talk refused because another window is open touches
    // nothing.
    if (cWorkLinks::talk().isTalkWindowOpen()) co_return;
    // Registered before the window is created, so that each later way out of this coroutine
    // releases it.
    auto cleanup = co_await qorCleanup([this] { releaseWindow(); });
    window = cWorkLinks::talk().createTalkWindow(1, args.player);
    // The window's text, set once it opens, shows the buttons of the player who reads it.
    if (window) cWorkLinks::fonts().setFontButtonVariables(args.player);
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kWindowRoot) : nullptr;
    if (!window || root == nullptr) {
        window = nullptr;
        co_return;
    }
    // On the screen: the camera's own parameters carry its movement.
    window->QorObjParams::parent = getScreenParams();
    // The window joins the layer tree and gets its screen parent before its lines are opened.
    root->addChild(window.get());
    cWorkLinks::talk().openTalkLines(*window, pagesOf(boardId()), {}, true, false);
    for (;;) {
        int32_t line = 0, answer = 0;
        // The line and answer are outputs the call requires; only the finished result is used
        // here. It is tested before the end request, so a window that is already done leaves by
        // the normal path.
        if (cWorkLinks::talk().talkWindowState(*window, line, answer)) break;
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // A read window goes with the talk (the clean-up above): left in the tree it would keep the
    // talk-window flag set, and every board locked and the pause refused with it.
    co_return;
}

QorWorkBase::SPtr cGmkTalkerBoard::create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c,
                                          int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmkTalkerBoard(position, a, b, c, d, e));
}
