// The help both command-line programs print on places, CSV and CSV headers, word for
// word: the rules of the record layer itself.
#pragma once

namespace records {

// The paragraphs on -w, --csv and an input's CSV header, each preceded by a blank line.
extern const char* const kPlacesAndCsvHelp;

}  // namespace records
