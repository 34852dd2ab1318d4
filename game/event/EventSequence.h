#pragma once
// Full-screen sequences of the scripted scenes: a cut-scene actor whose sequence carries its own
// camera ("CameraRoot" with a "Camera" node the scene camera follows) and its figures below
// "ObjRoot", which go back into the world so that they are drawn where the camera looks.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "engine/render/QorObjSeq.h"

class QorObjParams;
class cDemoWork;

// The node's place, written as numbers so that it never passes for the identity.
void setNodeTranslation(QorObjSeq::QorNode* node, const QorVec3& at);
// The character's sprite file for its costume on the node, playing the label; null when the
// costume has no file or the node is missing.
QorObjSeq* attachFigure(QorObjSeq* seq, const char* node, uint32_t character, const char* label, const void* user,
                        uint32_t pass);
// The sequence's camera root must stand in plain world units: the actor hangs from nothing from
// now on. Answers the parent it had.
QorObjParams* detachFromParent(cDemoWork& actor);
// The camera root at the point and the scene camera locked to the "Camera" node.
void anchorSequenceCamera(QorObjSeq* seq, const QorVec3& point);
// "ObjRoot" at the point, below the given parent.
void placeSequenceFigures(QorObjSeq* seq, const QorVec3& point, QorObjParams* parent);
// The node's display flag; nothing for a missing node.
void setNodeVisible(QorObjSeq* seq, const char* node, bool visible);
