// The sample data tree read back through the engine's own loaders: every file of the manifest
// loads, the boot, logo and title flow finds its labels, nodes, keys and cues, every text lays
// out with the tree's fonts, and the music table names cues the sound groups hold.
#include "tools/sampledata/SampleData.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorResBMPFont.h"
#include "engine/render/QorResUpdaterLoadBFB.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/storage/CueRecord.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/app/GameData.h"
#include "game/app/MusicTableData.h"
#include "game/app/SaveImage.h"
#include "game/app/cResStringTable.h"
#include "game/app/cResUpdaterLoadTTB.h"
#include "game/gimmick/stage/Gmk40.h"
#include "game/shooting/ShootingCommandSetDB.h"
#include "platform/audio/ManualAudioSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataBfb.h"
#include "tools/QordataTtb.h"
#include "tools/sampledata/SampleSave.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The folder of the JSON descriptions, beside the test sources. The tests take expected lengths,
// text keys and the sample save's description from here, while the loaders under test read the
// built tree.
std::string dataDir() { return std::string(QOR_TEST_SOURCE_DIR) + "/../data"; }

// One line of the manifest. The logical name is what the loaders are given; the hashed name is the
// file's own name inside the tree folder, used where a test opens the file directly.
struct ManifestEntry {
    std::string logical;
    int location = 0;
    std::string hashed;
};

// The tree the build writes beside the program, read where the game reads it.
class SampleTree : public testing::Test {
protected:
    // The data paths are set before the storage engine is made, and both before a test body makes
    // a loader. No loader is handed the engine, so the fixture holds it for the whole test.
    void SetUp() override {
        setPlatformGlobals();
        setupDataPaths((root() / "bin" / "game").string(), root().string());
        storage = std::make_unique<QorSStorageEng>();
    }
    // The loaders that play collected are released while the storage engine still stands. The
    // sequences and loaders a test body held as locals are already gone when this runs.
    void TearDown() override {
        loaders.clear();
        storage.reset();
    }

    // The folder that holds the built tree. SetUp derives both data paths from it, so the tests
    // find the tree through the same path set-up as the engine code they call.
    static fs::path root() { return fs::path(builtSampleTree()).parent_path(); }

    // Reads three tab-separated fields a line: "Title.osb", tab, "2", tab and a name give that
    // logical name, location 2 and that hashed name. Blank lines and lines starting with # are
    // skipped. A location that does not start with a number makes stoi throw, which fails the
    // test. A manifest that cannot be opened gives an empty list, so callers that loop over it
    // need their own check that something was read.
    static std::vector<ManifestEntry> manifest() {
        std::ifstream in(fs::path(builtSampleTree()) / sampledata::kManifestName);
        std::vector<ManifestEntry> entries;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            ManifestEntry e;
            std::string location;
            std::getline(fields, e.logical, '\t');
            std::getline(fields, location, '\t');
            // The last field has no tab after it, so this read takes the rest of the line.
            std::getline(fields, e.hashed, '\t');
            e.location = std::stoi(location);
            entries.push_back(e);
        }
        return entries;
    }

    // The sequence of a loaded file playing a label: null when the label is unknown.
    QorObjSeq::SPtr play(const char* file, const char* label) {
        // The loader is made between begin and submit, so whatever it asks of the graphics back
        // end falls inside a recorded frame. The sequence is made after the submit.
        gfx.begin();
        // The loader is kept in the fixture because the sequence is bound by the hash of the file
        // name and not handed the loader: a local one would end before the caller looks at the
        // sequence. Each call adds a loader, even for a file already played.
        loaders.emplace_back(new QorResUpdaterLoadOSB(file, false));
        gfx.submit();
        QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
        // A file that does not bind and a label that does not play both give null, so callers name
        // the file and label in their own failure message.
        if (!seq->bindResource(hashName(file))) return nullptr;
        if (!seq->play(hashName(label), nullptr, 1, 1.0f)) return nullptr;
        return seq;
    }

    // The loader ends with this call and the font lives on through the returned pointer. A failed
    // load is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    QorResBMPFont::SPtr font(const char* file) {
        gfx.begin();
        QorResUpdaterLoadBFB::SPtr loader(new QorResUpdaterLoadBFB(file));
        gfx.submit();
        EXPECT_EQ(loader->failed, 0) << file;
        return loader->resource;
    }

    // Members are destroyed in reverse order, so the recording back end, declared first, outlasts
    // the storage engine and the loaders.
    RecordingGraphics gfx;
    std::unique_ptr<QorSStorageEng> storage;
    // Filled by play alone; font and the tests that make their own loaders hold them as locals.
    std::vector<QorTSharedPointer<QorResUpdaterLoadOSB>> loaders;
};


