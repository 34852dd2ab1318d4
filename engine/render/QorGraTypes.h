#pragma once
// The names of the graphics engine's handles, resources and command records, and the records'
// type numbers, without the engine itself: a file that only names a texture handle or a record
// includes this. The engine's own scope gives the same classes under QorSGraEng
// (QorSGraEng::QorHandleTexture, QorSGraEng::CmdDraw).
#include <cstdint>

namespace QorGraCmd {

// Handles: what command records name; each belongs to a graphics resource.
class QorHandleIB;
class QorHandleVB;
class QorHandleTexture;
class QorHandleRTarget;
class QorHandleShader;
class QorHandleSeparateShader;

// Graphics resources.
class QorResIB;
class QorResVB;
class QorResTexture;
class QorResRTarget;
class QorResShader;
class QorResSeparateShader;
class QorResShaderSource;
// Textures looked up by key ("diffuse", "NormalMap", ...).
class QorTextureSet;

class Cmd;
class QorCmdBuffer;

#define QOR_GRA_CMD(Name) struct Cmd##Name;
#include "engine/render/QorGraCmdList.h"

// The type numbers: each is the index of its handler in every back end's table.
enum Type : uint32_t {
#define QOR_GRA_CMD(Name) k##Name,
#include "engine/render/QorGraCmdList.h"
    kTypeCount
};

} // namespace QorGraCmd
