#include "model_segments.h"

#include <algorithm>
#include <memory>

#include "magnet1.h"
#include "model_choice.h"

namespace norvane {

const CatalogueEntry* RowServing(double date, const ModelChoice& models) {
  std::wstring message;
  const std::unique_ptr<magnet1> model = MakeModelForDate(date, 0.0, 0.0, 0.0, &message, models);
  return message.empty() ? model->catalogueRow : nullptr;
}

std::vector<ModelSegment> ModelSegments(const ModelChoice& models) {
  // Every date where the models' choice can change.
  const ModelDateRange range = ModelDates(models);
  std::vector<double> dates = {range.first, range.end, FirstExtrapolatedDate(models.catalogue)};
  auto addRow = [&dates](const CatalogueEntry& row) {
    dates.push_back(row.validFrom);
    dates.push_back(row.validTo);
    dates.push_back(row.epoch);
    dates.push_back(double(row.epoch) + row.epochStep);
  };
  for (const CatalogueEntry& row : ModelCatalogue(models.catalogue)) addRow(row);
  if (models.file) addRow(*models.file);
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());

  std::vector<ModelSegment> segments;
  for (std::size_t i = 0; i + 1 < dates.size(); ++i) {
    if (dates[i] < range.first || dates[i + 1] > range.end) continue;
    const CatalogueEntry* row = RowServing(dates[i], models);
    if (!segments.empty() && segments.back().row == row && segments.back().to == dates[i]) {
      segments.back().to = dates[i + 1];
      continue;
    }
    segments.push_back({row ? LabelOf(*row) : std::string(kNoModelLabel), dates[i], dates[i + 1], row});
  }
  return segments;
}

}  // namespace norvane
