#include "engine/render/QorRenderClasses.h"

#include "engine/render/QorPassGenerator.h"
#include "engine/render/QorShaderSetGenerator.h"

namespace {

// The script records of this library, in the shape of engine/core/QorCoreClasses.cpp.
const QorClassRow kQorRenderClassRows[] = {
    QOR_RECORD_ROW(QorSceneGraph::GeneratedPassInfo),
    QOR_RECORD_ROW(QorSceneGraph::QorPassGenerator),
    QOR_RECORD_ROW(QorSceneGraph::GeneratedShaderSetInfo),
    QOR_RECORD_ROW(QorSceneGraph::QorShaderSetGenerator),
};

} // namespace

QorClassTable qorRenderClasses() { return kQorRenderClassRows; }
