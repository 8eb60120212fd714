// Start-up time and peak memory of a program against a baseline program, each started many
// times under the X display in $DISPLAY (see startup_watch.h for what one start-up
// measures).
//
// Usage: startup_probe [--runs N] [--out FILE] [--baseline-name NAME] PROGRAM BASELINE
//
// The two programs run alternately, the order swapped every round, after one unrecorded
// warm-up each (the font and file caches). Prints the medians as figure lines; --out writes
// every run as a tab-separated line.
#include "bench/figure_line.h"
#include "bench/startup_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench::StartupSample;

// The goals are ratios of program median to baseline median; printFigures repeats them as the "<=
// 1.25 x" and "<= 1.2 x" labels, so a change to one needs the other.
constexpr double kTimeGoal = 1.25;
constexpr double kMemoryGoal = 1.2;
constexpr char kBaselineName[] = "one-line Qt window";

// Filled by parseOptions; runs stays 20 and baselineName stays kBaselineName when their flags are
// absent.
struct Options {
    int runs = 20;
    std::string outPath;
    std::string baselineName = kBaselineName;
    // Every argument that is not a recognised flag with a value after it lands here, so main's
    // check for exactly two also catches stray or misspelt flags.
    std::vector<std::string> programs;
};

struct Series {
    std::string program;
    std::vector<StartupSample> samples;

    // Takes a pointer to one member of StartupSample, so one routine serves the painted, mapped
    // and peak figures.
    double median(double StartupSample::*field) const
    {
        std::vector<double> values;
        for (const StartupSample& s : samples)
            values.push_back(s.*field);
        // With no samples the median is NaN, and NaN then carries through the ratios in
        // printFigures.
        if (values.empty())
            return std::nan("");
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        // Example: 3, 1, 2 sort to 1, 2, 3, and middle 1 gives 2; with 1, 2, 3, 4 the result is (2
        // + 3) / 2 = 2.5.
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag given last, with no value after it, fails the i + 1 < argc test and is taken as a
        // program name; atoi turns a non-numeric count into 0, which main rejects.
        if (arg == "--runs" && i + 1 < argc)
            options.runs = std::atoi(argv[++i]);
        else if (arg == "--out" && i + 1 < argc)
            options.outPath = argv[++i];
        else if (arg == "--baseline-name" && i + 1 < argc)
            options.baselineName = argv[++i];
        else
            options.programs.emplace_back(arg);
    }
    return options;
}

// Round -1 is the warm-up. False, with a message, when any start-up fails.
bool runRounds(bench::StartupWatch& watch, int runs, Series (&series)[2], std::ofstream& out)
{
    for (int round = -1; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            // The +2 keeps the sum non-negative for round -1. Trace: round -1 gives indices 1 then
            // 0, so the warm-up runs the baseline first; round 0 gives 0 then 1.
            Series& s = series[(round + k + 2) % 2];  // AB, BA, AB...
            std::string error;
            const std::optional<StartupSample> sample = watch.measure(s.program, error);
            // One failed start-up, warm-up included, abandons the whole probe; main then returns 1
            // without printing anything.
            if (!sample) {
                std::fprintf(stderr, "startup_probe: %s: %s\n", s.program.c_str(), error.c_str());
                return false;
            }
            // Warm-up samples are measured but neither kept nor written.
            if (round < 0)
                continue;
            s.samples.push_back(*sample);
            // out is false when no --out was given or when the file failed to open, and rows are
            // skipped silently in both cases; the columns match the header written in main.
            if (out)
                out << s.program << '\t' << round << '\t' << sample->mappedMs << '\t'
                    << sample->paintedMs << '\t' << sample->peakMegabytes << '\n';
        }
    }
    return true;
}

void printFigures(const Series& program, const Series& baseline, int runs,
                  const std::string& baselineName)
{
    const std::string note = bench::join({"(median of ", std::to_string(runs), " runs each)"});
    const double painted = program.median(&StartupSample::paintedMs);
    const double basePainted = baseline.median(&StartupSample::paintedMs);
    // If either median is NaN the comparison is false, so the goal reads as not met.
    bench::printFigure({.name = "start-up to painted",
                        .value = painted,
                        .unit = "ms",
                        .baselineName = baselineName,
                        .baseline = basePainted,
                        .ratio = painted / basePainted,
                        .goal = "<= 1.25 x",
                        .met = painted / basePainted <= kTimeGoal,
                        .note = note});
    // The mapped figure carries no goal; it is reported only.
    const double mapped = program.median(&StartupSample::mappedMs);
    const double baseMapped = baseline.median(&StartupSample::mappedMs);
    bench::printFigure({.name = "start-up to mapped",
                        .value = mapped,
                        .unit = "ms",
                        .baselineName = baselineName,
                        .baseline = baseMapped,
                        .ratio = mapped / baseMapped,
                        .note = note});
    const double peak = program.median(&StartupSample::peakMegabytes);
    const double basePeak = baseline.median(&StartupSample::peakMegabytes);
    bench::printFigure({.name = "peak resident memory",
                        .value = peak,
                        .unit = "MB",
                        .baselineName = baselineName,
                        .baseline = basePeak,
                        .ratio = peak / basePeak,
                        .goal = "<= 1.2 x",
                        .met = peak / basePeak <= kMemoryGoal,
                        .note = note});
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parseOptions(argc, argv);
    if (options.programs.size() != 2 || options.runs < 1) {
        std::fprintf(stderr,
                     "usage: startup_probe [--runs N] [--out FILE] [--baseline-name NAME] PROGRAM "
                     "BASELINE\n");
        return 2;
    }
    // The programs take the X display from $DISPLAY like any; nothing may send them offscreen.
    ::unsetenv("QT_QPA_PLATFORM");
    // The watch connects before any round, so root-window events are selected before the first
    // program starts.
    bench::StartupWatch watch;
    if (!watch.connect()) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 1;
    }
    std::ofstream out;
    if (!options.outPath.empty()) {
        out.open(options.outPath);
        out << "program\tround\tmapped_ms\tpainted_ms\tpeak_mb\n";
    }
    // The first program argument is measured and the second is the baseline; printFigures relies
    // on this order.
    Series series[2] = {{options.programs[0], {}}, {options.programs[1], {}}};
    if (!runRounds(watch, options.runs, series, out))
        return 1;
    printFigures(series[0], series[1], options.runs, options.baselineName);
    return 0;
}