// Cuts at the last dot, so "GROUP_COMMON.bigrp" gives "GROUP_COMMON", the form the sound loader
// takes. A name without a dot comes back whole.
std::string stem(const std::string& name) { return name.substr(0, name.rfind('.')); }
// What follows the last dot, without the dot itself. For a name with no dot, rfind gives npos and
// adding 1 wraps to 0, so the whole name is returned and matches none of the known kinds.
std::string extension(const std::string& name) { return name.substr(name.rfind('.') + 1); }

// Picks the loader by the file's extension and checks each file by itself, so one bad file is
// reported under its name and the rest are still tried. Each loader ends with its branch, before
// the next file is read.
TEST_F(SampleTree, EveryFileOfTheManifestLoadsThroughItsLoader) {
    QorSSoundEng sound;
    // The sound output has to start before the loop, because the bisar branch does not load
    // anything: it looks at the table this start has filled. The manual sink stands in for a sound
    // device.
    sound.impl->initXAudio2(std::make_unique<audio::ManualAudioSink>(48000));
    const std::vector<ManifestEntry> entries = manifest();
    // With an empty manifest the loop below would check nothing and the test would pass.
    ASSERT_FALSE(entries.empty());
    for (const ManifestEntry& e : entries) {
        SCOPED_TRACE(e.logical);
        const std::string kind = extension(e.logical);
        const char* name = e.logical.c_str();
        gfx.begin();
        if (kind == "osb") {
            QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB(name, false));
            EXPECT_EQ(loader->failed, 0);
            EXPECT_EQ(loader->resource->ready, 1);
            // The location is part of what is checked: 2 for sprites and fonts, 3 for text tables,
            // sound groups and the shooting data. The bisar, scb and stb branches leave it
            // unchecked.
            EXPECT_EQ(e.location, 2);
        } else if (kind == "bfb") {
            QorResUpdaterLoadBFB::SPtr loader(new QorResUpdaterLoadBFB(name));
            EXPECT_EQ(loader->failed, 0);
            EXPECT_TRUE(loader->resource->textureSet);
            EXPECT_EQ(e.location, 2);
        } else if (kind == "ttb") {
            cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB(name, false));
            EXPECT_EQ(loader->failed, 0);
            EXPECT_EQ(e.location, 3);
        } else if (kind == "bigrp") {
            // The sound loader is given the group's name, as the music test gives it
            // "GROUP_COMMON", and not the file name that the other loaders take.
            QorResUpdaterLoadSound::SPtr loader(new QorResUpdaterLoadSound(stem(e.logical).c_str(), false));
            EXPECT_EQ(loader->failed, 0);
            EXPECT_EQ(e.location, 3);
        } else if (kind == "bisar") {
            // The bank is read when the sound output starts.
            EXPECT_FALSE(sound.instanceTable.empty());
        } else if (kind == "scb") {
            QorResUpdaterLoadSCB::SPtr loader(new QorResUpdaterLoadSCB(name, false));
            EXPECT_EQ(loader->failed, 0);
        } else if (kind == "stb") {
            QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB(name));
            EXPECT_EQ(loader->failed, 0);
        } else if (kind == "sesdb") {
            // The shooting data is read to bytes and parsed in two steps, with no loader object
            // between. A count above zero shows that the parse found sets in the bytes.
            ShootingCommandManager::cEnemySetDB sets;
            sets.loadBytes(ShootingCommandManager::readShootingDataFile(name));
            EXPECT_GT(sets.count, 0);
            EXPECT_EQ(e.location, 3);
        } else if (kind == "scsdb") {
            ShootingCommandManager::cCommandSetDB commands;
            commands.loadBytes(ShootingCommandManager::readShootingDataFile(name));
            EXPECT_GT(commands.count, 0);
            EXPECT_EQ(e.location, 3);
        } else {
            // A file of a new kind fails here until it is given a branch of its own, so nothing in
            // the manifest is passed over silently.
            ADD_FAILURE() << "no loader for ." << kind;
        }
        gfx.submit();
    }
}

