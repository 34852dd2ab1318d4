#pragma once
// A running sprite sequence: a task with its own object parameters that plays one label of a
// loaded ".osb" resource at a time. Playing a label builds one node per part and a player with
// one key player per key track; every frame the key players move the nodes, visible nodes hand
// their sprites to the scene graph, and cell tracks publish the nodes' attack and damage boxes
// into the owner's hit block. Nodes may also carry a child sequence, a scroll map, a point
// light, a trail and a particle emitter whose particles are short-lived sequences themselves.
//
// Key data comes from files: every key index, cell index, count and rate is checked before use,
// so that a damaged track holds a value or writes nothing instead of reading past its keys.
#include "engine/core/QorObjParams.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorResObjSeq.h"
#include "engine/render/QorSOPointLight.h"
#include "engine/render/QorSOSprite.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorTextureSet.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class QorPaletteAnimePlayer;
class QorSceneGraph;

class QorObjSeq : public QorTaskNode, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorObjSeq>;
    class QorNode;
    class QorPlayer;
    class QorKeyPlayer;
    class QorSeqSetup;
    class QorGenerateStack;

    // Animated components of a node: 0 the cell track, 1-3 scale, 4-6 rotation, 7-9 position,
    // 10-13 modulate colour, 14-17 add colour, 18-21 the sprite's color2, 22-25 its color3.
    static constexpr uint32_t kComponentCount = 26;
    static constexpr uint16_t kNoCell = 0xffff;
    static constexpr uint32_t kMaxTrailPoints = 1024;
    // A node never spawns more particles than this in one update, whatever its rate says.
    static constexpr uint32_t kMaxParticlesPerUpdate = 16;
    // The side of the square a scroll child fills with chips around its camera.
    static constexpr int32_t kScrollViewSize = 512;
    static constexpr int32_t kDebugLayer = 63;
    // The box debug views draw while their switch holds this value.
    static constexpr uint64_t kBoxDebugOn = 0x426f78446562756full;

    // Node flag bits.
    enum NodeFlags : uint32_t {
        kNodeInLabel = 0x1,
        kNodeTrailReset = 0x2,
        kNodeTrailOn = 0x4,
        kNodeHasCellTrack = 0x8,
    };
    enum ChildKind : uint32_t { kChildSequence = 0, kChildScroll = 1 };
    enum EmitterFlags : uint8_t { kEmitterOriented = 0x1, kEmitterLocal = 0x2 };
    enum ParticlePhase : uint8_t { kFadeIn = 0, kHold = 1, kFadeOut = 2 };

    // A part's particle emitter, read once from its record.
    struct QorEmitter {
        uint32_t resourceHash = 0;
        uint32_t labelHash = 0;
        float rate = 0.0f;
        float fadeIn = 0.0f;
        float hold = 0.0f;
        float fadeOut = 0.0f;
        float cone = 0.0f;
        QorVec3 box;
        float minSpeed = 0.0f;
        float extraSpeed = 0.0f;
        QorVec3 acceleration;
        uint8_t flags = 0;
    };

    // Either guard may be null. The sprites go to the current scene context's graph, when there
    // is one, until the owner points sceneGraph elsewhere.
    QorObjSeq(const QorTSharedPointer<QorGenerateStack>& generateStack,
              const QorTSharedPointer<QorGenerateStack>& particleGuard);
    ~QorObjSeq() override;

    const QorKEMTypeInfo* getKEMTypeInfo() const override { return QorTaskNode::getKEMTypeInfo(); }
    bool step() override;

    // Binds the resource of that name hash through the setup; false when the pool lacks it.
    bool bindResource(uint32_t resourceHash);
    // Plays a label: null when it is unknown. resetValues returns the label's nodes to their
    // initial values; a freshPlayer of 0 restarts the held player, any other value makes a new
    // one and leaves the old one to whoever still holds it.
    QorTSharedPointer<QorPlayer> play(uint32_t labelHash, const void* userData, uint8_t resetValues, float freshPlayer);
    // The node when it belongs to the current label, its values written through; else null.
    QorNode* findNode(uint32_t nodeHash);
    QorNode* getOrCreateNode(uint32_t nodeHash, uint32_t parentHash);
    QorObjSeq* attachToNode(uint32_t nodeHash, uint32_t resourceHash, uint32_t labelHash, const void* userData,
                            float freshPlayer);
    void setRenderPass(uint32_t index);
    // The four floats every visible node's sprite takes each frame, here and in every child
    // sequence: the clip rectangle (x, y, width, height); a width of 0 clips to the pass.
    void setClipRect(const float value[4]);
    void setSpriteSampler0(uint32_t value);
    void setSpriteSampler1(uint32_t value);
    void clearPending();
    void setPending();
    // Starts a palette animation of the bound file; false when the file has none of those keys.
    bool addPaletteAnime(uint32_t animationKey, uint32_t trackKey);
    // Asks the next step to finish the sequence.
    void requestEnd() { endRequested = 1; }

    // One frame of a particle; true when its life is over.
    bool updateParticle();

    // The toolkit's face image, which the box debug views draw with.
    static void setBoxDebugImage(const QorSGraEng::QorTextureSet::SPtr& set, const QorSOSprite::QorAtlasPart& part);
    // Engine switches of the attack and damage box views; nothing in the engine sets them.
    static uint64_t boxDebugSwitch[2];

    std::vector<QorTSharedPointer<QorNode>> activeNodes;
    std::map<uint32_t, QorTSharedPointer<QorNode>> nodeMap;
    QorTSharedPointer<QorPlayer> player;
    QorSharedBuffer::SPtr data;
    QorSharedBuffer::SPtr paletteData;
    QorSharedBuffer::SPtr cells;
    QorResObjSeq::SPtr resource;
    QorSGraEng::QorTextureSet::SPtr textureSet;
    QorSGraEng::QorResTexture::SPtr paletteTexture;
    QorTSharedPointer<QorGenerateStack> generateStack;
    QorTSharedPointer<QorGenerateStack> particleGuard;
    float clipRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t renderPass = 0;
    QorSceneGraph* sceneGraph = nullptr;       // not owned
    QorSceneGraph* lightSceneGraph = nullptr;  // not owned
    uint32_t filterValues[2] = {1, 1};
    uint8_t advancing = 1;
    uint8_t labelChanged = 0;
    uint8_t endRequested = 0;
    uint8_t particlePhase = kFadeIn;
    QorTSharedPointer<QorSeqSetup> setup;
    QorObjParams* rootParams = nullptr;         // not owned
    QorTaskNode* particleParent = nullptr;      // not owned
    QorSHitEng::QorHitParams* hitParams = nullptr;  // not owned
    uint32_t resourceHash = 0;
    uint32_t currentLabel = 0;
    float frameStep = 0.0f;
    std::vector<QorObjSeq*> childSequences;  // held by their nodes
    // Set on particle sequences only.
    bool isParticle = false;
    QorEmitter particleEmitter;
    QorVec3 particlePosition;
    QorVec3 particleVelocity;
    QorVec3 particleAcceleration;
    float particleClock = 0.0f;
    std::list<QorTSharedPointer<QorPaletteAnimePlayer>> palettePlayers;
    // Boxes of every cell of the bound file, decoded once at binding: first attack, then damage.
    std::vector<std::vector<QorSHitEng::QorHitBox>> cellBoxes[2];

