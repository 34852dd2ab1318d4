#pragma once
// The maker's logo: the Japanese picture for the system data's language 0, the English one for
// every other language, opened, held and closed by its three labels.
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubLogo {

class cSubLogo : public cMenuScreen {
public:
    static constexpr uint32_t kLogoPart = 0;
    static constexpr uint32_t kRenderPass = 21;

    explicit cSubLogo(int32_t unused);
    ~cSubLogo() override;

    // The file the language word picks.
    static const char* logoFile(uint32_t language);

    void open();
    void close();

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
};

} // namespace SubLogo
