// A model read from its coefficient file (file_model.h) and the choice of models with it
// (model_choice.h): the published WMM2025 and WMMHR2025 files give the catalogue's own
// rows and values bit for bit, the file serves its five years and the catalogue the rest.
#include "file_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "annual_change.h"
#include "field_sampler.h"
#include "field_uncertainty.h"
#include "magnet1.h"
#include "model_choice.h"

namespace norvane {
namespace {

const std::string kDataDir = NORVANE_FIELD_DATA_DIR;
const std::string kHighResolutionFile = NORVANE_FIELD_WMMHR_FILE;
constexpr double kDegree = 0.017453292519943295;

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The published WMM2025 file with HEADER as its first line: a later model of the same
// coefficients, as a test stands in for WMM2030.
const CatalogueEntry& Renamed(const std::string& header) {
  std::string text = Text(kDataDir + "/WMM2025.COF");
  text.replace(0, text.find('\n'), header);
  return FileModelRow(ParseCofText(text, "renamed.cof"));
}

// The catalogue row of CATALOGUE labelled LABEL.
const CatalogueEntry& CatalogueRow(Catalogue catalogue, const wchar_t* label) {
  for (const CatalogueEntry& row : ModelCatalogue(catalogue))
    if (std::wcscmp(row.label, label) == 0) return row;
  throw std::runtime_error("no such row");
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(std::span<const double> a, std::span<const double> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Labelled as the catalogue labels it (the header's name without its hyphen), named as
// its file names it.
TEST(FileModel, APublishedFileGivesTheCatalogueRow) {
  struct Case {
    std::string path;
    Catalogue catalogue;
    const wchar_t* label;
    const char* name;  // the published header's
  };
  const Case cases[] = {
      {kDataDir + "/WMM2025.COF", Catalogue::current, L"WMM2025", "WMM-2025"},
      {kHighResolutionFile, Catalogue::hr, L"WMMHR2025", "WMMHR-2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileModel file = LoadModelFile(c.path);
    const CatalogueEntry& built = CatalogueRow(c.catalogue, c.label);
    const CatalogueEntry& read = *file.row;
    EXPECT_EQ(file.name, c.name);
    EXPECT_EQ(file.releaseDate, "11/13/2024");
    EXPECT_EQ(LabelOf(read), LabelOf(built));
    EXPECT_EQ(FileModelName(read), c.name);
    EXPECT_EQ(FileModelName(built), LabelOf(built));  // a catalogue row: its label
    EXPECT_EQ(read.kind, built.kind);
    EXPECT_EQ(read.epoch, built.epoch);
    EXPECT_EQ(read.validFrom, built.validFrom);
    EXPECT_EQ(read.validTo, built.validTo);
    EXPECT_EQ(read.epochStep, built.epochStep);
    EXPECT_EQ(read.mainDegree, built.mainDegree);
    EXPECT_EQ(read.svDegree, built.svDegree);  // WMMHR2025's secular variation: 15
    EXPECT_TRUE(SameBits(read.mainSet, built.mainSet));
    EXPECT_TRUE(SameBits(read.secondSet, built.secondSet));
    EXPECT_EQ(read.ellipsoid.a2, built.ellipsoid.a2);
    EXPECT_EQ(read.ellipsoid.b2, built.ellipsoid.b2);
    EXPECT_EQ(read.errorModel, built.errorModel);
    EXPECT_EQ(read.secularVariation, built.secularVariation);
    EXPECT_EQ(read.firstConventions, built.firstConventions);
    EXPECT_EQ(read.servesValidTo, built.servesValidTo);
  }
}

// The field models of the file against the catalogue's, element for element, with the
// annual changes, the uncertainties and a field skin's samples.
void ExpectSameEvaluation(const ModelChoice& fromFile, Catalogue catalogue, double date, double latitude,
                          double longitude, double height) {
  SCOPED_TRACE(testing::Message() << date << ' ' << latitude << ' ' << longitude << ' ' << height);
  std::wstring fileMessage, catalogueMessage;
  const auto file = MakeModelForDate(date, longitude * kDegree, latitude * kDegree, height, &fileMessage, fromFile);
  const auto built =
      MakeModelForDate(date, longitude * kDegree, latitude * kDegree, height, &catalogueMessage, catalogue);
  ASSERT_EQ(file->catalogueRow, fromFile.file);
  ASSERT_TRUE(fileMessage.empty() && catalogueMessage.empty());
  for (auto member : {&magnet1::x, &magnet1::y, &magnet1::z, &magnet1::horizontal, &magnet1::total,
                      &magnet1::declination, &magnet1::inclination})
    EXPECT_TRUE(SameBits((*file).*member, (*built).*member)) << (*file).*member << ' ' << (*built).*member;
  const auto fileChange = AnnualChangeOf(*file);
  const auto builtChange = AnnualChangeOf(*built);
  ASSERT_TRUE(fileChange && builtChange);
  EXPECT_EQ(std::memcmp(&*fileChange, &*builtChange, sizeof(AnnualChange)), 0);
  const auto fileSigma = UncertaintyOf(*file);
  const auto builtSigma = UncertaintyOf(*built);
  ASSERT_TRUE(fileSigma && builtSigma);
  EXPECT_EQ(std::memcmp(&*fileSigma, &*builtSigma, sizeof(FieldUncertainty)), 0);
  double fileD = 0, fileF = 0, builtD = 0, builtF = 0;
  ASSERT_TRUE(FieldSampler(*file).sample(0.3, -0.8, height, fileD, fileF));
  ASSERT_TRUE(FieldSampler(*built).sample(0.3, -0.8, height, builtD, builtF));
  EXPECT_TRUE(SameBits(fileD, builtD) && SameBits(fileF, builtF));
}

TEST(FileModel, EvaluatesAsTheCatalogueBitForBit) {
  const ModelChoice wmm(Catalogue::current, LoadModelFile(kDataDir + "/WMM2025.COF").row);
  for (double date : {2025.0, 2025.37, 2026.9999, 2027.5, 2029.2, 2030.0})
    for (double latitude : {-90.0, -64.2, -0.5, 0.0, 35.69, 80.0, 89.99999, 90.0})
      for (double height : {-1.0, 0.0, 100.0, 600.0}) ExpectSameEvaluation(wmm, Catalogue::current, date, latitude, 51.39, height);
  // The high-resolution model, fewer points (degree 133).
  const ModelChoice hr(Catalogue::hr, LoadModelFile(kHighResolutionFile).row);
  for (double date : {2025.0, 2027.25, 2030.0})
    for (double latitude : {-89.5, -33.87, 46.3, 90.0}) ExpectSameEvaluation(hr, Catalogue::hr, date, latitude, 151.21, 2.5);
}

TEST(FileModel, AModelReadAgainIsTheRowItGaveBefore) {
  const CatalogueEntry* first = LoadModelFile(kDataDir + "/WMM2025.COF").row;
  EXPECT_EQ(LoadModelFile(kDataDir + "/WMM2025.COF").row, first);
  const CatalogueEntry& later = Renamed("    2030.0            WMM-2030        12/10/2029");
  EXPECT_NE(&later, first);
  EXPECT_EQ(&Renamed("2030.0 WMM-2030 01/01/2030"), &later);  // the release date is no part of the model
  EXPECT_NE(&Renamed("2030.0 WMM-2030x 12/10/2029"), &later);
  EXPECT_EQ(later.validFrom, 2030.0f);
  EXPECT_EQ(later.validTo, 2035.0f);
  // The same label from another name as written: another row, each named as its file
  // names it.
  const CatalogueEntry& unhyphenated = Renamed("2030.0 WMM2030 12/10/2029");
  EXPECT_NE(&unhyphenated, &later);
  EXPECT_EQ(LabelOf(later), "WMM2030");
  EXPECT_EQ(LabelOf(unhyphenated), "WMM2030");
  EXPECT_EQ(FileModelName(later), "WMM-2030");
  EXPECT_EQ(FileModelName(unhyphenated), "WMM2030");
}

// The label is the name without its hyphens, all of them; a name of hyphens alone keeps
// them, so that the model column is never empty.
TEST(FileModel, TheLabelIsTheNameWithoutItsHyphens) {
  struct Case {
    const char* name;
    const char* label;
  };
  const Case cases[] = {
      {"WMM-2030", "WMM2030"}, {"WMMHR-2030", "WMMHR2030"}, {"WMM-2015v2", "WMM2015v2"}, {"A-B-C-", "ABC"},
      {"EMM2017", "EMM2017"},  {"-", "-"},                  {"---", "---"},
  };
  for (const Case& c : cases) {
    const CatalogueEntry& row = Renamed(std::string("2030.0 ") + c.name + " 12/10/2029");
    EXPECT_EQ(LabelOf(row), c.label) << c.name;
    EXPECT_EQ(FileModelName(row), c.name);
  }
}

// The error model by the model's name: the catalogue's own where it has the model, the
// newest of its kind for a later World Magnetic Model, none for another model.
TEST(FileModel, TheErrorModelFollowsTheModelsName) {
  const ErrorModel* wmm2025 = CatalogueRow(Catalogue::current, L"WMM2025").errorModel;
  const ErrorModel* wmm2020 = CatalogueRow(Catalogue::current, L"WMM2020").errorModel;
  const ErrorModel* wmm2015 = CatalogueRow(Catalogue::current, L"WMM2015v2").errorModel;
  const ErrorModel* hr2025 = CatalogueRow(Catalogue::hr, L"WMMHR2025").errorModel;
  ASSERT_TRUE(wmm2025 && wmm2020 && wmm2015 && hr2025);
  struct Case {
    const char* name;
    const ErrorModel* errors;
  };
  const Case cases[] = {
      {"WMM-2020", wmm2020},  {"WMM2020", wmm2020},    {"WMM-2015v2", wmm2015}, {"WMM-2015", wmm2015},
      {"WMM-2030", wmm2025},  {"WMMHR-2030", hr2025},  {"WMMHR-2025", hr2025},  {"IGRF-14", nullptr},
      {"EMM2017", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Renamed(std::string("2025.0 ") + c.name + " 11/13/2024").errorModel, c.errors) << c.name;
}

TEST(FileModel, TheSecularVariationIsKeptToItsHighestDegreeOtherThanZero) {
  const std::string header = "2030.0 TEST-1 01/01/2029\n";
  const std::string end = "9999\n";
  const CofModel flat = ParseCofText(header +
                                         " 1 0 -29000.0 0.0 12.0 0.0\n 1 1 -1400.0 4500.0 0.0 0.0\n"
                                         " 2 0 -2500.0 0.0 0.0 0.0\n 2 1 2900.0 -3000.0 0.0 0.0\n"
                                         " 2 2 1680.0 -750.0 0.0 0.0\n" + end,
                                     "t.cof");
  const CatalogueEntry& row = FileModelRow(flat);
  EXPECT_EQ(row.mainDegree, 2);
  EXPECT_EQ(row.svDegree, 1);
  EXPECT_EQ(row.secondSet.size(), 3u);
  // The model moves with its degree 1 alone: g(1,0) by 12 nT a year.
  std::wstring message;
  const auto start = MakeModelForDate(2030.0, 0, 0, 0, &message, ModelChoice(Catalogue::current, &row));
  const auto later = MakeModelForDate(2034.0, 0, 0, 0, &message, ModelChoice(Catalogue::current, &row));
  ASSERT_TRUE(message.empty());
  EXPECT_NE(start->x, later->x);
  double coefficients[kCoefficientCount];
  std::int32_t degree = 0;
  later->computeCoefficients(coefficients, degree);
  EXPECT_EQ(degree, 2);
  EXPECT_EQ(coefficients[0], -29000.0 + 4 * 12.0);
  EXPECT_EQ(coefficients[7], -750.0);
}

// A later model with the current catalogue: the file serves its epoch to five years
// after, the catalogue every earlier date.
TEST(ModelChoiceWithAFile, TheFileServesItsFiveYearsAndTheCatalogueTheRest) {
  const CatalogueEntry& wmm2030 = Renamed("2030.0 WMM-2030 12/10/2029");
  const ModelChoice models(Catalogue::current, &wmm2030);
  const ModelDateRange range = ModelDates(models);
  EXPECT_EQ(range.first, 1600.0f);
  EXPECT_EQ(range.end, 2035.0f);
  EXPECT_TRUE(range.endServed);
  EXPECT_EQ(range.lastInput, 2035.0f);
  EXPECT_EQ(ServedDatesText(models), "1600 to 2035");
  EXPECT_EQ(ModelChoiceTitle(models), "World Magnetic Model to 2030, and WMM-2030 from a file");
  struct Case {
    double date;
    const char* label;  // of the model made for the date; "" when the date is refused
  };
  const Case cases[] = {
      {1600.0, "BGS1600"}, {2029.9999, "WMM2025"}, {2030.0, "WMM2030"}, {2032.123, "WMM2030"},
      {2035.0, "WMM2030"}, {2035.0001, ""},        {1599.99, ""},
  };
  for (const Case& c : cases) {
    std::wstring message;
    const auto model = MakeModelForDate(c.date, 0.2, 0.4, 0, &message, models);
    EXPECT_EQ(message.empty() ? LabelOf(*model->catalogueRow) : std::string(), c.label) << c.date;
    EXPECT_EQ(message.empty() && model->catalogueRow == &wmm2030, c.date >= 2030.0 && *c.label) << c.date;
    EXPECT_EQ(ModelsServeDate(c.date, models), *c.label != '\0') << c.date;
    EXPECT_EQ(HeldModelDate(c.date, models), c.date);
  }
  EXPECT_EQ(BoundModelDate(2040, models), 2035.0);
  EXPECT_EQ(BoundModelDate(2033.5, models), 2033.5);
  // The start-up takes the file's model for a date it serves.
  std::wstring message;
  EXPECT_EQ(MakeStartupModel(2031.5, 0, 0, 0, &message, models)->catalogueRow, &wmm2030);
  EXPECT_EQ(LabelOf(*MakeStartupModel(2026, 0, 0, 0, &message, models)->catalogueRow), "WMM2025");
}

// A file of 2022 inside the catalogue's span: it takes its five years from the catalogue,
// and a model of the catalogue that still accepts such a date is not the one chosen.
TEST(ModelChoiceWithAFile, AFileWithinTheCataloguesSpanTakesItsYears) {
  const CatalogueEntry& wmm2022 = Renamed("2022.0 WMM-2022 01/01/2022");
  const ModelChoice models(Catalogue::current, &wmm2022);
  std::wstring message;
  const auto before = MakeModelForDate(2021.5, 0.2, 0.4, 0, &message, models);
  EXPECT_EQ(LabelOf(*before->catalogueRow), "WMM2020");
  EXPECT_EQ(LabelOf(*MakeModelForDate(2024.5, 0.2, 0.4, 0, &message, models)->catalogueRow), "WMM2022");
  EXPECT_EQ(LabelOf(*MakeModelForDate(2027.0001, 0.2, 0.4, 0, &message, models)->catalogueRow), "WMM2025");
  EXPECT_TRUE(ModelChosenForDate(*before, models));
  before->date = 2023.0;
  before->evaluate(&message);
  EXPECT_TRUE(message.empty());  // WMM2020 serves 2023 ...
  EXPECT_FALSE(ModelChosenForDate(*before, models));  // ... but the file is chosen for it
  EXPECT_EQ(ModelDates(models).end, 2030.0f);
  EXPECT_EQ(ServedDatesText(models), "1600 to 2030");
}

// The built-in models end before 2015: with a file of 2030 the years between are served
// by neither, and the date inputs step across them.
TEST(ModelChoiceWithAFile, AGapBetweenTheCatalogueAndTheFileIsStepppedAcross) {
  const CatalogueEntry& wmm2030 = Renamed("2030.0 WMM-2030 12/10/2029");
  const ModelChoice models(Catalogue::builtin, &wmm2030);
  EXPECT_EQ(ServedDatesText(models), "1600 to before 2015 and 2030 to 2035");
  EXPECT_EQ(ModelDates(models).end, 2035.0f);
  EXPECT_FALSE(ModelsServeDate(2015.0, models));
  EXPECT_FALSE(ModelsServeDate(2029.999, models));
  EXPECT_TRUE(ModelsServeDate(2014.99, models));
  std::wstring message;
  MakeModelForDate(2020, 0, 0, 0, &message, models);
  EXPECT_EQ(message, kDateRangeMessage);
  // The built-in models hold their dates in single precision, the file its own in double.
  EXPECT_EQ(HeldModelDate(2012.3, models), double(2012.3f));
  EXPECT_EQ(HeldModelDate(2031.3, models), 2031.3);
  const double lastBuiltIn = double(2014.99f);
  struct Case {
    double date, years, stepped;
  };
  const Case steps[] = {
      {lastBuiltIn, 1, 2030.0}, {2030.0, -1, lastBuiltIn}, {2031.5, -1, 2030.5},
      {2013.5, 1, 2014.5},      {2034.5, 1, 2035.0},       {2014.5, 0.25, double(2014.75f)},
  };
  for (const Case& c : steps) EXPECT_EQ(StepModelDate(c.date, c.years, models), c.stepped) << c.date << ' ' << c.years;
  struct Bound {
    double date, bounded;
  };
  const Bound bounds[] = {{2020.0, lastBuiltIn}, {2024.0, 2030.0}, {2040.0, 2035.0}, {1500.0, 1600.0}, {2032.0, 2032.0}};
  for (const Bound& b : bounds) EXPECT_EQ(BoundModelDate(b.date, models), b.bounded) << b.date;
}

}  // namespace
}  // namespace norvane
