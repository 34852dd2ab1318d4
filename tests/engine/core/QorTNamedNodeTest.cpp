#include "engine/core/QorHashName.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorTNamedNode.h"
#include "engine/core/QorXMLValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Node = QorJSONValue::SPtr;

Node make(const char* name, const char* value = "") { return Node(new QorJSONValue(name, value)); }

// The names met walking from the node up to the end of its subtree.
std::string walk(const QorJSONValue& node) {
    std::string names;
    const QorJSONValue* end = node.getSubtreeEnd();
    const QorJSONValue* p = &node;
    do {
        if (!names.empty()) names += ' ';
        names += p->getName().getCStr();
        p = p->getNext();
    } while (p != end);
    return names;
}

// The same order by recursion over the child lists, to check the ring against.
void collect(const QorJSONValue& node, std::vector<const QorJSONValue*>& out) {
    out.push_back(&node);
    for (const Node& child : node.getChildren()) collect(*child, out);
}

// Every link of the whole ring agrees with the child lists and the index.
void expectConsistent(const QorJSONValue& root) {
    ASSERT_EQ(root.getParent(), nullptr);
    std::vector<const QorJSONValue*> order;
    collect(root, order);
    for (size_t i = 0; i < order.size(); ++i) {
        const QorJSONValue* n = order[i];
        EXPECT_EQ(n->getNext(), order[(i + 1) % order.size()]) << n->getName().getCStr();
        EXPECT_EQ(n->getPrevious(), order[(i + order.size() - 1) % order.size()]) << n->getName().getCStr();
        std::vector<const QorJSONValue*> subtree;
        collect(*n, subtree);
        EXPECT_EQ(n->getLastDescendant(), subtree.back()) << n->getName().getCStr();
        for (const Node& child : n->getChildren()) EXPECT_EQ(child->getParent(), n);
    }
}

// A tree:  root { a { a1, a2 }, b }
struct Tree {
    Node root = make("root");
    Node a = make("a");
    Node a1 = make("a1");
    Node a2 = make("a2");
    Node b = make("b");
    Tree() {
        root->addChild(a);
        a->addChild(a1);
        a->addChild(a2);
        root->addChild(b);
    }
};

class HookNode : public QorTNamedNode<HookNode> {
public:
    HookNode(const char* name, std::vector<std::string>& log) : QorTNamedNode<HookNode>(QorKEMString(name)), log_(log) {}
    void onAttach() override { log_.push_back(std::string("attach ") + getName().getCStr()); }
    void onDetach() override { log_.push_back(std::string("detach ") + getName().getCStr()); }

private:
    std::vector<std::string>& log_;
};

} // namespace

TEST(QorTNamedNode, AddingThreadsChildrenIntoThePreOrderRing) {
    Tree t;
    EXPECT_EQ(walk(*t.root), "root a a1 a2 b");
    EXPECT_EQ(walk(*t.a), "a a1 a2");
    expectConsistent(*t.root);

    // A grandchild goes behind its parent's existing descendants; the root's last stays b.
    t.a1->addChild(make("c"));
    EXPECT_EQ(walk(*t.root), "root a a1 c a2 b");
    EXPECT_EQ(t.root->getLastDescendant(), t.b.get());
    t.b->addChild(make("d"));
    EXPECT_EQ(walk(*t.root), "root a a1 c a2 b d");
    EXPECT_EQ(t.root->getLastDescendant()->getName().compare("d"), 0);
    expectConsistent(*t.root);
}

TEST(QorTNamedNode, MovingANodeTakesItsSubtree) {
    Tree t;
    t.b->addChild(t.a);
    EXPECT_EQ(walk(*t.root), "root b a a1 a2");
    EXPECT_EQ(t.a->getParent(), t.b.get());
    EXPECT_EQ(t.root->getChildCount(), 1u);
    EXPECT_EQ(t.root->findChild(hashName("a")), nullptr);
    expectConsistent(*t.root);

    // Re-adding a child of the same parent moves it to the end.
    t.b->addChild(make("e"));
    t.b->addChild(t.a);
    EXPECT_EQ(walk(*t.root), "root b e a a1 a2");
    expectConsistent(*t.root);
}

