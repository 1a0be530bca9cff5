// The state of the norvane dialog and its operations, free of any window toolkit: the
// place, date and datum, the projection and field model they need, the update flows
// every input event ends in, and the texts of the controls that show them.
//
// The window owns one DialogState, passes each event to it (a spinner step, a typed
// text, a datum choice, Today) and then copies the texts of the controls named by
// takeWrittenControls() to its widgets. Angles are radians, easting and northing
// metres, elevation kilometres, the date a decimal year as the catalogue's models hold
// it (single precision for the built-in catalogue, double for the others).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control_ids.h"
#include "degrees_minutes.h"
#include "file_model.h"
#include "local_clock.h"
#include "magnet1.h"
#include "model_choice.h"
#include "utm.h"
#include "view_state.h"

namespace norvane {

inline constexpr int kDefaultDatum = 13;  // North American 1927

// The elevations the elevation input takes, km: the field models' limits. The spinner
// steps a tenth of a kilometre.
inline constexpr double kLowestElevationKm = -1.0;
inline constexpr double kHighestElevationKm = 600.0;
inline constexpr double kElevationStepKm = 0.1;

class DialogState {
 public:
  // Position 0, 0 on datum 13, no model yet: the state before loadSettings and
  // startUp.
  DialogState();
  virtual ~DialogState();
  DialogState(const DialogState&) = delete;
  DialogState& operator=(const DialogState&) = delete;

  // The dialog's start-up after the settings were loaded (or the place set): the
  // projection for the datum and the place, the easting, northing and zone, the date
  // from CLOCK brought into the models' span, the start-up model, and the texts of
  // every control.
  void startUp(const ClockReading& clock);

  // After m_longitude or m_latitude changed: grid coordinates, zone, field and texts.
  void updateFromGeographic();
  // After m_easting, m_northing, m_zone or the projection changed: the place, field
  // and texts; when the place lies in another zone than the projection's, the
  // projection is rebuilt for it and the easting and northing become the place's own
  // in that zone. Returns false when the projection refuses the grid position: the
  // place then stays and is shown in its own zone (zone, easting and northing from
  // the place, as updateFromGeographic shows it).
  bool updateFromGrid();
  // After m_date changed: the model takes the date or is replaced by one for it.
  void applyDate();
  // After m_elevationKm changed: the field at the place and the texts that show it (the
  // caller redraws a field skin).
  void applyElevation();

  // A spinner step: SPIN is a spinner id, DELTA -1 for the up arrow and +1 for the
  // down arrow. Returns false (and changes nothing) for an id that is not a spinner.
  bool spin(int spin, int delta);

  // The user left the edit CONTROL (or pressed Enter in it) holding TEXT (UTF-8). A
  // text that is the one shown changes nothing; a text the dialog cannot use (no
  // number, anything but blanks after the number, a value out of range, a grid
  // position the projection refuses) is refused: the state stays as it was and the
  // edit shows its value again. The date edit also takes a calendar date YYYY-MM-DD,
  // the start of that day (ReadTypedDate). For a control that is not one of the ten
  // edits only the globe is redrawn.
  void applyEdit(int control, const std::string& text);

  // Position POSITION of the datum list was chosen; a position outside 0..23 is
  // ignored.
  void changeDatum(int position);

  // File, Today: the date of the moment the dialog started, as at start-up.
  void today();

  // Options, Models: which catalogue the date inputs and models use. The date is brought
  // into the catalogue's span and a model from it is built for the date.
  void setCatalogue(Catalogue catalogue);

  // File, Open Model File: the model in the coefficient file PATH (cof_file.h) serves
  // the dates from its epoch to five years after, the catalogue the others; the date is
  // brought into the span they serve together and a model is built for it. A file that
  // cannot be used changes nothing: false, with MESSAGE naming the file, the line and
  // what is wrong ("PATH:12: ...").
  bool openModelFile(const std::string& path, std::string& message);
  // File, Close Model File: the catalogue alone again, as setCatalogue.
  void closeModelFile();
  // What the models are chosen from: the catalogue and the model file.
  ModelChoice models() const;

