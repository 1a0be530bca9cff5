// norvane-cli series --plot: the PNG and SVG files open, hold the window's chart (the
// same drawing, byte for byte), and a write that fails leaves the target as it was.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "chart_files.h"
#include "cli_test_support.h"
#include "field_series.h"
#include "test_folder.h"

namespace norvane::cli {
namespace {

constexpr double kDeg = 0.017453292519943295;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Svg {
  bool parsed = false;
  QString root, title, width, height;
  QStringList texts;
  int paths = 0;
};

Svg ReadSvg(const std::string& bytes) {
  Svg svg;
  QXmlStreamReader xml(QByteArray::fromStdString(bytes));
  QString element;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      element = xml.name().toString();
      if (svg.root.isEmpty()) {
        svg.root = element;
        svg.width = xml.attributes().value(QStringLiteral("width")).toString();
        svg.height = xml.attributes().value(QStringLiteral("height")).toString();
      }
      if (element == QStringLiteral("path")) ++svg.paths;
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      const QString text = xml.text().toString().trimmed();
      if (element == QStringLiteral("title")) svg.title = text;
      svg.texts << text;
    }
  }
  svg.parsed = !xml.hasError();
  return svg;
}

TEST(SeriesPlot, ThePngOpensAndIsTheWindowsChart) {
  TestFolder folder;
  const std::string png = folder.Path("london.png");
  const CliRun r = RunCommand({"series", "--place", "51.5", "-0.13", "--plot", png, "--mark", "2011.27"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_TRUE(r.err.empty()) << r.err;
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 1200);
  EXPECT_EQ(image.height(), 720);
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

  // The chart the window saves for the same series: the same bytes (drawn here in an
  // application of the same offscreen platform).
  char name[] = "test", option[] = "-platform", platform[] = "offscreen";
  char* argv[] = {name, option, platform, nullptr};
  int argc = 3;
  const QGuiApplication app(argc, argv);
  const SeriesDates dates = MakeSeriesDates(std::nullopt, std::nullopt, 0.1, Catalogue::current);
  const FieldSeries series = ComputeFieldSeries({51.5 * kDeg, -0.13 * kDeg, 0.0}, Catalogue::current, dates, false);
  HistoryChartContent content;
  content.series = &series;
  content.markedDate = 2011.27;
  const QByteArray expected = ChartPng(content, 1200, 720);
  EXPECT_EQ(Contents(png), expected.toStdString());

  // Another size, element and catalogue.
  const CliRun small = RunCommand({"series", "--place", "-33.87", "151.21", "--models", "igrf", "--element",
                                   "total", "--size", "640", "400", "--plot", png});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(640, 400));
}

TEST(SeriesPlot, TheSvgParsesWithItsTitleLabelsAndCurve) {
  TestFolder folder;
  const std::string svgPath = folder.Path("tehran.SVG");
  const CliRun r = RunCommand({"series", "--place", "35.6892", "51.389", "--element", "inclination", "--plot", svgPath});
  ASSERT_EQ(r.status, 0) << r.err;
  const Svg svg = ReadSvg(Contents(svgPath));
  ASSERT_TRUE(svg.parsed);
  EXPECT_EQ(svg.root, QStringLiteral("svg"));
  EXPECT_EQ(svg.title, QStringLiteral("Inclination at 35.68920° N, 51.38900° E — World Magnetic Model to 2030"));
  EXPECT_GT(svg.paths, 0);
  // current: the historical models, IGRF-14's sets before 2015, the World Magnetic Models.
  for (const char* text : {"BGS1600", "BGS1850", "IGRF1900", "DGRF1945", "DGRF1995", "DGRF2010", "WMM2015v2",
                           "WMM2025", "1600", "1900", "Year", "Inclination (°, down positive)"})
    EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(text))) << text;
  // ... and none of the built-in catalogue's own sets.
  for (const char* text : {"IGRF00", "DGRF95", "WMM2000", "WMM2010"})
    EXPECT_FALSE(svg.texts.contains(QString::fromUtf8(text))) << text;
  EXPECT_FALSE(svg.width.isEmpty());
}

TEST(SeriesPlot, AFailedWriteLeavesTheTargetAsItWas) {
  TestFolder folder;
  const std::string target = folder.Path("chart.png");
  {
    std::ofstream old(target, std::ios::binary);
    old << "an older file, longer than nothing";
  }
  // Into a folder that does not exist.
  const std::string missing = folder.Path("no such folder/chart.svg");
  const CliRun r = RunCommand({"series", "--place", "0", "0", "--plot", missing});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "norvane-cli series: cannot write '" + missing + "': No such file or directory\n");
  // A folder by the name of the target.
  std::filesystem::create_directory(folder.Path("folder.png"));
  const CliRun onFolder = RunCommand({"series", "--place", "0", "0", "--plot", folder.Path("folder.png")});
  EXPECT_EQ(onFolder.status, 3);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("folder.png")));
  EXPECT_EQ(Contents(target), "an older file, longer than nothing");
  // Replaced whole when the write succeeds, and nothing left beside it.
  ASSERT_EQ(RunCommand({"series", "--place", "0", "0", "--plot", target}).status, 0);
  EXPECT_FALSE(QImage(QString::fromStdString(target)).isNull());
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"chart.png", "folder.png"}));
}

}  // namespace
}  // namespace norvane::cli
