#pragma once
// The one table ./bench.sh prints: each benchmark adds its rows, main prints them at the end.

#include <string>
#include <vector>

struct TableRow {
  std::string figure;     // what was measured
  std::string ours;       // the planner's measurement, with its unit
  std::string yardstick;  // what it was measured against, side by side in the same run
  double ratio;           // ours / yardstick
  std::string target;     // empty when there is none
  bool met;
};

void AddTableRow(TableRow row);
void PrintTable();
// The median of the samples (which it sorts).
double Median(std::vector<double>& samples);

// A number with `decimals` digits after the point.
std::string Fixed(double value, int decimals);
