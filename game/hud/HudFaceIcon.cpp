/*
 * Shows one party member as three sprite parts, a face, a cursor and a sub-weapon mark, each with
 * its own fade. The setters store a new value, derive the label names from it, and then refresh
 * the part so that its fade matches the state of the whole icon. A watcher coroutine runs for the
 * icon's whole life beside the fade actions; it drives the white flash and swaps the pictures when
 * the character falls or revives. Labels must be set before a refresh, because the refresh starts
 * the fade that plays them.
 */
#include "game/hud/HudFaceIcon.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/hud/HudParts.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace HudFaceIcon {
namespace {

struct FaceRow {
    const char* faces[2];  // by costume; a costume without its own face uses the first
    // A printf format taking one int: sub-weapon 3 of the first row gives "Weapon_Kessrin03".
    const char* subWeaponFormat;
};
// Indexed by character id. The last row shares the face of the first but has its own weapon marks.
const FaceRow kFaces[cHudFaceIcon::kCharacterCount] = {
    {{"Face_Kessrin", nullptr}, "Weapon_Kessrin%02d"},
    {{"Face_Luvira", nullptr}, "Weapon_Luvira%02d"},
    {{"Face_Temrick", nullptr}, "Weapon_Temrick%02d"},
    {{"Face_Drevan", nullptr}, "Weapon_Drevan%02d"},
    {{"Face_Palvena", "Face_Palvena_DLC"}, "Weapon_Palvena%02d"},
    {{"Face_Orvick", nullptr}, "Weapon_Orvick%02d"},
    {{"Face_Pumble", nullptr}, "Weapon_Pumble%02d"},
    {{"Face_Kessrin", nullptr}, "Weapon_Kessrane%02d"},
};
// Hashed as spelled here, so changing a single character would look up a different label.
const char* const kCursorLabels[2] = {"Face _Curseor_1P", "Face _Curseor_2P"};

bool hasFace(int32_t id) { return id >= 0 && id < cHudFaceIcon::kCharacterCount; }

// The id must already have passed hasFace, as it indexes the costume array directly. Without
// system data the first costume is used.
uint32_t costumeOf(int32_t id) {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr ? system->params().costume[id] : 0;
}

void setLabels(const QorTWeakPointer<SeqFadeComponent::cSeqFade>& fade, const std::string& in, const std::string& out,
               const std::string& loop) {
    if (SeqFadeComponent::cSeqFade* f = fade.get()) {
        f->setLabels(HudParts::labelHash(in), HudParts::labelHash(out), HudParts::labelHash(loop));
    }
}

} // namespace

cHudFaceIcon::cHudFaceIcon(int32_t renderPass) {
    // Where the sub-weapon mark sits beside the face, measured on the HUD's layout.
    createObjSeq(HudParts::kSpriteFile, uint32_t(renderPass), 0);
    playObjSeq(hashName("Layout_Hud"), 0);
    QorVec3 weapon, face;
    // Both nodes belong to the same layout, so their difference is the mark's offset from the face
    // wherever the icon itself is placed.
    const QorVec3 offset = getObjSeqNodePosition(weapon, hashName("Weapon01"), 0) -
                           getObjSeqNodePosition(face, hashName("Face01"), 0);
    // The layout served just for measuring; the icon keeps parts 1 to 3.
    removeObjSeq(0);

    for (uint32_t i = 0; i < 3; ++i) {
        QorObjSeq* seq = createObjSeq(HudParts::kSpriteFile, uint32_t(renderPass), kFacePart + i);
        // Created without labels; the update methods supply them once there is something to show.
        SeqFadeComponent::cSeqFade* fade = SeqFadeComponent::cSeqFade::create(seq, 0, 0, 0);
        QorTaskNode::addChildComponent(this, fade);
        FadeComponent::appendToList(fades, fade);
        // partFades[i] belongs to part kFacePart + i, which refreshPart relies on to find the fade
        // of a part.
        partFades[i] = fade;
        seq->visible = 0;
    }
    if (QorMatrix* mark = getObjSeqParams(kSubWeaponPart)) mark->setTranslation(offset);
    visible = 0;
    // The group is separate from the fade actions, so fading in or out does not stop the watcher.
    startCo<&cHudFaceIcon::coCheckAlive>(this, kWatchGroup);
}

cHudFaceIcon::~cHudFaceIcon() = default;

void cHudFaceIcon::setCharacter(int32_t id) {
    // A character id from a damaged slot has no face row: it shows nothing.
    if (!hasFace(id)) id = kNoCharacter;
    // The same id again changes nothing, which lets the HUD call this every frame without
    // restarting the animations.
    if (id == characterId) return;
    characterId = id;
    // Without its own game data the icon starts with no sub-weapon, and the HUD passes the number
    // through setSubWeapon right afterwards.
    subWeapon = gameData == nullptr || id == kNoCharacter ? 0 : int32_t(gameData->getSubWeapon(uint32_t(id)));
    updateFaceLabels();
    updateSubWeaponLabels();
    refreshFace();
    refreshSubWeapon();
    if (id == kNoCharacter) {
        cursor = 0;
        refreshCursor();
    }
}

void cHudFaceIcon::setSubWeapon(int32_t n) {
    if (n == subWeapon) return;
    subWeapon = n;
    updateSubWeaponLabels();
    refreshSubWeapon();
}

// Unlike the other setters this does not compare with the old value: every call starts the
// cursor's fade again, so updateFaceIcons compares first.
void cHudFaceIcon::setCursor(int32_t c) {
    cursor = c;
    updateCursorLabels();
    refreshCursor();
}

