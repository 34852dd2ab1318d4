/*
 * Lets scripts fill a render pass record. The free functions are the script side: each unpacks its
 * arguments by position from the stack entries and forwards them to the generator method of the
 * same name, and registerMembers binds them to script signatures. The methods write into the
 * inherited settings and, for clears, scissor, forced blends and the sprite, also raise a flag.
 * Flags are only added, so a repeated call replaces the values but cannot withdraw the setting.
 * getPassInfo finally hands out a copy, which later calls on the generator do not alter.
 */
#include "engine/render/QorPassGenerator.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"

#include <cstring>
#include <new>
#include <string>

namespace qorPassGenerator {

using Flags = QorSceneGraph::PassSettings;
using Generator = QorSceneGraph::QorPassGenerator;

// A float argument; a missing one reads 0.
float real(const QorKEMStackEntry* arguments, uint32_t index) {
    // The value stays 0 when the argument array or the element address is null. Copying the bytes
    // avoids any demand on the alignment or type of the script's storage.
    float value = 0.0f;
    const void* address = arguments != nullptr ? arguments[index].elementAddress() : nullptr;
    if (address != nullptr) std::memcpy(&value, address, sizeof value);
    return value;
}

// Works like real(), for a 32-bit integer argument.
int32_t integer(const QorKEMStackEntry* arguments, uint32_t index) {
    int32_t value = 0;
    const void* address = arguments != nullptr ? arguments[index].elementAddress() : nullptr;
    if (address != nullptr) std::memcpy(&value, address, sizeof value);
    return value;
}

// A character-array argument: its elements up to the first zero byte.
std::string text(const QorKEMStackEntry* arguments, uint32_t index) {
    // Reads the array's data and element count directly, unlike the numeric readers, because the
    // whole array is wanted. A null array gives an empty string, so callers always have a valid
    // c_str() to pass on.
    if (arguments == nullptr || arguments[index].data == nullptr) return {};
    const auto* bytes = static_cast<const char*>(arguments[index].data);
    const uint32_t count = arguments[index].numElements;
    // The count bounds the search, so an array without a terminator is taken whole. Seven elements
    // holding "abc", a zero and three more bytes give "abc".
    uint32_t length = 0;
    while (length < count && bytes[length] != '\0') ++length;
    return std::string(bytes, length);
}

// The cast is unchecked: instance must point to a Generator. The wrappers test for null before
// they call this.
Generator* self(void* instance) { return static_cast<Generator*>(instance); }

// The temporary string lives until the end of the full expression, so its pointer is valid during
// the call but must not be kept by the method. The same holds for the blend mode wrappers below.
void setRenderTarget(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->setRenderTarget(text(arguments, 0).c_str());
}
void clearColor(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr)
        self(instance)->clearColor(real(arguments, 0), real(arguments, 1), real(arguments, 2), real(arguments, 3));
}
void clearDepth(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->clearDepth(real(arguments, 0));
}
void clearStencil(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->clearStencil(integer(arguments, 0));
}
void setScissorRect(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr)
        self(instance)->setScissorRect(real(arguments, 0), real(arguments, 1), real(arguments, 2), real(arguments, 3));
}
void setForceColorBlendMode(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->setForceColorBlendMode(text(arguments, 0).c_str());
}
void setForceAlphaBlendMode(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->setForceAlphaBlendMode(text(arguments, 0).c_str());
}
void createSprite(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->createSprite(text(arguments, 0).c_str());
}
void setSpriteScale(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->setSpriteScale(real(arguments, 0), real(arguments, 1), real(arguments, 2));
}
void setSpriteRotate(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr) self(instance)->setSpriteRotate(real(arguments, 0), real(arguments, 1), real(arguments, 2));
}
void setSpriteTranslate(void* instance, void*, QorKEMStackEntry* arguments) {
    if (instance != nullptr)
        self(instance)->setSpriteTranslate(real(arguments, 0), real(arguments, 1), real(arguments, 2));
}
// The result storage receives a new copy of the record.
void getPassInfo(void* instance, void* result, QorKEMStackEntry*) {
    // Placement new destroys nothing first, so result must be suitably aligned raw storage with
    // room for a GeneratedPassInfo, and whoever owns that storage has to destroy the record later.
    if (instance != nullptr && result != nullptr)
        new (result) QorSceneGraph::GeneratedPassInfo(self(instance)->getPassInfo());
}

} // namespace qorPassGenerator

// Stores the plain name for the record and a hash of the prefixed name in the settings: "Main" is
// kept as "Main" but hashed as "RTargetMain". A null name acts as an empty one, which still hashes
// the bare prefix. No flag is involved.
void QorSceneGraph::QorPassGenerator::setRenderTarget(const char* targetName) {
    const std::string target = targetName != nullptr ? targetName : "";
    name.setText(target.c_str());
    settings.targetName = hashName(("RTarget" + target).c_str());
}

// The flag is what marks the colour as given, so a clear to all zeros differs from no clear at
// all.
void QorSceneGraph::QorPassGenerator::clearColor(float r, float g, float b, float a) {
    settings.clearColor[0] = r;
    settings.clearColor[1] = g;
    settings.clearColor[2] = b;
    settings.clearColor[3] = a;
    settings.flags |= PassSettings::kClearColor;
}

void QorSceneGraph::QorPassGenerator::clearDepth(float depth) {
    settings.clearDepth = depth;
    settings.flags |= PassSettings::kClearDepth;
}

