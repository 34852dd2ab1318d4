#pragma once
// The scripted allies of the final battles: party members that the events and the last boss
// drive one command at a time. An ally holds at most one queued command; its main coroutine
// turns it into the running action at the next frame, cutting off the action that ran, and
// every action ends by going back to standing. Beside that the ally carries a platform that
// the players can stand on, an arrow marker, and the aura of magical power.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/event/effects/cEff_MagicalPower_Aura.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkAlly {

// A solid box: centre offset from the work's position (y up), size and attribute word.
struct SolidBoxRecord {
    float box[4];
    uint32_t flags;
};
inline constexpr SolidBoxRecord kSolidBoxA = {{0.0f, 18.0f, 16.0f, 16.0f}, 0x10000};
inline constexpr SolidBoxRecord kSolidBoxB = {{0.0f, 32.0f, 28.0f, 16.0f}, 0x10000};

class cGmkCharacter_Base : public cGmkWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cGmkCharacter_Base>;
    using WPtr = QorTWeakPointer<cGmkCharacter_Base>;

    // A command: a type word and the arguments of one action. Types 0-6 mean the same for every
    // ally; from 7 up each class has its own.
    class cCommand_Base : public QorObject {
        QOR_DECLARE_DTI()
    public:
        using SPtr = QorTSharedPointer<cCommand_Base>;
        explicit cCommand_Base(int32_t commandType = -1) : type(commandType) {}
        int32_t type;
    };

    // The platform an ally carries; its position is relative to the ally.
    class cGmkObjAdj : public cGmkWork {
        QOR_DECLARE_DTI()
    public:
        using WPtr = QorTWeakPointer<cGmkObjAdj>;
        cGmkObjAdj();
        ~cGmkObjAdj() override;
        // Its boxes stand where it is in the layer: the carrier's place plus its own.
        QorVec3 getSolidBoxOrigin() override;
        QorTWeakPointer<cWork> carrier;
    };

    struct cCreateParam {
        int32_t work[4] = {0, 0, 0, 0};  // word 0: the sword user's instance
        uint32_t layerHash = 0;           // 0: the gimmicks' default
        int32_t hitParamWord = 3;
        QorVec3 position;  // feet
        int32_t renderPass = 18;
        uint32_t startAnimation = hashNameConst("stay0");
        bool snapToFloor = true;
    };

    // The argument record of every action: it keeps the command alive while the action runs.
    class QorCoArgsAction : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsAction(const cCommand_Base::SPtr& what) : command(what) {}
        cCommand_Base::SPtr command;
    };
    class QorCoArgscoUpdate_BezierMove : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdate_BezierMove(const QorVec3& a, const QorVec3& b, const QorVec3& c, float n)
            : p0(a), p1(b), p2(c), frames(n) {}
        QorVec3 p0, p1, p2;
        float frames;
    };

    enum ActionNumber : int32_t {
        kActionStay = 0, kActionMove = 1, kActionBezierMove = 2, kActionJump = 3, kActionHandOverPose = 4,
        kActionAuraBoot = 5, kActionBs12Helper = 6,
    };
    enum CommandType : int32_t {
        kCommandMove = 0, kCommandBezierMove = 1, kCommandJump = 2, kCommandHandOverPose = 3, kCommandAuraBoot = 4,
        kCommandBs12Helper = 5, kCommandEnd = 6,
    };
    // The running action's group and the group of its side coroutines.
    static constexpr uint32_t kGroupSide = kGroupAction2;
    static constexpr int32_t kAllyLayer = 4;
    static constexpr uint32_t kBodyPart = 0;
    static constexpr uint32_t kMarkerPart = 1;
    static constexpr float kMaxSpeed = 15.0f;

    explicit cGmkCharacter_Base(const cCreateParam& param);
    ~cGmkCharacter_Base() override;

    float getMaxSpeedX() override;
    float getMaxSpeedY() override;

    virtual float getArrowMarkerHeight();
    virtual uint32_t getCharacterId();
    virtual cGmkObjAdj* createObjAdj();
    virtual const SolidBoxRecord& getStandBox();
    virtual QorCo coCreateObjSeq(QorTask::QorCoArgs& args);
    virtual QorCo coAction_Bs12_Helper(QorCoArgsAction& args);
    // Starts the queued command's action; false when the command was taken (or ends the ally),
    // true when the field is to be left or cleared as it is.
    virtual bool startQueuedCommand();

    // Commands. Each replaces the queued one, which then never runs.
    void queueCommand(cCommand_Base* command);
    void queueMoveCommand(float targetX);
    void queueJumpCommand(float height, float targetX, float frames, bool keepMapCollision, bool faceTarget,
                          bool landingSound);
    void createCommandMagicalPowerHandOverPose();
    void createCommandBs12Helper(float frames, const QorVec3& position, cWork* target);
    void queueEndCommand();

    bool isIdle() const;
    void setArrowMarker(bool on);
    void setObjAdjActive(bool on);
    // Moves the platform to a point relative to the ally, 4 a frame on each axis.
    void moveObjAdjTo(const QorVec3& target);
    bool arePlayersStandingOn();
    // Mode 1: the aura follows the ally; 0: it stays where it was made.
    void startMagicalPowerAura(int32_t mode);
    void stopMagicalPowerAura();
    cGmkObjAdj* getObjAdj() const { return objAdj.get(); }
    FinalEffects::cEff_MagicalPower_Aura* getAura() const { return aura.get(); }

    QorCo coUpdate_BezierMove(QorCoArgscoUpdate_BezierMove& args);
    QorCo coUpdate_ObjSeqShaking(QorTask::QorCoArgs& args);
    // A boss-12 helper's stand before a dying rabbit head: it shakes, harder once the head is
    // held back, until the head's last charge throws it back.
    QorCo coBraceAgainstHead(QorCoArgsAction& args);

    // Joins the allies' scene layer; false without a current scene context.
    static bool joinAllyLayer(cGmkCharacter_Base* ally);

    int32_t actionNumber = kActionStay;
    cGmkObjAdj::WPtr objAdj;
    cCommand_Base::SPtr queuedCommand;
    FinalEffects::cEff_MagicalPower_Aura::WPtr aura;
    int32_t renderPass = 0;
    uint32_t startAnimation = 0;
    float shakeAmplitude = 1.0f;
    bool snapToFloor = true;
    bool endRequest = false;

