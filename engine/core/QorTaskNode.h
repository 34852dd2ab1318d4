#pragma once
// A node of the main thread's task tree: engine services, scenes, layers, windows, loaders and
// every game object are task nodes, stepped once per frame by stepTaskTree.
#include "engine/core/QorTNode.h"
#include "engine/core/QorTKEMSharedPointerTypeInfo.h"
#include "engine/core/QorTNodeBase.h"

#include <cstdint>

class QorKEMTypeInfo;

class QorTaskNode : public QorTNode<QorTaskNode, QorTNodeBase> {
    QOR_DECLARE_DTI()
    QOR_DECLARE_KEM_TYPE_INFO()
    QOR_DECLARE_KEM_SPTR_TYPE_INFO()
public:
    using NodeBase = QorTNodeBase;
    using SPtr = QorTSharedPointer<QorTaskNode>;

    QorTaskNode();
    ~QorTaskNode() override;

    // The class's script type-information record; null for a class without one.
    virtual const QorKEMTypeInfo* getKEMTypeInfo() const;
    // One frame of the node; true means finished. A plain task node finishes at once.
    virtual bool step() { return true; }

    using QorTNode::addChildComponent;
    // Makes child the first-walked child of parent (see QorTNode::addChildComponent).
    static void addChildComponent(QorTaskNode* parent, QorTaskNode* child) { parent->QorTNode::addChildComponent(child); }

    bool isSleeping() const { return sleeping != 0; }
    bool isFinished() const { return finished != 0; }
    void markFinished() { finished = 1; }

    // The number of task nodes alive.
    static int32_t liveCount();

    // While non-zero the walk neither steps this node nor visits its subtree; set by the owner.
    uint8_t sleeping = 0;
    // Set by the walk when step returned true.
    uint8_t finished = 0;
};

// One frame of the tree below root (root included); returns root's finished flag. Tree nodes are
// heap objects held by strong pointers: the walk holds references on the nodes it visits.
bool stepTaskTree(QorTaskNode* root);
