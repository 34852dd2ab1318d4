/*
 * Plays labels of node animations. In each step the player moves its key players, which write
 * component values or cells into the nodes; the nodes then turn changed components into matrices
 * and colours, run emitters and trails, and have their sprites moved into the scene graph. Child
 * sequences and particles are sequences too and take their setup, root and scene graphs from the
 * owner before their label plays. Sets of resource and label pairs stop a sequence from creating
 * itself without end.
 */
#include "engine/render/QorObjSeq.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorDefaultSeqSetup.h"
#include "engine/render/QorPaletteAnimePlayer.h"
#include "engine/render/QorResScroll.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/storage/QorSResPool.h"

#include <algorithm>
#include <cmath>

// Entry 0 switches the view of attack boxes and entry 1 that of damage boxes, for all sequences at
// once.
uint64_t QorObjSeq::boxDebugSwitch[2] = {0, 0};

namespace {

// As a last applied time this differs from any ordinary time, so the next update applies its key
// again.
constexpr float kLowestFloat = -3.402823466e38f;

// The toolkit's face image, handed over by the toolkit when its atlas exists.
struct BoxDebugImage {
    QorSGraEng::QorTextureSet::SPtr set;
    QorSOSprite::QorAtlasPart part;
};
// Built on first use and kept until the program ends, so the quads of drawBoxes can point at its
// atlas part.
BoxDebugImage& boxDebugImage() {
    static BoxDebugImage image;
    return image;
}

// Without a published scale a frame counts as one step.
float frameStepScale() { return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f; }

// The space of world particles and trails: the node's world matrix taken into the root's space.
QorMatrix rootSpaceOf(QorObjParams& node, QorObjParams* root) {
    const QorMatrix& world = node.getWorldMatrix();
    if (root == nullptr) return world;
    const std::optional<QorMatrix> inverse = root->getWorldMatrix().inverse();
    // A root scaled to zero has no inverse; the plain world matrix then stands in for the relative
    // one.
    return inverse ? world.multiply(*inverse) : world;
}

// Matrices act on row vectors, so the translation is the fourth row and the first three rows are
// the axes.
QorVec3 translationOf(const QorMatrix& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }
QorVec3 rowOf(const QorMatrix& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2]}; }

