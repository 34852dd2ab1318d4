/*
 * Prepares the ice once, in the constructor: each freeze box gets a size class by its area, which
 * fixes how many shards it breaks into and which labels they use. The finished burst parameters
 * wait in the piece list until shatter hands them to createBrokenPieces, so the boxes are not
 * needed again. Meanwhile the action coroutine checks the weak pointer to the frozen work each
 * frame and ends the ice once it is null.
 */
#include "game/framework/effects/EffFreezing.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EffFreezing {

namespace {

struct SizeClass {
    // Inclusive bound. The 0 of the last class is not compared: sizeClassOf falls through to class
    // 2 for anything above 576.
    float maxArea;  // the largest width x height of the class
    float baseWidth;
    float baseHeight;
};
constexpr SizeClass kClasses[3] = {{256.0f, 6.0f, 8.0f}, {576.0f, 10.0f, 12.0f}, {0.0f, 12.0f, 14.0f}};

const char* const kShardOsb = "EffCmm.osb";
// A repeated name shows up more often, since labels are used in turn. Rows of four names leave the
// other slots null, so kClassLabelCount must match each row or hashName would be given a null
// name.
const char* const kClassLabels[3][8] = {
    {"crushice1", "crushice2", "crushice1", "crushice3"},
    {"crushice1", "crushice4", "crushice2", "crushice3"},
    {"crushice1", "crushice5", "crushice3", "crushice4", "crushice5", "crushice2", "crushice4", "crushice3"},
};
constexpr uint32_t kClassLabelCount[3] = {4, 4, 8};

// The shard labels of each class as name hashes, made once.
const uint32_t* classLabels(uint32_t sizeClass) {
    // Built on the first call and kept for the whole run, so the returned pointer can be stored in
    // a PieceSet.
    static const auto table = [] {
        struct Table {
            uint32_t labels[3][8] = {};
        } t;
        for (uint32_t c = 0; c < 3; ++c) {
            for (uint32_t i = 0; i < kClassLabelCount[c]; ++i) t.labels[c][i] = hashName(kClassLabels[c][i]);
        }
        return t;
    }();
    return table.labels[sizeClass];
}

}  // namespace

uint32_t cBody::sizeClassOf(float width, float height) {
    const float area = width * height;
    if (area <= kClasses[0].maxArea) return 0;
    if (area <= kClasses[1].maxArea) return 1;
    return 2;
}

uint32_t cBody::shardCountOf(float width, float height) {
    const SizeClass& c = kClasses[sizeClassOf(width, height)];
    // The product is cut to a whole number only at the end: 32 x 32 is class 2, 32/12 x 32/14 is
    // about 6.1, so 6 shards. The floor of 1 on each side keeps a thin box from losing shards: 4 x
    // 40 is class 0 and gives 1 x 5 = 5.
    return static_cast<uint32_t>(std::max(width / c.baseWidth, 1.0f) * std::max(height / c.baseHeight, 1.0f));
}

cBody::cBody(cHitWork* frozen, const cHitWork::FreezeBox* boxes, uint32_t count, uint32_t solidFlags,
             bool makeSolid)
    : cEffWork(0, 0, 0, 0), owner(frozen) {
    subKind = kSubKind;
    const float sx = frozen != nullptr ? frozen->mirrorX() : 1.0f;
    const float sy = frozen != nullptr ? frozen->mirrorY() : 1.0f;
    // A null box array counts as empty: the ice then has no pieces and shatter makes no bursts.
    if (boxes == nullptr) count = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const cHitWork::FreezeBox& box = boxes[i];
        const float x = box.x * sx, y = box.y * sy;
        if (makeSolid) {
            const float solid[4] = {x, y, box.width, box.height};
            addObjAdjust(solid, solidFlags, i);
        }
        Piece& piece = pieces.emplace_back();
        piece.sizeClass = sizeClassOf(box.width, box.height);
        EffBrokenPiece::BurstParam& burst = piece.burst;
        burst.count = shardCountOf(box.width, box.height);
        burst.offsetX = x;
        burst.offsetY = y;
        burst.rangeX = box.width;
        burst.rangeY = box.height;
        burst.speedMin = 1.0f;
        burst.speedMax = 2.0f;
        burst.mapCollision = 1;
        burst.gravity = 1;
        burst.bounce = 1;
    }
    switchAction<&cBody::coActionMain>(this);
}

cBody::~cBody() = default;

QorVec3 cBody::getSolidBoxOrigin() {
    cHitWork* frozen = owner.get();
    // Once the work has gone only the ice's own offset is left to return.
    return frozen != nullptr ? frozen->getSolidBoxOrigin() + getPosition() : getPosition();
}

void cBody::shatter(float direction) {
    EffBrokenPiece::Origin origin;
    // The ice's own position is an offset from its work, but the bursts go into a scene layer, so
    // its place is worked out first.
    getPlaceBelowCamera(origin.position, *this);
    origin.flags = movement().directionFlags;
    origin.velocity = QorVec3(direction * 0.5f, 2.0f, 0.0f);
    for (const Piece& piece : pieces) {
        EffBrokenPiece::PieceSet set;
        set.osbName = kShardOsb;
        set.labels = classLabels(piece.sizeClass);
        set.labelCount = kClassLabelCount[piece.sizeClass];
        set.blink = 0;
        EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, piece.burst, origin);
        // The local pointer is dropped at the end of each pass, so the manager has to be in the
        // layer before then.
        addToSceneLayer(burst.get(), kBurstLayer, nullptr);
    }
}

QorCo cBody::coActionMain(QorTask::QorCoArgs&) {
    // Without gravity and friction the ice keeps its offset from the work; the other movement
    // flags stay as they were.
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    for (;;) {
        cHitWork* frozen = owner.get();
        if (frozen == nullptr) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

} // namespace EffFreezing
