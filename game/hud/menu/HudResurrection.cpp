/*
 * Builds the party's resurrection display hidden, then runs one of three actions on it. The
 * constructor reads the current slot once for the difficulty, the lives and the joined characters,
 * so the row of faces does not follow later changes to the party. open, close and resurrect each
 * raise kBusy and switch to a coroutine that drops it at its end, which is what a caller polls
 * through isBusy. Opening and closing drive the fades gathered in one list, while the face icons
 * fade by their own calls. The resurrection writes only to the slot and the lives text and leaves
 * the display open.
 */
#include "game/hud/menu/HudResurrection.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/talk/cTextPart.h"
#include "game/hud/HudParts.h"
#include "game/hud/PaletteAnimLikeFadeComponent.h"

#include <algorithm>
#include <cstdio>

namespace HudResurrection {
namespace {

using GameData::cGameData;

constexpr uint32_t kLayoutPass = 28;
constexpr uint32_t kTopPass = 30;
constexpr uint32_t kJoinedFlag = 64;
constexpr uint32_t kUnlimitedLives = 2;
constexpr uint32_t kMaxLives = 100;
constexpr uint32_t kSpear = 4;
// The index is a place in the row and the value is a character. With characters 0, 4 and 7 joined,
// the faces stand in the order 0, 7, 4.
constexpr uint32_t kSwitchOrder[cManager::kCharacterCount] = {0, 7, 4, 1, 5, 2, 3, 6};
// Weapon points a resurrected party starts with, by difficulty word; the boss rush has its own.
constexpr uint32_t kStartWeaponPoints[3] = {5, 5, 10};
constexpr uint32_t kBossRushWeaponPoints = 30;

// The layout names its face nodes by party size and then by place, both padded to two digits:
// faceNode(3, 1) hashes "Face03_01".
uint32_t faceNode(int32_t members, int32_t n) {
    char name[32];
    std::snprintf(name, sizeof name, "Face%02d_%02d", members, n);
    return hashName(name);
}

} // namespace

cManager::cManager() {
    cGameData* slot = GameData::getCurrentGameData();
    createObjSeq(HudParts::kSpriteFile, kLayoutPass, kLayoutPart);
    // The nodes looked up further down belong to this layout part, so it is created and playing
    // before any text, mark or face asks for one.
    playObjSeq(hashName("Layout_Resurrection"), kLayoutPart);
    // Keys 2 to 16 are bound to one and the same node and hidden at once. The faces that show are
    // the child icons made at the end of the constructor.
    for (uint32_t key = kFirstFaceNodePart; key <= kLastFaceNodePart; ++key) {
        addObjSeqNodePart(kLayoutPart, hashName("Face01_01"), key);
        setObjSeqVisible(false, key);
    }
    if (cTextPart* p = createTextSprite("BMPFont2.bfb", kTopPass, kPText)) {
        p->textParams().parent = HudParts::nodeParams(*this, kLayoutPart, hashName("P"));
        p->setText(0, 1, "P:");
        addFade(&p->textParams());
    }
    // Without a slot the count is treated as limited and reads 0.
    const bool unlimited = slot != nullptr && slot->getDifficulty() == kUnlimitedLives;
    if (!unlimited) {
        if (cTextPart* count = createTextSprite("BMPFont2.bfb", kTopPass, kLivesText)) {
            count->textParams().parent = HudParts::nodeParams(*this, kLayoutPart, hashName("P_Number"));
            addFade(&count->textParams());
        }
        showLives(slot != nullptr ? slot->getLives() : 0);
    } else {
        // The node's parent and matrix are copied into a member so that the shift of 4 moves the
        // mark and not the layout's own node. The mark keeps the address of that member as its
        // parent, so it must not become a local variable.
        if (const QorObjParams* node = HudParts::nodeParams(*this, kLayoutPart, hashName("P_Number"))) {
            infinityTransform.parent = node->parent;
            infinityTransform.localMatrix = node->localMatrix;
        }
        infinityTransform.localMatrix.translate({0.0f, 4.0f, 0.0f});
        QorObjSeq* mark = createObjSeq(HudParts::kSpriteFile, kTopPass, kInfinityPart);
        mark->QorObjParams::parent = &infinityTransform;
        playObjSeq(hashName("Mugen"), kInfinityPart);
        addFade(mark);
    }

    // The members are counted before a face is placed because the node names depend on the size of
    // the party.
    for (uint32_t c : kSwitchOrder) {
        if (slot != nullptr && slot->isFlagSet(kJoinedFlag + c)) ++memberCount;
    }
    QorObjParams* anchor = HudParts::nodeParams(*this, kLayoutPart, faceNode(memberCount, 1));
    // The spacing is the distance between the first two nodes for this party size: nodes at x -40
    // and 0 give 40, and the faces then stand at 0, 40 and 80 from the anchor. A party of one or
    // none has no second node and keeps 0.
    if (memberCount >= 2) {
        QorVec3 first, second;
        faceSpacing = getObjSeqNodePosition(second, faceNode(memberCount, 2), kLayoutPart).x -
                      getObjSeqNodePosition(first, faceNode(memberCount, 1), kLayoutPart).x;
    }
    float x = 0.0f;
    // Only a joined character moves x on, so the row has no gaps, but faceIcons is filled by place
    // in the switch order. If character 7 has not joined, faceIcons[1] stays empty, and readers of
    // the array must check each entry.
    for (uint32_t position = 0; position < kCharacterCount; ++position) {
        const uint32_t c = kSwitchOrder[position];
        if (slot == nullptr || !slot->isFlagSet(kJoinedFlag + c)) continue;
        HudFaceIcon::cHudFaceIcon* icon = HudFaceIcon::createFaceIcon(int32_t(kTopPass));
        addChildWork(icon, anchor);
        icon->setPosition({x, 0.0f, 0.0f});
        x += faceSpacing;
        icon->setCharacter(int32_t(c));
        // The display shows who stands, not what they carry or who controls them.
        if (icon->subWeapon != 0) {
            icon->subWeapon = 0;
            icon->refreshSubWeapon();
        }
        if (icon->cursor != 0) {
            icon->cursor = 0;
            icon->refreshCursor();
        }
        faceIcons[position] = icon;
    }
    // The display stays hidden until coActionOpen shows it.
    visible = 0;
}

cManager::~cManager() {
    for (QorTWeakPointer<HudFaceIcon::cHudFaceIcon>& icon : faceIcons) icon = nullptr;
}

// The fade is both a child component of this work and an entry in fades, the list that open and
// close start and wait on. A target left out of the list would not fade with the rest.
void cManager::addFade(QorObjParams* target) {
    using namespace PaletteAnimLikeFadeComponent;
    cPalFade* fade = cPalFade::createWithSettings(target, gPalFadeInFull, gPalFadeOutFull);
    QorTaskNode::addChildComponent(this, fade);
    FadeComponent::appendToList(fades, fade);
}

void cManager::showLives(uint32_t lives) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int32_t(lives));
    setTextAligned(0, 1, text, kLivesText);
}