// One uniform draw in [0, 1] from the game's generator.
float drawUnit() { return static_cast<float>(static_cast<double>(QorRand::game().next() >> 8) / 16777215.0); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Key players

float QorObjSeq::QorKeyPlayer::keyTime(uint32_t k) const {
    return qorLoadF32(keys + uint64_t(k) * QorResObjSeq::kKeySize);
}

// Reads the same four bytes that valueAt reads as a float: a cell track stores an integer there, a
// component track its value.
uint32_t QorObjSeq::QorKeyPlayer::keyWord(uint32_t k) const {
    return qorLoadU32(keys + uint64_t(k) * QorResObjSeq::kKeySize + 8);
}

// Brings the cursor to the last key at or before t and returns true when a track that does not
// loop has reached its end. For a looping track t itself is rewritten: with end time 60, a
// loop-start key at 20 and t = 130, two whole lengths come off, leaving 10, and t becomes 30.
// Callers pass a copy, so their own running time stays unwrapped.
bool QorObjSeq::QorKeyPlayer::moveCursor(float& t) {
    // A track without keys counts as ended, so it cannot keep the player running.
    if (keyCount == 0) return true;
    if (cursor >= keyCount) cursor = keyCount - 1;
    bool passedEnd = false;
    if (looping != 0) {
        const uint32_t start = loopStart < keyCount ? loopStart : 0;
        // A loop without a length cannot wrap: it holds its loop-start key.
        if (!(endTime > 0.0f) || !std::isfinite(endTime) || !std::isfinite(t)) {
            cursor = start;
            t = keyTime(start);
            return false;
        }
        if (t >= endTime) {
            t = t - std::trunc(t / endTime) * endTime;
            cursor = start;
            t = keyTime(start) + t;
        }
    } else if (t >= endTime) {
        passedEnd = true;
    }
    // Both moves stop at the ends of the key list, whatever order the stored times are in.
    while (cursor > 0 && keyTime(cursor) > t) --cursor;
    while (cursor + 1 < keyCount && keyTime(cursor + 1) <= t) ++cursor;
    return passedEnd;
}

// Reads from the key under the cursor, so moveCursor must have run for the same t. Interpolation 1
// is linear and 2 a cubic curve with tangents; any other number, like the last key, holds the
// key's value.
bool QorObjSeq::QorKeyPlayer::valueAt(float t, float& out) const {
    if (keyCount == 0) return false;
    const uint8_t* ki = keys + uint64_t(cursor) * QorResObjSeq::kKeySize;
    const float vi = qorLoadF32(ki + 8);
    const uint32_t interpolation = qorLoadU32(ki + 4);
    out = vi;
    if (cursor + 1 >= keyCount || (interpolation != 1 && interpolation != 2)) return true;
    const uint8_t* kj = ki + QorResObjSeq::kKeySize;
    const float ti = qorLoadF32(ki), tj = qorLoadF32(kj);
    const float span = tj - ti;
    // Keys at equal or falling times would divide by zero or run backwards; the value holds
    // instead.
    if (!(span > 0.0f)) return true;
    // Before the key the value holds; past the next one it stays there.
    float g = (t - ti) / span;
    // Written as a negated test so that a g that is not a number also becomes 0.
    if (!(g > 0.0f)) g = 0.0f;
    if (g > 1.0f) g = 1.0f;
    const float vj = qorLoadF32(kj + 8);
    if (interpolation == 1) {
        out = vi + (vj - vi) * g;
    } else {
        const float outgoing = qorLoadF32(ki + 16), incoming = qorLoadF32(kj + 12);
        // Hermite form: at g = 0 it gives vi, at g = 1 vj, and with zero tangents at g = 0.5 the
        // midpoint. The tangents are slopes per unit of time, hence the factor span.
        out = vi + (vi - vj) * (2.0f * g - 3.0f) * g * g +
              (outgoing * (g - 1.0f) + incoming * g) * (g - 1.0f) * (g * span);
    }
    return true;
}

// The target number is both the index of the value and the bit that tells writeValues which group
// to rebuild.
void QorObjSeq::QorKeyPlayer::writeFloat(float t) {
    float v = 0.0f;
    if (!valueAt(t, v)) return;
    node->values[target] = v;
    node->changedComponents |= 1u << target;
}

void QorObjSeq::QorKeyPlayer::applyCell(QorObjSeq& seq) {
    if (keyCount == 0) return;
    const uint32_t word = keyWord(cursor);
    const uint16_t cell = static_cast<uint16_t>(word & 0xffff);
    // Geometry and boxes are fetched again only when the cell changes; getOrCreateNode sets
    // kNoCell so that a node entering a label does not keep its old cell.
    if (cell == node->currentCell) return;
    // A trail keeps its ribbon and takes just the cell's texture coordinates; other nodes take the
    // cell's geometry.
    if (!node->trailPoints.empty()) node->setTrailCell(cell);
    else node->sprite->setGeometry(seq.cells, cell);
    if (seq.hitParams != nullptr && seq.setup) {
        // The boxes are looked up with the whole key word, not with the low 16 bits that name the
        // cell.
        node->attackBoxes = seq.setup->getAttackBoxes(seq, word, node->attackCount);
        node->damageBoxes = seq.setup->getDamageBoxes(seq, word, node->damageCount);
    }
    node->cellCursor = static_cast<uint16_t>(cursor - 1);
    node->currentCell = cell;
}

// The step given here is stored in pending and joins the time in the next application frame, so
// time t is shown before it moves on. After seek(0), an update with dt = 1 still shows time 0 and
// the next frame shows 1.
void QorObjSeq::QorKeyPlayer::update(QorObjSeq& seq, float dt) {
    // The stamp lets pending enter the time once per application frame; further updates in the
    // same frame merely add to pending.
    if (frameStamp != applicationFrameCounter) {
        time += pending;
        pending = 0.0f;
        frameStamp = applicationFrameCounter;
    }
    if (time != lastAppliedTime) {
        float t = time;
        const bool passedEnd = moveCursor(t);
        // Tests the flag of the previous update, so the update that reaches the end still writes
        // the final key and later ones leave the node alone.
        if (ended == 0) {
            if (target == 0) applyCell(seq);
            else writeFloat(t);
        }
        ended = passedEnd ? 1 : 0;
        lastAppliedTime = time;
    }
    // Outside the time test on purpose of the hit lists: boxes are entered on every update, also
    // while the time stands still.
    if (target == 0 && seq.hitParams != nullptr) {
        QorSHitEng::QorHitEntry entry;
        entry.params = node.get();
        if (node->attackCount != 0) {
            entry.boxCount = node->attackCount;
            entry.boxes = node->attackBoxes;
            seq.hitParams->attackEntries.push_back(entry);
        }
        if (node->damageCount != 0) {
            entry.boxCount = node->damageCount;
            entry.boxes = node->damageBoxes;
            seq.hitParams->damageEntries.push_back(entry);
        }
    }
    pending += dt;
}

// Sets the time without applying any key. The cursor is moved at once, and the cleared ended flag
// with the lowest last applied time makes the next update write the values, even when t equals the
// old time.
void QorObjSeq::QorKeyPlayer::seek(float t) {
    time = t;
    pending = 0.0f;
    float wrapped = t;
    moveCursor(wrapped);
    ended = 0;
    lastAppliedTime = kLowestFloat;
}

// Writes the component for the present time again without advancing it. Cell tracks are left out,
// since their result is geometry and not a value that findNode's caller reads.
void QorObjSeq::QorKeyPlayer::reapply() {
    if (target == 0) return;
    float t = time;
    moveCursor(t);
    writeFloat(t);
}

// ---------------------------------------------------------------------------------------------
// Player

void QorObjSeq::QorPlayer::update(float dt) {
    QorObjSeq* seq = owner.get();
    if (seq == nullptr) return;
    // Assumes the end and lets any key player still running take it back; a player with no key
    // players and no child sequences has therefore ended on its first update.
    ended = 1;
    for (QorKeyPlayer& kp : keyPlayers) {
        kp.update(*seq, dt);
        if (kp.ended == 0) ended = 0;
    }
    if (ended != 0) {
        // Children are asked only once the own tracks are done. A child without a player counts as
        // still running.
        for (QorObjSeq* child : seq->childSequences) {
            if (!child->player || child->player->ended == 0) ended = 0;
        }
    }
    time += dt;
}

// Goes down the whole tree of children, so nested sequences land on the same time t as this one.
void QorObjSeq::QorPlayer::seek(float t) {
    for (QorKeyPlayer& kp : keyPlayers) kp.seek(t);
    time = t;
    QorObjSeq* seq = owner.get();
    if (seq == nullptr) return;
    for (const QorNode::SPtr& node : seq->activeNodes) {
        if (node->child && node->child->player) node->child->player->seek(t);
    }
}

// The owner is left in place, so the emptied player can be filled again for the same sequence.
void QorObjSeq::QorPlayer::reset() {
    keyPlayers.clear();
    time = 0.0f;
    length = 0.0f;
    ended = 0;
}

// ---------------------------------------------------------------------------------------------
// Nodes

QorObjSeq::QorNode::QorNode(QorObjSeq* ownerSeq) : owner(ownerSeq) {
    // Both sprites hang from the node and so follow its transform. The box view has its own sprite
    // because step shows it even when the node itself is hidden.
    sprite = new QorSOSprite();
    sprite->parent = this;
    debugSprite = new QorSOSprite();
    debugSprite->parent = this;
    resetValues();
}

QorObjSeq::QorNode::~QorNode() {
    // The sprites and the light name this node as their parent, so they must leave the scene graph
    // before it is gone.
    unlinkDrawing();
    // A scroll child still held elsewhere must not follow a node that is gone.
    if (scroll) {
        scroll->requestEnd();
        scroll->QorObjParams::parent = nullptr;
    }
}

void QorObjSeq::QorNode::unlinkDrawing() {
    sprite->unlink();
    debugSprite->unlink();
    if (light) light->unlink();
}

// Component 0 is the cell track's number; 1 to 3 are scale, 4 to 6 rotation, 7 to 9 translation,
// 10 to 13 the multiplied colour, 14 to 17 the added colour, and 18 to 25 the sprite's two further
// colours. Scale and multiplied colour rest at 1, the others at 0. The results are set directly as
// well, so no component is left marked as changed.
void QorObjSeq::QorNode::resetValues() {
    for (uint32_t c = 0; c < kComponentCount; ++c) values[c] = 0.0f;
    values[1] = values[2] = values[3] = 1.0f;
    for (uint32_t c = 10; c <= 13; ++c) values[c] = 1.0f;
    localMatrix.setIdentity();
    modColor = {1.0f, 1.0f, 1.0f, 1.0f};
    addColor = {};
    sprite->color2 = {};
    sprite->color3 = {};
    changedComponents = 0;
}

// Each mask covers one group of components: 0x3fe is bits 1 to 9, 0x3c00 bits 10 to 13, and so on
// in fours. One changed member rebuilds its whole group from the stored values, so a key for
// component 8 (bit 0x100) redoes scale, rotation and translation together.
void QorObjSeq::QorNode::writeValues() {
    const uint32_t mask = changedComponents;
    if ((mask & 0x3feu) != 0) {
        localMatrix.setScaling({values[1], values[2], values[3]});
        localMatrix.rotateX(values[4]);
        localMatrix.rotateY(values[5]);
        localMatrix.rotateZ(values[6]);
        localMatrix.translate({values[7], values[8], values[9]});
    }
    if ((mask & 0x3c00u) != 0) modColor = {values[10], values[11], values[12], values[13]};
    if ((mask & 0x3c000u) != 0) addColor = {values[14], values[15], values[16], values[17]};
    if ((mask & 0x3c0000u) != 0) sprite->color2 = {values[18], values[19], values[20], values[21]};
    if ((mask & 0x3c00000u) != 0) sprite->color3 = {values[22], values[23], values[24], values[25]};
    // With the bits cleared, a matrix or colour set by hand on the node stays until a key writes
    // that group again.
    changedComponents = 0;
}

void QorObjSeq::QorNode::endChild() {
    if (!child) return;
    child->requestEnd();
    auto& list = owner->childSequences;
    // The owner's list holds plain pointers, so the entry must go before the reference that keeps
    // the child alive is dropped.
    list.erase(std::remove(list.begin(), list.end(), child.get()), list.end());
    child = nullptr;
}

QorObjSeq* QorObjSeq::QorNode::createChildSeq(uint32_t resource, uint32_t label, const void* userData,
                                              float freshPlayer) {
    // The old child ends first, even when no new one can be made; label 0 or resource 0 thus
    // simply removes the child.
    endChild();
    // The pair is already being created further up this chain. Without this check a label that
    // names itself through its children would recurse for ever.
    if (owner->generateStack && owner->generateStack->holds(resource, label)) return nullptr;
    if (resource == 0 || label == 0) return nullptr;
    QorGenerateStack::SPtr stack = owner->generateStack ? owner->generateStack : QorGenerateStack::SPtr(new QorGenerateStack());
    child = new QorObjSeq(stack, owner->particleGuard);
    owner->childSequences.push_back(child.get());
    // The pair stays in the stack just while the child's label is set up and is erased below. It
    // blocks descendants made during play, while a sibling node may create the same pair
    // afterwards.
    stack->pairs.insert({resource, label});

    QorObjSeq& c = *child;
    // Filters, parent and inherited fields have to be set before play, because getOrCreateNode
    // copies the filters into each node's sprites.
    c.filterValues[0] = owner->filterValues[0];
    c.filterValues[1] = owner->filterValues[1];
    c.QorObjParams::parent = this;
    c.takeFromOwner(*owner, resource);
    c.play(label, userData, 1, freshPlayer);
    owner->addChild(&c);

    stack->pairs.erase({resource, label});
    return &c;
}

// Drops the present scroll first; resource 0 stops there, and so does a hash that finds no
// resource of the scroll kind.
void QorObjSeq::QorNode::attachScroll(uint32_t resource) {
    if (scroll) {
        scroll->endAndDetach();
        scroll = nullptr;
    }
    if (resource == 0) return;
    QorSResPool* pool = QorSResPool::instance();
    auto* file = pool != nullptr ? dynamic_cast<QorResScroll*>(pool->findResource(resource)) : nullptr;
    if (file == nullptr) return;
    // The map moves with this node and draws into the owner's scene graph.
    scroll = QorScroll::fromResource(*file, kScrollViewSize, 0.0f, 0.0f);
    if (!scroll) return;
    scroll->QorObjParams::parent = this;
    scroll->sceneGraph = owner->sceneGraph;
    owner->addChild(scroll.get());
}

void QorObjSeq::QorNode::setShaderSet(uint32_t resource, uint32_t key) {
    QorSceneGraph::QorShaderSet* set = nullptr;
    if (resource != 0 && key != 0) {
        QorSResPool* pool = QorSResPool::instance();
        auto* file = pool != nullptr ? dynamic_cast<QorResObjSeq*>(pool->findResource(resource)) : nullptr;
        if (file != nullptr && file->renderingPass) set = file->renderingPass->findShaderSet(key);
    }
    // Every way of not finding the set, including a zero resource or key, ends at the engine's
    // default set; it stays null when there is no scene graph engine.
    if (set == nullptr) {
        QorSSceneGraphEng* scenes = QorSSceneGraphEng::instance();
        if (scenes != nullptr) set = scenes->defaultShaderSet.get();
    }
    sprite->shaderSet = set;
}

// A radius above zero creates the light or reuses the existing one; zero, a negative radius or one
// that is not a number removes it.
void QorObjSeq::QorNode::setLight(float radius) {
    if (radius > 0.0f) {
        if (!light) {
            light = new QorSOPointLight(radius);
            light->parent = this;
        }
        light->radius = radius;
        light->reserved &= ~16u;
    } else if (light) {
        light->unlink();
        light = nullptr;
    }
}

void QorObjSeq::QorNode::resizeTrail(uint32_t count) {
    trailPoints.assign(count, QorSOSprite::QorRibbonPoint());
    // The reset flag makes the next runTrail gather all points at the node; otherwise the ribbon
    // would stretch from the default positions of the new points. A count of 0 leaves the list
    // empty, which update takes as no trail.
    flags |= kNodeTrailReset | kNodeTrailOn;
}

// Spreads the cell's texture coordinates along the ribbon: the first coordinate runs from vertex 0
// to 2 on one edge and from 1 to 3 on the other. With five points n is 4, so point 2 lies at g =
// 0.5, halfway between them.
void QorObjSeq::QorNode::setTrailCell(uint32_t cell) {
    const QorSharedBuffer* blob = owner->cells.get();
    QorSOSprite::QorSectionView view;
    const uint8_t* section = QorSOSprite::sectionAt(blob, cell);
    if (section == nullptr || !QorSOSprite::readSection(blob, section, view)) return;
    // Four vertices are read below and n must not be zero, so smaller cells and trails of fewer
    // than two points leave the coordinates as they are.
    if (view.format != QorSOSprite::kFormatPlain || view.vertexCount <= 3 || trailPoints.size() < 2) return;
    auto u = [&](uint32_t v) { return qorLoadF32(view.vertices + v * QorSOSprite::kPlainVertexSize + 12); };
    auto v = [&](uint32_t vertex) { return qorLoadF32(view.vertices + vertex * QorSOSprite::kPlainVertexSize + 16); };
    const float n = static_cast<float>(trailPoints.size() - 1);
    for (size_t i = 0; i < trailPoints.size(); ++i) {
        const float g = static_cast<float>(i) / n;
        QorSOSprite::QorRibbonPoint& p = trailPoints[i];
        p.uv0[0] = (1.0f - g) * u(0) + g * u(2);
        p.uv0[1] = v(0);
        p.uv1[0] = (1.0f - g) * u(1) + g * u(3);
        p.uv1[1] = v(1);
        p.up = {0.0f, 0.0f, -1.0f};
    }
}

// step calls this for visible nodes while the sequence advances, so a hidden or held node neither
// emits nor extends its trail.
void QorObjSeq::QorNode::update(float dt) {
    runEmitter(dt);
    if (!trailPoints.empty() && (flags & kNodeTrailOn) != 0) runTrail();
}

void QorObjSeq::QorNode::runEmitter(float dt) {
    const float rate = emitter.rate;
    if (hasEmitter && rate > 0.0f && std::isfinite(rate)) {
        // The rate counts particles per 60 clock units: a rate of 30 gives one every 2 units.
        const float interval = 60.0f / rate;
        if (emitterClock >= interval) {
            // This kind of particle is already among the ancestors of the emitting sequence, so
            // nothing is spawned and the clock restarts.
            if (owner->particleGuard && owner->particleGuard->holds(emitter.resourceHash, emitter.labelHash)) {
                emitterClock = 0.0f;
            } else {
                // With a time scale of zero the loop still uses up the clock but makes no
                // particles, so none burst out when time resumes.
                const bool spawning = getTimeScale() > 0.0f;
                QorMatrix space;
                float timeScale = 1.0f;
                if (spawning && (emitter.flags & kEmitterLocal) == 0) {
                    space = rootSpaceOf(*this, owner->rootParams);
                    const float rootScale = owner->rootParams != nullptr ? owner->rootParams->getTimeScale() : 1.0f;
                    // The particle will hang from the root, whose time scale applies to it again,
                    // so that scale is divided out here.
                    timeScale = getTimeScale() * (1.0f / rootScale);
                }
                uint32_t rounds = 0;
                // Runs until the clock is used up: with interval 2 and clock 5 it goes 3, 1, -1
                // and spawns three. The negative rest stays and delays the next particle.
                do {
                    if (spawning) spawnParticle(space, timeScale);
                    emitterClock -= interval;
                } while (emitterClock > 0.0f && ++rounds < kMaxParticlesPerUpdate);
                // A backlog beyond the bound is dropped rather than carried into later frames.
                if (emitterClock > 0.0f) emitterClock = 0.0f;
            }
        }
    }
    emitterClock += dt;
}

// Makes one particle at a random place in the emitter's box, moving in a random direction within
// its cone. A local particle lives in the node's space; a world particle takes its start from
// space, which runEmitter computed once for the whole batch.
void QorObjSeq::QorNode::spawnParticle(const QorMatrix& space, float timeScale) {
    const QorEmitter& e = emitter;
    // Six draws are taken for every particle, in this order. Adding, dropping or reordering one
    // shifts all later results of the shared game generator.
    const float r1 = drawUnit(), r2 = drawUnit(), r3 = drawUnit(), r4 = drawUnit(), r5 = drawUnit(),
                r6 = drawUnit();
    // The first angle leans away from the first axis by at most half the cone, the second turns
    // around that axis through a full circle. A cone of 0 sends every particle straight along the
    // axis.
    const float a = r1 * e.cone - e.cone / 2.0f;
    const float b = r2 * 6.2831855f;
    const QorVec3 offset{r3 * e.box.x - e.box.x / 2.0f, r4 * e.box.y - e.box.y / 2.0f, r5 * e.box.z - e.box.z / 2.0f};
    const float ca = std::cos(a), sbsa = std::sin(b) * std::sin(a), cbsa = std::cos(b) * std::sin(a);
    const bool local = (e.flags & kEmitterLocal) != 0;
    QorVec3 position, direction;
    if (local) {
        position = offset;
        direction = {ca, sbsa, cbsa};
    } else {
        position = translationOf(space) + offset;
        // The rows are not normalised, so the node's scale also scales the particle's speed.
        direction = rowOf(space, 0) * ca + rowOf(space, 1) * sbsa + rowOf(space, 2) * cbsa;
    }
    const float speed = r6 * e.extraSpeed + e.minSpeed;

    // The particle's guard holds its owner's pairs and its own for its whole life, so that no
    // particle, nor anything it emits, ever spawns its own kind again.
    QorGenerateStack::SPtr guard(new QorGenerateStack());
    if (owner->particleGuard) guard->pairs = owner->particleGuard->pairs;
    guard->pairs.insert({e.resourceHash, e.labelHash});
    QorObjSeq::SPtr particle(new QorObjSeq(owner->generateStack, guard));
    QorObjSeq& p = *particle;
    if (local) {
        p.QorObjParams::parent = this;
    } else {
        p.QorObjParams::parent = owner->rootParams;
        // A world particle does not hang from the node, so it takes the node's colours once, at
        // birth, and does not follow later changes.
        p.modColor = getWorldModColor();
        p.addColor = getWorldAddColor();
        p.timeScale = timeScale;
        // An oriented particle starts with the node's full matrix; updateParticle later replaces
        // just its translation row.
        if ((e.flags & kEmitterOriented) != 0) p.localMatrix.assignAndCopy(space);
    }
    p.isParticle = true;
    p.particleEmitter = e;
    p.particlePosition = position;
    p.particleVelocity = direction * speed;
    p.particleAcceleration = e.acceleration;
    // The setup and the resource must be in place before play looks up the label.
    p.takeFromOwner(*owner, e.resourceHash);
    p.play(e.labelHash, nullptr, 1, 0.0f);
    // A local particle becomes a task child of the sequence. A world particle goes to the particle
    // parent, or failing that beside the sequence under its parent task, so it is not tied to the
    // emitting sequence's own branch.
    QorTaskNode* home = owner;
    if (!local) {
        if (owner->particleParent != nullptr) home = owner->particleParent;
        else if (owner->parentNode() != nullptr) home = owner->parentNode();
    }
    home->addChild(&p);
}

void QorObjSeq::QorNode::runTrail() {
    // Points are kept in the root's space, so those already laid stay behind while the node moves
    // on.
    const QorVec3 p = translationOf(rootSpaceOf(*this, owner->rootParams));
    if ((flags & kNodeTrailReset) != 0) {
        for (QorSOSprite::QorRibbonPoint& point : trailPoints) point.position = p;
        flags &= ~kNodeTrailReset;
    } else {
        // Runs from the tail so that each position is copied before it is overwritten: p1, p0, p0
        // with the new place p2 becomes p2, p1, p0. Point 0 is the newest.
        for (size_t i = trailPoints.size() - 1; i > 0; --i) trailPoints[i].position = trailPoints[i - 1].position;
        trailPoints[0].position = p;
    }
    sprite->setRibbon(trailPoints.data(), static_cast<uint32_t>(trailPoints.size()), trailWidth);
}

void QorObjSeq::QorNode::drawBoxes() {
    const BoxDebugImage& image = boxDebugImage();
    // Each edge is a thin strip of the face image along one side of the box.
    constexpr float kEdge = 1.0f / 128.0f;
    std::vector<QorSOSprite::QorQuad> quads;
    const QorSHitEng::QorHitBox* lists[2] = {attackBoxes, damageBoxes};
    const uint32_t counts[2] = {attackCount, damageCount};
    const QorColor4 colours[2] = {{1.0f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.4f, 1.0f, 1.0f}};
    for (int l = 0; l < 2; ++l) {
        // Each list has its own switch, so either kind of box can be shown alone.
        if (boxDebugSwitch[l] != kBoxDebugOn || lists[l] == nullptr) continue;
        for (uint32_t i = 0; i < counts[l]; ++i) {
            const QorSHitEng::QorHitBox& box = lists[l][i];
            const float x = static_cast<float>(box.centerX), y = static_cast<float>(box.centerY);
            const float w = static_cast<float>(box.width), h = static_cast<float>(box.height);
            // A strip is given by its centre and size. A box centred at (10, 20), 4 wide and 6
            // high, gets horizontal strips at y = 23 and 17 and vertical ones at x = 8 and 12.
            const float edges[4][4] = {{x, y + h / 2, w, kEdge}, {x, y - h / 2, w, kEdge},
                                       {x - w / 2, y, kEdge, h}, {x + w / 2, y, kEdge, h}};
            for (const auto& edge : edges) {
                QorSOSprite::QorQuad quad;
                quad.part = &image.part;
                quad.x = edge[0];
                quad.y = edge[1];
                quad.width = edge[2];
                quad.height = edge[3];
                for (QorColor4& c : quad.colors) c = colours[l];
                quads.push_back(quad);
            }
        }
    }
    debugSprite->setQuads(quads.data(), static_cast<uint32_t>(quads.size()), image.set.get());
}

// ---------------------------------------------------------------------------------------------
// Sequences

QorObjSeq::QorObjSeq(const QorGenerateStack::SPtr& generate, const QorGenerateStack::SPtr& guard)
    : generateStack(generate), particleGuard(guard), setup(new QorDefaultSeqSetup()) {
    // A new sequence draws into the current scene context's graph; for children and particles
    // takeFromOwner replaces this with the owner's.
    QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts != nullptr && contexts->current != nullptr) sceneGraph = contexts->current->sceneGraph;
}

