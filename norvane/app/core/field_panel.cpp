#include "field_panel.h"

#include <cmath>

#include "annual_change.h"
#include "edit_text.h"
#include "field_uncertainty.h"
#include "magnet1.h"

namespace norvane {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr const char* kNone = "\u2014";  // em dash: the model gives no such number

struct RowNames {
  const char* code;
  const char* name;
  bool angle;
};
constexpr RowNames kRows[kPanelRowCount] = {
    {"D", "Declination D", true}, {"I", "Inclination I", true}, {"H", "Horizontal H", false},
    {"X", "North X", false},      {"Y", "East Y", false},       {"Z", "Vertical Z", false},
    {"F", "Total F", false},      {"GMA", "Grid magnetic angle", true},
};

bool AngleDefined(double radians) { return radians != kUndefinedAngle && std::isfinite(radians); }

std::optional<double> Finite(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Degrees from radians where the angle and the number are defined.
std::optional<double> Degrees(bool defined, double radians) {
  if (!defined || std::isnan(radians)) return std::nullopt;
  return radians * kDegreesPerRadian;
}

// A number held where printf's fixed formats keep it within the report's line.
double Bounded(double value, double limit) { return std::fmax(-limit, std::fmin(limit, value)); }

}  // namespace

const char* PanelCode(int row) { return row >= 0 && row < kPanelRowCount ? kRows[row].code : ""; }
const char* PanelName(int row) { return row >= 0 && row < kPanelRowCount ? kRows[row].name : ""; }
bool PanelRowIsAngle(int row) { return row >= 0 && row < kPanelRowCount && kRows[row].angle; }

std::array<PanelNumbers, kPanelRowCount> FieldPanelNumbers(const magnet1& model, double convergenceDegrees) {
  std::array<PanelNumbers, kPanelRowCount> rows{};
  const bool defined[2] = {AngleDefined(model.declination), AngleDefined(model.inclination)};
  // One column (value, change or uncertainty) from its seven numbers in the rows' order,
  // the angles in radians: an angle's number only where the angle itself is defined.
  auto fill = [&](std::optional<double> PanelNumbers::*column, const std::array<double, 7>& numbers) {
    for (int row = 0; row < 7; ++row)
      rows[row].*column = row < 2 ? Degrees(defined[row], numbers[row]) : Finite(numbers[row]);
  };
  fill(&PanelNumbers::value, {model.declination, model.inclination, model.horizontal, model.x, model.y, model.z,
                              model.total});
  if (const std::optional<AnnualChange> c = AnnualChangeOf(model))
    fill(&PanelNumbers::change, {c->declination, c->inclination, c->horizontal, c->x, c->y, c->z, c->total});
  // The declination's uncertainty may be infinite (no horizontal field): shown as beyond
  // 90 degrees.
  if (const std::optional<FieldUncertainty> u = UncertaintyOf(model))
    fill(&PanelNumbers::uncertainty, {u->declination, u->inclination, u->horizontal, u->x, u->y, u->z, u->total});
  // Grid north to magnetic north: the convergence turns true north from grid north, the
  // declination magnetic north from true north; only the declination moves with time.
  PanelNumbers& gma = rows[kPanelGridMagnetic];
  if (rows[kPanelDeclination].value && std::isfinite(convergenceDegrees)) {
    gma.value = *rows[kPanelDeclination].value - convergenceDegrees;
    gma.change = rows[kPanelDeclination].change;
    gma.uncertainty = rows[kPanelDeclination].uncertainty;
  }
  return rows;
}

std::string DegreesMinutesSide(double degrees, char east, char west) {
  if (!std::isfinite(degrees)) return kNone;
  // Whole minutes, held where a long holds them (no angle of the dialog comes near).
  const long minutes = static_cast<long>(std::round(std::fmin(std::fabs(degrees) * 60, 1e9)));
  std::string text = CFormat("%ld\u00B0 %ld\u2032", minutes / 60, minutes % 60);
  if (minutes > 0) text += std::string(" ") + (degrees > 0 ? east : west);
  return text;
}

std::array<PanelTexts, kPanelRowCount> FieldPanelTexts(const std::array<PanelNumbers, kPanelRowCount>& numbers) {
  std::array<PanelTexts, kPanelRowCount> texts;
  for (int row = 0; row < kPanelRowCount; ++row) {
    const PanelNumbers& n = numbers[row];
    PanelTexts& t = texts[row];
    if (PanelRowIsAngle(row)) {
      t.value = n.value ? CFormat("%.2f\u00B0", Bounded(*n.value, 1e6)) : kNone;
      // Arc-minutes a year, as the World Magnetic Model's tables give the angles' rates.
      t.change = n.change ? CFormat("%+.1f\u2032/yr", Bounded(*n.change * 60, 1e9)) : kNone;
      if (!n.uncertainty)
        t.uncertainty = kNone;
      else if (!(*n.uncertainty < 90))
        t.uncertainty = "\u00B1 >90\u00B0";
      else
        t.uncertainty = CFormat("\u00B1 %.2f\u00B0", *n.uncertainty);
    } else {
      t.value = n.value ? CFormat("%.1f nT", Bounded(*n.value, 1e12)) : kNone;
      t.change = n.change ? CFormat("%+.1f nT/yr", Bounded(*n.change, 1e12)) : kNone;
      t.uncertainty = n.uncertainty ? CFormat("\u00B1 %.0f nT", Bounded(*n.uncertainty, 1e12)) : kNone;
    }
  }
  for (int row : {kPanelDeclination, kPanelGridMagnetic})
    texts[row].side = numbers[row].value ? DegreesMinutesSide(*numbers[row].value, 'E', 'W') : std::string();
  return texts;
}

std::array<std::string, 1 + kPanelRowCount> FieldReportLines(const magnet1& model, double convergenceDegrees) {
  std::array<std::string, 1 + kPanelRowCount> lines;
  // The name is the catalogue's own (ASCII), cut to what a line holds.
  lines[0] = "Magnetic Model, " + Utf8FromWide(model.modelName).substr(0, 40);
  const std::array<PanelNumbers, kPanelRowCount> numbers = FieldPanelNumbers(model, convergenceDegrees);
  for (int row = 0; row < kPanelRowCount; ++row) {
    const PanelNumbers& n = numbers[row];
    const bool angle = PanelRowIsAngle(row);
    std::string line = std::string(PanelName(row)) + ", ";
    if (!n.value)
      line += "undefined";
    else
      line += angle ? CFormat("%10.2f deg", Bounded(*n.value, 1e6)) : CFormat("%10.1f nT", Bounded(*n.value, 1e9));
    line += ", ";
    if (!n.change)
      line += "change unavailable";
    else
      line += angle ? CFormat("%+8.3f deg/yr", Bounded(*n.change, 1e4)) : CFormat("%+8.1f nT/yr", Bounded(*n.change, 1e6));
    lines[1 + row] = line;
  }
  return lines;
}

}  // namespace norvane
