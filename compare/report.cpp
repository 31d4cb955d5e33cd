#include "compare/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

void SortFastestFirst(std::vector<ComparisonRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ComparisonRow& a, const ComparisonRow& b) {
    return a.ns_per_conversion < b.ns_per_conversion;
  });
}

double BaselineNs(const std::vector<ComparisonRow>& rows, const std::string& baseline_label) {
  const auto baseline = std::find_if(
      rows.begin(), rows.end(),
      [&baseline_label](const ComparisonRow& row) { return row.label == baseline_label; });
  return baseline != rows.end() ? baseline->ns_per_conversion : NAN;
}

template <typename... Args>
std::string Printf(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// 32212255 as "32,212,255".
std::string WithCommas(int64_t n) {
  const std::string digits = std::to_string(n);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Two significant digits at least, so both 0.65 and 240 read naturally.
std::string Nanoseconds(double ns) {
  return ns < 10 ? Printf("%.2f", ns) : Printf("%.0f", ns);
}

// The time as a multiple of the baseline's; a dash when the baseline was not
// timed (a run filtered to other conversions).
std::string Ratio(double ns, double baseline_ns) {
  if (std::isnan(baseline_ns)) return "–";
  const double ratio = ns / baseline_ns;
  return ratio < 10 ? Printf("%.2f", ratio) : Printf("%.0f", ratio);
}

std::string SettingLine(const ComparisonSetting& setting) {
  std::string line = setting.cpu + ", " + setting.compiler + ", " + setting.libraries +
                     ", load average " + setting.load;
  if (setting.repetitions > 1) line += Printf(", median of %d runs", setting.repetitions);
  return line;
}

std::string EscapeXml(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string ComparisonTable(std::vector<ComparisonRow> rows, const ComparisonSetting& setting,
                            const std::string& baseline_label) {
  return SettingLine(setting) + ".\n\n" + ComparisonRowsTable(std::move(rows), baseline_label);
}

std::string ComparisonRowsTable(std::vector<ComparisonRow> rows,
                                const std::string& baseline_label) {
  SortFastestFirst(rows);
  const double baseline = BaselineNs(rows, baseline_label);
  std::string table =
      "| conversion | writes | values per sweep | ns per conversion | × " + baseline_label + " |\n";
  table += "|---|---|--:|--:|--:|\n";
  for (const ComparisonRow& row : rows) {
    const std::string fault = row.fault.empty() ? "" : " (**" + row.fault + "**)";
    table += "| " + row.label + fault + " | " + row.output + " | " +
             WithCommas(row.values_per_sweep) + " | " + Nanoseconds(row.ns_per_conversion) + " | " +
             Ratio(row.ns_per_conversion, baseline) + " |\n";
  }
  return table;
}

std::string ComparisonChart(std::vector<ComparisonRow> rows, const ComparisonSetting& setting,
                            const std::string& title, const std::string& baseline_label) {
  SortFastestFirst(rows);
  const double baseline = BaselineNs(rows, baseline_label);
  constexpr int kLabelWidth = 300, kBarWidth = 420, kRowHeight = 26, kTop = 58, kWidth = 920;
  // Whole decades of nanoseconds around every figure.
  double low = 1, high = 10;
  for (const ComparisonRow& row : rows) {
    low = std::min(low, std::pow(10, std::floor(std::log10(row.ns_per_conversion))));
    high = std::max(high, std::pow(10, std::ceil(std::log10(row.ns_per_conversion))));
  }
  const double decades = std::log10(high / low);
  const auto x = [&](double ns) {
    return kLabelWidth + kBarWidth * std::log10(ns / low) / decades;
  };
  const int height = kTop + kRowHeight * static_cast<int>(rows.size()) + 30;

  std::string svg = Printf(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "font-family=\"sans-serif\" font-size=\"13\">\n",
      kWidth, height);
  svg += Printf("<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", kWidth, height);
  svg += "<text x=\"10\" y=\"20\" font-size=\"15\" font-weight=\"bold\">" + EscapeXml(title) +
         ": ns per conversion (log scale, shorter is faster)</text>\n";
  svg += "<text x=\"10\" y=\"40\" font-size=\"11\" fill=\"#555\">" +
         EscapeXml(SettingLine(setting)) + "</text>\n";
  const int axis_bottom = kTop + kRowHeight * static_cast<int>(rows.size());
  for (double tick = low; tick <= high * 1.001; tick *= 10) {
    svg += Printf(
        "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#ddd\"/>\n"
        "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\" fill=\"#555\">%g ns</text>\n",
        x(tick), kTop - 4, x(tick), axis_bottom, x(tick), axis_bottom + 16, tick);
  }
  int y = kTop;
  for (const ComparisonRow& row : rows) {
    const bool is_baseline = row.label == baseline_label;
    const char* colour = is_baseline ? "#d9534f" : row.fault.empty() ? "#5b8dd6" : "#aaaaaa";
    svg += Printf("<text x=\"%d\" y=\"%d\" text-anchor=\"end\"%s>", kLabelWidth - 8, y + 17,
                  is_baseline ? " font-weight=\"bold\"" : "") +
           EscapeXml(row.label) + "</text>\n";
    svg += Printf("<rect x=\"%d\" y=\"%d\" width=\"%.1f\" height=\"%d\" fill=\"%s\"/>\n",
                  kLabelWidth, y + 4, std::max(1.0, x(row.ns_per_conversion) - kLabelWidth),
                  kRowHeight - 8, colour);
    svg += Printf("<text x=\"%.1f\" y=\"%d\">", x(row.ns_per_conversion) + 6, y + 17) +
           Nanoseconds(row.ns_per_conversion) + " ns" +
           (std::isnan(baseline) ? "" : " (" + Ratio(row.ns_per_conversion, baseline) + "×)") +
           (row.fault.empty() ? "" : ", " + EscapeXml(row.fault)) + "</text>\n";
    y += kRowHeight;
  }
  svg += "</svg>\n";
  return svg;
}