QorObjSeq::~QorObjSeq() {
    // Walks nodeMap and not activeNodes, so nodes left over from earlier labels are unlinked too.
    // Their children are asked to end, as other holders may still keep them alive.
    for (auto& [hash, node] : nodeMap) {
        node->unlinkDrawing();
        if (node->child) node->child->requestEnd();
        node->child = nullptr;
    }
}

void QorObjSeq::setBoxDebugImage(const QorSGraEng::QorTextureSet::SPtr& set, const QorSOSprite::QorAtlasPart& part) {
    boxDebugImage() = {set, part};
}

// Must run before play. The setup is copied ahead of bindResource, which works through it.
void QorObjSeq::takeFromOwner(const QorObjSeq& owner, uint32_t resource) {
    inheritedWord = owner.inheritedWord;
    setup = owner.setup;
    rootParams = owner.rootParams;
    particleParent = owner.particleParent;
    sceneGraph = owner.sceneGraph;
    lightSceneGraph = owner.lightSceneGraph;
    renderPass = owner.renderPass;
    hitParams = owner.hitParams;
    resourceHash = resource;
    bindResource(resource);
    // The owner's texture set is shared only when both sequences ended up bound to the same
    // resource.
    if (this->resource && this->resource == owner.resource) textureSet = owner.textureSet;
}

