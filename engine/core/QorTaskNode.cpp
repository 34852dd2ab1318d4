/*
 * Keeps a count of live task nodes through their constructor and destructor, hands the frame walk
 * to qorStepSubtree and defines the node's script type information.
 */
#include "engine/core/QorTaskNode.h"

namespace {
// The tree belongs to the main thread, so the count needs no lock.
int32_t gLiveTaskNodes = 0;
} // namespace

QOR_DEFINE_DTI(QorTaskNode, QorTNodeBase, "QorTaskNode")

QorTaskNode::QorTaskNode() { ++gLiveTaskNodes; }

QorTaskNode::~QorTaskNode() { --gLiveTaskNodes; }

int32_t QorTaskNode::liveCount() { return gLiveTaskNodes; }

bool stepTaskTree(QorTaskNode* root) { return qorStepSubtree(root); }

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"

class QorTaskNode::QorKEMTypeInfoImpl : public QorTKEMNodeTypeInfo<QorTaskNode> {
public:
    using QorTKEMNodeTypeInfo<QorTaskNode>::QorTKEMNodeTypeInfo;
};

// The parent record named here is QorTNodeBase's, so a walk up getParent passes over the QorTNode
// template between them.
QOR_DEFINE_KEM_TYPE_INFO(QorTaskNode, &QorTNodeBase::MyKEMTypeInfo(), "QorTaskNode", &qorKEMAssignTypeWord<QorTaskNode>)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorTaskNode, "QorTaskNode::SPtr")

const QorKEMTypeInfo* QorTaskNode::getKEMTypeInfo() const { return &MyKEMTypeInfo(); }
