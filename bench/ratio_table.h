// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::bench {

// One figure of the table: a measured quantity divided by another of the
// same run, and the bound it is held to.
struct RatioSpec {
  // One side of the ratio: the best real time of a benchmark (counter
  // empty), or a counter it reports.
  struct Side {
    std::string benchmark;
    std::string counter;
  };

  std::string work;   // what is measured, for the table
  std::string floor;  // what it is compared with
  Side numerator;
  Side denominator;
  double target = 0;
  // True: the ratio must reach the target (a speed-up); false: it must not
  // exceed it.
  bool at_least = false;
};

// The figures the suite reports, in table order.
const std::vector<RatioSpec>& Ratios();

// Shows the runs as the console reporter does and keeps, per benchmark, the
// best (smallest) real and processor times over its repetitions in seconds
// and the last value of each counter, so that ratios can be formed after
// the run. Targets are judged on real time, which is what the user waits
// for; the table adds the ratio of processor times for comparison.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  // Colours the report only when it goes to a terminal.
  RatioReporter();

  void ReportRuns(const std::vector<Run>& runs) override;

  // Writes the table of `ratios`; a ratio whose benchmarks did not run (or
  // failed) is listed as not measured. Returns the number of targets
  // missed.
  int PrintTable(const std::vector<RatioSpec>& ratios, std::ostream& out) const;

 private:
  struct Measured {
    double best_seconds = 0;
    double best_cpu_seconds = 0;
    std::map<std::string, double> counters;
  };

  // The value of one side (for a time, the real or the processor time), or
  // a negative number when it was not measured.
  double Value(const RatioSpec::Side& side, bool cpu) const;

  std::map<std::string, Measured> measured_;
};

// Runs the benchmarks the command line selects and prints, after Google
// Benchmark's report, the table of Ratios() with how many targets were
// missed. Returns the program's exit status (1 for an unknown argument).
int RunBenchmarksWithRatios(int argc, char** argv);

}  // namespace orvane::bench
