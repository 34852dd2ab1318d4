/*
 * Runs a stage door as two coroutines side by side. One looks every frame for a player inside the
 * entry window and hands him to the door event; the other waits for the open and close commands
 * that come back through the commands vector and plays them one at a time. Both lean on one row of
 * the kind table, picked at construction, which decides whether there is a leaf, a solid box or a
 * sound. A kind without a row ends the work before either coroutine starts, so their code can use
 * kind_ unchecked.
 */
#include "game/gimmick/stage/Gmk01.h"

#include "engine/core/QorHashName.h"
#include "game/app/cTaskBGM.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkBreakable.h"

namespace Gmk01 {

namespace {

constexpr float kBand = 240.0f;
constexpr float kBoxBase = 48.0f;
constexpr uint32_t kSolidBoxFlags = 16;
constexpr uint32_t kLastCharacter = 7;
constexpr float kMusicFade = 30.0f;

// An ordinary leaf: the same render pass shut and open, sound type 1 and a box 16 wide. Only the
// letter in the four labels differs; C and J are written out because their box is 32 wide, and J
// also has sound type 2.
#define QOR_DOOR_LETTER(L) \
    {"Set01_01.osb", 11, 11, "Door_Close_" L, "Door_Open_Anime_" L, "Door_Open_" L, "Door_Close_Anime_" L, 1, nullptr, 16.0f}

// The row's place is the door kind, so rows can't be reordered. Row 0 is the passage: its null
// name, zero sound type and zero width make the later code skip the leaf, the sounds and the box.
const DoorKind kKinds[kKindCount] = {
    {nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0.0f},
    QOR_DOOR_LETTER("A"),
    QOR_DOOR_LETTER("B"),
    {"Set01_01.osb", 11, 11, "Door_Close_C", "Door_Open_Anime_C", "Door_Open_C", "Door_Close_Anime_C", 1, nullptr, 32.0f},
    QOR_DOOR_LETTER("D"),
    QOR_DOOR_LETTER("E"),
    QOR_DOOR_LETTER("F"),
    QOR_DOOR_LETTER("G"),
    QOR_DOOR_LETTER("H"),
    QOR_DOOR_LETTER("I"),
    {"Set01_01.osb", 11, 11, "Door_Close_J", "Door_Open_Anime_J", "Door_Open_J", "Door_Close_Anime_J", 2, nullptr, 32.0f},
    {"Set11_01.osb", 11, 20, "Door_Close", "Door_Open_Anime", "Door_Open_Under", "Door_Close_Anime", 2, "Door_Open_Up", 32.0f},
};

#undef QOR_DOOR_LETTER

}  // namespace

// The unsigned compare also turns away negative kinds: the constructor casts b, so -1 becomes a
// huge number and gives null.
const DoorKind* findDoorKind(uint32_t kind) { return kind < kKindCount ? &kKinds[kind] : nullptr; }

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    movement().directionFlags = a == 1 ? 1u : 0u;
    kind_ = findDoorKind(static_cast<uint32_t>(b));
    if (kind_ == nullptr) {
        requestEnd();
        return;
    }
    if (kind_->osbName != nullptr) {
        // Sequence 0 is the leaf that opens and closes. Sequence 1, used by kind 11 alone, keeps
        // its one label whatever the leaf does.
        createObjSeq(kind_->osbName, kind_->renderPass, 0);
        playObjSeq(hashName(kind_->closedLabel), 0);
        if (kind_->upperLabel != nullptr) {
            createObjSeq(kind_->osbName, kind_->renderPass, 1);
            playObjSeq(hashName(kind_->upperLabel), 1);
        }
    }
    if (kind_->boxWidth > 0.0f) makeBox();
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        // The door keeps the view on its own band of the map.
        const float y0 = static_cast<float>(static_cast<int32_t>(position.y / kBand)) * kBand;
        // Left and right are both the door's x, so the limit is an upright line at the door, one
        // band high. A door at y 500 lies in band 2 (500 / 240, cut to a whole number), which
        // gives 480 to 720.
        cameraLimit = new cTaskCamera::cLimit();
        cameraLimit->left = position.x;
        cameraLimit->right = position.x;
        cameraLimit->top = y0;
        cameraLimit->bottom = y0 + kBand;
        cameraLimit->flags |= cTaskCamera::cLimit::kActive;
        camera->addLimit(cameraLimit);
    }
    startCo<&cBody::coCheck>(this, 0);
    switchAction<&cBody::coActionStay>(this);
}

