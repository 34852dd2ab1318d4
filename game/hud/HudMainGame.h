#pragma once
// The in-play HUD of the main game: each player's life gauge, the party's faces with the
// players' cursors and sub-weapon marks, weapon points, time, lives, the gauge that turns score
// into extra lives and the join or wait notice of an empty player slot; it owns the boss gauge.
// It reads the play every frame and redraws a value only when it changes; the only state it
// writes is the score-to-lives conversion.
#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/HudBossGauge.h"
#include "game/hud/HudFaceIcon.h"
#include "game/hud/HudLifeGauge.h"
#include "game/hud/TextScrollComponent.h"

#include <cstdint>

namespace GameData { class cGameData; }

namespace HudMainGame {

class cHudMainGame : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudMainGame>;
    static constexpr int32_t kUnlimited = -1;
    static constexpr uint32_t kFaceCount = 8;
    static constexpr uint32_t kLifeUpGroup = 256;
    // Sprite parts by key.
    enum Part : uint32_t {
        kLayoutPart = 0, kRootPart = 1, kTimePart = 8, kOneUpPart = 9, kOneUpGaugePart = 10, kFramePart = 11,
        kWeaponMugenPart = 12, kLivesMugenPart = 13, kBossGaugePart = 14,
    };
    // Text parts by key.
    enum Text : uint32_t {
        kP1Text = 0, kP2Text = 1, kJoinText = 2, kWeaponText = 4, kTimeText = 5, kPText = 6, kLivesText = 7,
    };
    static constexpr float kLifeUpFrames = 180.0f;

    // Builds every part, text and child widget, hidden.
    cHudMainGame();
    ~cHudMainGame() override;

    // Start the fades of the whole HUD; they end in the frame they start. A fade-in of a HUD
    // already faded in only shows it.
    void fadeIn();
    void fadeOut();
    // Whether the HUD is drawn over the picture's top band: shown, and faded in since its last
    // fade-out (an event's hide reasons cleared after a fade-out show nothing).
    bool isShown() const;
    // Null when the gauge has gone.
    HudBossGauge::cBody* getBossGauge() const;
    // The k-th joined character in switch order flashes when it has no life.
    void flashFallenFaces();

    void updateJoinTexts();
    void updateLifeGauges();
    void updateFaceIcons();
    void updateNumbers();
    void updateLifeUpGauge();

    QorTWeakPointer<HudLifeGauge::cHudLifeGauge> lifeGauges[2];
    QorTWeakPointer<HudFaceIcon::cHudFaceIcon> faceIcons[kFaceCount];
    QorTWeakPointer<HudBossGauge::cBody> bossGauge;
    QorTWeakPointer<TextScrollComponent::cBody> joinScrolls[2];
    FadeComponent::List fades;
    bool joinShown[2] = {true, true};
    int32_t shownCharacter[2] = {255, 255};
    uint32_t shownLife[2] = {0xffffffffu, 0xffffffffu};
    uint32_t shownMaxLife[2] = {0xffffffffu, 0xffffffffu};
    int32_t shownWeaponPoints = 0;
    int32_t shownMaxWeaponPoints = 0;
    int32_t shownTime = 0;
    int32_t shownLives = 101;
    uint32_t shownScore = 0xffffffffu;

private:
    void buildParts();
    void buildTexts();
    void buildChildren();
    void addChildAt(QorWorkBase* child, uint32_t nodeLabel, const QorVec3& offset);
    void addSeqFade(uint32_t partKey, const char* name);
    void addPalFade(QorObjParams* target);
    QorCo coUpdate(QorCoArgs& args);
    QorCo coLifeUp(QorCoArgs& args);
    QorCo coActionFadeIn(QorCoArgs& args);
    QorCo coActionFadeOut(QorCoArgs& args);

    bool fadedIn = false;
};

} // namespace HudMainGame
