/*
 * Binds a sequence to its resource file and starts its labels by turning the file's records into
 * nodes, key players, emitters, trails and children. bindResource has to succeed before a label
 * can play, because it sets the data, cells and textures that the other code reads from the
 * sequence. playLabel then walks the part records of one label and passes each through the helpers
 * in order, all of them working on the same node. Fields are read through a bounds-checked view,
 * where one outside the data mostly counts as 0.
 */
#include "engine/render/QorDefaultSeqSetup.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorByteView.h"
#include "engine/render/QorPaletteAnimePlayer.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>

namespace {

// A null buffer becomes an empty view, on which checked reads fail and the or0 reads give 0.
QorByteView viewOf(const QorSharedBuffer::SPtr& buffer) {
    return buffer ? QorByteView(buffer->data, buffer->size) : QorByteView();
}

QorVec3 vec3At(const QorByteView& v, uint64_t at) { return {v.f32or0(at), v.f32or0(at + 4), v.f32or0(at + 8)}; }

// The caller checks that the whole record lies inside the data. A vector takes 12 bytes, so the
// box fills offsets 32 to 43 and the acceleration 52 to 63.
QorObjSeq::QorEmitter emitterAt(const QorByteView& v, uint64_t at) {
    QorObjSeq::QorEmitter e;
    e.resourceHash = v.u32or0(at + 4);
    e.labelHash = v.u32or0(at + 8);
    e.rate = v.f32or0(at + 12);
    e.fadeIn = v.f32or0(at + 16);
    e.hold = v.f32or0(at + 20);
    e.fadeOut = v.f32or0(at + 24);
    e.cone = v.f32or0(at + 28);
    e.box = vec3At(v, at + 32);
    e.minSpeed = v.f32or0(at + 44);
    e.extraSpeed = v.f32or0(at + 48);
    e.acceleration = vec3At(v, at + 52);
    e.flags = v.u8or0(at + 64);
    return e;
}

// The boxes of every cell, decoded from the cell-box table; a record or list outside the data
// leaves its cell without boxes.
void decodeCellBoxes(QorObjSeq& seq) {
    // Cleared ahead of the early return, so that no boxes of a previously bound resource remain.
    for (auto& lists : seq.cellBoxes) lists.clear();
    const QorByteView data = viewOf(seq.data);
    const uint32_t cellCount = QorSOSprite::sectionCount(seq.cells.get());
    uint32_t table = 0;
    // The word at offset 40 of the data locates the table, which has one record for each cell of
    // seq.cells.
    if (cellCount == 0 || !data.u32(40, table)) return;
    for (auto& lists : seq.cellBoxes) lists.resize(cellCount);
    for (uint32_t cell = 0; cell < cellCount; ++cell) {
        const uint64_t at = uint64_t(table) + uint64_t(cell) * QorResObjSeq::kCellBoxRecordSize;
        // A record is two pairs of count and offset, at bytes 0 and 8; a bad pair skips its own
        // list and leaves the other one alone.
        for (int l = 0; l < 2; ++l) {
            uint32_t count = 0, offset = 0;
            if (!data.u32(at + 8 * l, count) || !data.u32(at + 8 * l + 4, offset)) continue;
            // Checked before the resize, so a count larger than the data can back never leads to
            // an allocation.
            if (!data.has(offset, uint64_t(count) * QorResObjSeq::kBoxSize)) continue;
            std::vector<QorSHitEng::QorHitBox>& boxes = seq.cellBoxes[l][cell];
            boxes.resize(count);
            for (uint32_t b = 0; b < count; ++b) {
                const uint64_t box = uint64_t(offset) + uint64_t(b) * QorResObjSeq::kBoxSize;
                boxes[b] = {static_cast<int32_t>(data.u32or0(box)), static_cast<int32_t>(data.u32or0(box + 4)),
                            static_cast<int32_t>(data.u32or0(box + 8)), static_cast<int32_t>(data.u32or0(box + 12)),
                            data.u32or0(box + 16)};
            }
        }
    }
}

// Gives null and a count of 0 for a cell out of range or without boxes. The pointer aims into
// seq.cellBoxes, so it must not be kept across another bindResource, which rebuilds those lists.
const QorSHitEng::QorHitBox* boxesOf(QorObjSeq& seq, int list, uint32_t cell, uint32_t& count) {
    const auto& lists = seq.cellBoxes[list];
    if (cell >= lists.size() || lists[cell].empty()) {
        count = 0;
        return nullptr;
    }
    count = static_cast<uint32_t>(lists[cell].size());
    return lists[cell].data();
}

// One record of a label's part list: the data, where the record starts and how long the file's
// records are (later fields exist only in longer records).
struct PartRecord {
    // A reference, so the view must outlive the record; playLabel keeps its view for the whole
    // loop over the parts.
    const QorByteView& data;
    uint64_t at;
    uint32_t size;
};

// The part's key tracks follow one another; a track aiming past the last component is skipped.
void addKeyPlayers(QorObjSeq& seq, QorObjSeq::QorPlayer& player, QorObjSeq::QorNode& node, const PartRecord& part) {
    const QorByteView& data = part.data;
    uint64_t track = data.u32or0(part.at + 16);
    const uint32_t trackCount = data.u32or0(part.at + 12);
    for (uint32_t t = 0; t < trackCount; ++t) {
        const uint32_t keys = data.u32or0(track + 4);
        const uint64_t length = QorResObjSeq::kTrackHeadSize + uint64_t(keys) * QorResObjSeq::kKeySize;
        // Ends the walk instead of skipping: the next track is found only by adding this one's
        // length, which is no use once it runs past the data.
        if (!data.has(track, length)) break;
        const uint32_t target = data.u32or0(track + 8);
        if (target < QorObjSeq::kComponentCount) {
            QorObjSeq::QorKeyPlayer kp;
            kp.node = &node;
            // The keys are read in place and not copied, so the buffer must live as long as the
            // key player.
            kp.keys = seq.data->data + track + QorResObjSeq::kTrackHeadSize;
            kp.keyCount = keys;
            kp.target = target;
            kp.looping = data.u32or0(track + 12) == 1 ? 1 : 0;
            kp.loopStart = data.u32or0(track + 16);
            // A track ends at its second-to-last key; a single key carries its end time.
            kp.endTime = keys >= 2 ? kp.keyTime(keys - 2) : data.f32or0(track);
            player.keyPlayers.push_back(kp);
            // playLabel clears this flag just before the part's tracks are read, so it has to be
            // set here and not earlier.
            if (target == 0) node.flags |= QorObjSeq::kNodeHasCellTrack;
        }
        // Also reached for a skipped target, so the tracks after it are still found.
        track += length;
    }
}

// How the part draws: blending, its emitter, light, and the trail it leaves.
void readPartLook(QorObjSeq& seq, QorObjSeq::QorNode& node, const PartRecord& part) {
    const QorByteView& data = part.data;
    const uint64_t at = part.at;
    node.sprite->blendMode = data.u32or0(at + 28);
    if (part.size >= QorDefaultSeqSetup::kPartWithShader) node.sprite->alphaBlendMode = data.u32or0(at + 68);

    const uint32_t emitter = data.u32or0(at + 24);
    // An emitter offset whose record does not fit inside the data is treated like a part without
    // an emitter.
    node.hasEmitter = emitter != QorResObjSeq::kNoEmitter && data.has(emitter, QorResObjSeq::kEmitterSize);
    if (node.hasEmitter) node.emitter = emitterAt(data, emitter);

    // A record too short for the light fields sets light and flags to 0, so a reused node does not
    // keep those of an earlier label.
    const bool withLight = part.size >= QorDefaultSeqSetup::kPartWithLight;
    node.setLight(withLight ? data.f32or0(at + 44) : 0.0f);
    node.partFlags = withLight ? (data.u32or0(at + 48) & 1u) : 0u;

    const bool withTrail = part.size >= QorDefaultSeqSetup::kPartWithTrail;
    const uint32_t trailCount = withTrail ? data.u32or0(at + 52) : 0;
    if (trailCount != 0) {
        // The cap applies before the extra point is added: a count of 8, if within the cap, makes
        // 9 points.
        node.resizeTrail(std::min(trailCount, QorObjSeq::kMaxTrailPoints) + 1);
        // While the node has a trail, its sprite hangs from the sequence's root parameters; the
        // branch below gives it back to the node.
        node.sprite->parent = seq.rootParams;
    } else if (!node.trailPoints.empty()) {
        // The node may bring a trail from an earlier label, so points, flags and sprite parent are
        // undone together.
        node.trailPoints.clear();
        node.flags &= ~(QorObjSeq::kNodeTrailOn | QorObjSeq::kNodeTrailReset);
        node.sprite->parent = &node;
    }
    node.trailWidth = withTrail ? data.f32or0(at + 56) : 0.0f;
}

// The part's child: a sequence of its own, a map, or nothing.
void attachPartChild(QorObjSeq& seq, QorObjSeq::QorNode& node, const PartRecord& part, const void* userData,
                     float freshPlayer) {
    const QorByteView& data = part.data;
    const uint32_t kind = data.u32or0(part.at + 32);
    const uint32_t childResource = data.u32or0(part.at + 36), childLabel = data.u32or0(part.at + 40);
    // A map needs both words too, although only the resource is passed on for it; with either at 0
    // the part counts as having no child.
    const bool hasChild = childResource != 0 && childLabel != 0;
    // With both words set but a kind other than the two handled here, no branch runs and the node
    // keeps the child it has.
    if (hasChild && kind == QorObjSeq::kChildSequence) {
        if (QorObjSeq* child = node.createChildSeq(childResource, childLabel, userData, freshPlayer)) {
            // createChildSeq may hand back a sequence that has already played, so it is put back
            // to its start.
            if (child->player) child->player->seek(0.0f);
            if (seq.advancing != 0) child->setPending();
            else child->clearPending();
        }
    } else if (hasChild && kind == QorObjSeq::kChildScroll) {
        node.endChild();
        node.attachScroll(childResource);
    } else if (!hasChild) {
        node.endChild();
    }
    // Only a record of the child-sequence kind gives up the node's map; a map record that
    // names no map, or a kind this engine does not know, leaves it as it is.
    if (kind == QorObjSeq::kChildSequence && node.scroll) node.attachScroll(0);
}

// The part's own shaders, or else its parent node's.
void bindPartShader(QorObjSeq& seq, QorObjSeq::QorNode& node, const PartRecord& part) {
    const QorByteView& data = part.data;
    // Both words must be non-zero for the part to count as having its own shaders; one alone falls
    // through to the parent.
    if (part.size >= QorDefaultSeqSetup::kPartWithShader && data.u32or0(part.at + 60) != 0 &&
        data.u32or0(part.at + 64) != 0) {
        node.setShaderSet(data.u32or0(part.at + 60), data.u32or0(part.at + 64));
        return;
    }
    // The parent's set is taken as it stands now, so a parent has to come earlier in the part list
    // for the shaders this label gives it to reach the child.
    auto parent = node.parentHash != 0 ? seq.nodeMap.find(node.parentHash) : seq.nodeMap.end();
    // A node that names itself as its parent is treated as having none.
    if (parent != seq.nodeMap.end() && parent->second.get() != &node) node.sprite->shaderSet = parent->second->sprite->shaderSet;
    else node.setShaderSet(0, 0);
}

// Each child sequence of the label's nodes once, in the nodes' order.
void collectChildSequences(QorObjSeq& seq) {
    // Nodes may share a child, hence the search before adding. The list holds bare pointers while
    // the nodes hold the children, so it has to be rebuilt whenever a node's child changes.
    auto& list = seq.childSequences;
    list.clear();
    for (const QorObjSeq::QorNode::SPtr& node : seq.activeNodes) {
        if (node->child && std::find(list.begin(), list.end(), node->child.get()) == list.end())
            list.push_back(node->child.get());
    }
}

} // namespace

