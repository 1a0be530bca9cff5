/*
 * Finds the spans of dates by asking MakeModelForDate itself, so the choice of models is not
 * repeated here. ModelSegments gathers the dates where that choice can change, RowServing probes
 * each one, and neighbouring spans of the same row are joined.
 */
#include "model_segments.h"

#include <algorithm>
#include <memory>

#include "magnet1.h"
#include "model_choice.h"

namespace norvane {

namespace {

// UTF-8 of a label (the labels are ASCII).
std::string LabelText(const wchar_t* label) {
  std::string text;
  for (const wchar_t* c = label; *c; ++c) text += static_cast<char>(*c < 0x80 ? *c : L'?');
  return text;
}

}  // namespace

const CatalogueEntry* RowServing(double date, Catalogue catalogue) {
  std::wstring message;
  // Height 0 is within the accepted -1 to 600 km, so a message left here concerns the date.
  const std::unique_ptr<magnet1> model = MakeModelForDate(date, 0.0, 0.0, 0.0, &message, catalogue);
  return message.empty() ? model->catalogueRow : nullptr;
}

std::vector<ModelSegment> ModelSegments(Catalogue catalogue) {
  // Every date where the models' choice can change.
  const ModelDateRange range = ModelDates(catalogue);
  std::vector<double> dates = {range.first, range.end, FirstExtrapolatedDate(catalogue)};
  for (const CatalogueEntry& row : ModelCatalogue(catalogue)) {
    dates.push_back(row.validFrom);
    dates.push_back(row.validTo);
    dates.push_back(row.epoch);
    dates.push_back(double(row.epoch) + row.epochStep);
  }
  std::sort(dates.begin(), dates.end());
  // Needs the sort, as std::unique drops only adjacent equals; a repeated date would make an empty
  // span.
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());

  std::vector<ModelSegment> segments;
  for (std::size_t i = 0; i + 1 < dates.size(); ++i) {
    const CatalogueEntry* row = RowServing(dates[i], catalogue);
    if (!row) continue;
    // The adjoining end matters too: a row met again after a skipped span starts a new segment.
    if (!segments.empty() && segments.back().row == row && segments.back().to == dates[i]) {
      segments.back().to = dates[i + 1];
      continue;
    }
    segments.push_back({LabelText(row->label), dates[i], dates[i + 1], row});
  }
  return segments;
}

}  // namespace norvane
