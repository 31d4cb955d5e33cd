/*
 * Turns timed rows into finished text: two kinds of Markdown table, an SVG chart and the line that
 * describes the run. The functions build strings and return them; nothing is written out here.
 * Times stay NaN from the row through sorting, baseline lookup and scaling, and become a dash or a
 * missing bar only when formatted. Rows are found by label, and a row's times by position in
 * `orders`, so `ns` needs an entry for each order in each row passed in.
 */
#include "compare/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// NaN (not timed) counts as slower than any time.
double SortKey(const ComparisonRow& row) {
  // The last order decides the place in the table; the empty case is tested first because back()
  // needs an element.
  const double ns = row.ns.empty() ? NAN : row.ns.back();
  // NaN compares false with everything, which would break the strict ordering that
  // std::stable_sort requires; infinity compares properly and sends untimed rows to the end.
  return std::isnan(ns) ? INFINITY : ns;
}

// Fastest first in the last order.
void SortFastestFirst(std::vector<ComparisonRow>& rows) {
  // Stable, so rows with equal times, and the untimed ones among themselves, keep the order the
  // caller gave them.
  std::stable_sort(rows.begin(), rows.end(), [](const ComparisonRow& a, const ComparisonRow& b) {
    return SortKey(a) < SortKey(b);
  });
}

// The baseline row's time in each order: NaN where it was not timed.
std::vector<double> BaselineNs(const std::vector<ComparisonRow>& rows, size_t orders,
                               const std::string& baseline_label) {
  // With duplicate labels the first row wins.
  const auto baseline = std::find_if(
      rows.begin(), rows.end(),
      [&baseline_label](const ComparisonRow& row) { return row.label == baseline_label; });
  std::vector<double> ns(orders, NAN);
  // Reads `orders` entries from the row found. With no such row the vector stays NaN, which Ratio
  // turns into dashes instead of dividing by a missing time.
  if (baseline != rows.end()) std::copy_n(baseline->ns.begin(), orders, ns.begin());
  return ns;
}

// snprintf cuts the result at 255 characters, so labels and headings of unknown length are
// appended to its result as strings and not passed through it. A text argument must be a `const
// char*`, never a std::string.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Two significant digits at least, so both 0.65 and 240 read naturally; a
// dash when not timed (a run filtered to other conversions).
std::string Nanoseconds(double ns) {
  if (std::isnan(ns)) return "–";
  // The limit is tested before rounding: 9.4 gives "9.40", 240.3 gives "240", and 9.996 gives
  // "10.00".
  return ns < 10 ? Printf("%.2f", ns) : Printf("%.0f", ns);
}

// The time as a multiple of the baseline's; a dash when either was not timed.
std::string Ratio(double ns, double baseline_ns) {
  if (std::isnan(ns) || std::isnan(baseline_ns)) return "–";
  // 36 ns against 2 ns gives "18"; 2.4 against 1.2 gives "2.00".
  const double ratio = ns / baseline_ns;
  return ratio < 10 ? Printf("%.2f", ratio) : Printf("%.0f", ratio);
}

// The width in pixels that `text` (UTF-8) takes in the chart's sans-serif
// font of `size` pixels: a wide average per character, so that nothing is cut off.
double TextWidth(const std::string& text, double size) {
  // Skips UTF-8 continuation bytes (10xxxxxx), so a sign of several bytes counts once: "1.20×" is
  // 6 bytes but 5 characters, 39 pixels wide at size 13.
  const auto characters =
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return static_cast<double>(characters) * size * 0.6;
}

// Reads the original text once and appends to a new string, so the & of an entity just written is
// not escaped again. The bytes of a UTF-8 sequence match no case and pass through unchanged.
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

// Works from the right, so an insertion leaves the positions still to visit where they were.
// 2097152 has 7 digits: a comma goes in at 4, then at 1, where the loop stops.
std::string WithCommas(int64_t n) {
  std::string text = std::to_string(n);
  // Keeps the sign out of the count, so -123 does not become "-,123".
  const size_t first_digit = n < 0 ? 1 : 0;
  for (size_t at = text.size(); at > first_digit + 3;) {
    at -= 3;
    text.insert(at, 1, ',');
  }
  return text;
}

std::string SettingLine(const ComparisonSetting& setting) {
  std::string line = setting.cpu + ", " + setting.compiler + ", " + setting.libraries +
                     ", load average " + setting.load;
  // The parts that follow appear only when they say something: an empty backend text or a single
  // run adds nothing.
  if (!setting.backends.empty()) line += ", " + setting.backends;
  if (setting.repetitions > 1) line += Printf(", median of %d runs", setting.repetitions);
  return line;
}

