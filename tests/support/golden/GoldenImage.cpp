/*
 * Compares a drawn surface with a stored PNG, or stores it as the new one in update mode.
 */
#include "tests/support/golden/GoldenImage.h"

#include "platform/gpu/PngImage.h"
#include "platform/gpu/Surface.h"

#include <cstdlib>
#include <cstring>

::testing::AssertionResult matchesGoldenImage(const std::string& folder, const std::string& name,
                                              const gpu::Surface& image) {
    const std::string path = std::string(QOR_TEST_SOURCE_DIR) + "/" + folder + "/golden/" + name + ".png";
    const gpu::PngImage actual = gpu::toImage(image);
    const char* update = std::getenv("QOR_UPDATE_GOLDEN");
    // Only the exact value "1" updates; an unset variable or "0" compares as usual.
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        if (!gpu::writePng(path, actual)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    const auto golden = gpu::readPng(path);
    if (!golden) return ::testing::AssertionFailure() << "no golden image " << path << " (run with QOR_UPDATE_GOLDEN=1)";
    // The sizes are compared too, because a 2 by 8 and a 4 by 4 picture could hold equal pixel
    // lists.
    if (golden->width == actual.width && golden->height == actual.height && golden->argb == actual.argb)
        return ::testing::AssertionSuccess();
    gpu::writePng(name + "-actual.png", actual);
    size_t diff = 0;
    // The count goes index by index, so it runs only when both lists have the same length and
    // neither is read past its end.
    if (golden->argb.size() == actual.argb.size())
        for (size_t i = 0; i < actual.argb.size(); ++i) diff += golden->argb[i] != actual.argb[i];
    return ::testing::AssertionFailure() << name << ": " << diff << " pixels differ; wrote " << name << "-actual.png";
}
