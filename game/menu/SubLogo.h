#pragma once
// The maker's logo: the Japanese picture for the system data's language 0, the English one for
// every other language, opened, held and closed by its three labels. A kind word other than 0
// plays the second logo's labels instead.
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubLogo {

class cSubLogo : public cMenuScreen {
public:
    static constexpr uint32_t kLogoPart = 0;
    static constexpr uint32_t kRenderPass = 21;

    explicit cSubLogo(int32_t kind);
    ~cSubLogo() override;

    // The file the language word picks.
    static const char* logoFile(uint32_t language);

    void startActionOpen();
    void startActionClose();

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);

    uint32_t inLabel_;
    uint32_t holdLabel_;
    uint32_t outLabel_;
};

} // namespace SubLogo
