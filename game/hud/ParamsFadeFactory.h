#pragma once
// Lets the scenes fade parameters through the framework's links with the palette fade's standard
// full programs, for as long as this lives.
#include "game/framework/links/cParamsFadeLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cParamsFadeFactory final : public cParamsFadeLinks {
public:
    QorTask* createParamsFade(QorObjParams& target) override;
    void startParamsFade(QorTask* fade, bool fadeIn, bool instant) override;
    bool isParamsFadeBusy(QorTask* fade) const override;

private:
    cLinkInstall<cParamsFadeLinks> install_{*this};
};
