#include "game/boss/bs11/cEshBs11_ShellManager.h"

#include "game/boss/bs11/cBs11_Base.h"

QOR_DEFINE_ABSTRACT_DTI(cEshBs11_ShellManager, QorObject, "cEshBs11_ShellManager")

cEshBs11_ShellManager::cEshBs11_ShellManager(cBs11_Base* owner) : boss(owner) {}

cEshBs11_ShellManager::~cEshBs11_ShellManager() { boss = nullptr; }

void cEshBs11_ShellManager::setAngelRingShaderParam(const float[4]) {}
