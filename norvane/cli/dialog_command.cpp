// norvane-cli dialog: the norvane dialog without its window. The events a user makes
// (spinner steps, typed edits, the datum list, Today, Done) come one a line from the
// input; after each the texts of the dialog's fields are written, exactly as the
// dialog shows them.
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calendar_date.h"
#include "commands.h"
#include "control_ids.h"
#include "datum_tables.h"
#include "dialog_state.h"
#include "edit_text.h"
#include "globe_events.h"
#include "ini_settings.h"
#include "local_clock.h"
#include "field_panel.h"
#include "model_choice.h"
#include "model_options.h"
#include "pointer_readout.h"
#include "report.h"
#include "settings.h"
#include "view_geometry.h"

namespace norvane::cli {

namespace {

// This text repeats limits that the code takes from constants, such as datumCount, the zoom
// positions and the elevation range, and lists the state line's columns by number. A change to one
// of those, or to the events RunEvent knows, has to be made here by hand as well.
const char kDialogHelp[] =
    "Usage: norvane-cli dialog [--place LON LAT] [--elevation KM] [--datum N]\n"
    "                          [--clock YEAR DAY | --clock YYYY-MM-DD]\n"
    "                          [--settings FILE] [--models builtin|current|igrf|hr]\n"
    "                          [--cof FILE] [--input-file F]\n"
    "\n"
    "Runs the norvane dialog without its window: its start-up, then one event a line\n"
    "from standard input (or --input-file F). After the start-up and after each event\n"
    "one state line is written: the texts of 18 controls, exactly as the dialog shows\n"
    "them, blanks kept, separated by tabs, in UTF-8. Its columns:\n"
    "   1  1001  date (decimal year)\n"
    "   2  1002  declination, degrees\n"
    "   3  1030  grid convergence, degrees\n"
    "   4  1003  longitude, whole degrees\n"
    "   5  1010  longitude, minutes\n"
    "   6  1007  latitude, whole degrees\n"
    "   7  1012  latitude, minutes\n"
    "   8  1014  easting, whole km\n"
    "   9  1022  easting, metres within the km\n"
    "  10  1016  northing, whole km\n"
    "  11  1024  northing, metres within the km\n"
    "  12  1026  zone\n"
    "  13  1005  longitude read-out\n"
    "  14  1009  latitude read-out\n"
    "  15  1040  annual change of the declination\n"
    "  16  1041  uncertainty of the declination\n"
    "  17  1042  compass zone warning (empty outside the caution and blackout zones)\n"
    "  18  1043  elevation, km above the ellipsoid\n"
    "\n"
    "Options:\n"
    "  --place LON LAT     the place at start, decimal degrees, east and north positive\n"
    "                      (default 90 W, 45 N, as for a new user)\n"
    "  --elevation KM      the height of the place above the ellipsoid at start, km,\n"
    "                      -1 to 600 (default 0)\n"
    "  --datum N           the datum at start, 0 to 23 (default 13, North American 1927)\n"
    "  --clock YEAR DAY    the local calendar year and the day of the year counted from\n"
    "                      0 that the start-up and Today read (default: the clock);\n"
    "                      --clock YYYY-MM-DD names the same by the calendar date\n"
    "  --settings FILE     an INI file used as the dialog's settings instead of\n"
    "                      --place, --elevation and --datum (group [3.0.0.0]); 'done'\n"
    "                      writes into it. A FILE that is no regular file or is larger\n"
    "                      than 64 KiB is not read (a warning goes to standard error)\n"
    "                      and 'done' does not replace it\n"
    "  --models builtin|current|igrf|hr\n"
    "                      the models (Options, Models): current (the World Magnetic\n"
    "                      Model to 2030), builtin (1600-2015), igrf (IGRF-14) or hr\n"
    "                      (WMM High Resolution); default: the stored choice, for a new\n"
    "                      user current\n"
    "  --cof FILE          the model file at start (File, Open Model File), instead of\n"
    "                      the stored one: a World Magnetic Model coefficient file,\n"
    "                      whose model serves its epoch to five years after, as for\n"
    "                      'norvane-cli field'; a file that is no such model is\n"
    "                      refused with exit status 2. A stored model file that no\n"
    "                      longer serves is left for the catalogue, with a warning on\n"
    "                      standard error\n"
    "  --input-file F      read the events from the file F instead of standard input\n"
    "\n"
    "Events, one a line (a line ends at LF, CR or CR LF):\n"
    "  spin ID DELTA   spinner ID (1000, 1004, 1008, 1011, 1013, 1015, 1017, 1023,\n"
    "                  1025, 1029, 1044) makes a step: -1 for its up arrow, +1 for its\n"
    "                  down arrow; the elevation's (1044) steps 0.1 km within -1 to 600\n"
    "  edit ID TEXT    TEXT (the rest of the line after one blank; may be empty) is\n"
    "                  typed into edit ID (1001, 1003, 1007, 1010, 1012, 1014, 1016,\n"
    "                  1022, 1024, 1026, 1043), which then loses the focus. A TEXT that\n"
    "                  is the one the edit shows (blanks around it aside) changes\n"
    "                  nothing; one the dialog cannot use (no number, anything but\n"
    "                  blanks after the number, out of range) changes nothing and\n"
    "                  the edit shows its value again. The date edit 1001 takes a\n"
    "                  decimal year or a calendar date YYYY-MM-DD (the start of that\n"
    "                  day, as norvane-cli field reads it)\n"
    "  leave ID        edit ID loses the focus with the text it shows (Tab)\n"
    "  datum N         position N (0 to 23) is chosen in the datum list\n"
    "  today           File, Today\n"
    "  done            the Done button: saves the settings (into --settings FILE,\n"
    "                  through a temporary file renamed over it, so that a failed\n"
    "                  write leaves the file as it was and gives 'ERROR: ')\n"
    "  report          writes the ten lines of File, Export instead of the state line\n"
    "  mapinfo         writes the text of Help, Map Info instead of the state line\n"
    "  panel           writes the field panel instead of the state line: one line for\n"
    "                  each of D, I, H, X, Y, Z, F and GMA (the grid magnetic angle,\n"
    "                  the declination less the grid convergence: grid north to\n"
    "                  magnetic north, east positive), each the code, then the value,\n"
    "                  its annual change and its uncertainty as the panel shows them,\n"
    "                  separated by tabs (an em dash where the model gives none);\n"
    "                  inclination positive downward\n"
    "  hover X Y       writes the line the dialog shows for the mouse at view pixel\n"
    "                  (X, Y) with no button down, instead of the state line: its\n"
    "                  latitude and longitude, on skins 4 and 5 the declination or\n"
    "                  the total intensity there; empty off the globe\n"
    "  zoom P          the zoom trackbar moves to position P (0 to 100)\n"
    "  models C        Options, Models: builtin, current, igrf or hr\n"
    "  openmodel FILE  File, Open Model File: the model of the coefficient file FILE\n"
    "                  (the rest of the line) serves its five years; a file that is\n"
    "                  no model gives 'ERROR: ' with the file, the line and what is\n"
    "                  wrong, and changes nothing\n"
    "  closemodel      File, Close Model File: the catalogue alone again\n"
    "  skin N          Options, skin N: 1 Topo, 2 Space, 3 Nations, 4 Declination,\n"
    "                  5 Intensity\n"
    "  graticule       Options, Graditude: the graticule on or off\n"
    "  legend          Options, Legend: the field skins' legend on or off\n"
    "  press X Y       the left mouse button goes down at view pixel (X, Y)\n"
    "  move X Y        the mouse moves to (X, Y): with the button down on the globe,\n"
    "                  the globe turns (the fields follow at the release)\n"
    "  release X Y     the button comes up at (X, Y): a click on the globe makes the\n"
    "                  point under it the place, the end of a drag commits the place the\n"
    "                  globe was turned to, any other release applies the date edit\n"
    "                  (the edit that has the focus)\n"
    "                  The view is 410 x 411 pixels, centre (205, 205), the globe's\n"
    "                  radius 153 at zoom 1 (trackbar position 0).\n"
    "  key K           key K on the globe view (which Tab gives the focus): Left,\n"
    "                  Right, Up or Down turns the globe 5 degrees at zoom 1, less\n"
    "                  when zoomed in (the fields follow at the commit); + or - moves\n"
    "                  the zoom trackbar 10 positions; Enter commits the turn, as the\n"
    "                  release of a drag does. A turn is committed too when the focus\n"
    "                  leaves the view: before edit, datum, zoom and done\n"
    "Blank lines and lines beginning with '#' write nothing. An event that cannot be\n"
    "made writes 'ERROR: ' and the reason, changes nothing (a turn of the globe by the\n"
    "keys stays pending), and makes the exit status 1. A line longer than 1 MiB gives\n"
    "'ERROR: ' and ends the events.\n";

// The largest step a spin event may make in either direction: 1000 passes and 1001 is refused. The
// message in RunEvent spells the number out, so the two change together.
constexpr int kLargestDelta = 1000;

// The argument after the one Value just read: the second value of OPTION.
std::string SecondValue(Arguments& args, const std::string& option) {
  // With "--place 10" at the end of the command line nothing is left after the first value, and
  // the option is refused here before Peek is called.
  if (args.Done()) throw UsageError("option " + option + " needs two values");
  std::string text = args.Peek();
  args.Skip();
  return text;
}

double SecondNumber(Arguments& args, const std::string& option) {
  const std::string text = SecondValue(args, option);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // An empty text needs its own test, because strtod then stops at the start, which is also the
  // end, and returns 0. The comparison of the end refuses trailing characters ("45x"), and
  // isfinite refuses "inf", "nan" and values that overflow, such as 1e999.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a number");
  return value;
}

int SecondInteger(Arguments& args, const std::string& option) {
  const std::string text = SecondValue(args, option);
  const std::optional<std::int64_t> value = ParseStoredNumber(text);
  // The range is tested on the 64-bit value, before the cast, so a number too large for an int is
  // refused and not cut down to another one.
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a whole number");
  return static_cast<int>(*value);
}

std::string StateLine(const DialogState& state) {
  std::string line;
  // The columns come in the order of kStateLineControls, which the numbered list in kDialogHelp
  // has to match.
  for (int id : kStateLineControls) {
    if (!line.empty()) line += '\t';
    line += state.text(id);
  }
  return line;
}

// RunEvent asks this before it calls DialogState::spin, so an id outside kEditSpinPairs becomes an
// ERROR line and does not reach the dialog's state.
bool IsSpinner(int id) {
  for (const EditSpinPair& pair : kEditSpinPairs)
    if (pair.spin == id) return true;
  return false;
}

// The same table searched by its edit side; it guards both "edit" and "leave".
bool IsEditControl(int id) {
  for (const EditSpinPair& pair : kEditSpinPairs)
    if (pair.edit == id) return true;
  return false;
}

// The whole number TEXT holds, or a RecordError naming WHAT.
long WholeNumber(const std::string& text, const char* what) {
  // Values outside the range of int are refused here, although the result is a long, so that the
  // callers' casts to int lose nothing.
  const std::optional<std::int64_t> value = ParseStoredNumber(text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    throw RecordError(std::string(what) + " is not a whole number: '" + text + "'");
  return static_cast<long>(*value);
}

// Splits LINE at the first blank: the word and the rest after that one blank.
void SplitWord(const std::string& line, std::string& word, std::string& rest, bool& hadBlank) {
  const auto blank = line.find(' ');
  hadBlank = blank != std::string::npos;
  // Without a blank the position is npos and substr takes the whole line. "edit 1001 2024.5"
  // splits into "edit" and "1001 2024.5", and a second call splits that into "1001" and "2024.5".
  // Only one blank is used up, so "spin  1000 1" with two blanks leaves an empty id, which
  // RunEvent refuses.
  word = line.substr(0, blank);
  rest = hadBlank ? line.substr(blank + 1) : std::string();
}

// The key named NAME on the globe view.
std::optional<GlobeKey> GlobeKeyNamed(const std::string& name) {
  static const struct {
    const char* name;
    GlobeKey key;
  } kKeys[] = {{"Left", GlobeKey::left},   {"Right", GlobeKey::right}, {"Up", GlobeKey::up},
               {"Down", GlobeKey::down},   {"+", GlobeKey::zoomIn},    {"-", GlobeKey::zoomOut},
               {"Enter", GlobeKey::enter}};
  // The comparison is exact, so "left" or "Left " finds no key.
  for (const auto& entry : kKeys)
    if (name == entry.name) return entry.key;
  return std::nullopt;
}

// The field panel's lines: each row's code, value, annual change and uncertainty.
std::string PanelLines(const DialogState& state) {
  std::string lines;
  for (int row = 0; row < kPanelRowCount; ++row) {
    // The line feed goes between rows and not after the last one, because RunDialog ends whatever
    // RunEvent returns with its own.
    if (!lines.empty()) lines += '\n';
    lines += std::string(PanelCode(row)) + '\t' + state.text(PanelControl(kPanelValue, row)) + '\t' +
             state.text(PanelControl(kPanelChange, row)) + '\t' + state.text(PanelControl(kPanelUncertainty, row));
  }
  return lines;
}

// Runs one event line on STATE and returns what to write for it.
std::string RunEvent(DialogState& state, const std::string& line, IniSettingsFile* settings,
                     PointerReadout& pointer) {
  std::string event, rest;
  bool hadBlank = false;
  // Each branch checks its arguments before it touches the state, so a mistyped event throws with
  // the dialog as it was. The chain either returns a text of its own (hover, panel, report,
  // mapinfo) or falls through to the state line at the end.
  SplitWord(line, event, rest, hadBlank);
  if (event == "spin") {
    std::string id, delta;
    bool more = false;
    SplitWord(rest, id, delta, more);
    // Both "spin 1000" and "spin 1000 " arrive with an empty step and are refused here, with a
    // clearer message than WholeNumber would give.
    if (id.empty() || delta.empty()) throw RecordError("spin needs a spinner id and a step");
    const long spinner = WholeNumber(id, "the spinner id");
    const long step = WholeNumber(delta, "the step");
    if (!IsSpinner(static_cast<int>(spinner))) throw RecordError("unknown spinner id " + id);
    if (step < -kLargestDelta || step > kLargestDelta) throw RecordError("step beyond +-1000: " + delta);
    state.spin(static_cast<int>(spinner), static_cast<int>(step));
  } else if (event == "edit") {
    std::string id, text;
    bool more = false;
    SplitWord(rest, id, text, more);
    // Only the id is required. "edit 1001" and "edit 1001 " both give an empty text, which is
    // passed on as if the user had cleared the field.
    if (id.empty()) throw RecordError("edit needs an edit id");
    const long control = WholeNumber(id, "the edit id");
    if (!IsEditControl(static_cast<int>(control))) throw RecordError("unknown edit id " + id);
    // The focus moves from the globe view to the edit, to the datum list, the trackbar or
    // Done: a turn the keys made is committed first, as in the window.
    LeaveGlobe(state);
    state.applyEdit(static_cast<int>(control), text);
  } else if (event == "leave") {
    if (rest.empty()) throw RecordError("leave needs an edit id");
    const long control = WholeNumber(rest, "the edit id");
    if (!IsEditControl(static_cast<int>(control))) throw RecordError("unknown edit id " + rest);
    LeaveGlobe(state);  // the focus came to the edit from wherever it was
    // Read after LeaveGlobe, because committing a turn brings the fields up to date and a text
    // taken earlier could put an old value back. It is a copy, so applyEdit may rewrite the
    // control while it works from this text.
    const std::string shown = state.text(static_cast<int>(control));
    state.applyEdit(static_cast<int>(control), shown);
  } else if (event == "datum") {
    if (rest.empty()) throw RecordError("datum needs a position 0 to 23");
    const long position = WholeNumber(rest, "the datum position");
    // Positions count from 0, so datumCount itself is already out of range.
    if (position < 0 || position >= datumCount) throw RecordError("no datum at position " + rest);
    LeaveGlobe(state);
    state.changeDatum(static_cast<int>(position));
  } else if (event == "zoom") {
    if (rest.empty()) throw RecordError("zoom needs a trackbar position 0 to 100");
    const long position = WholeNumber(rest, "the trackbar position");
    if (position < kZoomPositionMin || position > kZoomPositionMax)
      throw RecordError("no trackbar position " + rest + " (0 to 100)");
    LeaveGlobe(state);
    ZoomGlobe(state, static_cast<int>(position));
  } else if (event == "models") {
    const std::optional<Catalogue> catalogue = ParseCatalogue(rest);
    if (!catalogue) throw RecordError("models needs builtin, current, igrf or hr, not '" + rest + "'");
    // Choosing the catalogue already in use skips setCatalogue, but the event still writes its
    // state line.
    if (*catalogue != state.m_catalogue) state.setCatalogue(*catalogue);
  } else if (event == "skin") {
    if (rest.empty()) throw RecordError("skin needs a skin 1 to 5");
    const long skin = WholeNumber(rest, "the skin");
    // The test relies on the skin constants running without a gap from kTopoSkin to
    // kIntensitySkin.
    if (skin < kTopoSkin || skin > kIntensitySkin) throw RecordError("no skin " + rest + " (1 to 5)");
    SelectGlobeSkin(state, static_cast<int>(skin));
  } else if (event == "key") {
    if (rest.empty()) throw RecordError("key needs a key: Left, Right, Up, Down, +, - or Enter");
    const std::optional<GlobeKey> key = GlobeKeyNamed(rest);
    if (!key) throw RecordError("no key '" + EscapeControls(rest) + "' (Left, Right, Up, Down, +, - or Enter)");
    PressGlobeKey(state, *key);
  } else if (event == "press" || event == "move" || event == "release" || event == "hover") {
    std::string xText, yText;
    bool more = false;
    SplitWord(rest, xText, yText, more);
    // One check serves all four mouse events and puts the event's own word in the message; "press
    // 205" fails here because Y is empty.
    if (xText.empty() || yText.empty()) throw RecordError(event + " needs a view position X Y");
    const int x = static_cast<int>(WholeNumber(xText, "X"));
    const int y = static_cast<int>(WholeNumber(yText, "Y"));
    if (event == "hover") {
      // Returns at once: the read-out takes the place of the state line.
      return pointer.text(state, x, y);
    } else if (event == "press") {
      PressGlobe(state, x, y);
    } else if (event == "move") {
      MoveGlobe(state, x, y);
    } else {
      // A release may apply an edit, so it is told which one has the focus. There is no window to
      // ask, and the date edit with the text it shows now stands for it.
      ReleaseGlobe(state, x, y, {kDateEdit, state.text(kDateEdit)});
    }
  } else if (event == "openmodel") {
    if (rest.empty()) throw RecordError("openmodel needs a coefficient file");
    LeaveGlobe(state);  // the focus goes to the menu and the file dialog
    std::string message;
    // The whole rest of the line is the file name, so a name with blanks needs no quotes. When the
    // call returns false, message holds the reason that goes into the ERROR line.
    if (!state.openModelFile(rest, message)) throw RecordError(message);
  } else if ((event == "today" || event == "graticule" || event == "legend" || event == "done" ||
              event == "report" || event == "mapinfo" || event == "panel" || event == "closemodel") &&
             !rest.empty()) {
    // The condition holds only when something follows the word, so "today now" ends here while
    // plain "today" goes on to its own branch below. Those branches therefore do not look at rest,
    // and a new event without arguments has to be added to this list to be guarded too.
    throw RecordError(event + " takes no argument");
  } else if (event == "closemodel") {
    // Closing with no model file open is an error, not an event without effect, so it also makes
    // the exit status 1.
    if (!state.m_modelFile) throw RecordError("closemodel: no model file is open");
    state.closeModelFile();
  } else if (event == "today") {
    state.today();
  } else if (event == "graticule") {
    ToggleGlobeGraticule(state);
  } else if (event == "legend") {
    ToggleGlobeLegend(state);
  } else if (event == "panel") {
    return PanelLines(state);
  } else if (event == "done") {
    // The settings are written before the focus leaves the view: a turn the keys made
    // has moved the place already (its commit only brings the fields up to date), so
    // the values are the same, and a write that fails leaves the turn pending, as every
    // event that writes 'ERROR: ' leaves the state.
    if (settings) {
      // SaveSettings puts the values into the settings object and save then writes the file.
      // Without --settings the pointer is null, nothing is stored, and "done" only commits a
      // pending turn and writes the state line.
      SaveSettings(state, *settings);
      std::string message;
      if (!settings->save(message)) throw RecordError(message);
    }
    LeaveGlobe(state);
  } else if (event == "report") {
    std::string lines;
    for (const std::string& reportLine : ReportLines(state)) {
      if (!lines.empty()) lines += '\n';
      lines += reportLine;
    }
    return lines;
  } else if (event == "mapinfo") {
    std::string text = MapInfoText(state);
    // The text's own final line feed is dropped, since RunDialog adds one and the output would
    // otherwise hold an empty line.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  } else {
    // A line that begins with a blank comes here too, as its first word is empty.
    throw RecordError("unknown event '" + event + "'");
  }
  // What the call returns is not used: the state line is built from the text of each listed
  // control, whether or not this event wrote it. Events that returned earlier do not make this
  // call.
  state.takeWrittenControls();
  return StateLine(state);
}

// Runs in a fixed order: options, event input, settings, values from the command line, start-up,
// globe view, first state line, then the events. The values are set on the state before startUp,
// so that it works from them. Of the options read in this function, a repeated one replaces its
// earlier value.
int RunDialog(Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommonOptions common;
  std::optional<double> longitude, latitude, elevation;
  std::optional<int> datum;
  std::optional<ClockReading> clock;
  std::optional<std::string> settingsPath;
  ModelOptions models;
  while (!args.Done()) {
    const std::string option = args.Peek();
    // The shared parsers look first and leave the cursor alone when the option is not theirs, so
    // the chain below still finds it in place. The name was read before them because the branches
    // use it in their messages.
    if (ParseCommonOption(args, common)) continue;
    if (ParseModelOption(args, models)) continue;
    if (option == "--place") {
      // NumberValue takes the first value and SecondNumber the one after it, so "--place -75 45"
      // gives longitude -75 and latitude 45. The order of these two calls decides which is which.
      longitude = args.NumberValue(option);
      latitude = SecondNumber(args, option);
      // Written as "not within" rather than "beyond", so a NaN, for which each comparison is
      // false, is refused as well.
      if (!(std::abs(*longitude) <= 180.0) || !(std::abs(*latitude) <= 90.0))
        throw UsageError("--place needs a longitude within +-180 and a latitude within +-90");
    } else if (option == "--elevation") {
      elevation = args.NumberValue(option);
      if (!(*elevation >= kLowestElevationKm && *elevation <= kHighestElevationKm))
        throw UsageError("--elevation needs a height from -1 to 600 km");
    } else if (option == "--datum") {
      datum = args.IntegerValue(option);
      if (*datum < 0 || *datum >= datumCount) throw UsageError("--datum needs a position 0 to 23");
    } else if (option == "--clock") {
      ClockReading reading;
      Arguments probe = args;  // the first value, looked at before it is taken
      const std::string first = probe.Value(option);
      if (LooksLikeCalendarDate(first)) {
        const std::optional<CalendarDate> day = ParseCalendarDate(first);
        if (!day) throw UsageError("--clock: '" + EscapeControls(first) + "' is not a day of the calendar");
        // Takes over the probe's cursor, which has passed the date. In the other branch args still
        // stands at --clock, so "--clock 2024 60" is read from its beginning by IntegerValue and
        // SecondInteger.
        args = probe;
        reading.year = day->year;
        reading.dayOfYear = day->dayOfYear;
      } else {
        reading.year = args.IntegerValue(option);
        reading.dayOfYear = SecondInteger(args, option);
        // Days count from 0, so 365 is the 366th day, 31 December of a leap year. The limit is the
        // same for each year: 365 is also let through for a year of 365 days.
        if (reading.dayOfYear < 0 || reading.dayOfYear > 365)
          throw UsageError("--clock needs a day of the year from 0 to 365");
      }
      clock = reading;
    } else if (option == "--settings") {
      settingsPath = args.Value(option);
    } else {
      throw UsageError("unknown option '" + option + "'");
    }
  }
  // ParseCommonOption accepts the options of the record commands, so those that mean nothing for
  // events are refused here, after the loop, wherever they stood on the command line.
  if (common.lonFirst) throw UsageError("option -w: dialog reads events, not records of places");
  if (common.csv) throw UsageError("option --csv: dialog reads events, not records");
  // The settings file already holds these values, so giving both is a usage error and neither
  // silently wins.
  if (settingsPath && (longitude || datum))
    throw UsageError("--settings gives the place and the datum; leave out --place and --datum");
  if (settingsPath && elevation) throw UsageError("--settings gives the elevation; leave out --elevation");

  // The events are opened (and a file read ahead) before the start-up line is written,
  // so that input that cannot be read gives its reason and no output at all.
  InputLines events(common, in);

  std::optional<IniSettingsFile> settings;
  DialogState state;
  if (settingsPath) {
    settings.emplace(*settingsPath, "3.0.0.0");
    // A file that was not read is no failure: the warning goes to standard error, the run goes on,
    // and the state lines on standard output stay as they would be.
    if (!settings->notRead().empty())
      err << "norvane-cli dialog: the settings file '" << EscapeControls(*settingsPath) << "' "
          << settings->notRead() << "; the defaults are used\n";
    LoadSettings(state, *settings);
  } else {
    // A store that lives only in this block gives the defaults of a new user, and the options then
    // replace single values. Because settings stays empty on this path, RunEvent gets a null
    // pointer.
    MemorySettings fresh;
    LoadSettings(state, fresh);
    if (longitude) {
      // The state keeps angles in radians: a longitude of -90 degrees is stored as about -1.5708.
      state.m_longitude = *longitude * radiansPerDegree;
      state.m_latitude = *latitude * radiansPerDegree;
    }
    if (datum) state.m_datumIndex = *datum;
    if (elevation) state.m_elevationKm = *elevation;
  }
  // Applied after the settings were loaded, so --models and --cof win over the stored choice with
  // or without --settings.
  if (models.catalogue) state.m_catalogue = *models.catalogue;
  if (models.file) {
    state.m_modelFile = models.file;
    // The model file named in the settings is dropped, since --cof stands in its place.
    state.m_modelFileAtStart.clear();
  }
  // ReadLocalClock is an argument of value_or and so runs even when --clock was given; its result
  // is then thrown away.
  state.startUp(clock.value_or(ReadLocalClock()));
  if (const std::string message = state.takeStartUpMessage(); !message.empty())
    err << "norvane-cli dialog: " << EscapeControls(message) << '\n';
  // Gives the globe its view size before the first event, because press, move, release and hover
  // are given in pixels of that view.
  SetUpGlobeView(state, kDialogViewWidth, kDialogViewHeight);
  state.takeWrittenControls();
  out << StateLine(state) << '\n';

  // Events are whole lines (an edit's text may hold blanks and commas), so they are
  // taken from the line reader rather than split into fields by the record loop.
  int status = kStatusSuccess;
  // One object for the whole run, handed to each event by reference, so whatever it keeps lasts
  // from one hover to the next.
  PointerReadout pointer;
  // Tests out first, so no further event is read or run once a write has failed.
  for (std::string_view line; out && events.Next(line);) {
    if (events.TooLong()) {
      out << "ERROR: " << kLineTooLong << '\n';
      status = kStatusRecordFailed;
      // Ends the run, where a failed event only writes its ERROR line and lets the next one
      // follow.
      break;
    }
    // Only a '#' in the first column marks a comment. Unlike in the record commands, these lines
    // are not copied to the output, so output lines match events one to one only without them.
    if (line.empty() || line.front() == '#') continue;
    try {
      // RunEvent finishes before its result is written, so an event that throws leaves no half
      // line ahead of its ERROR line. It gets a string of its own, as line is only a view.
      out << RunEvent(state, std::string(line), settings ? &*settings : nullptr, pointer) << '\n';
    } catch (const RecordError& e) {
      out << "ERROR: " << e.what() << '\n';
      // The status is not set back by later events, so one failure is enough for exit status 1.
      // Exceptions other than RecordError are not caught here and end the run.
      status = kStatusRecordFailed;
    }
  }
  return status;
}

}  // namespace

// The extern declaration in commands.h gives this constant external linkage; a const at namespace
// scope would otherwise be visible in this file only, and the command table could not point to it.
const Command kDialogCommand{"dialog", "the norvane dialog without its window, driven by events", kDialogHelp,
                             RunDialog};

}  // namespace norvane::cli
