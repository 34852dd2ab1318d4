/*
 * Exercises the tree of class descriptors: the parent chain behind isKindOf and qorCast, lookup by
 * name hash, instance creation, sorting and removal. The macros outside the namespace define the
 * test classes' descriptors during static initialisation, so they are in place before a test body
 * runs. The tree is shared by the whole program. A descriptor that a test makes as a static
 * therefore stays in it for later tests, while an automatic one leaves it at the end of its scope.
 */
#include "engine/core/QorDTI.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorObjectBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestAnimal : public QorObject {
    QOR_DECLARE_DTI()
};
class TestDog : public TestAnimal {
    QOR_DECLARE_DTI()
};
class TestCat : public TestAnimal {
    QOR_DECLARE_DTI()
};
// No descriptor of its own: reports its parent's.
class TestPuppy : public TestDog {};

} // namespace

// The abstract form still gives the class a place in the parent chain, but newInstance on its
// descriptor returns null.
QOR_DEFINE_ABSTRACT_DTI(TestAnimal, QorObject, "TestAnimal")
QOR_DEFINE_DTI(TestDog, TestAnimal, "TestDog")
QOR_DEFINE_DTI(TestCat, TestAnimal, "TestCat")

TEST(QorDTI, KindOfWalksTheParentChain) {
    TestDog dog;
    TestPuppy puppy;
    EXPECT_TRUE(dog.isKindOf(TestDog::MyDTI()));
    EXPECT_TRUE(dog.isKindOf(TestAnimal::MyDTI()));
    EXPECT_TRUE(dog.isKindOf(QorObjectBase::MyDTI()));
    EXPECT_FALSE(dog.isKindOf(TestCat::MyDTI()));
    EXPECT_EQ(puppy.getDTI(), &TestDog::MyDTI());

    QorObjectBase* asBase = &dog;
    EXPECT_EQ(qorCast<TestDog>(asBase), &dog);
    EXPECT_EQ(qorCast<TestAnimal>(asBase), &dog);
    EXPECT_EQ(qorCast<TestCat>(asBase), nullptr);
    EXPECT_EQ(qorCast<TestCat>(static_cast<QorObjectBase*>(nullptr)), nullptr);
}

// A class is known by the hash of its name: any descriptor of that name stands for it.
TEST(QorDTI, KindOfComparesNameHashesNotDescriptors) {
    // Never destroyed: the tree and its index keep them.
    static QorAbstractDTI sameName("TestDog", &QorObjectBase::MyDTI(), 0);
    // Both descriptors hang directly under QorObjectBase, so their position cannot explain a match
    // with TestDog. Only the name differs: "TestDog" hashes like the class's own descriptor,
    // "TestWolf" like nothing in the dog's chain.
    static QorAbstractDTI otherName("TestWolf", &QorObjectBase::MyDTI(), 0);
    TestDog dog;
    EXPECT_TRUE(dog.isKindOf(sameName));
    EXPECT_FALSE(dog.isKindOf(otherName));
    EXPECT_EQ(qorCast<TestDog>(static_cast<QorObjectBase*>(&dog)), &dog);
}

// Registered by another file's static initialiser, before its parent's file has run its own.
TEST(QorDTI, ADescriptorRegisteredFromAnotherFileIsFoundUnderItsParent) {
    // The class sits in another file's unnamed namespace and cannot be named here, so the hash of
    // its name is the way to reach it.
    const QorDTI* elsewhere = QorDTI::findByHash(hashName("TestRegisteredElsewhere"));
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_STREQ(elsewhere->name, "TestRegisteredElsewhere");
    EXPECT_EQ(elsewhere->parent, &QorObject::MyDTI());
    bool listed = false;
    for (const QorDTI* d = QorObject::MyDTI().firstChild; d != nullptr; d = d->nextSibling) listed |= d == elsewhere;
    EXPECT_TRUE(listed);
    // newInstance hands over ownership: the object is deleted here through its base pointer.
    QorObjectBase* made = elsewhere->newInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getDTI(), elsewhere);
    EXPECT_TRUE(made->isKindOf(QorObject::MyDTI()));
    delete made;
}

TEST(QorDTI, DescriptorsHangUnderTheirParents) {
    EXPECT_EQ(TestDog::MyDTI().parent, &TestAnimal::MyDTI());
    EXPECT_EQ(QorObjectBase::MyDTI().parent, &QorDTI::root());
    EXPECT_EQ(QorDTI::root().parent, nullptr);
    EXPECT_EQ(TestAnimal::MyDTI().isAbstract, 1);
    EXPECT_EQ(TestAnimal::MyDTI().newInstance(), nullptr);
    EXPECT_EQ(QorDTI::findByHash(TestCat::MyDTI().nameHash), &TestCat::MyDTI());

    QorObjectBase* made = TestCat::MyDTI().newInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getDTI(), &TestCat::MyDTI());
    delete made;
}

TEST(QorDTI, SortOrdersByNameAndKeepsEqualNamesInOrderAndGoneDescriptorsLeaveTheTree) {
    {
        QorAbstractDTI top("SortTop", nullptr, 0);
        // A null parent means the root, not a separate tree.
        EXPECT_EQ(top.parent, &QorDTI::root());
        // The order of declaration matters: automatic objects are destroyed in reverse, so
        // children leave the tree before the parent they point to.
        QorAbstractDTI b("b", &top, 0), a1("a", &top, 0), c("c", &top, 0), a2("a", &top, 0);
        QorAbstractDTI grandB("y", &a1, 0), grandA("x", &a1, 0);
        // Sorting reaches below the direct children: under a1, "y" was declared before "x", yet
        // grandA comes first afterwards.
        top.sortChildren();
        std::vector<const QorDTI*> order;
        for (const QorDTI* d = top.firstChild; d != nullptr; d = d->nextSibling) order.push_back(d);
        EXPECT_EQ(order, (std::vector<const QorDTI*>{&a1, &a2, &b, &c}));
        EXPECT_EQ(a1.firstChild, &grandA);
        EXPECT_EQ(grandA.nextSibling, &grandB);
        EXPECT_EQ(QorDTI::findByHash(hashName("SortTop")), &top);
    }
    // Out of scope, the descriptors are neither listed under the root nor found by their names.
    EXPECT_EQ(QorDTI::findByHash(hashName("SortTop")), nullptr);
    EXPECT_EQ(QorDTI::findByHash(hashName("x")), nullptr);
    for (const QorDTI* d = QorDTI::root().firstChild; d != nullptr; d = d->nextSibling) EXPECT_STRNE(d->name, "SortTop");
    // Removing the temporary descriptors must leave the other index entries reachable.
    EXPECT_EQ(QorDTI::findByHash(TestCat::MyDTI().nameHash), &TestCat::MyDTI());
}
