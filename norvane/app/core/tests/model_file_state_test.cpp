// The dialog's state with a model file (File, Open Model File): opening one, a file that
// fails changing nothing, the date inputs over the file's years, closing it, and the
// file remembered in the settings, with the fall-back at start when it no longer serves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "control_ids.h"
#include "dialog_fixture.h"
#include "dialog_state.h"
#include "history_state.h"
#include "ini_settings.h"
#include "report.h"
#include "settings.h"

namespace norvane {
namespace {

using testing::StartedState;

const std::string kPublishedFile = NORVANE_TEST_WMM2025_COF;

// A folder of the test's own, removed at its end.
class Folder {
 public:
  Folder() : path_(std::filesystem::temp_directory_path() / ("norvane-model-file-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The published WMM2025 file under HEADER, written to PATH.
std::string WriteRenamed(const std::string& path, const std::string& header) {
  std::string text = Contents(kPublishedFile);
  text.replace(0, text.find('\n'), header);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string ModelName(const DialogState& s) { return std::string(s.m_model->modelName.begin(), s.m_model->modelName.end()); }

// Whether the model in use is the one of the model file: the published file's model
// bears the catalogue's label, WMM2025.
bool FromTheFile(const DialogState& s) { return s.m_modelFile && s.m_model->catalogueRow == s.m_modelFile->row; }

TEST(ModelFileState, OpeningAFileServesItsYears) {
  auto s = StartedState({2026, 180});
  EXPECT_EQ(ModelName(*s), "WMM2025");
  const std::string declination = s->text(kDeclinationText);
  s->takeWrittenControls();
  std::string message;
  const CatalogueEntry* catalogueRow = s->m_model->catalogueRow;
  ASSERT_TRUE(s->openModelFile(kPublishedFile, message)) << message;
  EXPECT_EQ(ModelName(*s), "WMM2025");
  EXPECT_TRUE(FromTheFile(*s));
  EXPECT_EQ(s->text(kDeclinationText), declination);  // the same coefficients
  EXPECT_EQ(s->models().file, s->m_modelFile->row);
  const std::vector<int> written = s->takeWrittenControls();
  EXPECT_NE(std::find(written.begin(), written.end(), kDateEdit), written.end());
  EXPECT_NE(std::find(written.begin(), written.end(), kDeclinationText), written.end());
  // Earlier dates are the catalogue's.
  s->spin(kDateSpin, 5);  // five years back
  EXPECT_EQ(ModelName(*s), "WMM2020");
  EXPECT_FALSE(FromTheFile(*s));
  s->applyEdit(kDateEdit, "2030");
  EXPECT_EQ(ModelName(*s), "WMM2025");
  EXPECT_TRUE(FromTheFile(*s));
  EXPECT_EQ(s->text(kDateEdit), "2030.00");
  s->closeModelFile();
  EXPECT_EQ(ModelName(*s), "WMM2025");
  EXPECT_EQ(s->m_model->catalogueRow, catalogueRow);
  EXPECT_FALSE(s->m_modelFile);
}

TEST(ModelFileState, AFileThatFailsChangesNothing) {
  Folder folder;
  const std::string broken = folder.file("broken.cof");
  std::ofstream(broken) << "2025.0 WMM-2025 11/13/2024\n 1 0 -29351.8 0.0 12.0 0.0\n 1 1 -1410.8\n";
  auto s = StartedState({2026, 180});
  std::string message;
  ASSERT_TRUE(s->openModelFile(kPublishedFile, message));
  s->applyEdit(kDateEdit, "2027.25");
  const magnet1* model = s->m_model.get();
  const double date = s->m_date;
  s->takeWrittenControls();
  for (const std::string& path : {broken, folder.file("absent.cof"), folder.file("")}) {
    EXPECT_FALSE(s->openModelFile(path, message));
    EXPECT_EQ(s->m_model.get(), model);
    EXPECT_EQ(s->m_date, date);
    EXPECT_EQ(s->m_modelFile->path, kPublishedFile);
    EXPECT_TRUE(s->takeWrittenControls().empty());
  }
  std::string brokenMessage;
  s->openModelFile(broken, brokenMessage);
  EXPECT_EQ(brokenMessage, broken + ":3: the line does not parse: expected the six fields 'n m g h gdot hdot', found "
                                    "' 1 1 -1410.8'");
}

// The built-in models end before 2015: with a file of 2030 the date spinner steps across
// the years between, a typed date among them goes to the nearer side, and closing the
// file brings the date back into the catalogue's span.
TEST(ModelFileState, TheDateStepsAcrossYearsNoModelServes) {
  Folder folder;
  const std::string later = WriteRenamed(folder.file("WMM2030.COF"), "2030.0 WMM-2030 12/10/2029");
  auto s = StartedState({2011, 100}, Catalogue::builtin);
  std::string message;
  ASSERT_TRUE(s->openModelFile(later, message)) << message;
  s->applyEdit(kDateEdit, "2014.99");
  s->spin(kDateSpin, -1);  // up a year
  EXPECT_EQ(s->text(kDateEdit), "2030.00");
  EXPECT_EQ(ModelName(*s), "WMM2030");
  EXPECT_TRUE(FromTheFile(*s));
  s->spin(kDateSpin, -1);
  EXPECT_EQ(s->text(kDateEdit), "2031.00");
  s->spin(kDateSpin, 1);
  s->spin(kDateSpin, 1);  // down across the years between
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
  EXPECT_EQ(ModelName(*s), "WMM2010");
  s->applyEdit(kDateEdit, "2026");
  EXPECT_EQ(s->text(kDateEdit), "2030.00");
  s->applyEdit(kDateEdit, "2018");
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
  s->applyEdit(kDateEdit, "2040");
  EXPECT_EQ(s->text(kDateEdit), "2035.00");
  s->closeModelFile();
  EXPECT_EQ(s->text(kDateEdit), "2014.99");
  EXPECT_EQ(ModelName(*s), "WMM2010");
}

// A file of 2022 takes its years from the catalogue: a date spun into them from the
// catalogue's WMM2020, which still serves them, gets the file's model.
TEST(ModelFileState, AFileWithinTheCataloguesYearsTakesThem) {
  Folder folder;
  const std::string file = WriteRenamed(folder.file("WMM2022.COF"), "2022.0 WMM-2022 01/01/2022");
  auto s = StartedState({2021, 0});
  EXPECT_EQ(ModelName(*s), "WMM2020");
  std::string message;
  ASSERT_TRUE(s->openModelFile(file, message));
  EXPECT_EQ(ModelName(*s), "WMM2020");  // 2021 is before its epoch
  s->spin(kDateSpin, -1);
  EXPECT_EQ(ModelName(*s), "WMM2022");
  EXPECT_TRUE(FromTheFile(*s));
  s->applyEdit(kDateEdit, "2027.5");
  EXPECT_EQ(ModelName(*s), "WMM2025");
}

TEST(ModelFileState, TheFileIsRememberedAndOneThatNoLongerServesFallsBack) {
  Folder folder;
  const std::string copy = folder.file("WMM.COF");
  std::filesystem::copy_file(kPublishedFile, copy);
  MemorySettings store;
  {
    auto s = StartedState({2027, 0});
    std::string message;
    ASSERT_TRUE(s->openModelFile(copy, message));
    SaveSettings(*s, store);
  }
  EXPECT_EQ(store.texts["ModelFile"], std::filesystem::absolute(copy).string());
  {
    DialogState s;
    LoadSettings(s, store);
    EXPECT_EQ(s.m_modelFileAtStart, copy);
    s.startUp({2027, 0});
    EXPECT_EQ(s.takeStartUpMessage(), "");
    ASSERT_TRUE(s.m_modelFile);
    EXPECT_EQ(ModelName(s), "WMM2025");
    EXPECT_TRUE(FromTheFile(s));
    EXPECT_TRUE(s.m_modelFileAtStart.empty());
  }
  std::ofstream(copy, std::ios::trunc) << "2025.0 WMM-2025 11/13/2024\n";
  DialogState s;
  LoadSettings(s, store);
  s.startUp({2027, 0});
  EXPECT_EQ(s.takeStartUpMessage(),
            "The model file of the last session cannot be used (" + copy +
                ":1: no end line: the file ends without the line of nines after its last term); the models of the "
                "catalogue are used: World Magnetic Model to 2030.");
  EXPECT_EQ(s.takeStartUpMessage(), "");  // once
  EXPECT_FALSE(s.m_modelFile);
  EXPECT_EQ(ModelName(s), "WMM2025");
  EXPECT_EQ(MapInfoText(s).find("Model file"), std::string::npos);
  SaveSettings(s, store);
  EXPECT_EQ(store.texts["ModelFile"], "");
}

// The window "Declination over Time" follows the models: a model file's years are its
// segment, and the title names it.
TEST(ModelFileState, TheHistoryFollowsTheModelFile) {
  auto s = StartedState({2026, 180});
  HistoryState history;
  history.follow(*s);
  std::string message;
  ASSERT_TRUE(s->openModelFile(kPublishedFile, message));
  EXPECT_TRUE(history.follow(*s).series);
  const FieldSeries& series = history.series();
  ASSERT_FALSE(series.segments.empty());
  EXPECT_EQ(series.segments.back().label, "WMM2025");
  EXPECT_EQ(series.segments.back().row, s->m_modelFile->row);
  EXPECT_EQ(series.segments.back().from, 2025.0);
  EXPECT_EQ(series.points.back().date, 2030.0);
  EXPECT_EQ(series.segments[series.points.back().segment].row, s->m_modelFile->row);
  EXPECT_EQ(history.windowTitle(),
            "Declination over Time \u2014 45.00000\u00B0 N, 90.00000\u00B0 W \u2014 World Magnetic Model to 2030, and "
            "WMM-2025 from a file");
  const CatalogueEntry* fileRow = s->m_modelFile->row;
  s->closeModelFile();
  EXPECT_TRUE(history.follow(*s).series);
  EXPECT_EQ(history.series().segments.back().label, "WMM2025");
  EXPECT_NE(history.series().segments.back().row, nullptr);
  EXPECT_NE(history.series().segments.back().row, fileRow);  // the catalogue's
}

// A path with any bytes comes back from the settings file as it was written.
TEST(ModelFileState, PathsRoundTripThroughTheSettingsFile) {
  Folder folder;
  const std::string ini = folder.file("Norvane.conf");
  const std::string paths[] = {"/data/models/WMM.COF", " leading and trailing blanks ", "back\\slash\\x41",
                               "line\nbreak\rand\ttab", "", "caf\xC3\xA9/WMM=2030.COF"};
  for (const std::string& path : paths) {
    {
      IniSettingsFile store(ini, "3.0.0.0");
      store.write("Lon", 12);
      store.writeText("ModelFile", path);
      std::string message;
      ASSERT_TRUE(store.save(message)) << message;
    }
    IniSettingsFile back(ini, "3.0.0.0");
    EXPECT_EQ(back.readText("ModelFile"), path);
    EXPECT_EQ(back.read("Lon"), 12);
  }
  EXPECT_NE(Contents(ini).find("ModelFile=caf\xC3\xA9/WMM=2030.COF\n"), std::string::npos);
  // A broken escape reads as missing.
  std::ofstream(ini, std::ios::trunc) << "[3.0.0.0]\nModelFile=a\\qb\n";
  EXPECT_EQ(IniSettingsFile(ini, "3.0.0.0").readText("ModelFile"), std::nullopt);
}

}  // namespace
}  // namespace norvane
