#pragma once
// Golden images: pictures of the software device compared exactly as decoded pixels.
#include <gtest/gtest.h>

#include <string>

namespace gpu { class Surface; }

// Compares the picture with tests/<folder>/golden/<name>.png. QOR_UPDATE_GOLDEN=1 rewrites the
// golden image instead; a mismatch writes <name>-actual.png in the working directory.
::testing::AssertionResult matchesGoldenImage(const std::string& folder, const std::string& name,
                                              const gpu::Surface& image);