std::string ComparisonTable(std::vector<ComparisonRow> rows, const std::vector<std::string>& orders,
                            const std::string& baseline_label) {
  // `rows` is taken by value, so sorting leaves the caller's order alone.
  SortFastestFirst(rows);
  const std::vector<double> baseline = BaselineNs(rows, orders.size(), baseline_label);
  std::string header = "| conversion | writes | values per run |";
  std::string rule = "|---|---|--:|";
  for (const std::string& order : orders) {
    // Two columns for one order, as "ns, sorted" and "×, sorted"; the rule line must gain the same
    // two, or Markdown does not see a table.
    header.append(" ns, ").append(order).append(" | ×, ").append(order).append(" |");
    rule += "--:|--:|";
  }
  std::string table = header + "\n" + rule + "\n";
  for (const ComparisonRow& row : rows) {
    const std::string fault = row.fault.empty() ? "" : " (**" + row.fault + "**)";
    table += "| " + row.label + fault + " | " + row.output + " | " +
             WithCommas(row.values_per_run) + " |";
    for (size_t order = 0; order < orders.size(); ++order) {
      table.append(" ").append(Nanoseconds(row.ns[order])).append(" | ");
      // The ratio is to the baseline's time in this same order, so the baseline row itself reads
      // 1.00 where it was timed.
      table.append(Ratio(row.ns[order], baseline[order])).append(" |");
    }
    table += "\n";
  }
  return table;
}

std::string RatioTable(const std::vector<ComparisonRow>& rows, const std::vector<RowRatio>& ratios,
                       const std::vector<std::string>& orders) {
  const auto find = [&rows](const std::string& label) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&label](const ComparisonRow& row) {
      return row.label == label;
    });
    // Points into `rows`, which stays unchanged while the lines are built; null when no row has
    // the label.
    return found != rows.end() ? &*found : nullptr;
  };
  std::string lines;
  for (const RowRatio& ratio : ratios) {
    const ComparisonRow* const row = find(ratio.row);
    const ComparisonRow* const other = find(ratio.other);
    // A ratio may name a row that this run or build does not have; its line is left out and the
    // others keep their order.
    if (row == nullptr || other == nullptr) continue;
    lines += "| " + ratio.row + " | " + ratio.other + " |";
    for (size_t order = 0; order < orders.size(); ++order) {
      const double ns = row->ns[order], other_ns = other->ns[order];
      if (std::isnan(ns) || std::isnan(other_ns)) {
        lines += " – |";
      } else if (ratio.times_faster && other_ns >= ns) {
        // Dividing the other way round keeps the figure at 1 or above: 2 ns against 36 ns reads
        // "18× faster", and equal times read "1.00× faster".
        lines.append(" ").append(Ratio(other_ns, ns)).append("× faster |");
      } else {
        // Slower, even where a speed-up was looked for: said as the time it takes.
        lines.append(" ").append(Ratio(ns, other_ns)).append("× the time |");
      }
    }
    lines += "\n";
  }
  // Tested before the header is made, so that no table without lines appears.
  if (lines.empty()) return "";
  std::string header = "| conversion | against |";
  std::string rule = "|---|---|";
  for (const std::string& order : orders) {
    header.append(" ").append(order).append(" |");
    rule += "--:|";
  }
  return header + "\n" + rule + "\n" + lines;
}