TEST(QorTNamedNode, RemovingKeepsTheRestOfTheWalk) {
    Tree t;
    QorTWeakPointer<QorJSONValue> watch(t.a1);
    t.a1.reset();
    t.a->getChildren().front()->removeFromParent();  // a1, held only by its parent: it dies
    EXPECT_FALSE(watch);
    EXPECT_EQ(walk(*t.root), "root a a2 b");
    expectConsistent(*t.root);

    // Removing the last child lowers the last descendant of every ancestor that ended with it.
    t.b->removeFromParent();
    EXPECT_EQ(walk(*t.root), "root a a2");
    EXPECT_EQ(t.root->getLastDescendant(), t.a2.get());
    t.a2->removeFromParent();
    EXPECT_EQ(t.root->getLastDescendant(), t.a.get());
    EXPECT_EQ(t.a->getLastDescendant(), t.a.get());
    expectConsistent(*t.root);
    // A removed node is a ring of its own.
    EXPECT_EQ(walk(*t.b), "b");
    EXPECT_EQ(t.b->getNext(), t.b.get());
    expectConsistent(*t.b);
}

TEST(QorTNamedNode, TheIndexKeepsTheLastChildOfAName) {
    Node root = make("root");
    Node first = make("x", "1");
    Node second = make("x", "2");
    root->addChild(first);
    root->addChild(second);
    EXPECT_STREQ(root->getMember("x").getValue().getCStr(), "2");

    // Removing the earlier one leaves the later one's entry.
    first->removeFromParent();
    EXPECT_EQ(&root->getMember("x"), second.get());
    root->addChild(first);
    EXPECT_EQ(&root->getMember("x"), first.get());
    // Removing the one indexed leaves the name unmapped though another child carries it.
    first->removeFromParent();
    EXPECT_EQ(&root->getMember("x"), &QorJSONValue::emptyValue());
    EXPECT_EQ(root->getChildCount(), 1u);

    QorJSONValue::SPtr fresh(new QorJSONValue());
    EXPECT_STREQ(fresh->getName().getCStr(), "");
    EXPECT_EQ(&fresh->getMember(""), &QorJSONValue::emptyValue());

    const QorJSONValue& missing = root->getMember("nothing");
    EXPECT_EQ(&missing, &QorJSONValue::emptyValue());
    EXPECT_EQ(missing.getChildCount(), 0u);
    EXPECT_STREQ(missing.getValue().getCStr(), "");
}

TEST(QorTNamedNode, HooksAndDestruction) {
    std::vector<std::string> log;
    {
        QorTSharedPointer<HookNode> root(new HookNode("root", log));
        QorTSharedPointer<HookNode> other(new HookNode("other", log));
        QorTSharedPointer<HookNode> child(new HookNode("child", log));
        root->addChild(child);
        root->addChild(QorTSharedPointer<HookNode>(new HookNode("second", log)));
        other->addChild(child);  // a move: detached from root first, attached last
        other.reset();           // child leaves with a notice as its parent dies
        EXPECT_EQ(child->getParent(), nullptr);
    }
    const std::vector<std::string> expected = {"attach child", "attach second", "detach child", "attach child",
                                               "detach child", "detach second"};
    EXPECT_EQ(log, expected);
}

TEST(QorTNamedNode, CloneCopiesNamesValuesAndOrder) {
    Tree t;
    t.a2->setValue(QorKEMString("two"));
    QorKEMString number;
    number.setInteger(12);
    t.b->setValue(number);
    Node copy = t.root->clone();
    EXPECT_EQ(walk(*copy), "root a a1 a2 b");
    expectConsistent(*copy);
    EXPECT_STREQ(copy->getMember("a").getMember("a2").getValue().getCStr(), "two");
    // Cached forms travel with the copy.
    EXPECT_EQ(copy->getMember("b").getValue().getValidFlags(), number.getValidFlags());
    EXPECT_NE(copy->getChildren().front().get(), t.a.get());
    t.a->removeFromParent();
    EXPECT_EQ(walk(*copy), "root a a1 a2 b");
}

TEST(QorXMLValue, AttributesByNameHash) {
    QorXMLValue::SPtr node(new QorXMLValue(QorKEMString("item"), QorKEMString("text")));
    node->setAttribute(QorKEMString("id"), QorKEMString("1"));
    node->setAttribute(QorKEMString("id"), QorKEMString("2"));
    node->setAttribute(QorKEMString("kind"), QorKEMString("x"));
    const QorXMLValue::Attribute* id = node->findAttribute(hashName("id"));
    ASSERT_NE(id, nullptr);
    EXPECT_STREQ(id->first.getCStr(), "id");
    EXPECT_STREQ(id->second.getCStr(), "2");
    EXPECT_EQ(node->getAttributes().size(), 2u);
    EXPECT_EQ(node->findAttribute(hashName("none")), nullptr);

    QorXMLValue::SPtr child(new QorXMLValue(QorKEMString("sub"), QorKEMString()));
    node->addChild(child);
    EXPECT_EQ(node->findChild(hashName("sub")), child.get());
    EXPECT_EQ(QorXMLValue::emptyValue().getChildCount(), 0u);
}
