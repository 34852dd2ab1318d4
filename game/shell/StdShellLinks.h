#pragma once
// Makes the standard shell the framework links' shell factory, behind the enemies' fireStdShell,
// for as long as this lives.
#include "game/framework/links/cShellLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cStdShellLinks final : public cShellLinks {
public:
    cEshWork* createStdShell(cEmWork& owner, const cEshStdParam& param, const QorVec3& position,
                             uint32_t directionFlags) override;

private:
    cLinkInstall<cShellLinks> install_{*this};
};
