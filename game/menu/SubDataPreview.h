#pragma once
// The file select's panel that shows what a save slot holds: episode, play style, play time, the
// date it was written, lives, the power-up and key items taken, the party, and the boss
// difficulty or the sword user's type. It reads the slot's game data and writes nothing; every
// position comes from its owner's layout (part 0), and its owner's part 21 is the cleared mark.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/HudFaceIcon.h"
#include "game/hud/menu/HudMapImage.h"
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubFileSelect {

class cSubDataPreview : public cMenuScreen {
public:
    static constexpr uint32_t kOpen = 1u << 1;
    static constexpr uint32_t kFaceCount = 7;
    static constexpr uint32_t kFirstPowerUpPart = 43;
    static constexpr uint32_t kFirstKeyItemPart = 57;
    static constexpr uint32_t kMugenPart = 84;
    static constexpr uint32_t kOwnerLayoutPart = 0;
    static constexpr uint32_t kOwnerClearedPart = 21;
    enum Text : uint32_t {
        kEpisodeText = 71, kStyleText, kTimeText, kTimeNumberText, kDateText, kDateNumberText, kClockNumberText,
        kLivesText, kLivesNumberText, kPowerUpText, kKeyItemText, kTypeText, kNoDataText,
    };

    explicit cSubDataPreview(cWork& owner);
    ~cSubDataPreview() override;

    // Slot 0-31, or 32 the boss-rush slot; any other index shows nothing new.
    void setData(uint32_t slot);
    void startActionOpen();
    void startActionClose();

    bool isOpen() const { return (state & kOpen) != 0; }

    QorTWeakPointer<cWork> owner;
    QorTWeakPointer<HudMapImage::cBody> mapImage;
    QorTWeakPointer<HudFaceIcon::cHudFaceIcon> faceIcons[kFaceCount];
    FadeComponent::List fades;
    // The parent of the panel's elements, below the owner's node "Data"; hidden for an empty slot.
    QorObjParams panel;
    QorVec3 powerUpOrigin;
    QorVec3 keyItemOrigin;
    QorVec3 faceOrigin;
    float itemStep = 0.0f;
    float faceStep = 0.0f;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    void setClearedMark(bool shown);
    void setText(uint32_t key, const char* text);
    // Shows the parts whose flags are set, one after another from the origin.
    void packRow(uint32_t firstPart, const uint8_t* shown, const QorVec3& origin);

    // The owner's node "Data" in the owner's layout, which the panel's places are measured from.
    QorVec3 dataPosition_;
};

} // namespace SubFileSelect