bool QorObjSeq::bindResource(uint32_t hash) { return setup && setup->bindResource(*this, hash); }

QorObjSeq::QorPlayer::SPtr QorObjSeq::play(uint32_t labelHash, const void* userData, uint8_t resetValues,
                                           float freshPlayer) {
    // The label is noted before it is tried, so currentLabel names the request even when playing
    // it fails.
    currentLabel = labelHash;
    if (!setup) return nullptr;
    QorPlayer::SPtr result = setup->playLabel(*this, labelHash, userData, freshPlayer);
    if (!result) return nullptr;
    // The reset follows playLabel so that it reaches the nodes active in the new label; passing 0
    // lets reused nodes keep their earlier values.
    if (resetValues != 0) {
        for (const QorNode::SPtr& node : activeNodes) node->resetValues();
    }
    return result;
}

QorObjSeq::QorNode* QorObjSeq::getOrCreateNode(uint32_t nodeHash, uint32_t parentHash) {
    // Nodes are kept by hash across labels, so one that appears again keeps its sprites and
    // values. Each call also adds an entry to activeNodes, so a label should ask for each node
    // once.
    QorNode::SPtr& slot = nodeMap[nodeHash];
    if (!slot) slot = new QorNode(this);
    QorNode* node = slot.get();
    activeNodes.push_back(slot);
    node->parentHash = parentHash;
    QorObjParams* parentParams = this;
    if (parentHash != 0) {
        // The parent has to exist already; a hash not yet in the map leaves the node hanging from
        // the sequence.
        auto it = nodeMap.find(parentHash);
        if (it != nodeMap.end()) parentParams = it->second.get();
    }
    // A parent that hangs below the node itself (a file naming a node its own ancestor) would
    // make the transform tree a loop; such a node hangs from the sequence instead.
    for (const QorObjParams* p = parentParams; p != nullptr; p = p->parent) {
        if (p == node) {
            parentParams = this;
            break;
        }
    }
    node->QorObjParams::parent = parentParams;
    node->sprite->minFilter = node->debugSprite->minFilter = filterValues[0];
    node->sprite->magFilter = node->debugSprite->magFilter = filterValues[1];
    node->cellCursor = 0;
    node->currentCell = kNoCell;
    // The mark makes findNode accept the node and keeps dropOldNodes from taking away its child
    // and scroll.
    node->flags |= kNodeInLabel;
    return node;
}

