#include "engine/core/QorDTI.h"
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

TEST(QorDTI, SortOrdersByNameAndKeepsEqualNamesInOrder) {
    QorAbstractDTI top("SortTop", nullptr, 0);
    EXPECT_EQ(top.parent, &QorDTI::root());
    QorAbstractDTI b("b", &top, 0), a1("a", &top, 0), c("c", &top, 0), a2("a", &top, 0);
    QorAbstractDTI grandB("y", &a1, 0), grandA("x", &a1, 0);
    top.sortChildren();
    std::vector<const QorDTI*> order;
    for (const QorDTI* d = top.firstChild; d != nullptr; d = d->nextSibling) order.push_back(d);
    EXPECT_EQ(order, (std::vector<const QorDTI*>{&a1, &a2, &b, &c}));
    EXPECT_EQ(a1.firstChild, &grandA);
    EXPECT_EQ(grandA.nextSibling, &grandB);
    // Stack descriptors: take them off the tree again so the global tree stays valid.
    QorDTI** link = &QorDTI::root().firstChild;
    while (*link != &top) link = &(*link)->nextSibling;
    *link = top.nextSibling;
}
