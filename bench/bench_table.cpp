#include "bench_table.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<TableRow>& Rows() {
  static std::vector<TableRow> rows;
  return rows;
}

// Display width of UTF-8 text, counting each character as one column.
std::size_t Columns(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string Pad(const std::string& text, std::size_t width) {
  const std::size_t columns = Columns(text);
  return text + std::string(columns < width ? width - columns : 0, ' ');
}

}  // namespace

void AddTableRow(TableRow row) { Rows().push_back(std::move(row)); }

void PrintTable() {
  const std::vector<std::string> headings = {"Figure", "Planner", "Yardstick", "Ratio", "Target", ""};
  std::vector<std::vector<std::string>> cells;
  for (const TableRow& row : Rows()) {
    cells.push_back({row.figure, row.ours, row.yardstick, Fixed(row.ratio, 2), row.target.empty() ? "-" : row.target,
                     row.target.empty() ? "" : (row.met ? "met" : "MISSED")});
  }
  std::vector<std::size_t> widths;
  for (const std::string& h : headings) widths.push_back(Columns(h));
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], Columns(line[i]));
  }
  const auto print = [&](const std::vector<std::string>& line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) text += (i ? " | " : "| ") + Pad(line[i], widths[i]);
    std::printf("%s |\n", text.c_str());
  };
  print(headings);
  std::vector<std::string> rule;
  for (std::size_t w : widths) rule.push_back(std::string(w, '-'));
  print(rule);
  for (const auto& line : cells) print(line);
  std::printf("Planner and yardstick: medians. Ratio: planner / yardstick, the two measured in turns in this run\n"
              "(for start-up, memory and the reader the median of the ratios within each pair of turns).\n");
}

double Median(std::vector<double>& samples) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const std::size_t mid = samples.size() / 2;
  return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2.0;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}
