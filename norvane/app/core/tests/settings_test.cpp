// The settings kept between runs: names, order, defaults, rounding and the mends.
#include "settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dialog_fixture.h"
#include "dialog_state.h"
#include "ini_settings.h"

namespace norvane {
namespace {

using testing::StartedState;

double Degrees(double radians) { return radians * degreesPerRadian; }

// With an empty store each value reads as missing, so what is left after loading is the set of
// defaults.
TEST(Settings, FreshUserDefaults) {
  DialogState s;
  MemorySettings empty;
  LoadSettings(s, empty);
  EXPECT_DOUBLE_EQ(Degrees(s.m_longitude), -90.0);
  EXPECT_DOUBLE_EQ(Degrees(s.m_latitude), 45.0);
  EXPECT_EQ(s.m_datumIndex, 13);
  EXPECT_EQ(s.m_view.m_skin, 1);
  EXPECT_TRUE(s.m_view.m_graticule);
  EXPECT_EQ(s.m_view.m_scale, 1.0f);
  EXPECT_EQ(s.m_catalogue, Catalogue::current);  // today's field for a new user
  EXPECT_EQ(s.m_elevationKm, 0.0);
  EXPECT_TRUE(s.m_view.m_legend);
  // The order of the reads is compared as well as the names. It differs from the order of writing,
  // where Grid comes after Dtm, so a new setting has to be added to both lists.
  EXPECT_EQ(empty.reads, (std::vector<std::string>{"Lon", "LonMin", "Lat", "LatMin", "Skin", "Grid", "Dat", "Dtm",
                                                   "Scale", "Sides", "Models", "ElevationMm", "Legend",
                                                   "ModelFile"}));
  EXPECT_EQ(s.m_modelFileAtStart, "");
}

// The minutes are rounded to whole ones and a 60 is not carried into the degrees: 90 59.7' W is
// stored as -90 and 60. The sign is kept with the degrees, and the minutes stay positive.
TEST(Settings, WriteOrderAndValues) {
  auto s = StartedState({2011, 100});
  s->applyEdit(kLongitudeMinutes, "59.7");  // 90 59.7' W
  MemorySettings store;
  SaveSettings(*s, store);
  EXPECT_EQ(store.writes, (std::vector<std::string>{"Lon", "LonMin", "Lat", "LatMin", "Skin", "Dat", "Dtm", "Grid",
                                                    "Scale", "Sides", "Models", "ElevationMm", "Legend",
                                                    "ModelFile"}));
  EXPECT_EQ(store.texts["ModelFile"], "");  // no model file
  EXPECT_EQ(store.values["Lon"], -90);
  EXPECT_EQ(store.values["LonMin"], 60);
  EXPECT_EQ(store.values["Lat"], 45);
  EXPECT_EQ(store.values["LatMin"], 0);
  EXPECT_EQ(store.values["Dtm"], 13);
  EXPECT_EQ(store.values["Grid"], 1);
  // The zoom is stored in hundredths, so 1.0 becomes 100.
  EXPECT_EQ(store.values["Scale"], 100);
  EXPECT_EQ(store.values["Sides"], 1);
  // The 32 bits of the float date.
  const float date = s->m_date;
  std::uint32_t bits;
  // Copying the bytes gives the bit pattern of the float; a conversion would give the number 2011
  // instead. The date is narrowed to single precision first, as the store keeps only 32 bits.
  std::memcpy(&bits, &date, 4);
  EXPECT_EQ(store.values["Dat"], bits);
}

// Saves the place LONGITUDE, LATITUDE (degrees) and the zoom, loads them back.
void RoundTrip(double longitude, double latitude, float scale, SettingsStore& store, DialogState& back) {
  // The state is not started, so apart from the place and the zoom it saves a new DialogState's
  // values.
  DialogState s;
  s.m_longitude = longitude * radiansPerDegree;
  s.m_latitude = latitude * radiansPerDegree;
  s.m_view.m_scale = scale;
  SaveSettings(s, store);
  LoadSettings(back, store);
}

TEST(Settings, RoundTrips) {
  struct Case {
    double longitude, latitude;
    float scale;
    double longitudeBack, latitudeBack;
    float scaleBack;
  } cases[] = {
      {12 + 59.7 / 60, 45, 1.0f, 13.0, 45, 1.0f},        // whole minutes: 12 59.7' is 13 00'
      {0.5, 0.25, 1.05f, 0.5, 0.25, 1.05f},               // 0 30' E stays east (the mend); zoom 1.05 stays
      {-0.5, -0.25, 2.0f, -0.5, -0.25, 2.0f},
      {-90.5, -45.5, 5.99f, -90.5, -45.5, 5.99f},
      {179.999, 89.999, 1.0f, 180.0, 90.0, 1.0f},
  };
  for (const Case& c : cases) {
    MemorySettings store;
    DialogState back;
    RoundTrip(c.longitude, c.latitude, c.scale, store, back);
    // The small tolerance allows for the conversion between degrees and radians; the zoom has to
    // come back as exactly the same float.
    EXPECT_NEAR(Degrees(back.m_longitude), c.longitudeBack, 1e-12) << c.longitude;
    EXPECT_NEAR(Degrees(back.m_latitude), c.latitudeBack, 1e-12) << c.latitude;
    EXPECT_EQ(back.m_view.m_scale, c.scaleBack) << c.scale;
  }
}

// The elevation is kept to the millimetre, the legend's switch as 1 or 0; an elevation the
// models refuse reads as missing (0), any other legend value than 0 as shown.
TEST(Settings, ElevationAndLegend) {
  // Kilometres times 1e6 are millimetres, rounded to the nearest: -0.0314159 km is -31415.9 mm and
  // is stored as -31416, while 0.4 mm becomes 0. The heights 600 km and -1 km are the ends of the
  // accepted range.
  struct Case {
    double elevationKm;
    bool legend;
    std::int64_t storedMm;
  } cases[] = {{2.5, false, 2500000}, {-0.0314159, true, -31416}, {600.0, true, 600000000},
               {-1.0, false, -1000000}, {0.0000004, true, 0}};
  for (const Case& c : cases) {
    DialogState s;
    s.m_elevationKm = c.elevationKm;
    s.m_view.m_legend = c.legend;
    MemorySettings store;
    SaveSettings(s, store);
    EXPECT_EQ(store.values["ElevationMm"], c.storedMm) << c.elevationKm;
    EXPECT_EQ(store.values["Legend"], c.legend ? 1 : 0);
    DialogState back;
    LoadSettings(back, store);
    EXPECT_DOUBLE_EQ(back.m_elevationKm, c.storedMm / 1e6) << c.elevationKm;
    EXPECT_EQ(back.m_view.m_legend, c.legend);
  }
  // The first two values are one millimetre beyond either end.
  for (std::int64_t mm : {600000001LL, -1000001LL, 5000000000LL}) {
    MemorySettings store;
    store.values = {{"ElevationMm", mm}, {"Legend", 7}};
    DialogState s;
    // A height other than the default is set first, so the 0 below proves that loading replaces it
    // and does not merely leave the field alone.
    s.m_elevationKm = 3;
    LoadSettings(s, store);
    EXPECT_EQ(s.m_elevationKm, 0.0) << mm;
    EXPECT_TRUE(s.m_view.m_legend);
  }
}

TEST(Settings, StoreWithoutSidesReadsAsBefore) {
  // Written by an earlier version: nine values only. 0 30' comes back west and south.
  MemorySettings store;
  // A stored degree of 0 has no sign, so without Sides there is nothing to tell east from west,
  // and the place falls to the negative side. The zoom is taken as it stands: 104 is 1.04.
  store.values = {{"Lon", 0}, {"LonMin", 30}, {"Lat", 0}, {"LatMin", 15}, {"Scale", 104}};
  DialogState s;
  LoadSettings(s, store);
  EXPECT_DOUBLE_EQ(Degrees(s.m_longitude), -0.5);
  EXPECT_DOUBLE_EQ(Degrees(s.m_latitude), -0.25);
  EXPECT_EQ(s.m_view.m_scale, 1.04f);
}

// Each value is put alone into an empty store, so all four settings must show their defaults,
// whether the value was refused or missing. The numbers beyond 32 bits must be refused before they
// are narrowed: the low 32 bits of 1 << 40 are 0, which would pass as a datum index.
TEST(Settings, ValuesTheDialogCannotUseReadAsMissing) {
  struct Case {
    const char* name;
    std::int64_t value;
  } cases[] = {{"Dtm", 24},  {"Dtm", -1},    {"Scale", 0},  {"Scale", -100}, {"Scale", 1},
               {"Scale", 99}, {"Lon", 181},   {"Lat", -91},  {"Lon", 5000000000LL}, {"Dtm", 1LL << 40}};
  for (const Case& c : cases) {
    MemorySettings store;
    store.values[c.name] = c.value;
    DialogState s;
    LoadSettings(s, store);
    EXPECT_EQ(s.m_datumIndex, 13) << c.name << " " << c.value;
    EXPECT_EQ(s.m_view.m_scale, 1.0f) << c.name << " " << c.value;
    EXPECT_DOUBLE_EQ(Degrees(s.m_longitude), -90.0) << c.name << " " << c.value;
    EXPECT_DOUBLE_EQ(Degrees(s.m_latitude), 45.0) << c.name << " " << c.value;
  }
  // A Lat of 89 with 90 minutes goes beyond the pole: missing too.
  MemorySettings store;
  // 89 degrees and 90 minutes make 90.5. The sum is what counts: 89 degrees and 60 minutes make
  // exactly 90 and are accepted.
  store.values = {{"Lat", 89}, {"LatMin", 90}};
  DialogState s;
  LoadSettings(s, store);
  EXPECT_DOUBLE_EQ(Degrees(s.m_latitude), 45.0);
}

TEST(Settings, GridReadsTheLowByteAndDWordsReadSigned) {
  MemorySettings store;
  // The low byte of 0x7F00 is 0, so the graticule is off although the whole number is not 0. Dtm 0
  // is the lowest index and must not be mistaken for a missing value.
  store.values = {{"Grid", 0x7F00}, {"Lon", 0xFFFFFFA6LL}, {"Skin", 4}, {"Dtm", 0}, {"Models", 1}};
  DialogState s;
  LoadSettings(s, store);
  EXPECT_FALSE(s.m_view.m_graticule);
  EXPECT_DOUBLE_EQ(Degrees(s.m_longitude), -90.0);  // 0xFFFFFFA6 is -90 as a 32-bit value
  EXPECT_EQ(s.m_view.m_skin, 4);
  EXPECT_EQ(s.m_datumIndex, 0);
  EXPECT_EQ(s.m_catalogue, Catalogue::current);
}

TEST(IniSettings, WritesAGroupAndKeepsOtherLines) {
  const std::string path = ::testing::TempDir() + "norvane_settings_test.ini";
  {
    std::ofstream out(path);
    out << "[General]\nother=x\n\n[3.0.0.0]\nLon=12\nLat=bad\n";
  }
  IniSettingsFile file(path, "3.0.0.0");
  EXPECT_EQ(file.read("Lon"), 12);
  EXPECT_EQ(file.read("Lat"), std::nullopt);
  EXPECT_EQ(file.read("other"), std::nullopt);
  file.write("Lat", -45);
  file.write("Dtm", 3);
  std::string message;
  ASSERT_TRUE(file.save(message)) << message;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Lat is replaced on its own line, and Dtm, which was not there, is added at the end of the
  // group.
  EXPECT_EQ(text.str(), "[General]\nother=x\n\n[3.0.0.0]\nLon=12\nLat=-45\nDtm=3\n");
  // A file that does not exist behaves like an empty one.
  IniSettingsFile fresh(::testing::TempDir() + "norvane_settings_missing.ini", "3.0.0.0");
  EXPECT_EQ(fresh.read("Lon"), std::nullopt);
  std::remove(path.c_str());
}

// A name in the scratch folder that no other test run uses at the same time.
std::string ScratchName(const std::string& name) {
  return ::testing::TempDir() + name + "-" + std::to_string(getpid());
}

// The same key stands in two groups with different values, so the group lines have to be
// recognised under each line end as well. The last line has no end at all and must still be read.
TEST(IniSettings, ReadsLinesEndedByLfCrLfOrCr) {
  const std::string path = ScratchName("norvane_settings_line_ends.ini");
  for (const char* end : {"\n", "\r\n", "\r"}) {
    {
      std::ofstream out(path, std::ios::binary);
      out << "[General]" << end << "Lon=1" << end << "[3.0.0.0]" << end << "Lon=12" << end << "Lat=-7" << end
          << "Scale=150";
    }
    IniSettingsFile file(path, "3.0.0.0");
    // Only the two-character string has something other than its terminator at index 1.
    SCOPED_TRACE(end[1] ? "CR LF" : end[0] == '\r' ? "CR" : "LF");
    EXPECT_EQ(file.read("Lon"), 12);
    EXPECT_EQ(file.read("Lat"), -7);
    EXPECT_EQ(file.read("Scale"), 150);
    EXPECT_TRUE(file.notRead().empty());
  }
  std::remove(path.c_str());
}

// A settings file that is no regular file, or larger than 64 KiB, is not read (the
// defaults are used) and is not replaced: what it holds is unknown.
TEST(IniSettings, FilesThatAreNotSettingsAreNeitherReadNorReplaced) {
  const std::string folder = ScratchName("norvane_settings_folder");
  std::filesystem::create_directories(folder);
  const std::string large = ScratchName("norvane_settings_large.ini");
  const std::string fifo = ScratchName("norvane_settings_fifo");
  // mkfifo fails if the name exists, so a leftover is removed first.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string content = "[3.0.0.0]\nLon=12\n";
  // The file starts with a valid group and is one byte over the limit. Lon reading as missing thus
  // shows that the whole file is refused, not cut at 64 KiB.
  content.resize(64 * 1024 + 1, '#');
  std::ofstream(large, std::ios::binary) << content;
  struct Case {
    std::string path;
    const char* why;
  } cases[] = {{"/dev/zero", "is not a regular file"},
               {folder, "is not a regular file"},
               {fifo, "is not a regular file"},
               {large, "is larger than 64 KiB"}};
  for (const Case& c : cases) {
    // /dev/zero has no end, and a plain open of a FIFO for reading waits for a writer. The kind of
    // file must be found out before anything is read, or the constructor would not return in time.
    const auto start = std::chrono::steady_clock::now();
    IniSettingsFile file(c.path, "3.0.0.0");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
    EXPECT_EQ(file.notRead(), c.why) << c.path;
    EXPECT_EQ(file.read("Lon"), std::nullopt) << c.path;
    // The write itself reports nothing; the refusal comes from save, with the same reason that
    // notRead gives.
    file.write("Lon", 5);
    std::string message;
    EXPECT_FALSE(file.save(message)) << c.path;
    EXPECT_EQ(message, "the settings file '" + c.path + "' " + c.why + ": it was not read and is not replaced");
  }
  // A save that put a new file in place of the old one would turn the device or the FIFO into a
  // regular file, so their kinds are checked, and the size of the large file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(std::filesystem::file_size(large), content.size());
  // One byte less is read.
  content.resize(64 * 1024);
  std::ofstream(large, std::ios::binary | std::ios::trunc) << content;
  IniSettingsFile largest(large, "3.0.0.0");
  EXPECT_EQ(largest.read("Lon"), 12);
  std::filesystem::remove_all(folder);
  std::remove(large.c_str());
  std::remove(fifo.c_str());
}

// A replacement for write in which every call fails, so not a single byte is written. The reason
// in errno is what the message of save ends with.
ssize_t DiskFull(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

TEST(IniSettings, AFailedSaveKeepsTheOldFileByteForByte) {
  const std::string folder = ScratchName("norvane_settings_full");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/Norvane.conf";
  // The old file has CR LF line ends, so the comparison would also notice a rewrite that only
  // changed the line ends.
  const std::string old = "[3.0.0.0]\r\nLon=-90\r\nLat=45\r\n";
  std::ofstream(path, std::ios::binary) << old;
  const FileWriteCalls full{DiskFull, ::fsync};
  IniSettingsFile file(path, "3.0.0.0", full);
  DialogState s;
  LoadSettings(s, file);
  SaveSettings(s, file);
  std::string message;
  EXPECT_FALSE(file.save(message));
  EXPECT_EQ(message, "cannot write the settings file '" + path + "': No space left on device");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), old);
  // One entry means that no temporary file is left beside the old settings.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  // A folder that does not exist: the file cannot be made.
  IniSettingsFile nowhere(folder + "/missing/Norvane.conf", "3.0.0.0");
  // A missing file, even in a missing folder, does not count as one that could not be read. The
  // error appears only on saving, which does not create the folder.
  EXPECT_TRUE(nowhere.notRead().empty());
  nowhere.write("Lon", 1);
  EXPECT_FALSE(nowhere.save(message));
  EXPECT_EQ(message, "cannot write the settings file '" + folder + "/missing/Norvane.conf': No such file or directory");
  std::filesystem::remove_all(folder);
}

// Blanks around a number are ignored, but the rest must be a whole number: 1.5 is refused and not
// cut to 1. The twenty nines exceed the 64-bit range, whose upper end is about 9.2e18, and are
// refused and not clamped.
TEST(IniSettings, StoredNumbers) {
  EXPECT_EQ(ParseStoredNumber(" 42 "), 42);
  EXPECT_EQ(ParseStoredNumber("-7"), -7);
  EXPECT_EQ(ParseStoredNumber("1.5"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber(""), std::nullopt);
  EXPECT_EQ(ParseStoredNumber("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace norvane