// What the boot, logo and title flow asks of the tree: each label with its nodes.
TEST_F(SampleTree, TheFlowFindsItsLabelsAndNodes) {
    // A label to play and the nodes it must hold. With an empty node list the case asks just that
    // the label plays.
    struct Case {
        const char* file;
        const char* label;
        std::vector<const char*> nodes;
    };
    const std::vector<Case> cases = {
        {"BlackBg00.osb", "BlackBg", {}},
        {"LoadSave.osb", "NowLoading", {}}, {"LoadSave.osb", "Loaded", {}},
        {"LoadSave.osb", "NowSaving", {}}, {"LoadSave.osb", "Saved", {}},
        {"Sub.osb", "Window_Select_In", {}}, {"Sub.osb", "Window_Select", {}}, {"Sub.osb", "Window_Select_Out", {}},
        {"Sub.osb", "Layout_FileSelect",
         {"Title", "Guide", "Base", "Tub01", "Tub02", "Cursor_Left", "Cursor_Right", "File_Normal01", "File_Normal02",
          "File_Copy", "File_Delete", "File01_Cursor_Left", "File01_Cursor_Right", "File02_Cursor_Left",
          "File02_Cursor_Right", "File_Copy_Cursor_Left", "File_Copy_Cursor_Right", "File_Delete_Cursor_Left",
          "File_Delete_Cursor_Right", "Data", "Crear", "Face01", "Face02", "Weapon01", "Weapon02", "KeyItem01",
          "KeyItem02", "PowerUpItem01", "PowerUpItem02", "File_Base"}},
        {"Sub.osb", "FileSelect_Base01_In", {}}, {"Sub.osb", "FileSelect_Base01", {}},
        {"Sub.osb", "FileSelect_Base01_Out", {}}, {"Sub.osb", "FileSelect_Base02_In", {}},
        {"Sub.osb", "FileSelect_Base02", {}}, {"Sub.osb", "FileSelect_Base02_Out", {}},
        {"Logo_Brisel_Jp.osb", "Logo_Brisel_In", {}}, {"Logo_Brisel_Jp.osb", "Logo_Brisel", {}},
        {"Logo_Brisel_Jp.osb", "Logo_Brisel_Out", {}}, {"Logo_Brisel_En.osb", "Logo_Brisel_In", {}},
        {"Logo_Brisel_En.osb", "Logo_Brisel", {}}, {"Logo_Brisel_En.osb", "Logo_Brisel_Out", {}},
        {"Title.osb", "Layout_Title",
         {"SelectMenu00", "SelectMenu01", "SelectMenu02", "Black", "TitleLogo", "Copyright", "Ver", "PressAnyButton"}},
        {"Title.osb", "Cursor_Loop", {"Up", "Down"}}, {"Title.osb", "Black", {}},
        {"Title.osb", "TitleLogo_In", {}}, {"Title.osb", "TitleLogo", {}}, {"Title.osb", "TitleLogo_Out", {}},
        {"Title.osb", "Cursor_Up", {}}, {"Title.osb", "Cursor_Down", {}},
        {"Title.osb", "Cursor_Up_Push", {}}, {"Title.osb", "Cursor_Down_Push", {}},
        {"Sub02.osb", "Layout_Calibration", {"Window", "Title", "Guide", "Controller", "Text01", "Text02"}},
        {"Calibration.osb", "Controller_In", {}}, {"Calibration.osb", "Controller", {}},
        {"Calibration.osb", "Controller_Out", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.label);
        QorObjSeq::SPtr seq = play(c.file, c.label);
        // A missing label ends the test, because the next line reads through the sequence. A
        // missing node is merely recorded, so one run lists all the nodes that a label lacks.
        ASSERT_TRUE(seq);
        for (const char* node : c.nodes) EXPECT_NE(seq->findNode(hashName(node)), nullptr) << node;
    }
    // These labels bear the names of the controller inputs. The sequence is not used further, so a
    // missing label is recorded and the loop goes on to the next.
    for (const char* step : {"Up01", "Down01", "Left01", "Right01", "Up02", "Down02", "Left02", "Right02", "A", "B", "X", "Y",
                             "LB", "RB", "LT", "RT", "Start", "Back"}) {
        EXPECT_TRUE(play("Calibration.osb", step)) << step;
    }
    for (const char* wipe : {"Yoko_In", "Yoko_Out", "Tate_In", "Tate_Out", "Center_In", "Center_Out", "Tate_White_In",
                             "Tate_White_Out"}) {
        EXPECT_TRUE(play("Fade.osb", wipe)) << wipe;
    }
    // The two logos are different pictures.
    std::map<std::string, std::string> hashed;
    // Maps logical names to the names on disk, since the two logo files are opened directly below
    // and not through a loader. A logo absent from the manifest makes at() throw, which fails the
    // test.
    for (const ManifestEntry& e : manifest()) hashed[e.logical] = e.hashed;
    const fs::path tree = builtSampleTree();
    // Two different names on disk could still hold the same bytes, so the names are compared first
    // and the whole contents after them. Files that cannot be opened read as empty strings, so if
    // both are missing the second comparison fails too.
    EXPECT_NE(hashed.at("Logo_Brisel_Jp.osb"), hashed.at("Logo_Brisel_En.osb"));
    std::ifstream a(tree / hashed.at("Logo_Brisel_Jp.osb"), std::ios::binary), b(tree / hashed.at("Logo_Brisel_En.osb"), std::ios::binary);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

// Shader.osb is checked for its rendering pass and not for labels, so this test makes its own
// loader instead of calling play. The pass list is searched by hashed name, and its order does not
// matter.
TEST_F(SampleTree, TheRenderingPassHasItsDiffusePass) {
    gfx.begin();
    QorResUpdaterLoadOSB::SPtr loader(new QorResUpdaterLoadOSB("Shader.osb", false));
    gfx.submit();
    ASSERT_EQ(loader->failed, 0);
    ASSERT_TRUE(loader->resource->renderingPass);
    // Read through the rendering pass, so the two assertions above must come first: a failed load
    // or a file without the pass ends the test there.
    const auto& passes = loader->resource->renderingPass->passes;
    EXPECT_TRUE(std::any_of(passes.begin(), passes.end(), [](const auto& p) { return p.passName == hashName("Diffuse"); }));
}

// Lengths read back from the loaded files against the descriptions that gave them: the boot's
// golden frames count on them.
TEST_F(SampleTree, LabelsHaveTheLengthsOfTheirDescriptions) {
    size_t checked = 0;
    // Walks the whole description folder, so a new description is covered without being listed
    // here. A malformed JSON file throws while it is parsed and fails the test, even if it
    // describes something else.
    for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
        if (entry.path().extension() != ".json") continue;
        json d;
        std::ifstream(entry.path()) >> d;
        // Descriptions of other art, or with no art entry at all, are skipped; the lengths are
        // compared for panels alone.
        if (d.value("art", std::string()) != "panels") continue;
        const std::string file = d.at("file");
        for (const json& label : d.at("data").at("labels")) {
            const std::string name = label.at("name");
            SCOPED_TRACE(file + " " + name);
            QorObjSeq::SPtr seq = play(file.c_str(), name.c_str());
            ASSERT_TRUE(seq);
            ASSERT_TRUE(seq->player);
            // A label whose description gives no length is expected to last 1.0, so this default
            // has to agree with the one the generator writes.
            EXPECT_FLOAT_EQ(seq->player->length, label.value("length", 1.0f));
            ++checked;
        }
    }
    // Guards against a pass with nothing compared, as when the folder holds no panels.
    EXPECT_GT(checked, 0u);
}

