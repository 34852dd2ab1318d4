/*
 * Checks what a stack entry denotes and who destroys it. An entry names one element of an array by
 * data pointer, count and index, and its type record supplies the element size, the copy and the
 * destruction. An entry that is not a reference owns its values, and popping or clearing it
 * destroys them; a reference leaves them alone. A type that counts its destructor calls makes this
 * visible, and shared and weak pointers do the same for object slots.
 */
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorObjectBase.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// A value whose destruction the test can count.
struct Counted {
    static int destroyed;
    uint32_t value = 0;
    ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

// Supplies the type operations for Counted, with a null parent and an assignment-based copy; there
// are no members to register.
class CountedRecord final : public QorTKEMTypeInfoImpl<Counted> {
public:
    CountedRecord() : QorTKEMTypeInfoImpl<Counted>(nullptr, "TestCounted", &qorKEMAssignCopy<Counted>) {}
    void registerMembers() override {}
};
CountedRecord& countedRecord() {
    // One record for all the tests. As a local static it outlives the stacks in the test bodies,
    // whose entries point to it.
    static CountedRecord record;
    return record;
}

class TestSlotObject : public QorObject {};

// Passing false for reference hands the values to the stack, which then destroys them; the storage
// itself stays with the caller.
QorKEMStackEntry entryOf(QorKEMTypeInfo& type, void* data, uint32_t count, uint32_t index, bool reference) {
    QorKEMStackEntry entry;
    entry.type = &type;
    entry.numElements = count;
    entry.elementIndex = index;
    entry.data = data;
    entry.isReference = reference ? 1 : 0;
    return entry;
}

} // namespace

// The address is the data pointer plus index times type size: index 3 of KEMUInt16 lies 6 bytes
// in. An index equal to the count is already outside and gives null.
TEST(QorKEMStackEntry, ElementAddressUsesTheTypeSize) {
    uint16_t values[4] = {};
    QorKEMTypeInfo& u16 = KEMUInt16::MyKEMTypeInfo();
    EXPECT_EQ(entryOf(u16, values, 4, 0, true).elementAddress(), &values[0]);
    EXPECT_EQ(entryOf(u16, values, 4, 3, true).elementAddress(), &values[3]);
    EXPECT_EQ(entryOf(u16, values, 4, 4, true).elementAddress(), nullptr);
    EXPECT_EQ(entryOf(u16, nullptr, 4, 0, true).elementAddress(), nullptr);
    QorKEMStackEntry unknown = entryOf(u16, values, 4, 0, true);
    // Without a type there is no element size, so index 0 still yields the data pointer while
    // index 1 yields null.
    unknown.type = nullptr;
    EXPECT_EQ(unknown.elementAddress(), values);
    unknown.elementIndex = 1;
    EXPECT_EQ(unknown.elementAddress(), nullptr);
}

TEST(QorKEMStackEntry, PopDestroysOnlyOwnedValues) {
    // Raw bytes, not a Counted array: the compiler would destroy an array's elements again at
    // scope end, after the stack had already done so.
    alignas(Counted) unsigned char storage[3 * sizeof(Counted)];
    countedRecord().constructArray(storage, 3);
    // The counter is shared by several tests, so each one starts it from zero once its values are
    // constructed.
    Counted::destroyed = 0;
    {
        QorKEMValueStack stack;
        stack.push(entryOf(countedRecord(), storage, 3, 1, false));
        stack.push(entryOf(countedRecord(), storage, 3, 0, true));
        stack.push(entryOf(countedRecord(), nullptr, 1, 0, false));
        // Entries leave in reverse order: first the owned one without data, then the reference.
        // Neither has a value to destroy.
        stack.pop();
        stack.pop();
        EXPECT_EQ(Counted::destroyed, 0);
        stack.pop();
        // The whole array goes, whichever element the entry denotes.
        EXPECT_EQ(Counted::destroyed, 3);
        EXPECT_TRUE(stack.empty());

        countedRecord().constructArray(storage, 1);
        // Left on the stack on purpose, for the stack's destructor to deal with.
        stack.push(entryOf(countedRecord(), storage, 1, 0, false));
    }
    // The stack's own end clears it by the same rule.
    EXPECT_EQ(Counted::destroyed, 4);
}

