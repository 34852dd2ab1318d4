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
