#pragma once
// One party member in the HUD: the character's face (its fallen variant while it has no life),
// the cursor of the player who controls it and the mark of its sub-weapon; it flashes white
// while its flash timer runs.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/SeqFadeComponent.h"

#include <cstdint>

namespace GameData { class cGameData; }

namespace HudFaceIcon {

class cHudFaceIcon : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudFaceIcon>;
    static constexpr int32_t kNoCharacter = 255;
    static constexpr int32_t kCharacterCount = 8;
    static constexpr uint32_t kFacePart = 1;
    static constexpr uint32_t kCursorPart = 2;
    static constexpr uint32_t kSubWeaponPart = 3;
    static constexpr uint32_t kWatchGroup = 96;
    enum FadeState : int32_t { kHidden = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3 };

    explicit cHudFaceIcon(int32_t renderPass);
    ~cHudFaceIcon() override;

    // 255 shows nothing and clears the cursor; an id without a face row counts as 255.
    void setCharacter(int32_t id);
    void setSubWeapon(int32_t n);
    // 0 none, 1 the first player's, 2 the second's.
    void setCursor(int32_t c);
    void fadeIn();
    void fadeOut();

    void updateFaceLabels();
    void updateCursorLabels();
    void updateSubWeaponLabels();
    void refreshFace();
    void refreshCursor();
    void refreshSubWeapon();

    // The data read; null means the current slot.
    GameData::cGameData* gameData = nullptr;
    bool alive = false;
    bool trackLife = true;
    int32_t characterId = kNoCharacter;
    int32_t subWeapon = 0;
    int32_t cursor = 0;
    float flashTimer = 0.0f;
    int32_t fadeState = kHidden;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> partFades[3];
    FadeComponent::List fades;

private:
    void refreshPart(uint32_t partKey, bool hasPicture);
    QorCo coCheckAlive(QorCoArgs& args);
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);
};

cHudFaceIcon* createFaceIcon(int32_t renderPass);
// Nothing for a null icon.
void setFaceIconCharacter(cHudFaceIcon* icon, int32_t id);
void setFaceIconSubWeapon(cHudFaceIcon* icon, int32_t n);

} // namespace HudFaceIcon
