// norvane-cli render: the picture it writes is the renderer's, for the state given on
// the command line; and the command line's mistakes.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "field_colours.h"
#include "field_legend.h"
#include "globe_renderer.h"
#include "pixel_font.h"
#include "model_choice.h"
#include "view_geometry.h"
#include "world_pictures.h"

namespace norvane::cli {
namespace {

constexpr double kDeg = 0.017453292519943295;

// A folder of its own for the pictures of one test.
struct Folder {
  std::filesystem::path path;
  explicit Folder(const std::string& name)
      // The process id keeps runs of the tests at the same time (other build folders on
      // the machine) out of each other's files.
      : path(std::filesystem::temp_directory_path() /
             ("norvane_render_test_" + std::to_string(::getpid()) + "_" + name)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& file) const { return (path / file).string(); }
};

QImage Read(const std::string& file) { return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32); }

// The view drawn directly by the renderer, as the dialog draws it, with the models a new
// user has (and the legend on the field skins, as render draws it by default).
QImage Expected(int width, int height, int skin, int zoom, bool graticule, double lonDeg, double latDeg,
                double date, int seed, bool legend = true) {
  ViewState view;
  SetUpView(view, width, height);
  ApplyZoom(view, zoom);
  view.m_skin = skin;
  view.m_graticule = graticule;
  const QImage picture = BuiltInWorldPicture(PictureNumber(skin));
  std::wstring message;
  auto model = MakeModelForDate(date, lonDeg * kDeg, latDeg * kDeg, 0.0, &message, kDefaultCatalogue);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  GlobeScene scene{&view, lonDeg * kDeg, latDeg * kDeg, PictureOf(picture), seed, model.get(), 0.0};
  scene.legend = legend;
  GlobeRenderer(2).draw(BufferOf(image), scene);
  return image;
}

TEST(RenderCommand, WritesTheRenderersPictureForEverySkin) {
  Folder folder("skins");
  for (int skin = 1; skin <= 5; ++skin)
    for (auto [zoom, graticule] : {std::pair{0, true}, {100, false}}) {
      const std::string file = folder / ("skin" + std::to_string(skin) + ".png");
      const CliRun run = RunCommand({"render", "--skin", std::to_string(skin), "--zoom", std::to_string(zoom),
                                     "--graticule", graticule ? "on" : "off", "--place", "10", "50", "--date",
                                     "1987.5", "--stars", "12", "--size", "160", "120", "-o", file});
      ASSERT_EQ(run.status, 0) << run.err;
      const QImage written = Read(file);
      ASSERT_EQ(written.size(), QSize(160, 120));
      EXPECT_TRUE(written == Expected(160, 120, skin, zoom, graticule, 10, 50, 1987.5, 12)) << skin << ' ' << zoom;
    }
}

TEST(RenderCommand, DefaultsAreTheDialogsView) {
  Folder folder("defaults");
  const CliRun run = RunCommand({"render", "--stars", "off", "-o", folder / "view.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage written = Read(folder / "view.png");
  EXPECT_EQ(written.size(), QSize(kDialogViewWidth, kDialogViewHeight));
  EXPECT_TRUE(written == Expected(kDialogViewWidth, kDialogViewHeight, 1, 0, true, -90, 45, 2010.0f, -1));
  EXPECT_EQ(written.pixel(0, 0), qRgb(0, 0, 0));  // no stars: a black sky
  EXPECT_EQ(written.pixel(205, 205), qRgb(255, 0, 0));  // the centre dot
}

// --legend on (the default) draws the field skins' legend in the bottom-right corner: the
// 62 band colours where the layout puts them and the values' texts as the pixel font
// draws them; --legend off leaves the corner to the sky.
TEST(RenderCommand, LegendDrawsTheBandColoursWithTheirValues) {
  Folder folder("legend");
  for (int skin : {kDeclinationSkin, kIntensitySkin}) {
    SCOPED_TRACE(skin);
    for (const char* size : {"410", "1300"}) {
      const std::string on = folder / "on.png", off = folder / "off.png";
      const std::vector<std::string> common = {"render", "--skin", std::to_string(skin), "--date", "2011.5",
                                               "--stars", "off", "--size", size, size};
      std::vector<std::string> args = common;
      args.insert(args.end(), {"--legend", "on", "-o", on});
      ASSERT_EQ(RunCommand(args).status, 0);
      args = common;
      args.insert(args.end(), {"-o", folder / "default.png"});
      ASSERT_EQ(RunCommand(args).status, 0);
      args = common;
      args.insert(args.end(), {"--legend", "off", "-o", off});
      ASSERT_EQ(RunCommand(args).status, 0);
      const QImage withLegend = Read(on), without = Read(off);
      EXPECT_TRUE(Read(folder / "default.png") == withLegend);
      EXPECT_TRUE(withLegend == Expected(withLegend.width(), withLegend.height(), skin, 0, true, -90, 45, 2011.5f, -1));
      EXPECT_TRUE(without == Expected(without.width(), without.height(), skin, 0, true, -90, 45, 2011.5f, -1, false));

      const int side = withLegend.width();
      const FieldLegendLayout l = LayoutFieldLegend(skin, side, side, LegendScale(side, side, 1.0));
      std::set<int> bands;
      for (int y = l.box.y; y < l.box.y + l.box.height; ++y)
        for (int x = l.box.x; x < l.box.x + l.box.width; ++x) {
          const int band = LegendBandAt(l, x, y);
          if (band < 0) continue;
          ASSERT_EQ(withLegend.pixel(x, y) & 0xFFFFFFu, kFieldRamp[band]) << x << ',' << y;
          bands.insert(band);
          EXPECT_EQ(without.pixel(x, y) & 0xFFFFFFu, 0u);  // the black sky
        }
      EXPECT_EQ(bands.size(), 62u);
      for (const LegendLabel& label : l.labels) {
        const int width = PixelTextWidth(label.text, l.scale), height = kGlyphHeight * l.scale;
        QImage text(width, height, QImage::Format_RGB32);
        text.fill(Qt::black);
        DrawPixelText(BufferOf(text), 0, 0, label.text, kWhite, l.scale);
        EXPECT_TRUE(withLegend.copy(label.textX, label.textY, width, height) == text);
      }
    }
  }
  EXPECT_EQ(RunCommand({"render", "--legend", "yes", "-o", folder / "x.png"}).status, 2);
}

TEST(RenderCommand, PictureFileIsSampledByItsOwnSizeAtEveryZoom) {
  // A 1440 x 720 picture whose colour encodes its column and row: the centre pixel
  // shows the place's column and row of that size (90 W 45 N: 360, 180).
  Folder folder("picture");
  QImage encoded(1440, 720, QImage::Format_RGB32);
  for (int row = 0; row < 720; ++row)
    for (int col = 0; col < 1440; ++col) encoded.setPixel(col, row, 0xFF000000u | (col << 12) | row);
  ASSERT_TRUE(encoded.save(QString::fromStdString(folder / "encoded.png")));
  for (int zoom : {0, 40, 100}) {
    const CliRun run = RunCommand({"render", "--picture", folder / "encoded.png", "--graticule", "off", "--zoom",
                                   std::to_string(zoom), "--stars", "off", "-o", folder / "out.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QRgb centre = Read(folder / "out.png").pixel(205, 205) & 0xFFFFFF;
    EXPECT_EQ(int(centre >> 12), 360) << zoom;
    EXPECT_EQ(int(centre & 0xFFF), 180) << zoom;
  }
}

TEST(RenderCommand, FieldSkinsFollowTheModelsOfTheCatalogue) {
  Folder folder("models");
  // The latest date each catalogue's date inputs hold is drawn; the first past the span
  // (its end, or just after it where the end is served) is not.
  for (auto [name, catalogue] : {std::pair{"builtin", Catalogue::builtin}, {"current", Catalogue::current},
                                 {"igrf", Catalogue::igrf}, {"hr", Catalogue::hr}}) {
    const ModelDateRange dates = ModelDates(catalogue);
    char last[32], end[32];
    std::snprintf(last, sizeof last, "%.2f", double(dates.lastInput));
    std::snprintf(end, sizeof end, "%.2f", double(dates.end) + (dates.endServed ? 0.01 : 0.0));
    const CliRun latest = RunCommand({"render", "--skin", "4", "--date", last, "--models", name, "-o", folder / "a.png"});
    EXPECT_EQ(latest.status, 0) << name << ' ' << latest.err;
    EXPECT_EQ(RunCommand({"render", "--skin", "4", "--date", end, "--models", name, "-o", folder / "b.png"}).status, 2)
        << name;
  }
  // The declination skin of 1700 differs from that of 2010 (the field moved).
  ASSERT_EQ(RunCommand({"render", "--skin", "4", "--date", "1700", "--stars", "1", "-o", folder / "c.png"}).status, 0);
  ASSERT_EQ(RunCommand({"render", "--skin", "4", "--date", "2010", "--stars", "1", "-o", folder / "d.png"}).status, 0);
  EXPECT_FALSE(Read(folder / "c.png") == Read(folder / "d.png"));
}

TEST(RenderCommand, MistakesOnTheCommandLine) {
  Folder folder("mistakes");
  const std::string out = folder / "x.png";
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"render"}, 2, "-o FILE"},
      {{"render", "-o", out, "--skin", "6"}, 2, "skin must be 1 to 5"},
      {{"render", "-o", out, "--skin", "0"}, 2, "skin must be 1 to 5"},
      {{"render", "-o", out, "--zoom", "101"}, 2, "0 to 100"},
      {{"render", "-o", out, "--zoom", "-1"}, 2, "0 to 100"},
      {{"render", "-o", out, "--place", "181", "0"}, 2, "longitude"},
      {{"render", "-o", out, "--place", "0", "-90.5"}, 2, "latitude"},
      {{"render", "-o", out, "--place", "0"}, 2, "two values"},
      {{"render", "-o", out, "--place", "0", "north"}, 2, "not a number"},
      {{"render", "-o", out, "--date", "1599.9"}, 2, "span"},
      {{"render", "-o", out, "--date", "2015", "--models", "builtin"}, 2, "span"},
      {{"render", "-o", out, "--date", "2030.01"}, 2, "span"},
      {{"render", "-o", out, "--date", "2026-02-29"}, 2, "is not a day of the calendar"},
      {{"render", "-o", out, "--datum", "24"}, 2, "0 to 23"},
      {{"render", "-o", out, "--graticule", "yes"}, 2, "'on' or 'off'"},
      {{"render", "-o", out, "--size", "0", "100"}, 2, "1 to 4096"},
      {{"render", "-o", out, "--size", "100", "5000"}, 2, "1 to 4096"},
      {{"render", "-o", out, "--size", "100", "2.5"}, 2, "whole numbers"},
      {{"render", "-o", out, "--stars", "60"}, 2, "0..59"},
      {{"render", "-o", out, "--stars", "-3"}, 2, "0..59"},
      {{"render", "-o", out, "--stars", "1x"}, 2, "0..59"},
      {{"render", "-o", out, "--models", "all"}, 2, "none of builtin, current, igrf, hr"},
      {{"render", "-o", out, "--bogus"}, 2, "unknown option"},
      {{"render", "-o", out, "--picture", folder / "missing.png"}, 2, "cannot read the picture"},
      {{"render", "-o", folder / "no/such/folder/x.png"}, 3, "cannot write"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCommand(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(RenderCommand, ListedWithItsHelp) {
  EXPECT_NE(RunCommand({"--help"}).out.find("render"), std::string::npos);
  const CliRun help = RunCommand({"render", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--stars SEED|off"), std::string::npos);
}

}  // namespace
}  // namespace norvane::cli