// Finds nodes of the present label only. The float tracks and then the component values are
// applied first, so the caller sees the matrix and colours for the current time and not those of
// the last step.
QorObjSeq::QorNode* QorObjSeq::findNode(uint32_t nodeHash) {
    auto it = nodeMap.find(nodeHash);
    if (it == nodeMap.end() || (it->second->flags & kNodeInLabel) == 0) return nullptr;
    if (player) {
        for (QorKeyPlayer& kp : player->keyPlayers) kp.reapply();
    }
    for (const QorNode::SPtr& node : activeNodes) node->writeValues();
    return it->second.get();
}

QorObjSeq* QorObjSeq::attachToNode(uint32_t nodeHash, uint32_t resource, uint32_t label, const void* userData,
                                   float freshPlayer) {
    auto it = nodeMap.find(nodeHash);
    if (it == nodeMap.end()) return nullptr;
    QorObjSeq* child = it->second->createChildSeq(resource, label, userData, freshPlayer);
    // Restores the order of activeNodes, since createChildSeq appends the new child at the end.
    rebuildChildArray();
    return child;
}

// The list is a plain-pointer view of the children that the active nodes own; it has to be renewed
// whenever those change.
void QorObjSeq::rebuildChildArray() {
    childSequences.clear();
    for (const QorNode::SPtr& node : activeNodes) {
        if (node->child) childSequences.push_back(node->child.get());
    }
}