private:
    friend class QorNode;
    // What children and particles take from the sequence that makes them, then the binding of
    // their own file (sharing the owner's textures when it is the owner's file).
    void takeFromOwner(const QorObjSeq& owner, uint32_t resource);
    void rebuildChildArray();
    void stepPalettePlayers();
    void dropOldNodes();
};

// An ordered set of (resource hash, label hash) pairs that stops a file from containing itself.
class QorObjSeq::QorGenerateStack : public QorTSharedInstance<QorObjSeq::QorGenerateStack> {
public:
    using SPtr = QorTSharedPointer<QorGenerateStack>;
    virtual ~QorGenerateStack() = default;
    bool holds(uint32_t resource, uint32_t label) const { return pairs.count({resource, label}) != 0; }
    std::set<std::pair<uint32_t, uint32_t>> pairs;
};

// The data-specific work of a sequence; QorDefaultSeqSetup does it on ".osb" data.
class QorObjSeq::QorSeqSetup : public QorTSharedInstance<QorObjSeq::QorSeqSetup> {
public:
    using SPtr = QorTSharedPointer<QorSeqSetup>;
    virtual ~QorSeqSetup() = default;
    virtual bool bindResource(QorObjSeq& seq, uint32_t resourceHash) = 0;
    virtual QorTSharedPointer<QorPlayer> playLabel(QorObjSeq& seq, uint32_t labelHash, const void* userData,
                                                   float freshPlayer) = 0;
    virtual QorTSharedPointer<QorPaletteAnimePlayer> createPaletteAnimePlayer(QorObjSeq& seq, uint32_t animationKey,
                                                                             uint32_t trackKey) = 0;
    virtual bool hasLabel(QorObjSeq& seq, uint32_t labelHash) = 0;
    virtual float getLabelLength(QorObjSeq& seq, uint32_t labelHash) = 0;
    virtual const QorSHitEng::QorHitBox* getAttackBoxes(QorObjSeq& seq, uint32_t cell, uint32_t& count) = 0;
    virtual const QorSHitEng::QorHitBox* getDamageBoxes(QorObjSeq& seq, uint32_t cell, uint32_t& count) = 0;
};

