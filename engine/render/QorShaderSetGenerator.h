#pragma once
// Shader sets authored by task scripts: a script names a vertex and a pixel shader (and whether the
// object is drawn full screen) through a generator and takes the result as a generated record; a
// rendering-pass resource turns such records into its shader-set entries.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/render/QorSceneGraph.h"

#include <cstdint>

// The result: the two shader names and four words, the last of them the shader flags (bit 0 full
// screen, as in a shader-set entry). The generator clears the first three and only copies them.
struct QorSceneGraph::GeneratedShaderSetInfo {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    QorKEMString vertexShaderName;
    QorKEMString pixelShaderName;
    uint32_t words[3] = {0, 0, 0};
    uint32_t shaderFlags = 0;
};

// The same layout, with the script methods that fill it.
class QorSceneGraph::QorShaderSetGenerator : public QorSceneGraph::GeneratedShaderSetInfo {
    QOR_DECLARE_KEM_TYPE_INFO()
public:
    void setVertexShader(const char* shaderName) { vertexShaderName.setText(shaderName != nullptr ? shaderName : ""); }
    void setPixelShader(const char* shaderName) { pixelShaderName.setText(shaderName != nullptr ? shaderName : ""); }
    void setFullScreen();
    GeneratedShaderSetInfo getShaderSetInfo() const { return *this; }
};
