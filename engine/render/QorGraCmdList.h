// The graphics commands, one line per record in type-number order: the record QorGraCmd::CmdName,
// its type number QorGraCmd::kName (its place in this list) and the back end's handler onName.
// The includer defines QOR_GRA_CMD(Name) before including this file, which has no include guard
// and undefines the macro at its end. A record whose base handler does shared work rather than
// nothing is listed as QOR_GRA_CMD_SHARED; an includer that does not tell them apart leaves that
// macro undefined and gets QOR_GRA_CMD for it.
// A build may append a list of its own (QOR_GRA_EXTRA_COMMANDS names a header with more lines);
// the records of such a list are defined in the header that QOR_GRA_EXTRA_RECORDS names.
#ifndef QOR_GRA_CMD_SHARED
#define QOR_GRA_CMD_SHARED(Name) QOR_GRA_CMD(Name)
#endif
QOR_GRA_CMD(Init)
QOR_GRA_CMD(BeginScene)
QOR_GRA_CMD(EndScene)
QOR_GRA_CMD(Clear)
QOR_GRA_CMD(Flip)
QOR_GRA_CMD(Reset)
QOR_GRA_CMD(CreateIB)
QOR_GRA_CMD(WriteIB)
QOR_GRA_CMD(DeleteIB)
QOR_GRA_CMD(SetCurrentIB)
QOR_GRA_CMD(CreateVB)
QOR_GRA_CMD(WriteVB)
QOR_GRA_CMD(DeleteVB)
QOR_GRA_CMD(SetCurrentVB)
QOR_GRA_CMD_SHARED(CreateShader)
QOR_GRA_CMD(DeleteShader)
QOR_GRA_CMD_SHARED(SetCurrentShader)
QOR_GRA_CMD(Draw)
QOR_GRA_CMD(DrawIndexed)
QOR_GRA_CMD(CreateTex)
QOR_GRA_CMD(WriteTex)
QOR_GRA_CMD(DeleteTex)
QOR_GRA_CMD(SetCurrentTex)
QOR_GRA_CMD_SHARED(SetViewProjMat)
QOR_GRA_CMD(SetCissorRect)
QOR_GRA_CMD(SetBlendMode)
QOR_GRA_CMD(SetSamplerState)
QOR_GRA_CMD(CreateRTarget)
QOR_GRA_CMD(SetCurrentRTarget)
QOR_GRA_CMD(DeleteRTarget)
QOR_GRA_CMD(SetFaceCullingMode)
QOR_GRA_CMD(SetCurrentDisplay)
QOR_GRA_CMD(TransferBuffer)
QOR_GRA_CMD_SHARED(SetModColor)
QOR_GRA_CMD_SHARED(SetAddColor)
QOR_GRA_CMD_SHARED(SetModelMat)
QOR_GRA_CMD(SetColorMask)
QOR_GRA_CMD(SetRenderState)
QOR_GRA_CMD(SetStencilFunc)
QOR_GRA_CMD(SetStencilOp)
QOR_GRA_CMD_SHARED(CompileShader)
QOR_GRA_CMD(CreateSeparateShader)
QOR_GRA_CMD_SHARED(SetCurrentSeparateShader)
QOR_GRA_CMD(DeleteSeparateShader)
QOR_GRA_CMD_SHARED(SetUniformData)
#ifdef QOR_GRA_EXTRA_COMMANDS
#include QOR_GRA_EXTRA_COMMANDS
#endif
#undef QOR_GRA_CMD_SHARED
#undef QOR_GRA_CMD
