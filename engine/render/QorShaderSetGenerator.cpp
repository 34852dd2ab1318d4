/*
 * Lets scripts drive a shader-set generator through plain functions with untyped arguments.
 * registerMembers binds each script method to one of them, which casts the instance, unpacks the
 * arguments and calls the member. A script sets names and flags in any order, then takes a copy of
 * the record, which later calls on the generator do not change.
 */
#include "engine/render/QorShaderSetGenerator.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/render/QorResRenderingPass.h"

#include <new>
#include <string>

namespace qorShaderSetGenerator {

using Generator = QorSceneGraph::QorShaderSetGenerator;

// A character-array argument: its elements up to the first zero byte.
std::string text(const QorKEMStackEntry* arguments) {
    // A missing argument gives an empty string, so the setters then clear the name.
    if (arguments == nullptr || arguments[0].data == nullptr) return {};
    const auto* bytes = static_cast<const char*>(arguments[0].data);
    // The element count bounds the scan, so the array needs no terminator: "ab" in 2 elements
    // gives both characters.
    const uint32_t count = arguments[0].numElements;
    uint32_t length = 0;
    while (length < count && bytes[length] != '\0') ++length;
    return std::string(bytes, length);
}

void setVertexShader(void* instance, void*, QorKEMStackEntry* arguments) {
    // The temporary string lives until the call returns, so the pointer is valid only during it.
    if (instance != nullptr) static_cast<Generator*>(instance)->setVertexShader(text(arguments).c_str());
}
void setPixelShader(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) static_cast<Generator*>(instance)->setPixelShader(text(arguments).c_str());
}
void setFullScreen(void* instance, void*, QorKEMStackEntry*) {
    if (instance != nullptr) static_cast<Generator*>(instance)->setFullScreen();
}
// The result storage receives a new copy of the record.
void getShaderSetInfo(void* instance, void* result, QorKEMStackEntry*) {
    // The storage is constructed in place, not assigned to, because it holds no live strings yet.
    if (instance != nullptr && result != nullptr)
        new (result) QorSceneGraph::GeneratedShaderSetInfo(static_cast<Generator*>(instance)->getShaderSetInfo());
}

} // namespace qorShaderSetGenerator

// Sets its bit and keeps the others; no method here clears it again.
void QorSceneGraph::QorShaderSetGenerator::setFullScreen() { shaderFlags |= QorShaderSet::kFullScreen; }

class QorSceneGraph::GeneratedShaderSetInfo::QorKEMTypeInfoImpl
    : public QorTKEMTypeInfoImpl<QorSceneGraph::GeneratedShaderSetInfo> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

class QorSceneGraph::QorShaderSetGenerator::QorKEMTypeInfoImpl
    : public QorTKEMTypeInfoImpl<QorSceneGraph::QorShaderSetGenerator> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {
        // The declared parameter has to match what text unpacks: a character array in argument 0.
        declareMethod("void", "setVertexShader", "sint8& rShaderName", false, &qorShaderSetGenerator::setVertexShader);
        declareMethod("void", "setPixelShader", "sint8& rShaderName", false, &qorShaderSetGenerator::setPixelShader);
        declareMethod("void", "setFullScreen", "", false, &qorShaderSetGenerator::setFullScreen);
        // The return type named here must be the type the function constructs in the result
        // storage.
        declareMethod("GeneratedShaderSetInfo", "getShaderSetInfo", "", false,
                      &qorShaderSetGenerator::getShaderSetInfo);
    }
};

QOR_DEFINE_KEM_TYPE_INFO(QorSceneGraph::GeneratedShaderSetInfo, nullptr, "QorSceneGraph::GeneratedShaderSetInfo",
                         &qorKEMAssignCopy<QorSceneGraph::GeneratedShaderSetInfo>)
QOR_DEFINE_KEM_TYPE_INFO(QorSceneGraph::QorShaderSetGenerator, nullptr, "QorSceneGraph::QorShaderSetGenerator",
                         &qorKEMAssignCopy<QorSceneGraph::QorShaderSetGenerator>)
