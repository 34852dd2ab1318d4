// The sample data tree holds every animation the scripted allies and the final battle's effects
// play, in the files they play them from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cGmkWork.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// Loading and playing are two passes over one list: each file's block goes in under its name
// first, then a work built from that name plays each of its labels. playObjSeq is asked by hash,
// so a label that was misspelt or dropped from a file shows only as a null result.
TEST(AllySampleData, EveryAnimationFindsItsLabel) {
    const std::vector<std::string> common = {"stay0", "walk", "jump0", "jump1", "pose1", "damage"};
    const std::vector<std::string> sword = {"demo_standby", "demo_charge1", "demo_charge2", "demo_charge3",
                                            "demo_chargefull", "demo_epfinal_rush", "demo_stand_back",
                                            "demo_Bs11_jump", "demo_Bs11_jumpslash", "demo_Bs11_jumpcharge"};
    struct File {
        const char* name;
        std::vector<std::string> labels;
    };
    std::vector<File> files = {
        {"PlKessrin.osb", sword},
        {"PlKessrin2.osb", sword},
        {"PlLuvira.osb", {"weapon4_stand1"}},
        {"PlTemrick.osb", {"demo_Bs10_stop"}},
        {"PlDrevan.osb", {}},
        {"PlOrvick.osb", {"creep0", "weapon4_stand0", "weapon4_stand1"}},
        {"PlPumble.osb", {"attack_stand1", "demo_epfinal_sclamble", "demo_hovereff", "hover"}},
        {"PlPalvena.osb", {"weapon_stand0", "weapon_stand1", "Impact0", "Impact1", "Impact2", "demo_Bs011_down",
                           "demo_Bs011_down_curse", "demo_Bs011_standup", "rezurrection_angel"}},
    };
    // The six common labels go only to the files listed so far, so the order of this line and the
    // push_back calls below matters. PlDrevan.osb, with an empty list, is checked for six labels
    // and PlKessrin.osb for sixteen, while a file pushed later is checked for just the labels
    // written beside it.
    for (File& f : files) f.labels.insert(f.labels.end(), common.begin(), common.end());
    files.push_back({"PlPumbleInv.osb", {"stay0", "muteki", "hover", "damage", "attack_stand1"}});
    files.push_back({"PshWeapon.osb",
                     {"temrick_w1_circle", "temrick_w1_shell", "temrick_w1_circleend", "temrick_w1_shellend",
                      "Orvick_W4_creep", "Orvick_W4_creepend", "Orvick_shotfire", "Orvick_shotline", "Orvick_shot_hit",
                      "palvena_hearingplant_circle", "palvena_impactlance_eff", "temrick_w2_sword",
                      "temrick_w2_swordend", "Orvick_W3_shell", "Orvick_W3_shell_end", "palvena_hearingplant_seed",
                      "palvena_hearingplant", "palvena_hearingplant_open", "palvena_hearingplant_Item00",
                      "palvena_hearingplant_end"}});
    files.push_back({"PshShooting.osb", {"scythe", "bat"}});
    files.push_back({"bs21_ef.osb", {"arrow", "palvena_curseeff"}});
    files.push_back({"EffCmm.osb", {"demo_power", "demo_power_end"}});
    files.push_back({"BlackBg00.osb", {"BlackBg"}});

    cGameHarness h;
    std::string error;
    for (const File& f : files) {
        std::optional<std::vector<uint8_t>> block = sampleTreeBytes(f.name, "osb", true, error);
        // An unreadable file ends the test here, as the second pass needs each block in place.
        ASSERT_TRUE(block) << f.name << ": " << error;
        h.loadSequenceBlock(f.name, *block);
    }
    // The sequences are looked up by file name below, so loading has to finish first.
    h.runUntilLoaded();
    for (const File& f : files) {
        cGmkWork::SPtr work(new cGmkWork(0, 0, 0, 0, 0, 3));
        ASSERT_NE(work->createObjSeq(f.name, 0, 0), nullptr) << f.name;
        for (const std::string& label : f.labels) {
            // A missing label does not stop the loop, so one run names all the absent ones.
            EXPECT_NE(work->playObjSeq(hashName(label.c_str()), 0), nullptr) << f.name << " / " << label;
        }
    }
}

}  // namespace