void QorSceneGraph::QorPassGenerator::clearStencil(int32_t stencil) {
    // Masking makes out-of-range values wrap: 256 becomes 0 and -1 becomes 255.
    settings.clearStencil = static_cast<uint8_t>(stencil & 0xff);
    settings.flags |= PassSettings::kClearStencil;
}

// The four floats are stored as given, with no clamping or ordering check here.
void QorSceneGraph::QorPassGenerator::setScissorRect(float x, float y, float w, float h) {
    settings.scissorRect[0] = x;
    settings.scissorRect[1] = y;
    settings.scissorRect[2] = w;
    settings.scissorRect[3] = h;
    settings.flags |= PassSettings::kScissorGiven;
}

// The text is parsed now, so the record holds the parsed mode and does not depend on the script's
// string.
void QorSceneGraph::QorPassGenerator::setForceColorBlendMode(const char* blendMode) {
    settings.forceColorBlendMode = parseBlendMode(blendMode);
    settings.flags |= PassSettings::kForceColorBlend;
}

void QorSceneGraph::QorPassGenerator::setForceAlphaBlendMode(const char* blendMode) {
    settings.forceAlphaBlendMode = parseBlendMode(blendMode);
    settings.flags |= PassSettings::kForceAlphaBlend;
}

// This call alone raises the sprite flag. The scale, rotation and translation setters below only
// store their values, so they can come before or after it.
void QorSceneGraph::QorPassGenerator::createSprite(const char* blendMode) {
    settings.spriteBlendMode = parseBlendMode(blendMode);
    settings.flags |= PassSettings::kCompositionSprite;
}

// Replaces all three factors at once; nothing is multiplied with an earlier scale.
void QorSceneGraph::QorPassGenerator::setSpriteScale(float sx, float sy, float sz) {
    settings.spriteScale[0] = sx;
    settings.spriteScale[1] = sy;
    settings.spriteScale[2] = sz;
}

// The angles are stored without conversion, so their unit is that of the record's reader.
void QorSceneGraph::QorPassGenerator::setSpriteRotate(float rx, float ry, float rz) {
    settings.spriteRotate[0] = rx;
    settings.spriteRotate[1] = ry;
    settings.spriteRotate[2] = rz;
}

void QorSceneGraph::QorPassGenerator::setSpriteTranslate(float tx, float ty, float tz) {
    settings.spriteTranslate[0] = tx;
    settings.spriteTranslate[1] = ty;
    settings.spriteTranslate[2] = tz;
}

// Registers no members: through this type info a script gets the record as a whole value, without
// named fields or methods.
class QorSceneGraph::GeneratedPassInfo::QorKEMTypeInfoImpl
    : public QorTKEMTypeInfoImpl<QorSceneGraph::GeneratedPassInfo> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
};

class QorSceneGraph::QorPassGenerator::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorSceneGraph::QorPassGenerator> {
public:
    using QorTKEMTypeInfoImpl::QorTKEMTypeInfoImpl;
    // The parameter lists must agree in order and type with what the wrappers read, since those
    // pick arguments by index alone. A "sint8&" parameter is read by text(), "float32" by real()
    // and "sint32" by integer().
    void registerMembers() override {
        declareMethod("void", "setRenderTarget", "sint8& rTargetName", false, &qorPassGenerator::setRenderTarget);
        declareMethod("void", "clearColor", "float32 r, float32 g, float32 b, float32 a", false,
                      &qorPassGenerator::clearColor);
        declareMethod("void", "clearDepth", "float32 depth", false, &qorPassGenerator::clearDepth);
        declareMethod("void", "clearStencil", "sint32 stencil", false, &qorPassGenerator::clearStencil);
        declareMethod("void", "setScissorRect", "float32 x, float32 y, float32 w, float32 h", false,
                      &qorPassGenerator::setScissorRect);
        declareMethod("void", "setForceColorBlendMode", "sint8& rBlendMode", false,
                      &qorPassGenerator::setForceColorBlendMode);
        declareMethod("void", "setForceAlphaBlendMode", "sint8& rBlendMode", false,
                      &qorPassGenerator::setForceAlphaBlendMode);
        declareMethod("void", "createSprite", "sint8& rBlendMode", false, &qorPassGenerator::createSprite);
        declareMethod("void", "setSpriteScale", "float32 sx, float32 sy, float32 sz", false,
                      &qorPassGenerator::setSpriteScale);
        declareMethod("void", "setSpriteRotate", "float32 rx, float32 ry, float32 rz", false,
                      &qorPassGenerator::setSpriteRotate);
        declareMethod("void", "setSpriteTranslate", "float32 tx, float32 ty, float32 tz", false,
                      &qorPassGenerator::setSpriteTranslate);
        declareMethod("GeneratedPassInfo", "getPassInfo", "", false, &qorPassGenerator::getPassInfo);
    }
};

// Each type is paired with the copy function instantiated for that same type; for the generator
// this covers the derived class, not just its record base.
QOR_DEFINE_KEM_TYPE_INFO(QorSceneGraph::GeneratedPassInfo, nullptr, "QorSceneGraph::GeneratedPassInfo",
                         &qorKEMAssignCopy<QorSceneGraph::GeneratedPassInfo>)
QOR_DEFINE_KEM_TYPE_INFO(QorSceneGraph::QorPassGenerator, nullptr, "QorSceneGraph::QorPassGenerator",
                         &qorKEMAssignCopy<QorSceneGraph::QorPassGenerator>)
