// Prints what Veltramond reads from a measurement file. Until the instrument file parsers exist it
// only identifies itself.

#include <cstdio>

#include "BuildVersion.hpp"

int main(int argc, char** argv) {
    std::printf("Veltramond %s\n", VM_VERSION_TEXT);
    if (argc > 1) {
        std::fprintf(stderr, "veltramond-dump: instrument files cannot be read yet (%s)\n", argv[1]);
        return 1;
    }
    std::printf("Usage: veltramond-dump <measurement file>\n");
    return 0;
}