// Gives "(none)" when the lookup fails, which keeps a missing key apart from a key whose text is
// empty. The callers compare against that exact word, so it must not be used as a real text.
std::string lookUp(const cResStringTable* table, const char* key, uint32_t language) {
    QorKEMString out("");
    if (!cResStringTable::lookup(out, table, key, language)) return "(none)";
    return out.getCStr();
}

// Language 0 is read as Japanese and 1 as English. Both must be present and the Japanese must not
// be empty; the ten languages after them are compared with the English.
TEST_F(SampleTree, EveryKeyStandsInAllTwelveLanguages) {
    struct Case {
        const char* file;
        std::vector<const char*> keys;
    };
    const std::vector<Case> cases = {
        {"CommonText.ttb", {"COPY_RIGHT", "POPUP_YES", "POPUP_NO"}},
        {"BootReady.ttb", {"CREATE_SYSTEMDATA", "NOTICE_UPDATE", "CORRUPT_SYSTEMDATA", "PREPARE_SYSTEMDATA"}},
        {"Calibration.ttb",
         {"BUTTON_UP", "BUTTON_DOWN", "BUTTON_LEFT", "BUTTON_RIGHT", "BUTTON_STICK_UP", "BUTTON_STICK_DOWN",
          "BUTTON_STICK_LEFT", "BUTTON_STICK_RIGHT", "BUTTON_A", "BUTTON_B", "BUTTON_X", "BUTTON_Y", "BUTTON_L1",
          "BUTTON_R1", "BUTTON_L2", "BUTTON_R2", "BUTTON_START", "BUTTON_BACK", "HELP_CALIBRATION",
          "GUIDE_CALIBRATION"}},
        {"Title.ttb", {"TITLE_GAME_START", "TITLE_PRESS_ANY_BUTTON"}},
        {"Save.ttb",
         {"FILE SELECT", "HELP_TOP", "MODESELECT", "MODEEP1", "MODEEPSINGLE", "MODEDISABLE", "HELP_MODEDISABLE_EP2ANOTHER",
          "HELP_MODEDISABLE_EPSINGLE", "KESSRINTYPESELECT", "KESSRINTYPEULTI", "STYLESELECT", "STYLECASUAL",
          "STYLEVETERAN", "DETAIL_STYLECASUAL", "HELP_STYLESELECT", "NUMOFPLAYER", "NUMOFPLAYERP1", "NUMOFPLAYERP2",
          "HELP_NUMOFPLAYER", "BOSSDIFFICALTYSELECT", "BOSSDIFFICALTYHARD", "CHARACTERSELECT", "HELP_CHARACTERSELECT"}},
    };
    for (const Case& c : cases) {
        cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB(c.file, false));
        ASSERT_EQ(loader->failed, 0) << c.file;
        for (const char* key : c.keys) {
            const std::string english = lookUp(loader->resource.get(), key, 1);
            const std::string japanese = lookUp(loader->resource.get(), key, 0);
            EXPECT_NE(english, "(none)") << c.file << " " << key;
            EXPECT_NE(japanese, "(none)") << c.file << " " << key;
            EXPECT_FALSE(japanese.empty()) << c.file << " " << key;
            // Languages 2 to 11 must repeat the English text. A key missing everywhere would
            // compare equal here as "(none)", which is why the English is checked against that
            // word first.
            for (uint32_t language = 2; language < 12; ++language) {
                EXPECT_EQ(lookUp(loader->resource.get(), key, language), english) << c.file << " " << key << " " << language;
            }
        }
    }
}

