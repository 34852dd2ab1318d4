/*
 * Gives a work its movement, sprite and text parts, and sounds, and runs the per-frame step that
 * brings them up to date. Callers change speed tracks, parts or the sound queue at any time; the
 * coroutine started in the constructor then calls postStep once a frame to apply the motion,
 * advance the colour cycle and play queued sounds that are due. Parts live in maps by key beside
 * the task tree, so making or removing one touches both: the task is asked to end and the map
 * entry is replaced or erased.
 */
#include "game/framework/work/cWork.h"

#include <cstring>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/links/cListenerLinks.h"
#include "game/framework/links/cTextLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// Sequences are pooled by the name of their file alone, whatever folder or prefix names it.
uint32_t resourceHashOf(const char* osbName) {
    // A null name gives 0, which createObjSeq reads as having nothing to bind.
    if (osbName == nullptr) return 0;
    const char* file = osbName;
    // Each '/' or ':' moves the start past itself, so the text after the last one remains:
    // "a:b/c.osb" is hashed as "c.osb". A backslash does not count as a separator.
    for (const char* c = osbName; *c != '\0'; ++c) {
        if (*c == '/' || *c == ':') file = c + 1;
    }
    return hashName(file);
}

bool isNoSound(uint32_t cue, uint32_t bank) { return cue == cWork::kNoSound && bank == cWork::kNoSound; }

}  // namespace

cWork::cWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3)
    : QorWorkBase(p0, p1, p2, p3), colorCycle(this) {
    motion.initForParams(this);
    // Sprite parts take seqTransform as their parent, so this link is what makes them follow the
    // work.
    seqTransform.parent = this;
    startCo<&cWork::postProc>(this, kGroupPost);
}

cWork::~cWork() = default;

bool cWork::isEnabled() { return true; }

bool cWork::isClipToPlayArea() { return false; }

uint32_t cWork::getGroupLabel() const {
    // The label is kept as a number inside a pointer-typed word. It must go through these two
    // methods and must not be dereferenced.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(inheritedWord));
}

void cWork::setGroupLabel(uint32_t label) { inheritedWord = reinterpret_cast<void*>(static_cast<uintptr_t>(label)); }

// ---------------------------------------------------------------------------------------------
// Motion

void cWork::setSpeed(int32_t component, float speed, float duration) { setSpeedAccel(component, speed, 0.0f, duration); }

// Replaces the component's whole track, so elapsed time restarts at 0 and nothing of an earlier
// speed carries over. When the motion gives no track for the component, the call does nothing.
void cWork::setSpeedAccel(int32_t component, float speed, float accel, float duration) {
    QorObjMotion::Track* track = motion.insertTrack(component);
    if (track == nullptr) return;
    *track = QorObjMotion::Track();
    track->speed = speed;
    track->acceleration = accel;
    track->elapsed = 0.0f;
    track->duration = duration;
}

// A component without a track reads as 0, the same as a track whose speed is 0; hasSpeed tells the
// two apart.
float cWork::getSpeed(int32_t component) const {
    auto it = motion.tracks().find(component);
    return it != motion.tracks().end() ? it->second.speed : 0.0f;
}

float cWork::getAccel(int32_t component) const {
    auto it = motion.tracks().find(component);
    return it != motion.tracks().end() ? it->second.acceleration : 0.0f;
}

void cWork::clearSpeeds() {
    for (int32_t component = 0; component < QorObjMotion::kComponentCount; ++component) motion.stopMove(component);
}

bool cWork::hasSpeed(int32_t component) const { return motion.hasTrack(component); }

void cWork::setPosition(const QorVec3& position) {
    motion.setPosition(position);
    // apply() takes the previous position from the accepted one; the parameters get the new
    // place in the same stroke.
    motion.apply();
}

// ---------------------------------------------------------------------------------------------
// Sprite-sequence parts

const cWork::ObjSeqPart* cWork::findPart(uint32_t partKey) const {
    auto it = objSeqParts.find(partKey);
    return it != objSeqParts.end() ? &it->second : nullptr;
}

// Replacing a key only asks the old sequence to end, so it may remain a child task for a while
// beside the new one. Its player is dropped at once, and the map entry is overwritten after the
// new sequence is set up.
QorObjSeq* cWork::createObjSeq(const char* osbName, uint32_t renderPass, uint32_t partKey) {
    auto old = objSeqParts.find(partKey);
    if (old != objSeqParts.end()) {
        if (old->second.seq) old->second.seq->requestEnd();
        old->second.player = nullptr;
    }

    QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
    // The sequence takes over the work's group label as it is now; a later setGroupLabel on the
    // work does not reach it.
    seq->inheritedWord = inheritedWord;
    // This is the parent for transforms, separate from the task parent that addChild sets below.
    // The qualified name selects the right one of the two.
    seq->QorObjParams::parent = &seqTransform;
    const uint32_t hash = resourceHashOf(osbName);
    seq->resourceHash = hash;
    if (hash != 0) seq->bindResource(hash);

    seq->setSpriteSampler0(0);
    seq->setSpriteSampler1(0);
    seq->setRenderPass(renderPass);
    if (isClipToPlayArea()) {
        // The clip values are read once, at creation, so a later change of the play area needs a
        // new call.
        seq->setClipRect(getPlayAreaClipValues().data());
    }

    addChild(seq.get());
    objSeqParts[partKey] = ObjSeqPart{seq, 0, nullptr};
    return seq.get();
}

