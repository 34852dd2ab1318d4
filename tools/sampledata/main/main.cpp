// sampledata DATA_DIR OUT_DIR: writes the sample data tree from the descriptions.
#include "tools/sampledata/SampleData.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sampledata DATA_DIR OUT_DIR\n";
        return 2;
    }
    std::string error;
    if (!sampledata::generateSampleData(argv[1], argv[2], error)) {
        std::cerr << "sampledata: " << error << "\n";
        return 1;
    }
    return 0;
}
