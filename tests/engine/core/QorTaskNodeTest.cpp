// The task tree, its pre-order ring and the per-frame walk.
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorTaskNodeAtomic.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A node that writes its steps and detaches into one shared log, so a single string shows how the
// two interleave. What it does in a step or on detach is supplied by each test as a function.
class TaskNode : public QorTaskNode {
public:
    TaskNode(std::string name, std::string* log) : name(std::move(name)), log(log) {}
    bool step() override {
        ++stepping;
        // A count above 1 means the node was stepped again from inside its own step; the marker
        // then spoils the expected log.
        if (stepping > 1) *log += "[re-entered " + name + "]";
        *log += name + " ";
        bool done = behaviour ? behaviour(*this) : false;
        // The node is written to after its behaviour has run, and that behaviour may have taken it
        // out of the tree. Whoever steps it must therefore hold a reference until step returns.
        --stepping;
        return done;
    }
    void onDetach() override {
        *log += "-" + name + " ";
        if (detachHook) detachHook(*this);
    }
    // The new child is owned by the tree, and the pointer returned is only borrowed: it dangles
    // once the child has left the tree with no other reference to it.
    TaskNode* add(const std::string& childName) {
        auto* child = new TaskNode(childName, log);
        addChild(child);
        return child;
    }

    std::string name;
    std::string* log;
    std::function<bool(TaskNode&)> behaviour;
    std::function<void(TaskNode&)> detachHook;
    int stepping = 0;
};

// The pre-order ring read from a node back to itself, with each node's last-of-subtree mark.
std::string ring(TaskNode* start) {
    std::string out;
    TaskNode* n = start;
    do {
        // A(A2) means that the subtree of A ends at A2; a leaf such as A1 names itself, A1(A1).
        out += static_cast<TaskNode*>(n)->name + "(" + static_cast<TaskNode*>(n->lastNode())->name + ") ";
        n = static_cast<TaskNode*>(n->nextNode());
    } while (n != start);
    return out;
}

// Member order matters. The log comes first because the root's initialiser takes its address, and
// because it must still exist when the root is destroyed and the detached children write to it.
// The plain pointers are borrowed from the tree.
struct NodeTree {
    std::string log;
    QorTSharedPointer<TaskNode> root{new TaskNode("R", &log)};
    TaskNode* a = root->add("A");
    TaskNode* a1 = a->add("A1");
    TaskNode* a2 = a->add("A2");
    TaskNode* b = root->add("B");
    TaskNode* b1 = b->add("B1");

    // Runs one frame and returns only that frame's log. The links are validated after each walk,
    // so a test that damages the tree during a step fails here.
    std::string walk() {
        log.clear();
        stepTaskTree(root.get());
        EXPECT_TRUE(root->validateSubtree());
        return log;
    }
};

} // namespace

TEST(QorTaskNode, RingIsPreOrderWithLastOfSubtree) {
    NodeTree t;
    EXPECT_EQ(ring(t.root.get()), "R(B1) A(A2) A1(A1) A2(A2) B(B1) B1(B1) ");
    EXPECT_TRUE(t.root->validateSubtree());
    // A broken mark is caught.
    t.a->lastInSubtree = t.a1;
    // With its mark on A1, the subtree of A would end before its own child A2.
    EXPECT_FALSE(t.root->validateSubtree());
    t.a->lastInSubtree = t.a2;
    EXPECT_EQ(t.walk(), "R A A1 A2 B B1 ");
    // A second frame gives the same order, so walking leaves the ring as it was.
    EXPECT_EQ(t.walk(), "R A A1 A2 B B1 ");
}

