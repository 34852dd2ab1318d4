/*
 * Registers three singletons, deletes the middle one early and lets destroyAll take the rest, with
 * each destructor adding its digit to a shared string that records the order.
 */
#include "engine/core/QorSingleton.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string gDeathOrder;

struct FirstSingleton : QorTSingleton<FirstSingleton> {
    ~FirstSingleton() override { gDeathOrder += "1"; }
};
struct SecondSingleton : QorTSingleton<SecondSingleton> {
    ~SecondSingleton() override { gDeathOrder += "2"; }
};
struct ThirdSingleton : QorTSingleton<ThirdSingleton> {
    ~ThirdSingleton() override { gDeathOrder += "3"; }
};
} // namespace

TEST(QorSingleton, TeardownDestroysNewestFirst) {
    gDeathOrder.clear();
    // Other singletons may be registered already, so the count is compared with this one.
    const std::size_t before = QorSingletonBase::registryCount();
    new FirstSingleton();
    new SecondSingleton();
    new ThirdSingleton();
    EXPECT_EQ(QorSingletonBase::registryCount(), before + 3);
    EXPECT_NE(SecondSingleton::instance(), nullptr);
    delete SecondSingleton::instance();  // leaving early unlinks its entry
    EXPECT_EQ(SecondSingleton::instance(), nullptr);
    QorSingletonBase::destroyAll();
    // The 2 comes from the explicit delete; destroyAll then takes 3 before 1, the newest first.
    EXPECT_EQ(gDeathOrder, "231");
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    EXPECT_EQ(FirstSingleton::instance(), nullptr);
    EXPECT_EQ(ThirdSingleton::instance(), nullptr);
}