bool QorDefaultSeqSetup::bindResource(QorObjSeq& seq, uint32_t resourceHash) {
    QorSResPool* pool = QorSResPool::instance();
    // A resource of another type fails the cast and is refused like a missing one, before anything
    // in the sequence has changed.
    auto* file = pool != nullptr ? dynamic_cast<QorResObjSeq*>(pool->findResource(resourceHash)) : nullptr;
    if (file == nullptr) return false;
    seq.resource = file;
    seq.data = file->data;
    seq.paletteData = file->data;
    seq.cells = file->cells;
    seq.textureSet = file->textures;
    seq.paletteTexture = file->textures ? file->textures->getTexture(hashName("PALETTE")) : nullptr;
    // Comes last because it reads the data and cells assigned above.
    decodeCellBoxes(seq);
    return true;
}

// Returns null when no resource is bound or the label is unknown. A label whose part list does not
// fit the data still yields a player, with its length but without key players.
QorObjSeq::QorPlayer::SPtr QorDefaultSeqSetup::playLabel(QorObjSeq& seq, uint32_t labelHash, const void* userData,
                                                         float freshPlayer) {
    if (!seq.data || !seq.resource) return nullptr;
    // Has to run before activeNodes is cleared below, as the old label's nodes are reached through
    // that list.
    for (const QorObjSeq::QorNode::SPtr& node : seq.activeNodes) node->flags &= ~QorObjSeq::kNodeInLabel;
    const std::optional<uint32_t> label = seq.resource->findLabel(labelHash);
    if (!label) return nullptr;
    const QorByteView data = viewOf(seq.data);

    // A freshPlayer of 0 resets and reuses the present player, so holders of it follow the new
    // label; any other value, or having no player yet, makes a new one.
    if (freshPlayer == 0.0f && seq.player) {
        seq.player->reset();
    } else {
        seq.player = new QorObjSeq::QorPlayer();
        seq.player->owner = &seq;
    }
    QorObjSeq::QorPlayer& player = *seq.player;
    player.data = seq.data;
    seq.labelChanged = 1;
    seq.activeNodes.clear();
    seq.childSequences.clear();
    player.length = data.f32or0(*label + 8);

    const uint32_t partCount = data.u32or0(*label + 20);
    const uint32_t partList = data.u32or0(*label + 24);
    // Only the first record's size field is read, and it serves as the stride for all: with 72,
    // the part at index 2 starts 144 bytes after the list's start.
    const uint32_t recordSize = data.u32or0(partList);
    if (recordSize < QorResObjSeq::kMinPartRecordSize || !data.has(partList, uint64_t(partCount) * recordSize))
        return seq.player;
    for (uint32_t i = 0; i < partCount; ++i) {
        const PartRecord part{data, partList + uint64_t(i) * recordSize, recordSize};
        // The node may exist already from an earlier label, which is why the steps below also undo
        // leftovers such as an old trail.
        QorObjSeq::QorNode& node = *seq.getOrCreateNode(data.u32or0(part.at + 4), data.u32or0(part.at + 8));
        node.sprite->setTextureSet(seq.textureSet.get());
        node.flags &= ~QorObjSeq::kNodeHasCellTrack;
        addKeyPlayers(seq, player, node, part);
        readPartLook(seq, node, part);
        attachPartChild(seq, node, part, userData, freshPlayer);
        bindPartShader(seq, node, part);
    }
    // Must follow the loop, since attachPartChild can replace or end a node's child.
    collectChildSequences(seq);
    return seq.player;
}

