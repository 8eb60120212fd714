// Prints the four results the calculator shows for its seven inputs, one a line:
//   results_for UNIT_WEIGHT DENSITY DECIMALS COUNT LENGTH KNOWN_WEIGHT STOCK_LENGTH
// The end-to-end tests of the Windows program check its fields against this, computed by
// the Linux build of the same calculation.
#include "calc/compute_results.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: results_for UNIT_WEIGHT DENSITY DECIMALS COUNT LENGTH "
                     "KNOWN_WEIGHT STOCK_LENGTH\n");
        return 2;
    }
    const calc::Results out =
        calc::computeResults({argv[1], argv[2], argv[3], argv[4], argv[5], argv[6], argv[7]});
    std::printf("%s\n%s\n%s\n%s\n", out.unitWeight.c_str(), out.totalWeight.c_str(),
                out.lengthFromWeight.c_str(), out.barCount.c_str());
    return 0;
}
