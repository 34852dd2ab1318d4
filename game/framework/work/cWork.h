#pragma once
// The base of every game object: a work with a motion for its position and per-component
// speeds, a colour cycle, sprite-sequence parts and text parts kept by part keys, and sound
// effects with an optional delay and the listener's attenuation. Its post step (group 384)
// writes the motion and the colour cycle into the work's parameters and starts the delayed
// sounds that are due. Sprite parts hang below one sequence transform, so that mirroring,
// blinking and flashes act on all of them at once; text parts hang from the work itself.
#include <cstdint>
#include <list>
#include <map>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorObjSeq.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/framework/work/cColorCycle.h"

class cTextPart;

class cWork : public QorWorkBase {
public:
    using SPtr = QorTSharedPointer<cWork>;
    using SePlayer = QorSSoundEng::PlayerPtr;

    // Work kinds, kept in the node's type word.
    enum Kind : uint32_t {
        kKindPlayer = 0, kKindEnemy = 1, kKindBoss = 2, kKindPlayerShell = 3, kKindEnemyShell = 4,
        kKindEffect = 5, kKindGimmick = 6, kKindItem = 7, kKindHud = 8, kKindSubScreen = 9,
        kKindEnemyGenerator = 10,
    };

    // The cue and bank words that name no sound.
    static constexpr uint32_t kNoSound = 0xffffffffu;
    // Coroutine groups of the work framework.
    static constexpr uint32_t kGroupAction = 128;
    static constexpr uint32_t kGroupUpdate = 288;
    static constexpr uint32_t kGroupAction2 = 320;
    static constexpr uint32_t kGroupPost = 384;
    static constexpr uint32_t kGroupSolid = 512;

    struct ObjSeqPart {
        // A child task of the work, or held by a node of another part; the reference only keeps
        // the object readable once its owner has let it go.
        QorObjSeq::SPtr seq;
        uint32_t label = 0;
        QorObjSeq::QorPlayer::SPtr player;
    };

    struct QueuedSe {
        uint32_t cue = kNoSound;
        uint32_t bank = kNoSound;
        float volume = 1.0f;
        float pitch = 1.0f;
        uint8_t noAttenuation = 1;
        float delay = 0.0f;  // frames of the work's own time
    };

    cWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3);
    ~cWork() override;

    virtual bool isEnabled();
    // True gives every sequence created afterwards the play area as its clip rectangle.
    virtual bool isClipToPlayArea();

    uint32_t getWorkKind() const { return reservedWord; }
    // The group label: a name hash that child works and sequences inherit.
    uint32_t getGroupLabel() const;
    void setGroupLabel(uint32_t label);

    // Speed tracks: a speed (units a frame) and an acceleration (units a frame squared) for
    // duration frames; QorObjMotion::kNeverEnds for a track that never ends.
    void setSpeed(int32_t component, float speed, float duration);
    void setSpeedAccel(int32_t component, float speed, float accel, float duration);
    float getSpeed(int32_t component) const;
    float getAccel(int32_t component) const;
    void clearSpeeds();
    bool hasSpeed(int32_t component) const;
    // Sets the previous position too, so that the next displacement does not span the jump.
    void setPosition(const QorVec3& position);
    QorVec3 getPosition() const { return motion.position(); }

    // Sprite-sequence parts. A key without a part reads as null, label 0, not playing, hidden,
    // the identity transform and the zero vector; operations on it do nothing.
    QorObjSeq* createObjSeq(const char* osbName, uint32_t renderPass, uint32_t partKey);
    // The child sequence at a node of a part's current animation, as a part of its own; null,
    // adding nothing, when the part, the node or its child sequence is missing.
    QorObjSeq* addObjSeqNodePart(uint32_t parentKey, uint32_t nodeLabel, uint32_t newKey);
    void removeObjSeq(uint32_t partKey);
    QorObjSeq* getObjSeq(uint32_t partKey) const;
    QorObjSeq::QorPlayer* getObjSeqPlayer(uint32_t partKey) const;
    QorObjSeq::QorPlayer* playObjSeq(uint32_t label, uint32_t partKey);
    QorObjSeq::QorPlayer* playObjSeqEx(uint32_t label, bool resetNodes, uint32_t partKey, float startTime);
    uint32_t getObjSeqLabel(uint32_t partKey) const;
    bool isObjSeqPlaying(uint32_t partKey) const;
    void setObjSeqVisible(bool visible, uint32_t partKey);
    bool isObjSeqVisible(uint32_t partKey) const;
    QorMatrix* getObjSeqParams(uint32_t partKey);
    QorVec3& getObjSeqNodePosition(QorVec3& out, uint32_t nodeLabel, uint32_t partKey) const;

    // Text parts, made by the links' text-sprite factory: null, and the setters false, until
    // one is installed.
    cTextPart* createTextSprite(const char* fontFile, uint32_t renderPass, uint32_t partKey);
    bool setTextTable(const char* tableName, uint32_t partKey);
    bool setTextPlain(const char* text, uint32_t partKey);
    bool setTextAligned(int32_t alignX, int32_t alignY, const char* text, uint32_t partKey);
    bool setTableText(int32_t alignX, int32_t alignY, const char* key, uint32_t partKey);
    QorMatrix* getTextParams(uint32_t partKey);
    cTextPart* getTextSprite(uint32_t partKey) const;
    bool setTextVisible(bool visible, uint32_t partKey);

    // Sound effects: now, or after delay frames of the work's time. A delayed or absent sound
    // leaves out empty; dropping the handle does not stop the sound.
    SePlayer& playSe(SePlayer& out, uint32_t cue, uint32_t bank, float delay);
    // Attenuated by the listener at the work's position unless the record says otherwise.
    SePlayer& playQueuedSe(SePlayer& out, const QueuedSe& se, float delay);

    // box = {not read, not read, width, height}, with the work's position as its bottom centre.
    bool isBoxInScreenRange(const float box[4]) const;

    // Moves the work on to its next action: the action group and the helper group 320 stop, so
    // that nothing of the action it leaves runs on, and the method starts in the action group.
    // A work that keeps its action in a group of its own names it as Group. Answers the new
    // coroutine's argument record.
    template <auto Method, uint32_t Group = kGroupAction, class C, class... Params>
    auto switchAction(C* self, Params&&... params) {
        stopCoroutines(Group);
        stopCoroutines(kGroupAction2);
        return startCo<Method>(self, Group, static_cast<Params&&>(params)...);
    }

    uint32_t subKind = 0;
    QorObjMotion motion;
    cColorCycle colorCycle;
    // Parent of every sprite part; its parent is the work's own parameters.
    QorObjParams seqTransform;
    std::map<uint32_t, ObjSeqPart> objSeqParts;
    // The user data of every animation played through the work.
    QorKEMString variant;
    std::list<QueuedSe> queuedSes;
    struct TextPart {
        cTextPart* text = nullptr;  // a child task of the work
        QorTaskNode::SPtr task;     // keeps it readable once it has ended
    };
    std::map<uint32_t, TextPart> textParts;

protected:
    QorCo postProc(QorTask::QorCoArgs& args);
    // One frame of the post step.
    void postStep();

private:
    const ObjSeqPart* findPart(uint32_t partKey) const;
};
