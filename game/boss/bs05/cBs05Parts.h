#pragma once
// The links of a boss-05 chain. A link names a node of the chain's sprite sequence and drives
// that node's transform from its place on the curve; the visible kinds (head, three body sizes,
// tail) hang a sub-sequence on the node and pick its animation from an action and the direction
// the link points in. Links are made by kind through their class descriptors.
#include <cstdint>

#include "engine/core/QorDTI.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorObjSeq.h"
#include "game/boss/bs05/cBs05.h"

namespace Bs05 {

// Action indices of the links' animations.
enum PartAction : int32_t {
    kActStay = 0, kActFire = 1, kActDemo = 2,
    kActStay1 = 5, kActOpen = 6, kActShot = 7, kActFlower = 8,
    kActDead = 17, kActDead2 = 18, kActDeathCry = 19, kActBiteSign = 20, kActBite = 21, kActLastRise = 22,
    kActLastBite = 23, kActChargeRightDown = 24, kActShout = 25, kActTransform = 26, kActCharge = 27,
    kActTailShot = 28, kActShotEnd = 29,
    kActNone = 40,
};
constexpr int32_t kActionCount = 40;

// 0 for actions 0-4, 1 for 5-16, 2 for the rest.
int32_t partActionGroup(int32_t action);
const char* partActionText(int32_t action);
// The direction sector of an angle (radians, clockwise) for a group; -1 for group 2.
int32_t getPartDirectionIndex(int32_t group, float angle, int32_t directionFlags);
// "" for group 2 or an index out of the table.
const char* partDirectionSuffix(int32_t group, int32_t index);

class cBs05::cPartsBase : public QorObject {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cPartsBase>;
    cPartsBase() = default;

    virtual void init(int32_t kind, int32_t index, QorObjSeq* seq, uint32_t parentHash);
    virtual float getSpacing() const = 0;
    virtual uint32_t getNodeNameHash() const = 0;
    virtual void onAngleChanged(float angle);

    QorVec3 getPosition() const { return motion.position(); }

    int32_t kind = 0;
    int32_t index = 0;
    int32_t directionFlags = 0;
    float distance = 0.0f;
    float angle = 0.0f;  // radians, clockwise: positive points down
    QorObjMotion motion;
    QorObjSeq::QorNode* node = nullptr;  // belongs to the chain's sequence
    bool autoAngle = true;
};

class cBs05::cPartsSeq : public cBs05::cPartsBase {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cPartsSeq>;
    cPartsSeq();

    void init(int32_t kind, int32_t index, QorObjSeq* seq, uint32_t parentHash) override;
    void onAngleChanged(float angle) override;
    virtual void setFrozen(bool frozen);
    virtual void setFreezeFace(int32_t blink);
    virtual const char* getLabelPrefix() const = 0;

    // Nothing changes when the sub-sequence lacks the label.
    void setAction(int32_t action);
    // 0 when the sub-sequence exists and has no such animation.
    uint32_t makeLabel(int32_t action, int32_t group, int32_t direction) const;
    uint32_t currentLabel() const { return subSeq != nullptr ? subSeq->currentLabel : 0; }

    QorKEMString nodeName;
    int32_t directionIndex = -1;
    int32_t actionGroup = 2;
    int32_t action = kActNone;
    QorObjSeq* subSeq = nullptr;  // held by the node
    QorObjSeq::QorPlayer::SPtr playHandle;

protected:
    void playLabel(uint32_t label);
};

class cPartsHead : public cBs05::cPartsSeq {
    QOR_DECLARE_DTI()
public:
    void init(int32_t kind, int32_t index, QorObjSeq* seq, uint32_t parentHash) override;
    float getSpacing() const override { return partSpacing(kPartHead); }
    uint32_t getNodeNameHash() const override;
    void setFrozen(bool frozen) override;
    void setFreezeFace(int32_t blink) override;
    const char* getLabelPrefix() const override { return "head_"; }

    bool frozen = false;
    uint32_t savedLabel = 0;
    float savedTime = 0.0f;
    int32_t mouth = 0;
};

class cPartsBody : public cBs05::cPartsSeq {
    QOR_DECLARE_DTI()
public:
    uint32_t getNodeNameHash() const override;
    virtual void formatName(QorKEMString& out) const = 0;
};

class cPartsBodyL : public cPartsBody {
    QOR_DECLARE_DTI()
public:
    float getSpacing() const override { return partSpacing(kPartBodyL); }
    const char* getLabelPrefix() const override { return "body_L_"; }
    void formatName(QorKEMString& out) const override;
};

class cPartsBodyM : public cPartsBody {
    QOR_DECLARE_DTI()
public:
    float getSpacing() const override { return partSpacing(kPartBodyM); }
    const char* getLabelPrefix() const override { return "body_M_"; }
    void formatName(QorKEMString& out) const override;
};

class cPartsBodyS : public cPartsBody {
    QOR_DECLARE_DTI()
public:
    float getSpacing() const override { return partSpacing(kPartBodyS); }
    const char* getLabelPrefix() const override { return "body_S_"; }
    void formatName(QorKEMString& out) const override;
};

class cPartsTail : public cBs05::cPartsSeq {
    QOR_DECLARE_DTI()
public:
    float getSpacing() const override { return partSpacing(kPartTail); }
    uint32_t getNodeNameHash() const override;
    const char* getLabelPrefix() const override { return "tail_"; }
};

class cPartsDummy : public cBs05::cPartsBase {
    QOR_DECLARE_DTI()
public:
    float getSpacing() const override { return partSpacing(kPartDummyFront); }
    uint32_t getNodeNameHash() const override;
};

// The descriptor of a kind's class; null for an unknown kind.
const QorDTI* partClassOf(int32_t kind);

}  // namespace Bs05