void QorObjSeq::setRenderPass(uint32_t index) {
    renderPass = index;
    for (QorObjSeq* child : childSequences) child->setRenderPass(index);
}

// The sprites receive the rectangle in the next step that shows their nodes.
void QorObjSeq::setClipRect(const float value[4]) {
    std::copy(value, value + 4, clipRect);
    for (QorObjSeq* child : childSequences) child->setClipRect(value);
}

// Reaches this sequence's own nodes and those made later. Child sequences that already exist keep
// their filter; new ones copy it in createChildSeq.
void QorObjSeq::setSpriteSampler0(uint32_t value) {
    filterValues[0] = value;
    for (const QorNode::SPtr& node : activeNodes) node->sprite->minFilter = node->debugSprite->minFilter = value;
}

void QorObjSeq::setSpriteSampler1(uint32_t value) {
    filterValues[1] = value;
    for (const QorNode::SPtr& node : activeNodes) node->sprite->magFilter = node->debugSprite->magFilter = value;
}

// Holds the sequence and its children: step then updates the player with a step of 0 and skips
// emitters and trails. Palette players and a particle's own motion use frameStep and go on.
void QorObjSeq::clearPending() {
    advancing = 0;
    for (QorObjSeq* child : childSequences) child->clearPending();
}

void QorObjSeq::setPending() {
    advancing = 1;
    for (QorObjSeq* child : childSequences) child->setPending();
}