void cHudFaceIcon::updateFaceLabels() {
    if (!hasFace(characterId)) return;
    const FaceRow& row = kFaces[characterId];
    const uint32_t costume = costumeOf(characterId);
    // Costume 1 of character 4 gives "Face_Palvena_DLC"; costume 1 of character 0 has no face of
    // its own and falls back to "Face_Kessrin".
    std::string label = costume < 2 && row.faces[costume] != nullptr ? row.faces[costume] : row.faces[0];
    // Added before the suffixes, so a fallen character fades with labels such as
    // "Face_Kessrin_Off_In".
    if (!alive) label += "_Off";
    setLabels(partFades[0], label + "_In", label + "_Out", label);
}

void cHudFaceIcon::updateCursorLabels() {
    if (cursor < 1 || cursor > 2) return;
    const std::string label = kCursorLabels[cursor - 1];
    setLabels(partFades[1], label + "_In", label + "_Out", label);
}

void cHudFaceIcon::updateSubWeaponLabels() {
    if (!hasFace(characterId) || subWeapon == 0) return;
    char label[48];
    std::snprintf(label, sizeof label, kFaces[characterId].subWeaponFormat, subWeapon);
    const std::string base = label;
    // Only the resting label has a fallen variant here; the fades in and out are shared, unlike
    // those of the face.
    setLabels(partFades[2], base + "_In", base + "_Out", alive ? base : base + "_Off");
}

// Brings a part with a new picture into step with the icon: when the icon is shown or hidden the
// part jumps to that state, while during a fade it starts the same fade. partKey must be one of
// the three part keys.
void cHudFaceIcon::refreshPart(uint32_t partKey, bool hasPicture) {
    setObjSeqVisible(hasPicture, partKey);
    SeqFadeComponent::cSeqFade* fade = partFades[partKey - kFacePart].get();
    if (!hasPicture || fade == nullptr) return;
    switch (fadeState) {
    case kHidden: fade->fadeOut(true); break;
    case kFadingIn: fade->fadeIn(false); break;
    case kShown: fade->fadeIn(true); break;
    default: fade->fadeOut(false); break;
    }
}

void cHudFaceIcon::refreshFace() { refreshPart(kFacePart, characterId != kNoCharacter); }

void cHudFaceIcon::refreshCursor() { refreshPart(kCursorPart, cursor != 0); }

void cHudFaceIcon::refreshSubWeapon() { refreshPart(kSubWeaponPart, characterId != kNoCharacter && subWeapon != 0); }

void cHudFaceIcon::fadeIn() {
    // Set before the action's first step, so a refresh in between already fades the right way.
    fadeState = kFadingIn;
    switchAction<&cHudFaceIcon::coActionFadeIn>(this);
}

void cHudFaceIcon::fadeOut() {
    fadeState = kFadingOut;
    switchAction<&cHudFaceIcon::coActionFadeOut>(this);
}

QorCo cHudFaceIcon::coCheckAlive(QorCoArgs&) {
    for (;;) {
        QorObjSeq* face = getObjSeq(kFacePart);
        if (flashTimer > 0.0f) {
            // A timer of 15 with a step of 1 gives 15 white frames; the colour is cleared on the
            // pass after the timer reaches zero.
            flashTimer = std::max(flashTimer - getDeltaTime(), 0.0f);
            if (face != nullptr) face->addColor = QorColor4{1.0f, 1.0f, 1.0f, 0.0f};
        } else if (face != nullptr) {
            face->addColor = QorColor4{};
        }
        bool changed = false;
        if (trackLife) {
            const GameData::cGameData* data = gameData != nullptr ? gameData : GameData::getCurrentGameData();
            if (data != nullptr) {
                // The id is tested first, so no life is asked for under 255. An empty icon counts
                // as fallen, and a newly set living character gets its normal face on the
                // watcher's next pass.
                const bool living = characterId != kNoCharacter && data->getCharacterLife(uint32_t(characterId)) > 0.0f;
                changed = living != alive;
                alive = living;
            }
        } else if (!alive) {
            // With life tracking off the character counts as living, whatever the game data says.
            alive = true;
            changed = true;
        }
        // Refreshing restarts animations, so it is done just when the state flips.
        if (changed) {
            updateFaceLabels();
            updateSubWeaponLabels();
            refreshFace();
            refreshSubWeapon();
        }
        co_await qorNextFrame();
    }
}

QorCo cHudFaceIcon::coActionFadeIn(QorCoArgs&) {
    visible = 1;
    FadeComponent::fadeInAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    fadeState = kShown;
    co_return;
}

QorCo cHudFaceIcon::coActionFadeOut(QorCoArgs&) {
    FadeComponent::fadeOutAll(fades, false);
    while (FadeComponent::isAnyBusy(fades)) co_await qorNextFrame();
    // Hidden only after the fades have ended, or they would not be seen.
    visible = 0;
    fadeState = kHidden;
    co_return;
}

cHudFaceIcon* createFaceIcon(int32_t renderPass) { return new cHudFaceIcon(renderPass); }

void setFaceIconCharacter(cHudFaceIcon* icon, int32_t id) {
    if (icon != nullptr) icon->setCharacter(id);
}

void setFaceIconSubWeapon(cHudFaceIcon* icon, int32_t n) {
    if (icon != nullptr) icon->setSubWeapon(n);
}

} // namespace HudFaceIcon