  // The message the start-up left for the user, once: the model file it was to open
  // (m_modelFileAtStart) could not be used, so the catalogue's models are used. Empty
  // when there is none; taking it empties it.
  std::string takeStartUpMessage();

  // Writes the text of CONTROL from the state, and the two read-outs. The declination
  // (1002) brings its annual change (1040), uncertainty (1041), the compass zone's
  // warning (1042) and the field panel (kPanelValue ... kPanelModel) with it.
  void showField(int control);

  // Why the compass zone's warning is shown (its tooltip); empty without a warning.
  std::string compassZoneExplanation() const;

  // The UTM grid convergence at the place, degrees.
  double gridConvergence() const;

  // Whether the model holds a defined declination (not the undefined-angle marker).
  bool declinationDefined() const;

  // Redraws the globe through m_drawGlobe when it is set.
  void drawGlobe();

  // The text of CONTROL as last written ("" when never written).
  const std::string& text(int control) const;
  // The controls written since the last call, in order of writing (repeats removed).
  std::vector<int> takeWrittenControls();

  // State (see the members' comments); public so that the view and the report read it.
  double m_date = 0.0;                 // decimal year (HeldModelDate of m_catalogue)
  ClockReading m_startTime;            // the clock when the dialog started
  double m_longitude = 0.0;            // radians, east positive, within (-pi, pi]
  double m_latitude = 0.0;             // radians, geodetic, north positive
  double m_easting = 0.0;              // metres in m_zone
  double m_northing = 0.0;             // metres in m_zone
  double m_elevationKm = 0.0;          // height above the ellipsoid, km, -1 to 600
  int m_zone = 0;                      // signed UTM zone, negative in the south
  int m_datumIndex = kDefaultDatum;    // row of the datum table, 0..23
  std::unique_ptr<utm> m_projection;   // for m_datumIndex and the zone of the place
  std::unique_ptr<magnet1> m_model;    // for m_date
  ViewState m_view;                    // the globe view
  Catalogue m_catalogue = kDefaultCatalogue;  // Options, Models
  std::optional<FileModel> m_modelFile;       // File, Open Model File
  std::string m_modelFileAtStart;             // the model file the start-up opens (settings)

  // Called where the dialog redraws its globe; does nothing when empty.
  std::function<void()> m_drawGlobe;

 private:
  void setText(int control, std::string text);
  void evaluateModelAtPlace();
  // After the models changed: the date into their span, a model for it, the texts.
  void applyModels();
  void rebuildProjectionForPlace();
  // The parts of the state a grid input changes, to put back when it is refused.
  struct GridUndo {
    double longitude, latitude, easting, northing;
    int zone;
    std::unique_ptr<utm> projection;  // the projection before, when the input replaced it
  };
  GridUndo gridUndo() const;
  // updateFromGrid; when it refuses the grid position, UNDO comes back and the fields
  // show it again. Returns whether the position was taken.
  bool updateFromGridOrUndo(GridUndo undo);
  // The place from the grid position, or false (nothing changed) when refused.
  bool placeFromGrid();
  void showPlaceAndGrid();
  bool applyZone(int zone);
  // The edit CONTROL shows the state's value again (after a refused text).
  void showEditAgain(int control);
  void showAngleFields(double angle, int degreesControl, int minutesControl);
  void showGridFields(double value, int kilometresControl, int metresControl);
  void showReadouts();
  void showPanel();

  std::map<int, std::string> m_texts;
  std::vector<int> m_written;
  std::string m_startUpMessage;
};

// Longitude wrap of the spinners: into (-pi, pi]; -180 degrees becomes +180.
double WrapLongitude(double longitude);
// Latitude wrap of the spinners: into (-pi/2, pi/2]; one step north of the north pole
// lands just north of the south pole.
double WrapLatitude(double latitude);

}  // namespace norvane