TEST(QorKEMStackEntry, ConditionalPopsTheRejectedTemporaryAndKeepsTheSelectedOne) {
    QorKEMTypeInfo::registerPrimitiveTypeNames();
    alignas(Counted) unsigned char first[sizeof(Counted)];
    alignas(Counted) unsigned char second[sizeof(Counted)];
    countedRecord().constructArray(first, 1);
    countedRecord().constructArray(second, 1);
    Counted::destroyed = 0;

    // Zero selects the second choice, so the first temporary, which lies deeper on the stack, is
    // the one to be destroyed.
    uint8_t condition = 0;
    QorKEMValueStack stack;
    stack.push(entryOf(KEMBool::MyKEMTypeInfo(), &condition, 1, 0, true));
    stack.push(entryOf(countedRecord(), first, 1, 0, false));
    stack.push(entryOf(countedRecord(), second, 1, 0, false));
    const QorKEMOperatorEntry* op = countedRecord().findOperator(kKEMOpConditional, 0);
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->handler(stack, nullptr));
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.top().data, second);
    // The survivor still owns its value, so the later clear destroys it and brings the count to 2.
    EXPECT_EQ(stack.top().isReference, 0);
    EXPECT_EQ(Counted::destroyed, 1);  // only the rejected one
    stack.clear();
    EXPECT_EQ(Counted::destroyed, 2);
}

TEST(QorKEMStackEntry, CopyFromGoesThroughTheDestinationType) {
    uint32_t values[2] = {1, 2};
    uint32_t source = 99;
    QorKEMTypeInfo& u32 = KEMUInt32::MyKEMTypeInfo();
    // Index 1 of two elements: the copy must land in values[1] and leave values[0] alone.
    QorKEMStackEntry destination = entryOf(u32, values, 2, 1, true);
    QorKEMStackEntry::copyFrom(destination, entryOf(u32, &source, 1, 0, true));
    EXPECT_EQ(values[1], 99u);

    // No element on either side: nothing happens.
    QorKEMStackEntry nowhere = entryOf(u32, nullptr, 1, 0, true);
    QorKEMStackEntry::copyFrom(nowhere, entryOf(u32, &source, 1, 0, true));
    QorKEMStackEntry::copyFrom(destination, nowhere);
    destination.elementIndex = 2;
    // A new source value, so that a copy made despite the index being out of range would show as a
    // 7 instead of the 99 stored earlier.
    source = 7;
    QorKEMStackEntry::copyFrom(destination, entryOf(u32, &source, 1, 0, true));
    EXPECT_EQ(values[0], 1u);
    EXPECT_EQ(values[1], 99u);
}

TEST(QorKEMStackEntry, AssignStrongPointerReplacesTheHeldObject) {
    QorTSharedPointer<TestSlotObject> slot;
    QorTSharedPointer<TestSlotObject> first(new TestSlotObject());
    QorTWeakPointer<TestSlotObject> watchFirst(first);
    // The slot is a shared pointer, although the entry calls its type KEMUInt64.
    // assignStrongPointer uses the element's address as a slot for the object type passed to it,
    // and returns that address.
    QorKEMStackEntry entry = entryOf(KEMUInt64::MyKEMTypeInfo(), &slot, 1, 0, true);

    EXPECT_EQ(QorKEMStackEntry::assignStrongPointer(entry, first.get()), &slot);
    EXPECT_EQ(slot.get(), first.get());
    // One reference is held by first, the other by the slot.
    EXPECT_EQ(first->sharedCount(), 2);
    first.reset();

    QorTSharedPointer<TestSlotObject> second(new TestSlotObject());
    QorKEMStackEntry::assignStrongPointer(entry, second.get());
    EXPECT_FALSE(watchFirst);  // its last reference went with the slot's
    EXPECT_EQ(second->sharedCount(), 2);

    // Assigning the object already held keeps it alive.
    second.reset();
    // The slot now holds the last reference. Releasing the old object before taking hold of the
    // new one would destroy the very object being assigned.
    QorKEMStackEntry::assignStrongPointer(entry, slot.get());
    EXPECT_EQ(slot->sharedCount(), 1);
    // The type is spelled out because it cannot be deduced from nullptr. Assigning null empties
    // the slot.
    QorKEMStackEntry::assignStrongPointer<TestSlotObject>(entry, nullptr);
    EXPECT_EQ(slot.get(), nullptr);

    QorTSharedPointer<TestSlotObject> third(new TestSlotObject());
    QorKEMStackEntry nowhere = entryOf(KEMUInt64::MyKEMTypeInfo(), nullptr, 1, 0, true);
    EXPECT_EQ(QorKEMStackEntry::assignStrongPointer(nowhere, third.get()), nullptr);
    // With no slot to store into, no reference may be taken either; an extra count would keep the
    // object alive for good.
    EXPECT_EQ(third->sharedCount(), 1);
}
