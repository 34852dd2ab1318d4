#include "engine/core/QorClassTable.h"
#include "engine/core/QorCoreClasses.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorTaskNode.h"
#include "tests/engine/core/classtable/FixtureClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every part of every row is the one its name finds: the first registered under that hash, so a
// row whose name differs from the registered name, or two names that hash alike, are caught.
void expectRowsFoundByHash(QorClassTable table) {
    qorRegisterClasses(table);
    for (const QorClassRow& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.descriptor != nullptr || row.record != nullptr);
        if (row.descriptor != nullptr) {
            EXPECT_EQ(QorDTI::findByHash(hashName(row.name)), &row.descriptor());
        }
        if (row.record != nullptr) {
            EXPECT_EQ(QorKEMTypeInfo::findTypeRecord(hashName(row.name)), &row.record());
        }
        if (row.pointerRecord != nullptr) {
            const std::string pointerName = std::string(row.name) + "::SPtr";
            EXPECT_EQ(QorKEMTypeInfo::findTypeRecord(hashName(pointerName.c_str())), &row.pointerRecord());
        }
    }
}

} // namespace

TEST(QorClassTable, EveryEngineRowIsFoundByItsNameHash) {
    expectRowsFoundByHash(qorCoreClasses());
    expectRowsFoundByHash(fixtureClasses());
}

// The test names only the fixture's table, never the class or its object file.
TEST(QorClassTable, AClassListedOnlyInItsTableIsRegistered) {
    qorRegisterClasses(fixtureClasses());

    QorDTI* descriptor = QorDTI::findByHash(hashName("TableOnlyTask"));
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->name, "TableOnlyTask");
    EXPECT_EQ(descriptor->parent, &QorTaskNode::MyDTI());
    EXPECT_EQ(descriptor->isAbstract, 0);

    QorKEMTypeInfo* record = QorKEMTypeInfo::findTypeRecord(hashName("TableOnlyTask"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getParent(), QorKEMTypeInfo::findTypeRecord(hashName("QorTask")));
    QorKEMTypeInfo* pointerRecord = QorKEMTypeInfo::findTypeRecord(hashName("TableOnlyTask::SPtr"));
    ASSERT_NE(pointerRecord, nullptr);
    EXPECT_EQ(pointerRecord->getSize(), sizeof(void*));

    // The factory builds an object that reports the same descriptor and record.
    std::unique_ptr<QorObjectBase> object(descriptor->newInstance());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getDTI(), descriptor);
    QorTaskNode* node = qorCast<QorTaskNode>(object.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getKEMTypeInfo(), record);

    // Its neighbour in the same library has static registration but no row: it never arrives.
    EXPECT_EQ(QorDTI::findByHash(hashName("UnlistedTask")), nullptr);
}