// One key track of a node: where its keys are and how far it has played.
class QorObjSeq::QorKeyPlayer {
public:
    virtual ~QorKeyPlayer() = default;

    // The track's value at time t, held before its first key and after its last; false for a
    // track without keys.
    bool valueAt(float t, float& out) const;
    // Moves the cursor to the segment of t (a looping track wraps t first); true when a
    // non-looping track has passed its end.
    bool moveCursor(float& t);
    // One update with this frame's step; ended afterwards says whether the track is over.
    void update(QorObjSeq& seq, float dt);
    // Jumps to t; the next update shows it.
    void seek(float t);
    // Writes the component at the current time whatever was written before.
    void reapply();

    QorTSharedPointer<QorNode> node;
    const uint8_t* keys = nullptr;  // inside the player's data buffer
    uint32_t keyCount = 0;
    uint32_t target = 0;
    uint32_t loopStart = 0;
    float endTime = 0.0f;
    uint8_t looping = 0;
    float lastAppliedTime = -3.402823466e38f;
    float time = 0.0f;
    float pending = 0.0f;
    // Index of the key whose segment holds the time; moveCursor brings it into the key list.
    uint32_t cursor = 1;
    uint32_t frameStamp = 0xffffffffu;
    uint8_t ended = 0;

    float keyTime(uint32_t k) const;
    uint32_t keyWord(uint32_t k) const;

private:
    void applyCell(QorObjSeq& seq);
    void writeFloat(float t);
};

// The play state of one label; game objects hold it and read its end flag.
class QorObjSeq::QorPlayer : public QorTSharedInstance<QorObjSeq::QorPlayer> {
public:
    using SPtr = QorTSharedPointer<QorPlayer>;
    virtual ~QorPlayer() = default;
    void update(float dt);
    // Moves every track and the players of every child of the owner's active nodes to t.
    void seek(float t);
    void reset();

    QorTWeakPointer<QorObjSeq> owner;
    QorSharedBuffer::SPtr data;  // keeps the keys alive
    std::vector<QorKeyPlayer> keyPlayers;
    float time = 0.0f;
    float length = 0.0f;
    uint8_t ended = 0;
};

// One drawable part of the label being played.
class QorObjSeq::QorNode : public QorTSharedInstance<QorObjSeq::QorNode>, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorNode>;
    explicit QorNode(QorObjSeq* ownerSeq);
    ~QorNode() override;

    QorObjSeq* createChildSeq(uint32_t resource, uint32_t label, const void* userData, float freshPlayer);
    void attachScroll(uint32_t resource);
    void setShaderSet(uint32_t resource, uint32_t key);
    void setLight(float radius);
    // The emitter and the trail, for a visible node of an advancing sequence.
    void update(float dt);
    // Every component back to its initial value, the matrix and colours too.
    void resetValues();
    // Writes the components changed since the last write into the matrix, colours and sprite.
    void writeValues();
    void endChild();
    // Takes both sprites and the light out of their rings.
    void unlinkDrawing();
    // The trail's texture coordinates from a cell of four plain vertices.
    void setTrailCell(uint32_t cell);
    void resizeTrail(uint32_t count);

    QorObjSeq* owner;  // the sequence outlives its nodes' use
    QorObjSeq::SPtr child;
    QorScroll::SPtr scroll;
    QorSOSprite::SPtr sprite;
    std::vector<QorSOSprite::QorRibbonPoint> trailPoints;
    QorSOSprite::SPtr debugSprite;
    QorSOPointLight::SPtr light;
    float values[kComponentCount];
    float emitterClock = 0.0f;
    bool hasEmitter = false;
    QorEmitter emitter;
    float trailWidth = 0.0f;
    uint32_t parentHash = 0;
    uint32_t changedComponents = 0;
    uint32_t partFlags = 0;
    uint32_t flags = 0;
    // The key index - 1 of the cell last applied.
    uint16_t cellCursor = 0;
    uint16_t currentCell = kNoCell;
    // The boxes of the current cell.
    const QorSHitEng::QorHitBox* attackBoxes = nullptr;
    uint32_t attackCount = 0;
    const QorSHitEng::QorHitBox* damageBoxes = nullptr;
    uint32_t damageCount = 0;

    // Outlines of the current cell's boxes into the debug sprite, for the views switched on.
    void drawBoxes();

private:
    void runEmitter(float dt);
    void spawnParticle(const QorMatrix& space, float timeScale);
    void runTrail();
};