QorObjSeq* cWork::addObjSeqNodePart(uint32_t parentKey, uint32_t nodeLabel, uint32_t newKey) {
    const ObjSeqPart* parent = findPart(parentKey);
    if (parent == nullptr || !parent->seq) return nullptr;
    QorObjSeq::QorNode* node = parent->seq->findNode(nodeLabel);
    if (node == nullptr || !node->child) return nullptr;
    QorObjSeq::SPtr child = node->child;
    // No addChild here: the node already holds the child sequence, and this entry only adds a key
    // and a shared reference to it.
    objSeqParts[newKey] = ObjSeqPart{child, 0, nullptr};
    return child.get();
}

void cWork::removeObjSeq(uint32_t partKey) {
    auto it = objSeqParts.find(partKey);
    if (it == objSeqParts.end()) return;
    // The end request must come before the erase, since the entry's reference is what gives access
    // to the sequence.
    if (it->second.seq) it->second.seq->requestEnd();
    objSeqParts.erase(it);
}

QorObjSeq* cWork::getObjSeq(uint32_t partKey) const {
    const ObjSeqPart* part = findPart(partKey);
    return part != nullptr ? part->seq.get() : nullptr;
}

QorObjSeq::QorPlayer* cWork::getObjSeqPlayer(uint32_t partKey) const {
    const ObjSeqPart* part = findPart(partKey);
    return part != nullptr ? part->player.get() : nullptr;
}

QorObjSeq::QorPlayer* cWork::playObjSeq(uint32_t label, uint32_t partKey) { return playObjSeqEx(label, true, partKey, 0.0f); }

QorObjSeq::QorPlayer* cWork::playObjSeqEx(uint32_t label, bool resetNodes, uint32_t partKey, float startTime) {
    auto it = objSeqParts.find(partKey);
    if (it == objSeqParts.end() || !it->second.seq) return nullptr;
    ObjSeqPart& part = it->second;
    // The label is stored before play answers, so getObjSeqLabel gives the last label asked for,
    // even if no player resulted.
    part.label = label;
    // The address of the shared variant is passed, so set variant before playing.
    part.player = part.seq->play(label, &variant, resetNodes ? 1 : 0, startTime);
    return part.player.get();
}

uint32_t cWork::getObjSeqLabel(uint32_t partKey) const {
    const ObjSeqPart* part = findPart(partKey);
    return part != nullptr ? part->label : 0;
}

bool cWork::isObjSeqPlaying(uint32_t partKey) const {
    const ObjSeqPart* part = findPart(partKey);
    // A part that was never played has no player and counts as not playing, as does one whose
    // player has ended.
    return part != nullptr && part->player && part->player->ended == 0;
}

void cWork::setObjSeqVisible(bool visible, uint32_t partKey) {
    if (QorObjSeq* seq = getObjSeq(partKey)) seq->visible = visible ? 1 : 0;
}

bool cWork::isObjSeqVisible(uint32_t partKey) const {
    const QorObjSeq* seq = getObjSeq(partKey);
    return seq != nullptr && seq->visible != 0;
}

QorMatrix* cWork::getObjSeqParams(uint32_t partKey) {
    QorObjSeq* seq = getObjSeq(partKey);
    return seq != nullptr ? &seq->localMatrix : nullptr;
}

