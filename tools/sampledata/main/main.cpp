// sampledata DATA_DIR OUT_DIR: writes the sample data tree from the descriptions.
// sampledata --music-table DATA_DIR OUT.h: writes the game's music table from the music list.
// sampledata --save DESCRIPTION.json OUT: writes a sample save image.
#include "tools/sampledata/SampleData.h"
#include "tools/sampledata/SampleSave.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool musicTable = argc == 4 && std::string(argv[1]) == "--music-table";
    const bool save = argc == 4 && std::string(argv[1]) == "--save";
    if (argc != 3 && !musicTable && !save) {
        std::cerr << "usage: sampledata DATA_DIR OUT_DIR\n       sampledata --music-table DATA_DIR OUT.h\n"
                     "       sampledata --save DESCRIPTION.json OUT\n";
        return 2;
    }
    std::string error;
    const bool written = musicTable ? sampledata::generateMusicTable(argv[2], argv[3], error)
                         : save     ? sampledata::writeSampleSave(argv[2], argv[3], error)
                                    : sampledata::generateSampleData(argv[1], argv[2], error);
    if (!written) {
        std::cerr << "sampledata: " << error << "\n";
        return 1;
    }
    return 0;
}