cBody::~cBody() {
    cameraLimit = nullptr;
    commands.clear();
}

void cBody::makeBox() {
    // The box reaches from the door's foot up through the solid cells stacked on it.
    const float height = GmkBreakable::stackedSolidHeight(getPosition(), kBoxBase, kMaxStackedCells);
    // The y offset is that of the box's centre, so half the height puts its lower edge on the
    // door's foot: a height of 48 gives a centre at 24 and a box from 0 to 48.
    box_[0] = 0.0f;
    box_[1] = height / 2.0f;
    box_[2] = kind_->boxWidth;
    box_[3] = height;
    addObjAdjust(box_, kSolidBoxFlags, kBoxKey);
}

void cBody::entryWindow(float out[4], float inset) const {
    const QorVec3 p = getPosition();
    // A passage's own camera wall stands at its x, so the picture's edge lies 3 short of it, and
    // the camera clamp holds a player's position the inset short of that edge: the passage's 4
    // from the position would never be reached. It reaches as far again as the clamp keeps him
    // back, as it did when the clamp held his position itself at the edge. A door with a leaf
    // stops the body at its box, well inside its window, before the clamp does.
    const float reach = kind_ != nullptr && kind_->boxWidth > 0.0f ? kind_->boxWidth / 2.0f + 12.0f : 4.0f + inset;
    // Only the side a player may come from gets any width; the other edge stays on the door's x. A
    // door 16 wide entered from the left reaches 8 + 12 = 20, so its window runs from x - 20 to x.
    // A side above 2 leaves the window with no width, and the strict test then lets nobody in.
    const uint32_t side = entrySide();
    out[0] = side == 0 || side == 2 ? p.x - reach : p.x;
    out[2] = side == 1 || side == 2 ? p.x + reach : p.x;
    out[1] = p.y - 8.0f;
    out[3] = p.y + 8.0f;
}

uint32_t cBody::findEnteringPlayer() const {
    float window[4];
    for (uint32_t player = 0; player < 2; ++player) {
        auto* body = dynamic_cast<cPlWork*>(GmkQuery::liveBody(player));
        // The cast gives null both for an absent body and for one that isn't a cPlWork, so one
        // test covers the two.
        if (body == nullptr || body->subKind > kLastCharacter || !body->canStartDemo()) continue;
        // Worked out anew for each player, because the inset belongs to his body. If both stand
        // inside, player 0 is taken.
        entryWindow(window, body->getCameraClampInset());
        const QorVec3 p = body->getPosition();
        if (p.x > window[0] && p.x < window[2] && p.y > window[1] && p.y < window[3]) return player;
    }
    return 2;
}

QorCo cBody::coCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        Event::cManager* manager = GmkQuery::eventManager();
        EventDoor::cManager* event = manager != nullptr ? manager->getDoorEvent() : nullptr;
        // While any event runs, no player is looked for, so someone still standing in the window
        // can't start a second move on top of the first.
        if (event != nullptr && !manager->isAnyEventRunning() && event->isEnabled()) {
            const uint32_t player = findEnteringPlayer();
            if (player < 2) {
                event->startMove(this, static_cast<int32_t>(player));
                // A passage fades the music here, on entry; the other kinds do it in
                // coActionClose, whose test is the reverse of this one, so neither kind fades
                // twice for one passing.
                if (getDoorKind() == 0 && stopsMusic()) stopBGM(kMusicFade, 0.0f);
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionStay(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (commands.empty()) {
            co_await qorNextFrame();
            continue;
        }
        // The newest command runs; commands only ever join at the end, so the one that ran is
        // still at its place afterwards, and that one is removed, never a newer one that came
        // in during the run.
        const size_t index = commands.size() - 1;
        const uint32_t command = commands[index];
        if (command == kCommandOpen) co_await qorCall<&cBody::coActionOpen>(this);
        else if (command == kCommandClose) co_await qorCall<&cBody::coActionClose>(this);
        if (args.isEnd != 0) break;
        // Say open runs at index 0 and close arrives meanwhile: the list is then open, close, and
        // erasing index 0 leaves close for the next turn. The size is checked again because
        // commands is public and may have shrunk during the run.
        if (index < commands.size()) commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(index));
    }
    co_return;
}

