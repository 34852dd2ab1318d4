#pragma once
// Pairs overlapping attack and damage boxes of objects once per frame. Objects publish the boxes
// of their sprite sequences into their hit blocks and register the blocks each frame; the current
// scene then runs a hit pass: begin per key, test the pairs of keys the game defines, end per key
// (which hands each block its contacts) and drop the registrations. The engine knows nothing of
// damage or life: it only produces contact records and remembers which targets an attacker is
// touching, so that a new contact can be told from a continuing one.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSingleton.h"

class QorObjParams;

class QorSHitEng : public QorTSingleton<QorSHitEng> {
public:
    // One box of a sequence cell, in the node's local units.
    struct QorHitBox {
        int32_t centerX = 0;
        int32_t centerY = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t flags = 0;
    };

    // One node's box list, appended every frame by the owner's sequences.
    struct QorHitEntry {
        QorObjParams* params = nullptr;  // the node's parameters; not owned
        uint32_t boxCount = 0;
        const QorHitBox* boxes = nullptr;  // not owned; lives with the sequence data
        QorMatrix matrix;                  // node space to the hit world's root space
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        uint8_t prepared = 0;
    };

    // Centre and size in the root space.
    struct QorHitRect {
        float centerX = 0.0f;
        float centerY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    class QorHitParams;

    enum ContactFlags : uint32_t {
        kContactNewForAttacker = 0x1,
        kContactNewForTarget = 0x2,
        kContactAttacker = 0x4,
        kContactTarget = 0x8,
    };

    // One contact as seen by one of its two blocks. The entry and box addresses are valid while
    // the block they belong to lives and until its owner empties its entry arrays.
    struct QorContact {
        uint32_t flags = 0;
        QorTWeakPointer<QorHitParams> self;
        const QorHitEntry* selfEntry = nullptr;
        const QorHitBox* selfBox = nullptr;
        QorHitRect selfRect;
        QorTWeakPointer<QorHitParams> other;
        const QorHitEntry* otherEntry = nullptr;
        const QorHitBox* otherBox = nullptr;
        QorHitRect otherRect;
    };

    // Contact records keyed by the masked flags of this block's box.
    using ContactMap = std::map<uint32_t, std::vector<QorContact>>;
    using Callback = std::function<void(QorHitParams& block, ContactMap& contacts)>;

    // The hit block of an object. The game derives its own blocks from it.
    class QorHitParams : public QorTSharedInstance<QorHitParams> {
    public:
        using SPtr = QorTSharedPointer<QorHitParams>;

        explicit QorHitParams(QorObject* owner = nullptr);
        ~QorHitParams() override;
        QorHitParams(const QorHitParams&) = delete;
        QorHitParams& operator=(const QorHitParams&) = delete;

        // Whether this block currently counts the target as touching (from an earlier pass).
        bool isTouching(const QorHitParams* target) const;

        QorTWeakPointer<QorObject> owner;  // blocks with the same owner never hit each other
        uint32_t attackKey = 0;
        uint32_t damageKey = 0;
        std::vector<QorHitEntry> attackEntries;
        std::vector<QorHitEntry> damageEntries;
        uint32_t threshold = 0;  // a target whose counter is below it makes no new contacts
        uint32_t counter = 0;    // new contacts received as a target
        ContactMap contacts;
        Callback callback;
        uint8_t hold = 0;  // set: contacts with this block as target are never new
        uint8_t damageEnabled = 1;
        uint8_t attackEnabled = 1;

    private:
        friend class QorSHitEng;
        struct Touch {
            // Keeps the key honest: a block that died and whose address came back is not touching.
            QorTWeakPointer<QorHitParams> target;
            uint8_t touched = 0;
        };
        std::map<const QorHitParams*, Touch> touching_;
    };

    using BlockList = std::vector<QorTWeakPointer<QorHitParams>>;

    // The hit world of one scene: the scene owns it and points the engine at it every frame.
    struct QorHitWorld {
        std::map<uint32_t, BlockList> attackerLists;
        std::map<uint32_t, BlockList> targetLists;
        QorObjParams* rootParams = nullptr;  // boxes are compared in its space; null: world space
        uint32_t attackMask = 0xffffffffu;
        uint32_t damageMask = 0xffffffffu;
    };

    QorSHitEng() = default;
    ~QorSHitEng() override = default;

    void setHitWorld(QorHitWorld* world) { world_ = world; }
    QorHitWorld* getHitWorld() const { return world_; }

    // Every operation below does nothing while no hit world is set.
    void registerParams(QorHitParams& block);
    void beginPass(uint32_t key);
    void checkHits(uint32_t attackerKey, uint32_t targetKey);
    void endPass(uint32_t key);
    void clearRegistrations();

    // The entry's matrix and scales for this frame, computed on first use.
    static void prepareEntry(QorHitEntry& entry, const QorObjParams* root);
    static QorHitRect boxRect(const QorHitEntry& entry, const QorHitBox& box);
    // Edges that meet count as touching.
    static bool touches(const QorHitRect& attack, const QorHitRect& damage);

private:
    void deliverContacts(QorHitParams& block);

    QorHitWorld* world_ = nullptr;
};