QorVec3& cWork::getObjSeqNodePosition(QorVec3& out, uint32_t nodeLabel, uint32_t partKey) const {
    out = QorVec3();
    QorObjSeq* seq = getObjSeq(partKey);
    if (seq == nullptr) return out;
    if (const QorObjSeq::QorNode* node = seq->findNode(nodeLabel)) {
        // Row 3 of the matrix holds the translation. It is the node's local matrix, so the result
        // is not a world position.
        out = {node->localMatrix.m[3][0], node->localMatrix.m[3][1], node->localMatrix.m[3][2]};
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Text parts

cTextPart* cWork::createTextSprite(const char* fontFile, uint32_t renderPass, uint32_t partKey) {
    auto old = textParts.find(partKey);
    if (old != textParts.end()) {
        if (old->second.text != nullptr) old->second.text->requestTextEnd();
        // The old entry goes before the factory is asked, so if no new text part can be made the
        // key is left empty instead of pointing at the ending one.
        textParts.erase(old);
    }
    cTextPart* text = cWorkLinks::text().createTextPart(fontFile);
    if (text == nullptr) return nullptr;
    // text is a raw pointer into the object that task holds, so the two must be stored together in
    // the map.
    QorTaskNode::SPtr task(text->textTask());
    text->setDrawPriority(renderPass);
    text->textParams().parent = this;
    addChild(task.get());
    textParts[partKey] = TextPart{text, task};
    return text;
}

cTextPart* cWork::getTextSprite(uint32_t partKey) const {
    auto it = textParts.find(partKey);
    return it != textParts.end() ? it->second.text : nullptr;
}

bool cWork::setTextTable(const char* tableName, uint32_t partKey) {
    cTextPart* text = getTextSprite(partKey);
    // The null check on the name comes first because the name is hashed on the next line.
    if (text == nullptr || tableName == nullptr) return false;
    return text->setTextTable(hashName(tableName));
}

bool cWork::setTextPlain(const char* text, uint32_t partKey) { return setTextAligned(0, 1, text, partKey); }

bool cWork::setTextAligned(int32_t alignX, int32_t alignY, const char* text, uint32_t partKey) {
    cTextPart* part = getTextSprite(partKey);
    return part != nullptr && part->setText(alignX, alignY, text);
}

bool cWork::setTableText(int32_t alignX, int32_t alignY, const char* key, uint32_t partKey) {
    cTextPart* part = getTextSprite(partKey);
    return part != nullptr && part->setTableText(alignX, alignY, key);
}

QorMatrix* cWork::getTextParams(uint32_t partKey) {
    cTextPart* part = getTextSprite(partKey);
    return part != nullptr ? &part->textParams().localMatrix : nullptr;
}

bool cWork::setTextVisible(bool visible, uint32_t partKey) {
    cTextPart* part = getTextSprite(partKey);
    if (part == nullptr) return false;
    part->setTextVisible(visible);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sounds

cWork::SePlayer& cWork::playSe(SePlayer& out, uint32_t cue, uint32_t bank, float delay) {
    out = nullptr;
    // The test needs the full 32-bit words. Once the bank is cut to 16 bits below, 0xffffffff
    // would look like the ordinary value 0xffff.
    if (isNoSound(cue, bank)) return out;
    if (delay > 0.0f) {
        // The record gets volume 1, pitch 1 and no attenuation, so a delayed sound does not depend
        // on the work's distance from the listener when it comes due.
        queuedSes.push_back(QueuedSe{cue, bank, 1.0f, 1.0f, 1, delay});
        return out;
    }
    return playSound(out, cue, static_cast<uint16_t>(bank));
}

cWork::SePlayer& cWork::playQueuedSe(SePlayer& out, const QueuedSe& se, float delay) {
    out = nullptr;
    if (isNoSound(se.cue, se.bank)) return out;
    if (delay > 0.0f) {
        // The caller's record stays untouched; the copy carries the delay argument in place of the
        // record's own.
        QueuedSe copy = se;
        copy.delay = delay;
        queuedSes.push_back(copy);
        return out;
    }
    float volume = se.volume;
    if (se.noAttenuation == 0) {
        // Starts at 0, so the sound is silent if the listener writes no value. With volume 0.8 and
        // attenuation 0.5 the sound plays at 0.4.
        float attenuation = 0.0f;
        cWorkLinks::listener().listenerAttenuation(getPosition(), attenuation);
        volume *= attenuation;
    }
    return playSoundEx(out, volume, se.pitch, se.cue, static_cast<uint16_t>(se.bank));
}

// ---------------------------------------------------------------------------------------------
// Screen

bool cWork::isBoxInScreenRange(const float box[4]) const {
    const QorVec3 p = getPosition();
    const float halfWidth = box[2] * 0.5f;
    const float halfHeight = box[3] * 0.5f;
    // The range test wants a centre, while the position is the bottom of the box. At y 100 with
    // width 32 and height 48, it tests centre y 124 with half extents 16 and 24.
    return isInScreenRange(QorVec3(p.x, p.y + halfHeight, p.z), halfWidth, halfHeight);
}

// ---------------------------------------------------------------------------------------------
// Post step

void cWork::postStep() {
    motion.apply();
    colorCycle.update();
    colorCycle.apply(&motion);
    const float dt = getDeltaTime();
    for (auto it = queuedSes.begin(); it != queuedSes.end();) {
        // Delays run on the work's own delta time. With a step of 1, a delay of 2.5 goes to 1.5,
        // 0.5 and -0.5, so the sound starts on the third step.
        it->delay -= dt;
        if (it->delay <= 0.0f) {
            SePlayer dropped;
            // A delay of 0 makes the sound play now; passing the old delay could queue it again
            // during this walk. The record is erased only after the call, which still reads it.
            playQueuedSe(dropped, *it, 0.0f);
            it = queuedSes.erase(it);
        } else {
            ++it;
        }
    }
}

QorCo cWork::postProc(QorTask::QorCoArgs&) {
    for (;;) {
        // The step runs before the wait, so the first resume already applies the motion.
        postStep();
        co_await qorNextFrame();
    }
    co_return;
}