QorCo cBody::coActionOpen(QorTask::QorCoArgs& args) {
    // The box goes off before the animation, so the way is free while the leaf still moves.
    // Closing keeps the reverse order, with the box back only after the leaf has shut, and open_
    // stays true through both movements.
    if (kind_->boxWidth > 0.0f) setObjAdjustActive(false, kBoxKey);
    open_ = true;
    startOpenSound();
    if (kind_->osbName == nullptr) co_return;
    playObjSeq(hashName(kind_->openingLabel), 0);
    while (isObjSeqPlaying(0) && args.isEnd == 0) co_await qorNextFrame();
    playObjSeq(hashName(kind_->openLabel), 0);
    // The pass changes only once the leaf stands open, and coActionClose puts it back before the
    // leaf moves, so both animations are drawn in renderPass. It matters for kind 11, which goes
    // from 11 to 20.
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(kind_->openPass);
    co_return;
}

QorCo cBody::coActionClose(QorTask::QorCoArgs& args) {
    if (getDoorKind() != 0 && stopsMusic()) stopBGM(kMusicFade, 0.0f);
    startCloseSound();
    if (kind_->osbName != nullptr) {
        if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(kind_->renderPass);
        playObjSeq(hashName(kind_->closingLabel), 0);
        while (isObjSeqPlaying(0) && args.isEnd == 0) co_await qorNextFrame();
    }
    if (kind_->boxWidth > 0.0f) setObjAdjustActive(true, kBoxKey);
    open_ = false;
    co_return;
}

void cBody::play(uint32_t cue, uint32_t bank) { GmkQuery::playSound(*this, cue, bank); }

void cBody::startOpenSound() {
    // Kind 10 has sound type 2 but opens with the ordinary sound, so it has to be caught before
    // the type 2 test. The sounds run as coroutines of their own, and their waits don't hold up
    // the leaf.
    if (kind_->soundType == 1 || getDoorKind() == 10) startCo<&cBody::coPlaySoundDoorOpen>(this, kSoundGroup);
    else if (kind_->soundType == 2) startCo<&cBody::coPlaySoundBossDoorOpen>(this, kSoundGroup);
}

void cBody::startCloseSound() {
    if (kind_->soundType == 1) startCo<&cBody::coPlaySoundDoorClose>(this, kSoundGroup);
    else if (kind_->soundType == 2 && getDoorKind() == 10) startCo<&cBody::coPlaySoundBoss06DoorClose>(this, kSoundGroup);
    else if (kind_->soundType == 2) startCo<&cBody::coPlaySoundBossDoorClose>(this, kSoundGroup);
}

QorCo cBody::coPlaySoundDoorOpen(QorTask::QorCoArgs&) {
    play(0x3a638dc3, 0x8003);
    play(0x3a64d607, 0x8004);
    co_return;
}

QorCo cBody::coPlaySoundBossDoorOpen(QorTask::QorCoArgs& args) {
    play(0x06f9575f, 0x8003);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 38.0f);
    // If the work was ended during the wait, the remaining cues are dropped.
    if (args.isEnd != 0) co_return;
    play(0xee508585, 0x8001);
    play(0xee5256ee, 0x8004);
    co_return;
}

QorCo cBody::coPlaySoundDoorClose(QorTask::QorCoArgs&) {
    play(0xd9c0f0ab, 0x8003);
    play(0xd9c238ef, 0x8004);
    co_return;
}

QorCo cBody::coPlaySoundBossDoorClose(QorTask::QorCoArgs& args) {
    play(0xee508585, 0x8001);
    play(0xee5256ee, 0x8004);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 32.0f);
    if (args.isEnd != 0) co_return;
    play(0x06f9575f, 0x8003);
    co_return;
}

QorCo cBody::coPlaySoundBoss06DoorClose(QorTask::QorCoArgs& args) {
    play(0xd9c0f0ab, 0x8003);
    play(0xd9c238ef, 0x8004);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 32.0f);
    if (args.isEnd != 0) co_return;
    play(0x6806fcd8, 0x8001);
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace Gmk01