// Every text of every table, in every language, in both fonts, without the "Invalid" glyph.
TEST_F(SampleTree, EveryTextLaysOutWithItsFontWithoutTheInvalidGlyph) {
    // Both fonts are loaded once, before the loops, and each text is checked against both,
    // whichever of them a screen would draw it with.
    const QorResBMPFont::SPtr fonts[2] = {font("BMPFont.bfb"), font("BMPFont2.bfb")};
    const std::vector<std::string>& codes = qordata::ttbLanguageCodes();
    size_t texts = 0;
    for (const ManifestEntry& e : manifest()) {
        if (extension(e.logical) != "ttb") continue;
        // The keys come from the description; the texts from the loaded table.
        json d;
        // The manifest does not say which description a table came from, so all of them are
        // searched for the one whose "file" is the table's logical name. If none matches, d stays
        // null and the assertion below names the table.
        for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
            if (entry.path().extension() != ".json") continue;
            json candidate;
            std::ifstream(entry.path()) >> candidate;
            if (candidate.value("file", std::string()) == e.logical) d = candidate;
        }
        ASSERT_FALSE(d.is_null()) << e.logical;
        cResUpdaterLoadTTB::SPtr loader(new cResUpdaterLoadTTB(e.logical.c_str(), false));
        // The description supplies just the keys. Each text is looked up in the loaded table, so a
        // text lost or altered on its way through the build is tested as the game would read it.
        for (const auto& [key, unused] : d.at("data").at("texts").items()) {
            for (uint32_t language = 0; language < codes.size(); ++language) {
                const std::string text = lookUp(loader->resource.get(), key.c_str(), language);
                ASSERT_NE(text, "(none)") << e.logical << " " << key << " " << codes[language];
                for (const QorResBMPFont::SPtr& f : fonts) {
                    // Glyphs are searched within one language's section of the font, found by the
                    // hash of the language code. A missing section ends the test before it is
                    // handed to findGlyph.
                    const uint8_t* section = f->findLanguageSection(hashName(codes[language].c_str()));
                    ASSERT_NE(section, nullptr) << codes[language];
                    // Glyphs are found by a UTF-8 string, so the text is split into code points
                    // and each is encoded again by itself: U+00E9 is looked up as the two bytes C3
                    // A9. Going through the text byte by byte would look up halves of characters.
                    for (char32_t c : qordata::decodeUtf8(text)) {
                        // A line break needs no glyph.
                        if (c == U'\n') continue;
                        EXPECT_TRUE(f->findGlyph(section, qordata::encodeUtf8(c).c_str()))
                            << f->getName() << " " << codes[language] << " lacks U+" << std::hex << uint32_t(c) << " of "
                            << key;
                    }
                }
                // Counts each text once per language, after both fonts: three keys in twelve
                // languages add 36.
                ++texts;
            }
        }
    }
    EXPECT_GT(texts, 0u);
    // The pad-button glyphs stand in every section of both fonts.
    for (const QorResBMPFont::SPtr& f : fonts) {
        for (const std::string& code : codes) {
            const uint8_t* section = f->findLanguageSection(hashName(code.c_str()));
            // These glyphs have whole names in place of a single character, so the loop over the
            // texts above never looks them up.
            for (const char* glyph : {"Durango_BtnBack", "Durango_BtnStart", "Durango_BtnA", "Durango_BtnB", "Durango_BtnX",
                                      "Durango_BtnY", "Durango_BtnLB", "Durango_BtnRB", "Durango_BtnLT", "Durango_BtnRT",
                                      "Durango_Key", "Durango_KeyUp", "Durango_KeyDown", "Durango_KeyUpDown",
                                      "Durango_KeyLeft", "Durango_KeyRight", "Durango_KeyLeftRight", "Durango_StkL",
                                      "Durango_StkR"}) {
                EXPECT_TRUE(f->findGlyph(section, glyph)) << f->getName() << " " << code << " " << glyph;
            }
        }
    }
}

