// sampledata DATA_DIR OUT_DIR: writes the sample data tree from the descriptions.
// sampledata --music-table DATA_DIR OUT.h: writes the game's music table from the music list.
#include "tools/sampledata/SampleData.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool musicTable = argc == 4 && std::string(argv[1]) == "--music-table";
    if (argc != 3 && !musicTable) {
        std::cerr << "usage: sampledata DATA_DIR OUT_DIR\n       sampledata --music-table DATA_DIR OUT.h\n";
        return 2;
    }
    std::string error;
    const bool written = musicTable ? sampledata::generateMusicTable(argv[2], argv[3], error)
                                    : sampledata::generateSampleData(argv[1], argv[2], error);
    if (!written) {
        std::cerr << "sampledata: " << error << "\n";
        return 1;
    }
    return 0;
}
