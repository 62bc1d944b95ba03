// SPDX-License-Identifier: GPL-3.0-or-later

#include "ratio_table.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace orvane::bench {
namespace {

// Formats one double with a printf pattern into a 64-character buffer; snprintf cuts anything
// longer and always ends the text with a terminator.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Seconds as the table shows them, in the unit that suits their size.
std::string FormatSeconds(double seconds) {
  // Picks the unit by size: 2.5 gives "2.500 s", 0.0042 gives "4.20 ms", 0.0000123 gives "12.3
  // us".
  if (seconds >= 1) return Format("%.3f s", seconds);
  if (seconds >= 1e-3) return Format("%.2f ms", seconds * 1e3);
  return Format("%.1f us", seconds * 1e6);
}

// A side that names a counter prints as a whole number with no unit; a time side goes through
// FormatSeconds.
std::string FormatSide(const RatioSpec::Side& side, double value) {
  if (!side.counter.empty()) return Format("%.0f", value);
  return FormatSeconds(value);
}

// Writes one Markdown table row, such as "| a | b |"; the "---:" cells of the second row
// right-align those columns.
void PrintRow(std::ostream& out, const std::vector<std::string>& cells) {
  out << "|";
  for (const std::string& cell : cells) out << " " << cell << " |";
  out << "\n";
}

}  // namespace

// Coloured default output on a terminal; tabular counters without colour codes when the output is
// redirected.
RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // A failed benchmark is never stored, so its ratios show as not measured.
    if (run.error_occurred) continue;
    // Repetitions arrive one by one and again as aggregates; the minimum
    // of each is the same, so every run with a time may lower the best.
    const bool plain = run.run_type == Run::RT_Iteration;
    const bool minimum =
        run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
    // Mean, median and standard deviation are skipped: they are not run times and could lower the
    // best.
    if (!plain && !minimum) continue;
    const std::string& name = run.run_name.function_name;
    // The adjusted time is in the run's own unit; dividing by the multiplier gives seconds, so
    // 4200 in microseconds becomes 0.0042.
    const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
    const double seconds = run.GetAdjustedRealTime() / unit;
    const double cpu_seconds = run.GetAdjustedCPUTime() / unit;
    // The entry is created zeroed on first sight, which is why `added` sets both times
    // unconditionally; a zero start would never be lowered.
    auto [it, added] = measured_.try_emplace(name);
    if (added || seconds < it->second.best_seconds) {
      it->second.best_seconds = seconds;
    }
    if (added || cpu_seconds < it->second.best_cpu_seconds) {
      it->second.best_cpu_seconds = cpu_seconds;
    }
    // Each run overwrites the counters, so the last one reported wins.
    for (const auto& [counter, value] : run.counters) {
      it->second.counters[counter] = value.value;
    }
  }
  // The base reporter prints the runs after they are collected.
  ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Value(const RatioSpec::Side& side, bool cpu) const {
  const auto it = measured_.find(side.benchmark);
  // -1 stands for not measured; PrintTable tests for a negative numerator.
  if (it == measured_.end()) return -1;
  if (side.counter.empty()) {
    return cpu ? it->second.best_cpu_seconds : it->second.best_seconds;
  }
  const auto counter = it->second.counters.find(side.counter);
  return counter == it->second.counters.end() ? -1 : counter->second;
}

int RatioReporter::PrintTable(const std::vector<RatioSpec>& ratios,
                              std::ostream& out) const {
  int missed = 0;
  out << "\n";
  PrintRow(out, {"Work", "Floor", "Work figure", "Floor figure", "Ratio",
                 "Target", "Result", "CPU-time ratio"});
  PrintRow(out, {"---", "---", "---:", "---:", "---:", "---:", "---", "---:"});
  for (const RatioSpec& ratio : ratios) {
    const double numerator = Value(ratio.numerator, false);
    const double denominator = Value(ratio.denominator, false);
    // A speed-up is the floor's time over the work's; the others are the
    // work's figure over the floor's.
    const RatioSpec::Side& work_side =
        ratio.at_least ? ratio.denominator : ratio.numerator;
    const RatioSpec::Side& floor_side =
        ratio.at_least ? ratio.numerator : ratio.denominator;
    // For a speed-up the work is the denominator: a floor of 2 s over work of 0.5 s shows the work
    // as 500 ms and the ratio as 4.00x.
    const double work = ratio.at_least ? denominator : numerator;
    const double floor = ratio.at_least ? numerator : denominator;
    const std::string target =
        (ratio.at_least ? ">= " : "<= ") + Format("%.2fx", ratio.target);
    // A zero denominator is refused as well, so the division below never divides by zero.
    if (numerator < 0 || denominator <= 0) {
      PrintRow(out, {ratio.work, ratio.floor, "-", "-", "-", target,
                     "not measured", "-"});
      continue;
    }
    const double value = numerator / denominator;
    const bool met =
        ratio.at_least ? value >= ratio.target : value <= ratio.target;
    if (!met) ++missed;
    // The same ratio of processor times, which a busy machine disturbs
    // less but which leaves out waiting for the disk.
    std::string cpu_ratio = "-";
    // Only two time sides have processor times; a counter side leaves the cell "-".
    if (ratio.numerator.counter.empty() && ratio.denominator.counter.empty()) {
      cpu_ratio = Format("%.2fx", Value(ratio.numerator, true) /
                                      Value(ratio.denominator, true));
    }
    PrintRow(out, {ratio.work, ratio.floor, FormatSide(work_side, work),
                   FormatSide(floor_side, floor), Format("%.2fx", value),
                   target, met ? "met" : "MISSED", cpu_ratio});
  }
  return missed;
}

int RunBenchmarksWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unrecognised arguments have already been reported by the library.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const int missed = reporter.PrintTable(Ratios(), std::cout);
  std::cout << (missed == 0 ? "All measured targets met.\n"
                            : std::to_string(missed) + " target(s) missed.\n");
  benchmark::Shutdown();
  // Returns 0 even when targets are missed; the missed count is only printed.
  return 0;
}

}  // namespace orvane::bench