TEST(QorTaskNode, WalkCasesFrameByFrame) {
    struct Case {
        const char* name;
        std::function<void(NodeTree&)> setup;
        const char* firstWalk;
        // Null leaves out the second frame; likewise, a null ringAfter leaves out the ring check.
        const char* secondWalk;
        const char* ringAfter;
    };
    // A node that leaves and dies detaches its own children, each notified.
    const Case cases[] = {
        {"sleeping node skips its awake subtree", [](NodeTree& t) { t.a->sleeping = 1; }, "R B B1 ", nullptr, nullptr},
        {"finished node leaves with its subtree",
         [](NodeTree& t) { t.a->behaviour = [](TaskNode&) { return true; }; }, "R A -A -A1 -A2 B B1 ", "R B B1 ", "R(B1) B(B1) B1(B1) "},
        {"children added during a step run in the same walk, after the existing descendants",
         [](NodeTree& t) {
             t.a->behaviour = [](TaskNode& self) {
                 // The guard adds A3 in the first frame only; in the second the count is 3. A3
                 // lands behind A2 and ahead of B, so the walk still meets it in the frame that
                 // created it.
                 if (self.childCount == 2) self.add("A3");
                 return false;
             };
         },
         "R A A1 A2 A3 B B1 ", "R A A1 A2 A3 B B1 ", "R(B1) A(A3) A1(A1) A2(A2) A3(A3) B(B1) B1(B1) "},
        {"a component added during a step runs right after its owner",
         [](NodeTree& t) {
             t.a->behaviour = [](TaskNode& self) {
                 // The component is linked directly behind A, ahead of A1, whereas addChild would
                 // put it after A2. The walk reaches it next because it looks up the following
                 // node after the step.
                 if (self.childCount == 2) QorTaskNode::addChildComponent(&self, new TaskNode("C", self.log));
                 return false;
             };
         },
         "R A C A1 A2 B B1 ", nullptr, "R(B1) A(A2) C(C) A1(A1) A2(A2) B(B1) B1(B1) "},
        {"children created by a node that finishes at once are never stepped",
         [](NodeTree& t) {
             t.b->behaviour = [](TaskNode& self) {
                 // B2 is attached and then leaves with B before the walk gets to it, so the log
                 // has -B2 but no step of B2.
                 self.add("B2");
                 return true;
             };
         },
         "R A A1 A2 B -B -B1 -B2 ", "R A A1 A2 ", "R(A2) A(A2) A1(A1) A2(A2) "},
        {"a node removed by a sibling during the walk is not visited",
         [](NodeTree& t) {
             TaskNode* b = t.b;
             // The pointer is captured by value, since the local b is gone when the walk runs.
             // This case can have no second frame: the behaviour would call through b again, after
             // B has been freed.
             t.a2->behaviour = [b](TaskNode&) {
                 b->removeFromParent(true);
                 return false;
             };
         },
         "R A A1 A2 -B -B1 ", nullptr, "R(A2) A(A2) A1(A1) A2(A2) "},
        {"a node that detaches itself goes on with the node behind its old place",
         [](NodeTree& t) {
             // The walk's own reference keeps it alive to the end of its step.
             t.a->behaviour = [](TaskNode& self) {
                 // Passing false leaves out the node's own notice, so no -A is logged, while true
                 // logs one, as in the case above. The -A1 and -A2 come from A dying once the walk
                 // lets go of it.
                 self.removeFromParent(false);
                 return false;
             };
         },
         "R A -A1 -A2 B B1 ", "R B B1 ", "R(B1) B(B1) B1(B1) "},
        {"a node that moves itself within the walk goes on from its new place",
         [](NodeTree& t) {
             TaskNode* b = t.b;
             t.a2->behaviour = [b](TaskNode& self) {
                 // The move puts A2 behind B1, at the end of the ring, so the first frame ends
                 // there and never steps B or B1. The guard keeps A2 in place in the second frame,
                 // which then visits all six nodes.
                 if (self.parentNode() != b) b->addChild(&self);
                 return false;
             };
         },
         "R A A1 A2 ", "R A A1 B B1 A2 ", "R(A2) A(A1) A1(A1) B(A2) B1(B1) A2(A2) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for every case, since the behaviours change its shape.
        NodeTree t;
        c.setup(t);
        EXPECT_EQ(t.walk(), c.firstWalk);
        if (c.secondWalk != nullptr) {
            EXPECT_EQ(t.walk(), c.secondWalk);
        }
        if (c.ringAfter != nullptr) {
            // Reads the ring as the last frame that ran has left it.
            EXPECT_EQ(ring(t.root.get()), c.ringAfter);
        }
    }
}

TEST(QorTaskNode, AddingAnExistingChildMovesItToTheEnd) {
    NodeTree t;
    QorTSharedPointer<TaskNode> keep(t.a);
    t.root->addChild(t.a);
    // The root's mark moves from B1 to A2, because the subtree of A now closes the ring.
    EXPECT_EQ(ring(t.root.get()), "R(A2) B(B1) B1(B1) A(A2) A1(A1) A2(A2) ");
    EXPECT_EQ(t.root->childCount, 2u);
    EXPECT_EQ(t.log, "") << "a move is no detach";
    // Moving a subtree under another parent keeps the rest of the ring and the marks right.
    t.b->addChild(t.a);
    // A now follows B1, so the marks of both B and the root must reach A2, past the former end of
    // B.
    EXPECT_EQ(ring(t.root.get()), "R(A2) B(A2) B1(B1) A(A2) A1(A1) A2(A2) ");
    EXPECT_TRUE(t.root->validateSubtree());
}

TEST(QorTaskNode, RemovingTheLastChildRestoresTheMarks) {
    NodeTree t;
    t.b1->removeFromParent(true);
    EXPECT_EQ(ring(t.root.get()), "R(B) A(A2) A1(A1) A2(A2) B(B) ");
    t.b->removeFromParent(false);
    // With B gone the root's mark falls back to A2, the end of the child before it; once A is
    // emptied below, it falls back again to A itself.
    EXPECT_EQ(ring(t.root.get()), "R(A2) A(A2) A1(A1) A2(A2) ");
    t.a->removeAllChildren();
    EXPECT_EQ(ring(t.root.get()), "R(A) A(A) ");
    EXPECT_TRUE(t.root->validateSubtree());
    // There is no -B, because B was removed with false.
    EXPECT_EQ(t.log, "-B1 -A1 -A2 ");
}

TEST(QorTaskNode, RootThatFinishesIsMarkedAndKept) {
    NodeTree t;
    t.root->behaviour = [](TaskNode&) { return true; };
    // The return value tells the caller that the root finished. Removing it is left to the caller,
    // since the walk has no parent to take it from.
    EXPECT_TRUE(stepTaskTree(t.root.get()));
    EXPECT_TRUE(t.root->isFinished());
    EXPECT_EQ(t.log, "R ") << "its subtree is not stepped, and the root is not detached";
    EXPECT_EQ(t.root->childCount, 2u);
}

// Told of its detach, a child moves itself under another node: it stays there, and neither tree
// is cut where the child no longer is.
TEST(QorTaskNode, AChildThatMovesItselfWhenDetachedStaysWhereItWent) {
    NodeTree t;
    // Writes into t.log, so it is declared after t and destroyed before it.
    QorTSharedPointer<TaskNode> other(new TaskNode("O", &t.log));
    TaskNode* otherNode = other.get();
    t.a1->detachHook = [otherNode](TaskNode& self) {
        if (self.parentNode() != otherNode) otherNode->addChild(&self);
    };
    t.a->removeAllChildren();
    // Removal has to go on to A2 and reach a count of 0, though the hook of A1 relinks A1
    // elsewhere in the middle of it.
    EXPECT_EQ(t.a->childCount, 0u);
    EXPECT_EQ(t.a1->parentNode(), otherNode);
    EXPECT_TRUE(t.root->validateSubtree());
    EXPECT_TRUE(other->validateSubtree());
    EXPECT_EQ(ring(otherNode), "O(A1) A1(A1) ");
}

namespace {

// Both node classes, with a detach hook.
template <class Base>
class HookedNode : public Base {
public:
    explicit HookedNode(std::string name) : name(std::move(name)) {}
    void onDetach() override {
        if (hook) hook(*this);
    }
    std::string name;
    std::function<void(HookedNode&)> hook;
};

template <class Base>
class QorTaskNodeTeardown : public testing::Test {};
using QorTaskNodeClasses = testing::Types<QorTaskNode, QorTaskNodeAtomic>;
// Runs the test below once for each node class, with TypeParam as the class.
TYPED_TEST_SUITE(QorTaskNodeTeardown, QorTaskNodeClasses);

} // namespace

// A parent detaches its children from its destructor, when it is no longer a whole node: a child
// told of its detach then reads no parent, so it can neither call into the dying parent nor take
// a reference that would bring it back. A child that moves itself elsewhere lives on there.
TYPED_TEST(QorTaskNodeTeardown, ChildrenDetachedByADyingParentReadNoParent) {
    using Node = HookedNode<TypeParam>;
    // Declared ahead of the nodes as well, since every hook appends to it, including A's when the
    // shelter goes.
    std::string log;
    // Outlives the shelter, whose destructor detaches A and so runs A's hook once more.
    bool moved = false;
    QorTSharedPointer<Node> shelter(new Node("S"));
    {
        QorTSharedPointer<Node> parent(new Node("P"));
        Node* first = new Node("A");
        Node* second = new Node("B");
        Node* grandchild = new Node("B1");
        parent->addChild(first);
        parent->addChild(second);
        second->addChild(grandchild);
        for (Node* n : {first, second, grandchild}) {
            n->hook = [&log](Node& self) {
                TypeParam* p = self.parentNode();
                log += self.name + (p == nullptr ? ":none " : ":parent ");
                QorTSharedPointer<TypeParam> hold(p);
            };
        }
        // The initialiser copies the logging hook before the assignment replaces it, so the new
        // hook wraps the old one and still logs first.
        first->hook = [&moved, &shelter, hook = first->hook](Node& self) {
            hook(self);
            // Without the flag, the detach caused by the shelter's own destructor would try to add
            // A to the shelter again.
            if (!moved) shelter->addChild(&self);
            moved = true;
        };
        // Taken with S, P, A, B and B1 alive; after the parent dies, S and A are left.
        const int32_t alive = TypeParam::liveCount();
        parent = nullptr;
        EXPECT_EQ(TypeParam::liveCount(), alive - 3) << "the parent, B and B1 are freed; A lives on";
    }
    // B1 comes last because it is told only when B, already detached, is destroyed in turn.
    EXPECT_EQ(log, "A:none B:none B1:none ");
    ASSERT_EQ(shelter->childCount, 1u);
    EXPECT_EQ(shelter->childList().front()->parentNode(), shelter.get());
    // A is the shelter's only child, so the node before it in the ring is the shelter.
    EXPECT_EQ(shelter->childList().front()->prevNode(), shelter.get());
    EXPECT_TRUE(shelter->validateSubtree());
}

TEST(QorTaskNode, DestroyingATreeDetachesAndFreesEveryNode) {
    int before = QorTaskNode::liveCount();
    {
        NodeTree t;
        // Six nodes: the root, A, A1, A2, B and B1. The comparison is relative because the counter
        // is shared by all nodes of the class.
        EXPECT_EQ(QorTaskNode::liveCount(), before + 6);
    }
    EXPECT_EQ(QorTaskNode::liveCount(), before);
}

// A layer that attaches a work and steps the work's subtree from inside its own step.
TEST(QorTaskNode, SubtreeWalkEndsWithTheSubtreeAndKeepsItsRoot) {
    struct Case {
        const char* name;
        std::function<bool(TaskNode&)> workStep;
        std::function<bool(TaskNode&)> childStep;
        const char* log;
        bool finished;
        bool workStillAttached;
    };
    // The logs show W being walked twice in a frame: by the nested walk up to (end), then by the
    // outer walk, which goes on from L into the newly attached W. In the second case only the
    // outer walk removes the finished W, hence the late -W. In the third W has left by then, and
    // the outer walk goes straight to M.
    const Case cases[] = {
        {"a running work", nullptr, nullptr, "R L W W1 (end) W W1 M ", false, true},
        {"a work that finishes is not removed by its own walk", [](TaskNode&) { return true; }, nullptr,
         "R L W (end) W -W M ", true, true},
        {"a work that leaves the tree during its walk", nullptr,
         [](TaskNode& child) {
             static_cast<TaskNode*>(child.parentNode())->removeFromParent(false);
             return false;
         },
         "R L W W1 (end) M ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        QorTSharedPointer<TaskNode> root(new TaskNode("R", &log));
        TaskNode* layer = root->add("L");
        root->add("M");
        // The test's own reference keeps W alive after it leaves the tree, so the layer and the
        // checks can still read it.
        QorTSharedPointer<TaskNode> work(new TaskNode("W", &log));
        work->behaviour = c.workStep;
        work->add("W1")->behaviour = c.childStep;
        bool finished = false;
        bool attached = false;
        layer->behaviour = [&](TaskNode& self) {
            // Lets the attach happen once per case. The (end) marker is needed where W has left
            // the tree and has no parent again, which would otherwise look like a work not yet
            // attached.
            if (work->parentNode() == nullptr && work->finished == 0 && work->childCount != 0 && log.find("(end)") == std::string::npos) {
                self.addChild(work.get());
                finished = stepTaskTree(work.get());
                // Read right after the nested walk: in the second case W is still attached here,
                // and the outer walk removes it only later.
                attached = work->parentNode() == &self;
                log += "(end) ";
            }
            return false;
        };
        stepTaskTree(root.get());
        EXPECT_TRUE(root->validateSubtree());
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(attached, c.workStillAttached);
    }
}

TEST(QorTaskNode, DescriptorsHangUnderTheObjectTree) {
    EXPECT_STREQ(QorTNodeBase::MyDTI().name, "QorTNodeBase");
    // Compares addresses, which works because each class has a single descriptor object.
    EXPECT_EQ(QorTNodeBase::MyDTI().parent, &QorObject::MyDTI());
    EXPECT_EQ(QorTaskNode::MyDTI().parent, &QorTNodeBase::MyDTI());
    EXPECT_EQ(QorTaskNode::MyDTI().isAbstract, 0);

    // The new object comes back as a raw pointer with no count taken, so the unique_ptr deletes it
    // directly.
    std::unique_ptr<QorObjectBase> made(QorTaskNode::MyDTI().newInstance());
    ASSERT_NE(qorCast<QorTaskNode>(made.get()), nullptr);
    EXPECT_TRUE(static_cast<QorTaskNode*>(made.get())->step()) << "a plain task node finishes at once";

    // A node class without a descriptor or record of its own reports its nearest ancestor's.
    std::string log;
    TaskNode node("N", &log);
    EXPECT_EQ(node.getDTI(), &QorTaskNode::MyDTI());
    EXPECT_EQ(node.getKEMTypeInfo(), &QorTaskNode::MyKEMTypeInfo());
    // Going through QorObjectBase first makes the cast find the class at run time from the
    // descriptor chain.
    EXPECT_EQ(qorCast<QorTNodeBase>(static_cast<QorObjectBase*>(&node)), &node);
}
