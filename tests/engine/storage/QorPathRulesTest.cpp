/*
 * Turns logical data names into paths and takes paths apart, using text alone, so no files need to
 * exist. A context supplies the two root folders and the patch switch; the location then selects
 * the root and whether the name is hashed, and special prefixes redirect it. The remaining tests
 * cover splitting paths, converting drive paths and the variants that write into an engine string.
 */
#include "engine/core/QorKEMString.h"
#include "engine/storage/QorMd5.h"
#include "engine/storage/QorPathRules.h"

#include <gtest/gtest.h>

namespace {

// Gives each test the same fixed roots, so expected paths can be written out and only the patch
// switch varies.
DataPathContext makeContext(bool patchSwitch = true) {
    DataPathContext context;
    context.executableFolder = "/opt/game";
    context.dataRoot = "/srv/play/DataHash";
    context.patchSwitch = patchSwitch;
    return context;
}

} // namespace

TEST(QorPathRules, ResolvesEachLocation) {
    const DataPathContext context = makeContext();
    // Location 0 takes the name as a whole path and 1 appends it to the executable folder.
    // Locations 2 and 3 share a root and hash the name, 2 with "Win/" put in front.
    struct Case { const char* name; DataLocation location; std::string expected; };
    const Case cases[] = {
        {"/tmp/any/file.bin", 0, "/tmp/any/file.bin"},
        {"relative/file.bin", 0, "relative/file.bin"},
        {"config.ini", 1, "/opt/game/config.ini"},
        {"Map10.scb", 2, "/srv/play/DataHash/" + md5Hex("Win/Map10.scb")},
        {"Map10.scb", 3, "/srv/play/DataHash/" + md5Hex("Map10.scb")},
        // Plain names beside the executable are never hashed, not even the special forms.
        {"Patch:save.dat", 1, "/opt/game/Patch:save.dat"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> path = resolveDataName(context, c.name, c.location);
        ASSERT_TRUE(path.has_value()) << c.name;
        EXPECT_EQ(*path, c.expected) << c.name << " at " << c.location;
    }
    EXPECT_FALSE(resolveDataName(context, "Map10.scb", 4).has_value());
    // The largest 32-bit value guards against a location being treated as a signed number or an
    // unchecked index.
    EXPECT_FALSE(resolveDataName(context, "Map10.scb", 0xffffffffu).has_value());
    EXPECT_NE(*resolveDataName(context, "Map10.scb", 2), *resolveDataName(context, "Map10.scb", 3));
}

TEST(QorPathRules, LocationRoots) {
    const DataPathContext context = makeContext();
    EXPECT_EQ(getDataLocationRoot(context, 0), "");
    EXPECT_EQ(getDataLocationRoot(context, 1), "/opt/game");
    EXPECT_EQ(getDataLocationRoot(context, 2), "/srv/play/DataHash");
    EXPECT_EQ(getDataLocationRoot(context, 3), "/srv/play/DataHash");
    // An unknown location gives the same empty root as location 0, so an empty result does not
    // tell whether the location is valid.
    EXPECT_EQ(getDataLocationRoot(context, 9), "");
}

// With the switch on, "Patch:" becomes the folder "Patch/" inside the hashed text, ahead of "Win/"
// at location 2. With it off the prefix is dropped, and the name resolves to the ordinary file.
TEST(QorPathRules, PatchNamesFollowThePatchSwitch) {
    const std::string root = "/srv/play/DataHash/";
    EXPECT_EQ(*resolveDataName(makeContext(true), "Patch:stage.stb", 3), root + md5Hex("Patch/stage.stb"));
    EXPECT_EQ(*resolveDataName(makeContext(false), "Patch:stage.stb", 3), root + md5Hex("stage.stb"));
    EXPECT_EQ(*resolveDataName(makeContext(true), "Patch:Map1.scb", 2), root + md5Hex("Patch/Win/Map1.scb"));
    EXPECT_EQ(*resolveDataName(makeContext(false), "Patch:Map1.scb", 2), root + md5Hex("Win/Map1.scb"));
    // The prefix test is exact and case-sensitive.
    EXPECT_EQ(*resolveDataName(makeContext(true), "patch:Map1.scb", 3), root + md5Hex("patch:Map1.scb"));
    // Without the special forms (the file-time query) the whole name is hashed.
    EXPECT_EQ(*resolveDataName(makeContext(true), "Patch:stage.stb", 3, false), root + md5Hex("Patch:stage.stb"));
}

// The number becomes a readable folder name and only the part after it is hashed:
// "Addon:17:Map1.scb" at location 2 gives folder 17 and the hash of "Win/Map1.scb". The ".." stays
// in the path as text.
TEST(QorPathRules, AddonNamesGoToTheAddonFolder) {
    const DataPathContext context = makeContext();
    EXPECT_EQ(*resolveDataName(context, "Addon:2:stage.stb", 3),
              "/srv/play/DataHash/../DataAddonHash/2/" + md5Hex("stage.stb"));
    EXPECT_EQ(*resolveDataName(context, "Addon:17:Map1.scb", 2),
              "/srv/play/DataHash/../DataAddonHash/17/" + md5Hex("Win/Map1.scb"));
    // A name without both the number and the path names no file.
    EXPECT_FALSE(resolveDataName(context, "Addon:2", 3).has_value());
    EXPECT_FALSE(resolveDataName(context, "Addon:", 3).has_value());
    // With the special forms off, the prefix has no meaning and the name is hashed whole under the
    // usual root.
    EXPECT_EQ(*resolveDataName(context, "Addon:2:x", 3, false), "/srv/play/DataHash/" + md5Hex("Addon:2:x"));
}

TEST(QorPathRules, FileNameHelpers) {
    // Both '/' and ':' end the directory part, which keeps its separator, so directory plus file
    // name gives the path back. The extension follows the last dot of the file name alone:
    // "a/b.c/d" has none because its dot belongs to a folder, and "x.tar.gz" gives "gz". A
    // trailing dot gives the same empty extension as no dot.
    struct Case { const char* path; const char* fileName; const char* extension; const char* directory; };
    const Case cases[] = {
        {"a/b.c/d", "d", "", "a/b.c/"},
        {"x.tar.gz", "x.tar.gz", "gz", ""},
        {"a/b:c.bigrp", "c.bigrp", "bigrp", "a/b:"},
        {"a/b/c.ssbp", "c.ssbp", "ssbp", "a/b/"},
        {"plain", "plain", "", ""},
        {"Patch:Map1.scb", "Map1.scb", "scb", "Patch:"},
        {"dir/", "", "", "dir/"},
        {"", "", "", ""},
        {"trailing.", "trailing.", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(getExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(getDirectory(c.path), c.directory) << c.path;
    }
}

TEST(QorPathRules, NativePathsStayAsTheyAre) {
    // A POSIX path must not be taken for a drive path in either direction.
    for (const char* path : {"/opt/game/x", "/C/Games", "relative/dir", "/"}) {
        EXPECT_EQ(nativeToEnginePath(path), path);
        EXPECT_EQ(engineToNativePath(path), path);
    }
}

TEST(QorPathRules, WindowsFormsConvertDrivePaths) {
    EXPECT_EQ(windowsPathToEngineForm("C:\\Games\\X"), "/C/Games/X");
    EXPECT_EQ(windowsPathToEngineForm("D:\\"), "/D/");
    // The explicit length of 6 keeps the embedded zero in the input, and the conversion drops it,
    // joining A and B.
    EXPECT_EQ(windowsPathToEngineForm(std::string("C:\\A\0B", 6)), "/C/AB");
    EXPECT_EQ(windowsPathToEngineForm("Data\\Hash"), "Data/Hash");
    EXPECT_EQ(windowsPathToEngineForm(""), "");
    EXPECT_EQ(engineToWindowsDriveForm("/C/Games/X"), "C:/Games/X");
    // A drive letter needs no folder after it to be recognised, whereas the lone slash below has
    // no letter and stays as it is.
    EXPECT_EQ(engineToWindowsDriveForm("/C"), "C:");
    EXPECT_EQ(engineToWindowsDriveForm("relative/x"), "relative/x");
    EXPECT_EQ(engineToWindowsDriveForm("/"), "/");
    // The round trip restores the drive but not the backslashes: the path passes through
    // "/E/a/b.c" and comes out with forward slashes.
    EXPECT_EQ(engineToWindowsDriveForm(windowsPathToEngineForm("E:\\a\\b.c")), "E:/a/b.c");
}

TEST(QorPathRules, EngineStringForms) {
    // The same output string is used for each call, so a result must replace the earlier text, as
    // the shorter "gz" does after "c.bigrp".
    QorKEMString out;
    getFileName(out, QorKEMString("a/b:c.bigrp"));
    EXPECT_STREQ(out.getCStr(), "c.bigrp");
    getExtension(out, QorKEMString("x.tar.gz"));
    EXPECT_STREQ(out.getCStr(), "gz");
    getDirectory(out, QorKEMString("a/b/c.ssbp"));
    EXPECT_STREQ(out.getCStr(), "a/b/");
    nativeToEnginePath(out, QorKEMString("/opt/game"));
    EXPECT_STREQ(out.getCStr(), "/opt/game");
    // The output comes last here, unlike in the path helpers above.
    md5Hex(QorKEMString("abc"), out);
    EXPECT_STREQ(out.getCStr(), "900150983cd24fb0d6963f7d28e17f72");
}