// Starts a sound engine and loads two groups by name, then checks single cues, the looping of
// three pieces of music and the music table as a whole. Both loaders are held to the end of the
// test, so the groups stay loaded while their cues are looked up.
TEST_F(SampleTree, TheGroupsHoldTheFlowsCuesAndTheMusicTableNamesThem) {
    QorSSoundEng sound;
    sound.impl->initXAudio2(std::make_unique<audio::ManualAudioSink>(48000));
    QorResUpdaterLoadSound::SPtr common(new QorResUpdaterLoadSound("GROUP_COMMON", false));
    QorResUpdaterLoadSound::SPtr title(new QorResUpdaterLoadSound("GROUP_TITLE", false));
    ASSERT_EQ(common->failed, 0);
    ASSERT_EQ(title->failed, 0);
    // Cues are named by their 32-bit ids. The loop reports each missing id in hexadecimal and goes
    // on to the next.
    for (uint32_t cue : {0x61cfc4c5u, 0x996bd611u, 0xec19c247u, 0x8244d607u, 0x256e275eu, 0x256faddfu, 0x25708279u,
                         0x9b50c990u, 0x9b525011u, 0x9b5324abu, 0xc6bc842fu, 0xc6bbfb0au,
                         // The talk window's advance and the menus' refusal.
                         0x300d435au, 0xeeb6066fu}) {
        EXPECT_TRUE(sound.hasCue(cue)) << std::hex << cue;
    }
    // The title's and the file select's music: every track of the table is a cue of the tree.
    // Both loop; the boss-rush clear's jingle (36), which a boss's dead demo also waits out, plays
    // once and ends.
    const struct {
        // The row of the music table; each row holds eight tracks, and all eight are expected to
        // loop or end alike.
        int music;
        bool loops;
    } pieces[] = {{20, true}, {33, true}, {36, false}};
    for (const auto& piece : pieces) {
        for (int track = 0; track < 8; ++track) {
            const uint32_t cue = kMusicTableCues[piece.music][track];
            // A missing cue stops the test here, because the next line fetches its record with
            // at(), which would throw.
            ASSERT_TRUE(sound.hasCue(cue)) << piece.music << " " << track;
            EXPECT_EQ(CueRecord::read(sound.cueMap.at(cue).record).loops(), piece.loops) << piece.music << " " << track;
        }
    }
    // No two tracks of the table share a cue.
    std::set<uint32_t> cues;
    // The set drops repeated ids, so its size shows whether any are shared: 38 rows of 8 tracks
    // must leave 304, and a single id used twice would leave 303. A row added to the table changes
    // the expected number.
    for (const auto& entry : kMusicTableCues) cues.insert(std::begin(entry), std::end(entry));
    EXPECT_EQ(cues.size(), 38u * 8u);
}

