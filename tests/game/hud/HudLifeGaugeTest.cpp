// The life gauge's cells and caps, and the face icon's labels, fallen faces, flash and cursor.
#include "game/hud/HudFaceIcon.h"
#include "game/hud/HudLifeGauge.h"

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using HudFaceIcon::cHudFaceIcon;
using HudLifeGauge::cHudLifeGauge;

// The slot is a reference taken from useSlot(), so env must be declared before it. Widgets made in
// a test therefore find "Sub.osb" already loaded.
class PlayWidgetTest : public testing::Test {
protected:
    PlayWidgetTest() : slot(env.useSlot()) {}

    // Returns the work in its own type, so that creating it, adding it to the layer and keeping
    // the pointer fit on one line.
    template <class W>
    W* add(W* work) {
        env.h.addToLayer(work, 2);
        return work;
    }
    // Lit and unlit cells among those shown.
    std::pair<int, int> cells(cHudLifeGauge& gauge) {
        int lit = 0, unlit = 0;
        for (uint32_t i = 0; i < cHudLifeGauge::kMaxCells; ++i) {
            // Hidden cells may still carry a label, so they are skipped first. A visible cell with
            // some other label counts as neither, and the pair would then fall short of the number
            // shown.
            if (!gauge.isObjSeqVisible(cHudLifeGauge::kFirstCellPart + i)) continue;
            const uint32_t label = gauge.getObjSeq(cHudLifeGauge::kFirstCellPart + i)->currentLabel;
            lit += label == hashName("LifeGauge_On") ? 1 : 0;
            unlit += label == hashName("LifeGauge_Off") ? 1 : 0;
        }
        return {lit, unlit};
    }
    uint32_t loop(cHudFaceIcon& icon, int part) { return icon.partFades[part]->loopLabel; }

    hudtest::HudEnvironment env;
    GameData::cGameData& slot;
};

TEST_F(PlayWidgetTest, TheGaugeShowsOneCellPerLifePointUpToEighteen) {
    cHudLifeGauge* gauge = add(HudLifeGauge::createLifeGauge());
    EXPECT_FLOAT_EQ(gauge->cellSpacing, hudtest::kCellSpacing);
    EXPECT_EQ(gauge->visible, 0);
    env.h.step();
    // Without a maximum the gauge shows no cell at all, lit or unlit.
    EXPECT_EQ(cells(*gauge), std::make_pair(0, 0));

    // Maximum and value both exceed the 18 cells there are. The right cap follows the last cell
    // shown, at 18 * 6 = 108.
    gauge->setMax(25);
    gauge->setValue(25);
    env.h.step();
    EXPECT_EQ(gauge->cellCount, 18u);
    EXPECT_EQ(cells(*gauge), std::make_pair(18, 0));
    EXPECT_FLOAT_EQ(gauge->getObjSeqParams(cHudLifeGauge::kRightCapPart)->m[3][0], 18 * hudtest::kCellSpacing);

    HudLifeGauge::setLifeGaugeMax(gauge, 3);
    // The value is clamped only when drawn: 5 of 3 lights three cells, but 5 is kept. Raising the
    // maximum to 8 then lights five and leaves three unlit, with the cap at 48. The free functions
    // accept a null gauge.
    HudLifeGauge::setLifeGaugeValue(gauge, 5);
    HudLifeGauge::setLifeGaugeValue(nullptr, 5);
    env.h.step();
    EXPECT_EQ(cells(*gauge), std::make_pair(3, 0));
    gauge->setMax(8);
    env.h.step();
    EXPECT_EQ(cells(*gauge), std::make_pair(5, 3)) << "the value was kept beyond the old maximum";
    EXPECT_FLOAT_EQ(gauge->getObjSeqParams(cHudLifeGauge::kRightCapPart)->m[3][0], 8 * hudtest::kCellSpacing);
}

TEST_F(PlayWidgetTest, TheGaugeIsBusyWhileItFades) {
    cHudLifeGauge* gauge = add(HudLifeGauge::createLifeGauge());
    gauge->setMax(2);
    gauge->fadeIn();
    EXPECT_TRUE(gauge->busy);
    int frames = 0;
    // busy is set by fadeIn() itself, before any step. The count is limited to 60 so that a fade
    // without an end fails instead of looping, and it must reach at least the 4 frames of the in
    // animation.
    while (gauge->busy && frames < 60) {
        env.h.step();
        ++frames;
    }
    EXPECT_EQ(gauge->visible, 1);
    EXPECT_GE(frames, int(hudtest::kInOutLength));
    EXPECT_EQ(gauge->getObjSeq(3)->currentLabel, hashName("LifeGauge_Left"));
    gauge->fadeOut();
    env.h.step(20);
    EXPECT_FALSE(gauge->busy);
    EXPECT_EQ(gauge->visible, 0);
}

