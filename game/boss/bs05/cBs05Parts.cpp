/*
 * Ties each link to a node of its chain's sequence and picks the animation the visible links play.
 * init comes first: it gets or creates the node and, for visible links, attaches the sub-sequence
 * that later calls work on. setAction and onAngleChanged then turn the angle into a direction
 * index, build a label from prefix, action text and direction suffix, and play it if the
 * sub-sequence has it. The head can also play frozen faces over its action and afterwards return
 * to the saved label and time.
 */
#include "game/boss/bs05/cBs05Parts.h"

#include "game/boss/bs05/cBs05Chains.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/GameGeometry.h"

namespace Bs05 {

QOR_DEFINE_ABSTRACT_DTI(cBs05::cPartsBase, QorObject, "cBs05::cPartsBase")
QOR_DEFINE_ABSTRACT_DTI(cBs05::cPartsSeq, cBs05::cPartsBase, "cBs05::cPartsSeq")
QOR_DEFINE_DTI(cPartsHead, cBs05::cPartsSeq, "cPartsHead")
QOR_DEFINE_ABSTRACT_DTI(cPartsBody, cBs05::cPartsSeq, "cPartsBody")
QOR_DEFINE_DTI(cPartsBodyL, cPartsBody, "cPartsBodyL")
QOR_DEFINE_DTI(cPartsBodyM, cPartsBody, "cPartsBodyM")
QOR_DEFINE_DTI(cPartsBodyS, cPartsBody, "cPartsBodyS")
QOR_DEFINE_DTI(cPartsTail, cBs05::cPartsSeq, "cPartsTail")
QOR_DEFINE_DTI(cPartsDummy, cBs05::cPartsBase, "cPartsDummy")

namespace {

// Indexed by action. Texts may repeat because the groups add different suffixes: 0 and 5 are both
// Stay, but belong to groups 0 and 1. frozenFace, PartAction and partActionGroup rely on these
// positions, so an insertion has to be matched there.
constexpr const char* kActionTexts[kActionCount] = {
    "Stay", "Fire", "Demo", "Stay_frozen_00", "Stay_frozen_01",
    "Stay", "Open", "Shot", "Flower", "Open_frozen_00", "Open_frozen_01", "Shot_frozen_00", "Shot_frozen_01",
    "Flower_frozen_00", "Flower_frozen_01", "Stay_frozen_00", "Stay_frozen_01",
    "Dead", "Dead2", "DeathCry", "BiteSign", "Bite", "LastRise", "LastBite", "Charge_RightDown", "Shout",
    "Transform", "Charge", "Shot", "Shot_end", "BiteSign1_frozen_00", "BiteSign1_frozen_01",
    "BiteSign2_frozen_00", "BiteSign2_frozen_01", "Bite1_frozen_00", "Bite1_frozen_01", "Bite2_frozen_00",
    "Bite2_frozen_01", "Bite3_frozen_00", "Bite3_frozen_01",
};

// Rows are groups and columns are the sector indices from sectors(), so both tables have to keep
// the same order.
constexpr const char* kSuffixes[2][6] = {
    {"_Right", "_RightDown", "_Down", "_LeftUp", "_Up", "_RightUp"},
    {"_RightDown", "_RightDown2", "_Right", "_Right2", "_RightUp", "_Up"},
};

struct Sector {
    float start;
    float width;
};

// The sectors of both direction groups in radians, built on first use.
const Sector (&sectors(int32_t group))[6] {
    struct Tables {
        Sector s[2][6];
        Tables() {
            // Each pair is a start and a width in degrees. The widths of either group add up to
            // 360 and the sectors meet without gaps: group 0 runs from -22 round to 338.
            const float deg[2][6][2] = {
                {{-22, 45}, {23, 45}, {68, 90}, {158, 90}, {248, 45}, {293, 45}},
                {{33.75f, 123.75f}, {11.25f, 22.5f}, {-11.25f, 22.5f}, {326.25f, 22.5f}, {292.5f, 33.75f},
                 {157.5f, 135}},
            };
            const float toRad = std::numbers::pi_v<float> / 180.0f;
            for (int g = 0; g < 2; ++g)
                for (int i = 0; i < 6; ++i) s[g][i] = {deg[g][i][0] * toRad, deg[g][i][1] * toRad};
        }
    };
    static const Tables tables;
    return tables.s[group];
}

// The frozen face of the current action.
int32_t frozenFace(int32_t action, int32_t mouth, int32_t b) {
    // The result is an action index for kActionTexts: kActOpen with b = 1 gives 10, which is
    // Open_frozen_01.
    switch (action) {
        case kActStay1: return 15 + b;
        case kActOpen: return 9 + b;
        case kActShot: return 11 + b;
        case kActFlower: return 13 + b;
        case kActBiteSign: return mouth == 0 ? 30 + b : mouth == 1 ? 32 + b : 13 + b;
        case kActBite: return mouth == 0 ? 34 : mouth == 1 ? 36 + b : 38 + b;
        default: return 3 + b;
    }
}

uint32_t formattedHash(const char* format, int32_t index) {
    char text[32];
    std::snprintf(text, sizeof(text), format, index);
    return hashName(text);
}

}  // namespace

int32_t partActionGroup(int32_t action) {
    if (action >= 0 && action <= 4) return 0;
    if (action >= 5 && action <= 16) return 1;
    return 2;
}

const char* partActionText(int32_t action) {
    // The out-of-range case includes kActNone (40).
    return action >= 0 && action < kActionCount ? kActionTexts[action] : "";
}

const char* partDirectionSuffix(int32_t group, int32_t index) {
    if (group < 0 || group > 1 || index < 0 || index >= 6) return "";
    return kSuffixes[group][index];
}

int32_t getPartDirectionIndex(int32_t group, float angle, int32_t directionFlags) {
    if (group != 0 && group != 1) return -1;
    const float pi = std::numbers::pi_v<float>;
    const float twoPi = 2.0f * pi;
    // Without the flag, b comes out as the angle itself, wrapped to 0 to 2π. With it, b is π minus
    // the angle, so a link pointing at 180 degrees uses the animation for 0. The added 2π keeps
    // fmod from returning a negative value for angles down to -2.5π.
    const float d = std::fmod(angle + pi / 2.0f + twoPi, twoPi);
    const float m = (directionFlags & 1) != 0 ? -1.0f : 1.0f;
    const float b = std::fmod(m * (d - pi) + pi / 2.0f + twoPi, twoPi);
    const Sector(&table)[6] = sectors(group);
    for (int32_t i = 0; i < 6; ++i) {
        // Measures how far b lies past the sector's start, going round the circle. In group 0, 350
        // degrees is 12 past the start at -22, which is inside the width of 45, so the index is 0.
        if (table[i].width > std::fmod(b - table[i].start + twoPi, twoPi)) return i;
    }
    // Can be reached when rounding leaves b between two sectors, or when the angle is NaN.
    return 0;
}

const QorDTI* partClassOf(int32_t kind) {
    switch (kind) {
        case kPartHead: return &cPartsHead::MyDTI();
        case kPartBodyL: return &cPartsBodyL::MyDTI();
        case kPartBodyM: return &cPartsBodyM::MyDTI();
        case kPartBodyS: return &cPartsBodyS::MyDTI();
        case kPartTail: return &cPartsTail::MyDTI();
        case kPartDummyFront:
        case kPartDummyBack: return &cPartsDummy::MyDTI();
        default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------

void cBs05::cPartsBase::init(int32_t k, int32_t i, QorObjSeq* seq, uint32_t parentHash) {
    // Set before the node is looked up, because some classes build the name in getNodeNameHash
    // from index.
    kind = k;
    index = i;
    if (seq == nullptr) return;
    node = seq->getOrCreateNode(getNodeNameHash(), parentHash);
    if (node != nullptr) motion.initForParams(node);
}

void cBs05::cPartsBase::onAngleChanged(float) {}

cBs05::cPartsSeq::cPartsSeq() : nodeName("main") {}

void cBs05::cPartsSeq::init(int32_t k, int32_t i, QorObjSeq* seq, uint32_t parentHash) {
    cPartsBase::init(k, i, seq, parentHash);
    if (seq == nullptr || node == nullptr) return;
    // subSeq is still null here, so makeLabel returns the hash without looking it up. action,
    // actionGroup and directionIndex keep their starting values, so onAngleChanged does nothing
    // until a setAction succeeds.
    const uint32_t label = makeLabel(kActStay, 0, getPartDirectionIndex(0, angle, directionFlags));
    subSeq = seq->attachToNode(getNodeNameHash(), seq->resourceHash, label, &nodeName, 0.0f);
    if (subSeq == nullptr) return;
    playHandle = subSeq->player;
    // The drawing cuts in target pixels: the play area grows with the window's picture scale.
    subSeq->setClipRect(getPlayAreaClipValues().data());
    // The links' boxes attack and take damage as the boss.
    subSeq->hitParams = seq->hitParams;
    // Body and tail keep their own colours; the head shows the boss's colour effects.
    subSeq->inheritFlags &= static_cast<uint16_t>(~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor));
}

uint32_t cBs05::cPartsSeq::makeLabel(int32_t a, int32_t group, int32_t direction) const {
    std::string text = getLabelPrefix();
    text += partActionText(a);
    text += partDirectionSuffix(group, direction);
    const uint32_t hash = hashName(text.c_str());
    // Before the sub-sequence exists the hash goes back unchecked; afterwards 0 tells the caller
    // that there is nothing to play.
    if (subSeq != nullptr && (!subSeq->setup || !subSeq->setup->hasLabel(*subSeq, hash))) return 0;
    return hash;
}

void cBs05::cPartsSeq::playLabel(uint32_t label) {
    if (subSeq == nullptr) return;
    playHandle = subSeq->play(label, &nodeName, 1, 0.0f);
}

void cBs05::cPartsSeq::setAction(int32_t a) {
    const int32_t group = partActionGroup(a);
    const int32_t dir = getPartDirectionIndex(group, angle, directionFlags);
    const uint32_t label = makeLabel(a, group, dir);
    // Returns before the fields change, so they go on describing the last action that was played.
    if (label == 0 || subSeq == nullptr) return;
    playLabel(label);
    action = a;
    actionGroup = group;
    directionIndex = dir;
}

void cBs05::cPartsSeq::onAngleChanged(float theta) {
    const int32_t dir = getPartDirectionIndex(actionGroup, theta, directionFlags);
    // In group 2 both sides are -1, so those animations are not played again as the link turns.
    if (dir == directionIndex) return;
    const uint32_t label = makeLabel(action, actionGroup, dir);
    if (label != 0 && action != kActNone) playLabel(label);
    // Stored even if nothing was played, so a missing label is not looked up again until the
    // direction next changes.
    directionIndex = dir;
}

void cBs05::cPartsSeq::setFrozen(bool) {}
void cBs05::cPartsSeq::setFreezeFace(int32_t) {}

// ---------------------------------------------------------------------------------------------

void cPartsHead::init(int32_t k, int32_t i, QorObjSeq* seq, uint32_t parentHash) {
    cPartsSeq::init(k, i, seq, parentHash);
    // Has to follow the base init, which clears these two flags.
    if (subSeq != nullptr) subSeq->inheritFlags |= QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor;
}

uint32_t cPartsHead::getNodeNameHash() const { return hashName("Head"); }

void cPartsHead::setFrozen(bool f) {
    // Only the change to frozen saves. On a repeated call a frozen face may be playing, and its
    // label would overwrite the one to return to.
    if (f && !frozen && subSeq != nullptr) {
        savedLabel = subSeq->currentLabel;
        savedTime = subSeq->player ? subSeq->player->time : 0.0f;
        frozen = true;
        return;
    }
    if (!f && frozen && subSeq != nullptr) {
        frozen = false;
        // playLabel replaces playHandle, so the seek has to come after it to act on the new
        // player.
        playLabel(savedLabel);
        if (playHandle) playHandle->seek(savedTime);
        return;
    }
    frozen = f;
}

void cPartsHead::setFreezeFace(int32_t blink) {
    if (subSeq == nullptr) return;
    int32_t m = 0;
    // blink 1 reuses the last mouth pose, since once a frozen face is playing the root node shows
    // that face's cell. Other values read the cell again, and without a Root node the pose counts
    // as 0.
    if (blink == 1) {
        m = mouth;
    } else if (QorObjSeq::QorNode* root = subSeq->findNode(hashName("Root"))) {
        // The mouth pose is the cell the animation shows on the root node.
        m = static_cast<int32_t>(root->values[0]);
        mouth = m;
    }
    const int32_t face = frozenFace(action, m, blink != 0 ? 1 : 0);
    const int32_t group = partActionGroup(face);
    const uint32_t label = makeLabel(face, group, getPartDirectionIndex(group, angle, directionFlags));
    // Uses playLabel, not setAction, so action keeps its value and the next frozenFace call starts
    // from it again.
    if (label != 0) playLabel(label);
}

uint32_t cPartsBody::getNodeNameHash() const {
    QorKEMString name;
    // The subclass supplies the name with at least two digits: index 7 of the M size gives
    // BodyM07.
    formatName(name);
    return hashName(name.getCStr());
}

void cPartsBodyL::formatName(QorKEMString& out) const { out.format("BodyL%02d", index); }
void cPartsBodyM::formatName(QorKEMString& out) const { out.format("BodyM%02d", index); }
void cPartsBodyS::formatName(QorKEMString& out) const { out.format("BodyS%02d", index); }

uint32_t cPartsTail::getNodeNameHash() const { return hashName("Tail"); }

// The kind is not part of the name, so front and back dummies on one sequence need different
// indices to get different names.
uint32_t cPartsDummy::getNodeNameHash() const { return formattedHash("Dummy%d", index); }

}  // namespace Bs05
