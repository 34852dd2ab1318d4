#include "platform/os/SystemFonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(SystemFonts, TheFolderLiesBesideTheExecutable) {
    EXPECT_EQ(os::systemFontsFolderBeside("/opt/game/bin/game"), "/opt/game/bin/Fonts");
    EXPECT_EQ(os::systemFontsFolderBeside("game"), "./Fonts");
    EXPECT_EQ(os::systemFontsFolderBeside(""), "");
}

// The build's folder holds the names the font engine tries, each a font of the kind its
// extension says: two collections of the CJK font and the Latin TrueType font.
TEST(SystemFonts, TheBuildsFolderLeadsToFontsUnderTheirNames) {
    struct Entry {
        const char* name;
        std::string signature;
    } entries[] = {{"meiryo.ttc", "ttcf"}, {"ARIALUNI.TTF", std::string("\x00\x01\x00\x00", 4)}, {"msgothic.ttc", "ttcf"}};
    for (const Entry& e : entries) {
        std::ifstream in(os::getSystemFontsFolder() + "/" + e.name, std::ios::binary);
        ASSERT_TRUE(in) << e.name;
        std::string head(4, '\0');
        in.read(head.data(), 4);
        EXPECT_EQ(head, e.signature) << e.name;
    }
}

} // namespace