bool QorObjSeq::addPaletteAnime(uint32_t animationKey, uint32_t trackKey) {
    if (!setup) return false;
    QorTSharedPointer<QorPaletteAnimePlayer> p = setup->createPaletteAnimePlayer(*this, animationKey, trackKey);
    if (!p) return false;
    palettePlayers.push_back(p);
    return true;
}

void QorObjSeq::stepPalettePlayers() {
    for (auto it = palettePlayers.begin(); it != palettePlayers.end();) {
        QorPaletteAnimePlayer& p = **it;
        // A result other than 0 ends the player; erase yields the next one, so the iterator is not
        // advanced again.
        if (p.step(frameStep) != 0) {
            it = palettePlayers.erase(it);
            continue;
        }
        if (p.changed != 0 && paletteTexture) p.writeCurrentRow(*paletteTexture);
        ++it;
    }
}

// Clears what an earlier label left behind. Nodes outside the present label lose their drawing,
// child and scroll but stay in the map for reuse.
void QorObjSeq::dropOldNodes() {
    for (auto& [hash, node] : nodeMap) {
        if ((node->flags & kNodeInLabel) == 0) {
            node->unlinkDrawing();
            node->endChild();
            node->attachScroll(0);
        } else if ((node->flags & kNodeHasCellTrack) == 0) {
            // A node in the label without a cell track would go on showing the cell of the
            // previous label, so its sprites are emptied.
            for (QorSOSprite* s : {node->sprite.get(), node->debugSprite.get()}) {
                s->setGeometry(nullptr, 0);
                s->setTextureSet(nullptr);
                s->batchList.clear();
            }
        }
    }
}

