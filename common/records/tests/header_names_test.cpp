/*
 * Checks how CSV header names are normalised, which alternative names a column answers to, and how
 * ReadHeader maps a command's columns to field positions or refuses a header with an exact
 * message.
 */
#include "records/header_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_errors.h"

namespace records {
namespace {

TEST(HeaderNames, ComparedWithoutCaseAndBlanks) {
  EXPECT_EQ(NormalName(" La t\tItude "), "latitude");
  EXPECT_EQ(NormalName("Höhe"), "h\xc3\xb6he");  // letters beyond ASCII are left as they are
  EXPECT_EQ(NamesOf("lat"), (std::vector<std::string>{"lat", "latitude"}));
  EXPECT_EQ(NamesOf("lon"), (std::vector<std::string>{"lon", "long", "lng", "longitude"}));
  EXPECT_EQ(NamesOf("height"), (std::vector<std::string>{"height", "h", "alt", "altitude", "elevation"}));
  // The name asked for comes first and the others keep their order, so "h" moves ahead of
  // "height".
  EXPECT_EQ(NamesOf("h"), (std::vector<std::string>{"h", "height", "alt", "altitude", "elevation"}));
  EXPECT_EQ(NamesOf("date"), (std::vector<std::string>{"date", "time", "year"}));
  EXPECT_EQ(NamesOf("easting"), (std::vector<std::string>{"easting", "x"}));
  EXPECT_EQ(NamesOf("northing"), (std::vector<std::string>{"northing", "y"}));
  EXPECT_EQ(NamesOf("zone"), (std::vector<std::string>{"zone"}));
  EXPECT_EQ(NamesOf("eij"), (std::vector<std::string>{"eij"}));  // a name of its own only
  EXPECT_EQ(NamesText("lat"), "lat (or latitude)");
  EXPECT_EQ(NamesText("zone"), "zone");
}

// Its answer is not what matters here: a non-null test marks the column as one a header may lack.
bool Optional(const std::string&, const std::string*) { return true; }

TEST(ReadHeader, FindsEachColumnOnceByItsNames) {
  const std::vector<Column> grid{{"easting"}, {"northing"}, {"scale", ColumnKind::Number, Optional}, {"zone"}};
  HeaderColumns found = ReadHeader("ID, Zone ,Y,X", grid);
  // Indexed by the command's columns, not by the header's fields: easting is found as X in field
  // 3, northing as Y in field 2, and the absent optional scale gives npos instead of an error.
  EXPECT_EQ(found.fieldOf, (std::vector<std::size_t>{3, 2, std::string::npos, 1}));
  EXPECT_EQ(found.rawNames, (std::vector<std::string>{"ID", " Zone ", "Y", "X"}));
  found = ReadHeader("\"easting\",northing,SCALE,zone", grid);
  EXPECT_EQ(found.fieldOf, (std::vector<std::size_t>{0, 1, 2, 3}));
  // Raw names keep their quotes, blanks and case, although matching ignores them.
  EXPECT_EQ(found.rawNames.front(), "\"easting\"");

  // The second header lacks both scale and zone, but only zone is reported because scale is
  // optional. In the third, x and easting are two names of one column, and the message counts
  // fields from 1. The last has only empty names, which match nothing.
  const struct {
    const char* header;
    const char* message;
  } refused[] = {
      {"e,n,z", "the CSV header names none of the columns this command reads; it looks for easting (or x); "
                "northing (or y); scale; zone"},
      {"x,y,id", "the CSV header has no column for zone"},
      {"x,easting,y,zone", "the CSV header names easting twice: 'x' (field 1) and 'easting' (field 2)"},
      {",,", "the CSV header names none of the columns this command reads; it looks for easting (or x); "
             "northing (or y); scale; zone"},
  };
  for (const auto& r : refused) {
    try {
      ReadHeader(r.header, grid);
      // Reached only when the header was accepted; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << r.header;
    } catch (const InputError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
}

}  // namespace
}  // namespace records
