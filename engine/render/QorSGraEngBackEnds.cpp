#include "engine/render/QorSGraEng.h"
#include "engine/render/QorGraD3D11.h"
#include "engine/render/QorGraD3D9.h"
#include "engine/render/QorSGraEngImpl.h"

// The back ends of this build join here by their selector value (0 the main-thread back end, 1 the
// render-thread one). A selector without a back end leaves the engine without one.
std::unique_ptr<QorSGraEng::QorImpl> QorSGraEng::createBackEnd(uint32_t selector, QorCmdHandOver* handOver) {
    if (selector == 0) return std::make_unique<QorImplDX9>(handOver);
    if (selector == 1) return std::make_unique<QorImplDX11>(handOver);
    return nullptr;
}
