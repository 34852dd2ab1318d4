/*
 * Builds mesh scene objects, either empty or sharing a given mesh.
 */
#include "engine/render/QorSOMesh.h"

QorSOMesh::QorSOMesh() : QorSO(QorSceneGraph::kKindMesh) {}

QorSOMesh::QorSOMesh(const QorMesh::SPtr& meshData) : QorSO(QorSceneGraph::kKindMesh), mesh(meshData) {}

QorSOMesh::~QorSOMesh() = default;
