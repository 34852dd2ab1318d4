#include "engine/app/QorWndText.h"

#include "engine/core/QorVec3.h"
#include "engine/render/QorSceneGraph.h"

QorWndText::QorWndText(QorObjParams* owner) { params.parent = owner; }

QorWndText::~QorWndText() = default;

void QorWndText::layout(const QorKEMString& value, int32_t horizontal, int32_t vertical) {
    text = value;
    alignX = horizontal;
    alignY = vertical;
    // Measured by the font engine once it draws window text; until then the text takes no room.
    width = 0.0f;
    height = 0.0f;
}

void QorWndText::setPosition(float x, float y) { params.localMatrix.setTranslation(QorVec3(x, y, 0.0f)); }

void QorWndText::moveToLayer(QorSceneGraph* target, int32_t index) {
    if (target == nullptr || index < 0 || index >= QorSceneGraph::kLayerCount) return;
    graph = target;
    layer = index;
}