TEST_F(PlayWidgetTest, FacesFollowTheCostumeAndFallWithTheLife) {
    SystemData::cSystemData::instance()->params().costume[4] = 1;
    cHudFaceIcon* icon = add(HudFaceIcon::createFaceIcon(2));
    // The life is set before the character, because a character without life would get the "_Off"
    // face at once.
    slot.params().player.life[4] = 3.0f;
    icon->setCharacter(4);
    env.h.step();
    EXPECT_EQ(loop(*icon, 0), hashName("Face_Palvena_DLC"));
    SystemData::cSystemData::instance()->params().costume[4] = 2;
    // Called directly to pick up the new costume without a step. Costume 1 has a face of its own,
    // 2 falls back to the plain one.
    icon->updateFaceLabels();
    EXPECT_EQ(loop(*icon, 0), hashName("Face_Palvena")) << "a costume without a face of its own";

    icon->fadeIn();
    // Ten steps outlast the in animation of 4 frames; the labels checked next are those of the
    // resting state.
    env.h.step(10);
    ASSERT_EQ(icon->fadeState, cHudFaceIcon::kShown);
    icon->setSubWeapon(3);
    env.h.step();
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kSubWeaponPart)->currentLabel, hashName("Weapon_Palvena03"));

    slot.params().player.life[4] = 0.0f;
    env.h.step();
    EXPECT_FALSE(icon->alive);
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kFacePart)->currentLabel, hashName("Face_Palvena_Off"));
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kSubWeaponPart)->currentLabel, hashName("Weapon_Palvena03_Off"));
    // The stored fade labels change along with the visible one, so a later fade uses the fallen
    // face too.
    EXPECT_EQ(icon->partFades[0]->inLabel, hashName("Face_Palvena_Off_In"));
    // Half a point of life is enough to count as alive; only zero brings the unlit face.
    slot.params().player.life[4] = 0.5f;
    env.h.step(2);
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kFacePart)->currentLabel, hashName("Face_Palvena"));

    icon->flashTimer = 15.0f;
    // The face stays white through all 15 steps, and the colour is cleared on the sixteenth.
    env.h.step(15);
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kFacePart)->addColor, (QorColor4{1, 1, 1, 0}));
    env.h.step();
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kFacePart)->addColor, (QorColor4{}));
}

TEST_F(PlayWidgetTest, NoCharacterHidesEveryPartAndUntrackedFacesStayAlive) {
    cHudFaceIcon* icon = add(HudFaceIcon::createFaceIcon(2));
    icon->fadeIn();
    icon->setCharacter(5);
    icon->setSubWeapon(1);
    icon->setCursor(2);
    env.h.step(10);
    for (uint32_t part : {1u, 2u, 3u}) EXPECT_TRUE(icon->isObjSeqVisible(part)) << part;
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kCursorPart)->currentLabel, hashName("Face _Curseor_2P"));
    // The slot was reset, so character 5 has no life and shows its unlit face, although the face
    // part itself is visible.
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kFacePart)->currentLabel, hashName("Face_Orvick_Off")) << "no life";

    // 255 stands for no character. The parts are hidden within the call, without a step, and the
    // cursor setting is dropped too.
    icon->setCharacter(255);
    for (uint32_t part : {1u, 2u, 3u}) EXPECT_FALSE(icon->isObjSeqVisible(part)) << part;
    EXPECT_EQ(icon->cursor, 0);

    // A character id from a damaged slot has no face row.
    icon->setCharacter(6);
    // A valid character is set first, so that 255 and the hidden face can only come from the call
    // with 9.
    icon->setCharacter(9);
    EXPECT_EQ(icon->characterId, 255);
    EXPECT_FALSE(icon->isObjSeqVisible(cHudFaceIcon::kFacePart));

    // With tracking off the life is not read: character 1 has none in this slot and still shows
    // the lit face.
    icon->trackLife = false;
    icon->setCharacter(1);
    env.h.step(2);
    EXPECT_TRUE(icon->alive);
    EXPECT_EQ(icon->getObjSeq(cHudFaceIcon::kFacePart)->currentLabel, hashName("Face_Luvira"));
    // The free functions take a null icon and do nothing visible to the caller.
    HudFaceIcon::setFaceIconCharacter(nullptr, 1);
    HudFaceIcon::setFaceIconSubWeapon(nullptr, 1);
}

} // namespace
