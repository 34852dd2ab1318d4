#pragma once
// A record that describes a native class at run time from stored sizes: tables of its own like
// every record, but no instances of its own making. Each module keeps a map of them.
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorResTaskScript.h"

#include <cstdint>

class QorResTaskScript::QorBuildCPPTypeInfo : public QorKEMTypeInfoImplBase {
public:
    QorBuildCPPTypeInfo(QorKEMTypeInfo* parent, const char* name, uint32_t size, uint32_t alignedSize)
        : QorKEMTypeInfoImplBase(parent, name), instanceSize(size), alignedInstanceSize(alignedSize) {}

    void registerMembers() override {}
    void* newInstance() override { return nullptr; }
    void constructArray(void*, uint32_t) override {}
    void destroyArray(void*, uint32_t) override {}
    void copyInstance(void*, const void*) override {}
    uint32_t getSize() const override { return instanceSize; }
    uint32_t getAlignedSize() const override { return alignedInstanceSize; }
    void writeTypeJson(QorKEMString&) const override {}
    void writeValue(const void*, QorKEMString&, QorKEMString&) const override {}
    void readValue(void*, const QorJSONValue&) const override {}

    uint32_t instanceSize;
    uint32_t alignedInstanceSize;
};