// The same check as for the boot flow, on the labels that the windows, pop-ups, wallpapers, map
// images and stage frames use. Nodes are searched in the sequence of the label they are listed
// under, so one found under another label does not count.
TEST_F(SampleTree, TheWidgetsFindTheirLabelsAndNodes) {
    struct Case {
        const char* file;
        const char* label;
        std::vector<const char*> nodes;
    };
    const std::vector<Case> cases = {
        {"Sub.osb", "Window_Demo", {"Sentence01", "Sentence02", "Sentence03", "Face", "Illust", "Next", "Select0",
                                    "Select1", "Cursor0", "Cursor1", "Cursor_Default"}},
        {"Sub.osb", "Window_Board_En", {"Sentence02", "Illust", "Next"}},
        {"Sub.osb", "Window_Demo_In_En", {}}, {"Sub.osb", "Window_Board_Out", {}},
        {"Sub.osb", "Cursor_UpDown_Move", {}}, {"Sub.osb", "Cursor_UpDown_Push", {}}, {"Sub.osb", "Cursor_LR_Push", {}},
        {"Sub.osb", "Face_TemrickCopy", {}}, {"Sub.osb", "KeyItem10", {}}, {"Sub.osb", "Face_Pumble_Dark", {}},
        {"Sub.osb", "Layout_PopUp_YesNo01", {"Window01", "Yes", "No", "MenuTitle"}},
        {"Sub.osb", "Layout_PopUp_YesNo02", {"Window01", "Yes", "No"}},
        {"Sub.osb", "Window_YesNo01_In", {}}, {"Sub.osb", "Window_YesNo02_Out", {}},
        {"Sub.osb", "Layout_PopUp_Select", {"Window01", "Window02", "MenuTitle", "List01", "List09", "Face", "Face1",
                                            "Cursor01", "Cursor22"}},
        {"Sub.osb", "Window_EpisodeSelect_On", {}}, {"Sub.osb", "Window_CharacterSelect_Off", {}},
        {"Sub.osb", "Cursor_Delete_Push", {}}, {"Sub.osb", "SubTitle_In", {}}, {"Sub.osb", "Guide", {}},
        {"Sub.osb", "Layout_GameOver", {"Title", "Menu01", "Menu02", "Guide", "Menu01_Cursor_Left",
                                        "Menu02_Cursor_Right"}},
        {"Sub.osb", "Layout_Resurrection", {"P", "P_Number", "Face01_01", "Face02_02", "Face08_01", "Face08_02"}},
        {"WallPaper.osb", "WallPaper01_In", {}}, {"WallPaper.osb", "WallPaper02", {}},
        {"WallPaper.osb", "WallPaper03_01", {}}, {"WallPaper.osb", "WallPaper03_Resurrection", {}},
        {"WallPaper.osb", "WallPaper03_02", {}},
        {"GraphicText.osb", "GameOver_In", {}}, {"GraphicText.osb", "ThankYou_Out", {}},
        {"MapImage.osb", "Episode01_Map01_In", {}}, {"MapImage.osb", "Episode01_Map13", {}},
        {"StageFrame.osb", "StageFrame05_02", {"StageName"}}, {"StageFrame.osb", "StageFrame01_02", {"StageName"}},
        {"StageFrame.osb", "StageName03_Ep02_En", {}}, {"StageFrame.osb", "StageName09_Ep02_Jp_NoItem", {}},
        {"StageFrame.osb", "StageName11_EpFinal_En_Only", {}},
        {"Hint.osb", "Hint01", {}},
    };
    // Many cases name Sub.osb, and play loads it anew for each of them; all those loaders stay
    // until TearDown.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.label);
        QorObjSeq::SPtr seq = play(c.file, c.label);
        ASSERT_TRUE(seq);
        for (const char* node : c.nodes) EXPECT_NE(seq->findNode(hashName(node)), nullptr) << node;
    }
}