protected:
    // Stops the action and its side coroutines and starts the stand action.
    void returnToStanding();
    template <auto Method>
    bool startAction(const cCommand_Base::SPtr& command) {
        switchAction<Method>(this, command);
        return false;
    }
    // True for the command of the action's record when it is of class T.
    template <class T>
    static T* commandOf(QorCoArgsAction& args) {
        return qorCast<T>(args.command.get());
    }
    // The body sprite of the character, playing the start animation.
    void createBodySprite();
    // The last frame's vertical move.
    float lastDisplacementY() const;
    // Lets the ally through the map until move flag 0x1 is set again.
    void passThroughMap();
    bool isBodyAnimationOver() const;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coAction_Stay(QorTask::QorCoArgs& args);
    QorCo coAction_Move(QorCoArgsAction& args);
    QorCo coAction_BezierMove(QorCoArgsAction& args);
    QorCo coAction_Jump(QorCoArgsAction& args);
    QorCo coAction_MagicalPower_HandOverPose(QorCoArgsAction& args);
    QorCo coAction_MagicalPower_AuraBoot(QorCoArgsAction& args);
};

using cCommand_Base = cGmkCharacter_Base::cCommand_Base;

// One class-wide slot of a live ally: a weak reference, so it reads null once the ally is gone.
template <class T>
class cAllySlot {
public:
    T* get() const { return slot_.get(); }
    void getRef(QorTSharedPointer<T>& out) const { out = slot_.get(); }
    void set(T* ally) { slot_ = ally; }
    // Sends the live ally its end command and empties the slot.
    void destroy() {
        if (T* ally = slot_.get()) ally->queueEndCommand();
        slot_.reset();
    }
    // Ends the slot's ally, puts the new one in the allies' layer and the slot. Null, and the
    // ally gone with its only reference, without a current scene context.
    T* install(const QorTSharedPointer<T>& made) {
        destroy();
        if (!cGmkCharacter_Base::joinAllyLayer(made.get())) return nullptr;
        set(made.get());
        return made.get();
    }

private:
    QorTWeakPointer<T> slot_;
};

// The class-wide slot operations of an ally class with one live instance.
template <class T>
class cAllyOneSlot {
public:
    static T* getInstance() { return slot().get(); }
    static QorTSharedPointer<T>& getInstanceRef(QorTSharedPointer<T>& out) {
        slot().getRef(out);
        return out;
    }
    static void destroyInstance() { slot().destroy(); }
    static void setInstance(T* ally) { slot().set(ally); }

protected:
    static T* install(T* made) { return slot().install(QorTSharedPointer<T>(made)); }

private:
    static cAllySlot<T>& slot() {
        static cAllySlot<T> one;
        return one;
    }
};

}  // namespace GmkAlly
