#include "grid_field.h"

#include <cmath>
#include <limits>
#include <string>

#include "cli_frame.h"
#include "magnet1.h"
#include "model_choice.h"

namespace norvane::cli {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An angle of the model in degrees, NaN for the undefined marker.
double Degrees(double radians) { return radians == kUndefinedAngle ? kNaN : radians * kDegreesPerRadian; }

// Every node one evaluation of the model: the path of norvane-cli field.
class PointByPointProducer : public RowProducer {
 public:
  explicit PointByPointProducer(std::unique_ptr<magnet1> model) : model_(std::move(model)) {}

  void Fill(double latitude, std::span<const double> longitudes, const ElementRows& out) override {
    double* const d = out.Band(0);
    double* const i = out.Band(1);
    double* const h = out.Band(2);
    double* const x = out.Band(3);
    double* const y = out.Band(4);
    double* const z = out.Band(5);
    double* const f = out.Band(6);
    model_->latitude = latitude;
    for (std::size_t k = 0; k < longitudes.size(); ++k) {
      model_->longitude = longitudes[k];
      model_->evaluate(nullptr);  // the date and height were accepted when the field was made
      d[k] = Degrees(model_->declination);
      i[k] = Degrees(model_->inclination);
      h[k] = model_->horizontal;
      x[k] = model_->x;
      y[k] = model_->y;
      z[k] = model_->z;
      f[k] = model_->total;
    }
  }

 private:
  std::unique_ptr<magnet1> model_;
};

// A model message without its line end.
std::string Message(const std::wstring& message) {
  std::string text = Narrow(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

GridField::GridField(float date, double heightKm, Catalogue catalogue)
    : date_(date), heightKm_(heightKm), catalogue_(catalogue) {
  std::wstring message;
  const std::unique_ptr<magnet1> model = MakeModelForDate(date_, 0.0, 0.0, heightKm_, &message, catalogue_);
  if (!message.empty()) throw UsageError(Message(message));
  modelName_ = Narrow(model->modelName);
  catalogueName_ = norvane::CatalogueName(catalogue_);
}

GridField::~GridField() = default;

std::unique_ptr<magnet1> GridField::NewModel() const {
  return MakeModelForDate(date_, 0.0, 0.0, heightKm_, nullptr, catalogue_);
}

std::unique_ptr<RowProducer> GridField::MakeProducer() const {
  return std::make_unique<PointByPointProducer>(NewModel());
}

}  // namespace norvane::cli
