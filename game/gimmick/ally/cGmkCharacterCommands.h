/*
 * Carries the arguments of one action from the caller to the coroutine that performs it. Each
 * class hands its fixed type word to the base; startQueuedCommand picks the action by that word,
 * and the action casts the command back to the class to read its fields. Word and class must
 * therefore agree, because an action that gets null from the cast does not perform its move.
 */
#pragma once
// The commands every scripted ally knows (types 0-6): walk, curve move, jump, hand-over pose,
// aura boot, the last boss's assist, and the end.
#include <cstdint>

#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/gimmick/ally/cGmkCharacter_Base.h"

namespace GmkAlly {

class cCommand_Move : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    explicit cCommand_Move(float x = 0.0f) : cCommand_Base(cGmkCharacter_Base::kCommandMove), targetX(x) {}
    float targetX;
};

class cCommand_BezierMove : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    // Without arguments frames is 0, which puts the ally on p2 in the first step, before any
    // division by frames.
    cCommand_BezierMove() : cCommand_Base(cGmkCharacter_Base::kCommandBezierMove) {}
    // The three points are positions in the layer, not offsets from the ally, whose own place is
    // not read when the curve starts.
    cCommand_BezierMove(const QorVec3& a, const QorVec3& b, const QorVec3& c, float n)
        : cCommand_Base(cGmkCharacter_Base::kCommandBezierMove), p0(a), p1(b), p2(c), frames(n) {}
    QorVec3 p0, p1, p2;
    float frames = 0.0f;
};

class cCommand_Jump : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_Jump() : cCommand_Base(cGmkCharacter_Base::kCommandJump) {}
    // The x target is a position, whereas the height is a distance from the take-off point. The
    // same frame count goes to both motion tracks.
    cCommand_Jump(float h, float x, float n, bool keepMap, bool face, bool sound)
        : cCommand_Base(cGmkCharacter_Base::kCommandJump), height(h), targetX(x), frames(n),
          keepMapCollision(keepMap), faceTarget(face), landingSound(sound) {}
    float height = 0.0f;
    float targetX = 0.0f;
    float frames = 0.0f;
    bool keepMapCollision = false;
    bool faceTarget = false;
    bool landingSound = false;
};

class cCommand_MagicalPower_HandOverPose : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_MagicalPower_HandOverPose() : cCommand_Base(cGmkCharacter_Base::kCommandHandOverPose) {}
};

class cCommand_MagicalPower_AuraBoot : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    explicit cCommand_MagicalPower_AuraBoot(const QorVec3& to = QorVec3())
        : cCommand_Base(cGmkCharacter_Base::kCommandAuraBoot), target(to) {}
    QorVec3 target;
};

class cCommand_Bs12_Helper : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    // The base class's action for this type reads no arguments; coBraceAgainstHead passes the
    // whole command to the tests on the head.
    cCommand_Bs12_Helper() : cCommand_Base(cGmkCharacter_Base::kCommandBs12Helper) {}
    cCommand_Bs12_Helper(const QorVec3& at, float n, cWork* head)
        : cCommand_Base(cGmkCharacter_Base::kCommandBs12Helper), position(at), frames(n), target(head) {}
    QorVec3 position;
    float frames = 0.0f;
    // Held weakly: the command does not keep the head alive.
    QorTWeakPointer<cWork> target;
};

class cCommand_End : public cCommand_Base {
    QOR_DECLARE_DTI()
public:
    cCommand_End() : cCommand_Base(cGmkCharacter_Base::kCommandEnd) {}
};

}  // namespace GmkAlly