// Runs one frame and returns true when the sequence is to end. The player comes first, so the
// nodes write and draw this frame's values.
bool QorObjSeq::step() {
    if (endRequested != 0) return true;
    frameStep = getTimeScale() * frameStepScale();
    // A held sequence is still updated with 0, so a seek takes effect and its hit boxes are
    // entered.
    if (player) player->update(advancing != 0 ? frameStep : 0.0f);
    const bool shown = isVisible() != 0;
    const bool debugView = boxDebugSwitch[0] == kBoxDebugOn || boxDebugSwitch[1] == kBoxDebugOn;
    for (const QorNode::SPtr& nodePtr : activeNodes) {
        QorNode& node = *nodePtr;
        // Hidden nodes write their values too, because visible nodes, children and lights may hang
        // from them.
        node.writeValues();
        if (shown && node.isVisible() != 0) {
            if (advancing != 0) node.update(frameStep);
            std::copy(std::begin(clipRect), std::end(clipRect), node.sprite->clipRect);
            // Placed anew in each step, so a changed render pass takes effect at the next one.
            if (sceneGraph != nullptr) sceneGraph->moveToLayer(node.sprite.get(), static_cast<int32_t>(renderPass));
            else node.sprite->unlink();
        } else {
            node.sprite->unlink();
        }
        if (debugView && sceneGraph != nullptr) {
            node.drawBoxes();
            sceneGraph->moveToLayer(node.debugSprite.get(), kDebugLayer);
        } else {
            node.debugSprite->unlink();
        }
        if (node.light && lightSceneGraph != nullptr)
            lightSceneGraph->moveToLayer(node.light.get(), static_cast<int32_t>(renderPass));
    }
    stepPalettePlayers();
    // Old nodes are dropped only after the new label's nodes have been updated and placed in this
    // step.
    if (labelChanged != 0) {
        dropOldNodes();
        labelChanged = 0;
    }
    return isParticle ? updateParticle() : false;
}

bool QorObjSeq::updateParticle() {
    const float dt = frameStep;
    // Uses the velocity from before this step, which is exact for constant acceleration: velocity
    // 10, acceleration 2 and dt 1 move the particle by 11 and leave a velocity of 12.
    particlePosition = particlePosition + particleVelocity * dt + particleAcceleration * (dt * dt / 2.0f);
    particleVelocity = particleVelocity + particleAcceleration * dt;
    // True for oriented world particles, the ones that spawnParticle gave the node's matrix; their
    // axes are kept and just the translation row changes.
    if ((particleEmitter.flags & (kEmitterLocal | kEmitterOriented)) == kEmitterOriented) {
        float numbers[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) numbers[r * 4 + c] = localMatrix.m[r][c];
        numbers[12] = particlePosition.x;
        numbers[13] = particlePosition.y;
        numbers[14] = particlePosition.z;
        localMatrix.setElements(numbers);
    } else {
        localMatrix.setTranslation(particlePosition);
    }
    const QorEmitter& e = particleEmitter;
    if (particlePhase == kFadeIn) {
        if (particleClock < e.fadeIn) {
            modColor.a = particleClock / e.fadeIn;
            particleClock += dt;
            return false;
        }
        particlePhase = kHold;
        // The time beyond a phase carries into the next: with a fade-in of 10 and a clock of 10.5
        // the hold starts at 0.5. A phase of length 0 is passed in the same step.
        particleClock -= e.fadeIn;
    }
    if (particlePhase == kHold) {
        if (particleClock < e.hold) {
            particleClock += dt;
            return false;
        }
        particlePhase = kFadeOut;
        particleClock -= e.hold;
    }
    // A fade-out that is not a number ends at once rather than never.
    if (!(particleClock < e.fadeOut)) return true;
    // Falls from 1 towards 0: with a fade-out of 20 and a clock of 5 the alpha is 0.75.
    modColor.a = 1.0f - particleClock / e.fadeOut;
    particleClock += dt;
    return false;
}
