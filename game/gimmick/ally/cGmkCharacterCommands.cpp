/*
 * Defines the run-time type data of the seven shared command classes, each with cCommand_Base as
 * its parent, so that a command held through a base pointer can still be told by its own class.
 */
#include "game/gimmick/ally/cGmkCharacterCommands.h"

QOR_DEFINE_DTI(GmkAlly::cCommand_Move, GmkAlly::cCommand_Base, "cCommand_Move")
QOR_DEFINE_DTI(GmkAlly::cCommand_BezierMove, GmkAlly::cCommand_Base, "cCommand_BezierMove")
QOR_DEFINE_DTI(GmkAlly::cCommand_Jump, GmkAlly::cCommand_Base, "cCommand_Jump")
QOR_DEFINE_DTI(GmkAlly::cCommand_MagicalPower_HandOverPose, GmkAlly::cCommand_Base,
               "cCommand_MagicalPower_HandOverPose")
QOR_DEFINE_DTI(GmkAlly::cCommand_MagicalPower_AuraBoot, GmkAlly::cCommand_Base, "cCommand_MagicalPower_AuraBoot")
QOR_DEFINE_DTI(GmkAlly::cCommand_Bs12_Helper, GmkAlly::cCommand_Base, "cCommand_Bs12_Helper")
QOR_DEFINE_DTI(GmkAlly::cCommand_End, GmkAlly::cCommand_Base, "cCommand_End")