// Every picture the stage backdrop picks, for any episode and stage (stage 11 with and without the
// companions' flags), stands in its file: a missing one leaves the stage's sky black.
TEST_F(SampleTree, TheBackdropFileHoldsThePictureOfEveryEpisodesStages) {
    // Episodes 0 to 3 and stages 0 to 13, each with the flag off and on, make 112 questions to the
    // backdrop. An episode or stage beyond these ranges is not covered until the constants grow.
    constexpr uint32_t kEpisodes = 4;
    constexpr uint32_t kStages = 14;
    int pictures = 0;
    for (uint32_t episode = 0; episode < kEpisodes; ++episode) {
        for (uint32_t stage = 0; stage < kStages; ++stage) {
            for (bool spaceFlag : {false, true}) {
                const char* label = Gmk40::backdropLabel(episode, stage, spaceFlag);
                // Null means that the backdrop picks no picture for this combination, which is not
                // an error. The count below makes sure that not all of them were skipped.
                if (label == nullptr) continue;
                ++pictures;
                EXPECT_TRUE(play("Set40_01.osb", label)) << label << " (episode " << episode << ", stage " << stage << ")";
            }
        }
    }
    EXPECT_GT(pictures, 0);
}

// The slot `make run` continues, read by the game's own loader: the second story's first stage
// with the sword, whip, alchemy and bat users joined, each with a sub-weapon equipped, and no
// other character; the party stays so when the stage starts.
TEST_F(SampleTree, TheSampleSlotHoldsTheFourJoinedAndEquippedCharacters) {
    TempFolder folder("qor-sample-slot");
    const fs::path out = folder.path() / "fenwoxagd00";
    std::string error;
    // The save is written afresh from its JSON description into a temporary folder, and all that
    // follows reads the written file back. The writer and the game's reader are thus tested
    // against each other.
    ASSERT_TRUE(sampledata::writeSampleSave(dataDir() + "/save/fenwoxagd00.json", out.string(), error)) << error;
    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SaveImage::Checked checked = SaveImage::checkImage(SaveImage::Kind::kGame, file);
    // The record is taken from the checked block, so the test stops here unless the image passed
    // its check.
    ASSERT_EQ(checked.status, SaveImage::kDone);
    GameData::cGameData slot;
    // The record is the first kRecordSize bytes of the block, handed over as a view and not as a
    // copy of its own.
    ASSERT_TRUE(slot.readSaveRecord({checked.block.data(), GameData::kRecordSize}));
    EXPECT_EQ(slot.getEpisode(), 2u);
    EXPECT_EQ(slot.getStage(), 1u);
    // The party is worked out again before the flags are read, so the checks below cover the party
    // after the update and not just the flags as they were saved.
    slot.updateParty();
    for (uint32_t c = 0; c < 8; ++c) {
        const bool party = c <= 3;
        // Flag 64 + c belongs to character c: 64 to 67 must be set and 68 to 71 clear, so a fifth
        // character who joined by mistake fails as surely as one of the four missing.
        EXPECT_EQ(slot.isFlagSet(64 + c), party) << c;
        if (party) {
            EXPECT_NE(slot.getSubWeapon(c), 0u) << c;
        }
    }
    EXPECT_NE(slot.getLives(), 0u);
}

} // namespace