QorTSharedPointer<QorPaletteAnimePlayer> QorDefaultSeqSetup::createPaletteAnimePlayer(QorObjSeq& seq,
                                                                                     uint32_t animationKey,
                                                                                     uint32_t trackKey) {
    const QorResObjSeq* file = seq.resource.get();
    if (file == nullptr || !file->paletteAnimes || file->paletteAnimeCount == 0) return nullptr;
    // The player is built first because it is what can tell whether the two keys lead to a track;
    // without one it is dropped and the caller gets null.
    QorTSharedPointer<QorPaletteAnimePlayer> p(
        new QorPaletteAnimePlayer(file->paletteAnimes, 0, animationKey, trackKey, QorPaletteAnimePlayer::kDefaultRow));
    return p->hasTrack() ? p : nullptr;
}

bool QorDefaultSeqSetup::hasLabel(QorObjSeq& seq, uint32_t labelHash) {
    return seq.resource && seq.resource->findLabel(labelHash).has_value();
}

// Reads the same field that playLabel copies into the player's length, without starting the label.
// An unknown label gives 0, so use hasLabel to tell it from a label of length 0.
float QorDefaultSeqSetup::getLabelLength(QorObjSeq& seq, uint32_t labelHash) {
    if (!seq.resource) return 0.0f;
    const std::optional<uint32_t> label = seq.resource->findLabel(labelHash);
    return label ? viewOf(seq.data).f32or0(*label + 8) : 0.0f;
}

const QorSHitEng::QorHitBox* QorDefaultSeqSetup::getAttackBoxes(QorObjSeq& seq, uint32_t cell, uint32_t& count) {
    // List 0 comes from the first pair of the cell's record, at byte 0.
    return boxesOf(seq, 0, cell, count);
}

const QorSHitEng::QorHitBox* QorDefaultSeqSetup::getDamageBoxes(QorObjSeq& seq, uint32_t cell, uint32_t& count) {
    // List 1 comes from the second pair, at byte 8; swapping the two indices would exchange attack
    // and damage boxes.
    return boxesOf(seq, 1, cell, count);
}