void cManager::open() {
    // The flag is raised here and not in the coroutine, so isBusy is already true when the call
    // returns.
    stateFlags |= kBusy;
    switchAction<&cManager::coActionOpen>(this);
}

void cManager::close() {
    stateFlags |= kBusy;
    switchAction<&cManager::coActionClose>(this);
}

void cManager::resurrect() {
    stateFlags |= kBusy;
    switchAction<&cManager::coActionResurrection>(this);
}

QorCo cManager::coActionOpen(QorCoArgs&) {
    visible = 1;
    if (cGameData* slot = GameData::getCurrentGameData()) {
        for (uint32_t c = 0; c < kCharacterCount; ++c) {
            // For a maximum of 100, min(0, 100) is 0, so opening the display writes zero life to
            // all eight characters, joined or not.
            slot->setCharacterLife(std::min(0.0f, slot->getCharacterMaxLife(c)), c);
            slot->markChanged();
        }
    }
    for (const QorTWeakPointer<HudFaceIcon::cHudFaceIcon>& entry : faceIcons) {
        if (HudFaceIcon::cHudFaceIcon* icon = entry.get()) icon->fadeIn();
    }
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    stateFlags &= ~kBusy;
    co_return;
}

// There is no wait in this action: it does its work in one step and drops kBusy even when there is
// no slot.
QorCo cManager::coActionResurrection(QorCoArgs&) {
    cGameData* slot = GameData::getCurrentGameData();
    if (slot != nullptr) {
        const bool bossRush = slot->getSlotIndex() == kBossRushSlot;
        const uint32_t difficulty = slot->getDifficulty();
        uint32_t lives = !bossRush && difficulty == kUnlimitedLives ? kMaxLives : slot->getLives();
        // With unlimited lives nothing is spent and the text is left alone. Otherwise 3 becomes 2,
        // and 0 stays 0 because the unsigned count would wrap round if it were lowered further.
        if (difficulty != kUnlimitedLives) {
            if (lives > 0) --lives;
            showLives(lives);
            slot->setLives(std::min(lives, kMaxLives));
            slot->markChanged();
        }
        GameData::PlayerState& party = slot->params().player;
        // Full life and the starting level go to all eight characters, not just the joined ones.
        // Character 4 gets level 2 and the others level 1.
        for (uint32_t c = 0; c < kCharacterCount; ++c) {
            slot->setCharacterLife(slot->getCharacterMaxLife(c), c);
            party.level[c] = c == kSpear ? 2 : 1;
            slot->markChanged();
        }
        // The difficulty is held to 2 so that it cannot index past the three entries. The result
        // is then capped by the party's maximum: a start of 10 with a maximum of 8 gives 8.
        const uint32_t start = bossRush ? kBossRushWeaponPoints : kStartWeaponPoints[std::min(difficulty, 2u)];
        slot->setWeaponPoints(std::min(start, party.maxWeaponPoints));
        slot->markChanged();
    }
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cManager::coActionClose(QorCoArgs&) {
    for (const QorTWeakPointer<HudFaceIcon::cHudFaceIcon>& entry : faceIcons) {
        if (HudFaceIcon::cHudFaceIcon* icon = entry.get()) icon->fadeOut();
    }
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    stateFlags &= ~kBusy;
    // Hiding waits for the fades, since clearing visible earlier would cut the fade-out short.
    visible = 0;
    co_return;
}

} // namespace HudResurrection