std::string ComparisonChart(std::vector<ComparisonRow> rows, const std::vector<std::string>& orders,
                            const ComparisonSetting& setting, const std::string& title,
                            const std::string& baseline_label) {
  SortFastestFirst(rows);
  const std::vector<double> baseline = BaselineNs(rows, orders.size(), baseline_label);
  // A light and a dark shade for the two orders; the baseline's red, a faulty row's grey.
  static constexpr const char* kShades[3][2] = {
      {"#a9c4ec", "#3b6fc4"}, {"#f0a29f", "#c9302c"}, {"#d0d0d0", "#8c8c8c"}};
  constexpr int kBarWidth = 420, kBarHeight = 14, kBarGap = 2, kTop = 78, kFontSize = 13;
  // With two orders a row takes 2 × 16 + 10 = 42 pixels, the last 10 of them setting it apart from
  // its neighbours.
  const int row_height = static_cast<int>(orders.size()) * (kBarHeight + kBarGap) + 10;

  // Each bar's figures, and the room that the longest label and figures take.
  const auto figures = [&](const ComparisonRow& row, size_t order) {
    std::string text = Nanoseconds(row.ns[order]) + " ns";
    if (!std::isnan(baseline[order])) text += " (" + Ratio(row.ns[order], baseline[order]) + "×)";
    // The fault is said once for a row, beside its last order's bar.
    if (order + 1 == orders.size() && !row.fault.empty()) text += ", " + row.fault;
    return text;
  };
  // Measured before anything is drawn, because the left edge of the bars and the width of the
  // picture depend on the longest texts.
  double label_width = 0, figures_width = 0;
  for (const ComparisonRow& row : rows) {
    label_width = std::max(label_width, TextWidth(row.label, kFontSize));
    for (size_t order = 0; order < orders.size(); ++order) {
      figures_width = std::max(figures_width, TextWidth(figures(row, order), kFontSize));
    }
  }
  // Labels end 8 pixels before the bars, which leaves at least 12 free at the left edge.
  const double bars_left = std::ceil(label_width) + 20;
  const std::string heading = title + ": ns per conversion (log scale, shorter is faster)";
  // The widest of three: labels with bars and figures, the heading (a tenth more for bold) and the
  // setting line.
  const int width = static_cast<int>(std::ceil(
      std::max({bars_left + kBarWidth + 8 + figures_width + 10, TextWidth(heading, 15) * 1.1 + 20,
                TextWidth(SettingLine(setting), 11) + 20})));

  // Whole decades of nanoseconds around every figure.
  double low = 1, high = 10;
  for (const ComparisonRow& row : rows) {
    for (const double ns : row.ns) {
      if (std::isnan(ns)) continue;
      // Times must be above zero for the logarithm. 0.65 moves `low` to 0.1 and 240 moves `high`
      // to 1000; starting from 1 and 10 keeps at least one decade, so the scale never divides by
      // zero.
      low = std::min(low, std::pow(10, std::floor(std::log10(ns))));
      high = std::max(high, std::pow(10, std::ceil(std::log10(ns))));
    }
  }
  const double decades = std::log10(high / low);
  // From 0.1 to 1000 there are 4 decades, so 10 ns lies 420 × 2 / 4 = 210 pixels into the bars.
  const auto x = [&](double ns) { return bars_left + kBarWidth * std::log10(ns / low) / decades; };
  const int axis_bottom = kTop + row_height * static_cast<int>(rows.size());
  const int height = axis_bottom + 30;

  std::string svg = Printf(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "font-family=\"sans-serif\" font-size=\"%d\">\n",
      width, height, kFontSize);
  svg += Printf("<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width, height);
  svg += "<text x=\"10\" y=\"20\" font-size=\"15\" font-weight=\"bold\">" + EscapeXml(heading) +
         "</text>\n";
  svg += "<text x=\"10\" y=\"40\" font-size=\"11\" fill=\"#555\">" +
         EscapeXml(SettingLine(setting)) + "</text>\n";
  // The legend: one swatch per order.
  double legend_x = 10;
  for (size_t order = 0; order < orders.size(); ++order) {
    svg += Printf("<rect x=\"%.1f\" y=\"50\" width=\"12\" height=\"12\" fill=\"%s\"/>\n", legend_x,
                  kShades[0][order % 2]);
    svg += Printf("<text x=\"%.1f\" y=\"61\">", legend_x + 18) + EscapeXml(orders[order]) +
           "</text>\n";
    legend_x += 18 + TextWidth(orders[order], kFontSize) + 24;
  }
  // The small margin keeps the last line when repeated multiplication by 10 has drifted just above
  // `high`.
  for (double tick = low; tick <= high * 1.001; tick *= 10) {
    svg += Printf(
        "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#ddd\"/>\n"
        "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\" fill=\"#555\">%g ns</text>\n",
        x(tick), kTop - 4, x(tick), axis_bottom, x(tick), axis_bottom + 16, tick);
  }
  int y = kTop;
  for (const ComparisonRow& row : rows) {
    const bool is_baseline = row.label == baseline_label;
    // The baseline is tested first, so it keeps its red even when it has a fault.
    const auto& shades = kShades[is_baseline ? 1 : row.fault.empty() ? 0 : 2];
    svg += Printf("<text x=\"%.1f\" y=\"%d\" text-anchor=\"end\"%s>", bars_left - 8,
                  y + row_height / 2 + 2, is_baseline ? " font-weight=\"bold\"" : "") +
           EscapeXml(row.label) + "</text>\n";
    for (size_t order = 0; order < orders.size(); ++order) {
      const double ns = row.ns[order];
      const int bar_y = y + 4 + static_cast<int>(order) * (kBarHeight + kBarGap);
      // The bar's place comes from its order, so an untimed one leaves a gap and the others do not
      // move.
      if (std::isnan(ns)) continue;
      // A time equal to `low` would have no width; one pixel keeps it visible.
      svg +=
          Printf("<rect x=\"%.1f\" y=\"%d\" width=\"%.1f\" height=\"%d\" fill=\"%s\"/>\n",
                 bars_left, bar_y, std::max(1.0, x(ns) - bars_left), kBarHeight, shades[order % 2]);
      svg += Printf("<text x=\"%.1f\" y=\"%d\" font-size=\"12\">", x(ns) + 6, bar_y + 11) +
             EscapeXml(figures(row, order)) + "</text>\n";
    }
    y += row_height;
  }
  svg += "</svg>\n";
  return svg;
}
