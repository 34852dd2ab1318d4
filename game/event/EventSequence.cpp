/*
 * Small helpers for a scene that plays in one sequence: they look nodes up by hashed name, and a
 * null sequence or a missing node turns a call into nothing. A caller detaches the actor first and
 * keeps the answered parent, because placeSequenceFigures needs it to hang the figures back in the
 * world.
 */
#include "game/event/EventSequence.h"

#include "engine/core/QorHashName.h"
#include "game/event/EventFunctions.h"
#include "game/framework/work/cDemoWork.h"
#include "game/player/PlayerSheetGetters.h"

void setNodeTranslation(QorObjSeq::QorNode* node, const QorVec3& at) {
    if (node == nullptr) return;
    float numbers[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) numbers[r * 4 + c] = node->localMatrix.m[r][c];
    }
    // Elements 12 to 14 are the fourth row, the translation; the rest is copied over unchanged, so
    // the node keeps its turn and scale.
    numbers[12] = at.x;
    numbers[13] = at.y;
    numbers[14] = at.z;
    node->localMatrix.setElements(numbers);
}

QorObjSeq* attachFigure(QorObjSeq* seq, const char* node, uint32_t character, const char* label, const void* user,
                        uint32_t pass) {
    const char* file = getCharacterOsbName(character);
    if (seq == nullptr || file == nullptr) return nullptr;
    QorObjSeq* figure = seq->attachToNode(hashName(node), hashName(file), hashName(label), user, 0.0f);
    if (figure != nullptr) figure->setRenderPass(pass);
    return figure;
}

QorObjParams* detachFromParent(cDemoWork& actor) {
    QorObjParams* former = actor.QorObjParams::parent;
    actor.QorObjParams::parent = nullptr;
    return former;
}

void anchorSequenceCamera(QorObjSeq* seq, const QorVec3& point) {
    if (seq == nullptr) return;
    setNodeTranslation(seq->findNode(hashName("CameraRoot")), point);
    if (QorObjSeq::QorNode* camera = seq->findNode(hashName("Camera"))) lockCameraToObject(camera);
}

void placeSequenceFigures(QorObjSeq* seq, const QorVec3& point, QorObjParams* parent) {
    QorObjSeq::QorNode* root = seq != nullptr ? seq->findNode(hashName("ObjRoot")) : nullptr;
    if (root == nullptr) return;
    // The point is local to the new parent, whatever the node hung from before.
    setNodeTranslation(root, point);
    root->parent = parent;
}

void setNodeVisible(QorObjSeq* seq, const char* node, bool visible) {
    if (QorObjSeq::QorNode* n = seq != nullptr ? seq->findNode(hashName(node)) : nullptr) n->visible = visible ? 1 : 0;
}
