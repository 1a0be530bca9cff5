#include "grid_field.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "annual_change.h"
#include "circle_synthesis.h"
#include "cli_frame.h"
#include "field_elements.h"
#include "magnet1.h"
#include "model_choice.h"

namespace norvane::cli {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An angle of the model in degrees, NaN for the undefined marker.
double Degrees(double radians) { return radians == kUndefinedAngle ? kNaN : radians * kDegreesPerRadian; }

// The seven elements of node K into the first seven bands of OUT: X, Y, Z (nT) and the
// elements E derived from them (angles in radians, kUndefinedAngle where undefined).
void WriteElements(const ElementRows& out, std::size_t k, double x, double y, double z, const FieldElements& e) {
  out.Band(0)[k] = Degrees(e.declination);
  out.Band(1)[k] = Degrees(e.inclination);
  out.Band(2)[k] = e.horizontal;
  out.Band(3)[k] = x;
  out.Band(4)[k] = y;
  out.Band(5)[k] = z;
  out.Band(6)[k] = e.total;
}

// The annual changes of node K into bands 7 .. 13 of OUT: degrees a year for the angles,
// NaN for an undefined angle's and for all seven without a change (a model without
// secular variation).
void WriteRates(const ElementRows& out, std::size_t k, const std::optional<AnnualChange>& change) {
  if (!change) {
    for (std::size_t b = 7; b < 14; ++b) out.Band(b)[k] = kNaN;
    return;
  }
  out.Band(7)[k] = change->declination * kDegreesPerRadian;  // NaN stays NaN
  out.Band(8)[k] = change->inclination * kDegreesPerRadian;
  out.Band(9)[k] = change->horizontal;
  out.Band(10)[k] = change->x;
  out.Band(11)[k] = change->y;
  out.Band(12)[k] = change->z;
  out.Band(13)[k] = change->total;
}

// Every node one evaluation of the model: the path of norvane-cli field.
class PointByPointProducer : public RowProducer {
 public:
  PointByPointProducer(std::unique_ptr<magnet1> model, bool rates) : model_(std::move(model)), rates_(rates) {}

  void Fill(double latitude, std::span<const double> longitudes, const ElementRows& out) override {
    model_->latitude = latitude;
    for (std::size_t k = 0; k < longitudes.size(); ++k) {
      model_->longitude = longitudes[k];
      model_->evaluate(nullptr);  // the date and height were accepted when the field was made
      const FieldElements e{model_->horizontal, model_->total, model_->inclination, model_->declination};
      WriteElements(out, k, model_->x, model_->y, model_->z, e);
      if (rates_) WriteRates(out, k, AnnualChangeOf(*model_));
    }
  }

 private:
  std::unique_ptr<magnet1> model_;
  bool rates_;
};

// The field along each row's circle of latitude: the sums over the degrees once a row,
// the sums over the orders per node (circle_synthesis.h); with rates the same for the
// annual rates of the coefficients, from which the elements' rates follow as
// norvane-cli field takes them (annual_change.h).
class CircleProducer : public RowProducer {
 public:
  CircleProducer(std::shared_ptr<const ArrangedSet> field, std::shared_ptr<const ArrangedSet> rates, bool withRates,
                 double heightKm, double a2, double b2, PoleRule pole)
      : field_(std::move(field)), rates_(std::move(rates)), withRates_(withRates), heightKm_(heightKm), a2_(a2), b2_(b2),
        pole_(pole) {}

  void Fill(double latitude, std::span<const double> longitudes, const ElementRows& out) override {
    const std::size_t n = longitudes.size();
    nodes_.assign(longitudes);
    circle_.setCircle(*field_, latitude, heightKm_, a2_, b2_, pole_);
    // The components straight into their bands, then the elements from them.
    double* const x = out.Band(3);
    double* const y = out.Band(4);
    double* const z = out.Band(5);
    circle_.synthesize(nodes_, 0, n, x, y, z);
    if (withRates_ && rates_) {
      if (rateX_.size() < n) {
        rateX_.resize(n);
        rateY_.resize(n);
        rateZ_.resize(n);
      }
      rateCircle_.setCircle(*rates_, latitude, heightKm_, a2_, b2_, pole_);
      rateCircle_.synthesize(nodes_, 0, n, rateX_.data(), rateY_.data(), rateZ_.data());
    }
    for (std::size_t k = 0; k < n; ++k) {
      const double xk = x[k], yk = y[k], zk = z[k];
      WriteElements(out, k, xk, yk, zk, DeriveFieldElements(xk, yk, zk));
      if (!withRates_) continue;
      std::optional<AnnualChange> change;
      if (rates_) change = ElementRates(xk, yk, zk, rateX_[k], rateY_[k], rateZ_[k]);
      WriteRates(out, k, change);
    }
  }

 private:
  std::shared_ptr<const ArrangedSet> field_, rates_;
  bool withRates_;
  double heightKm_, a2_, b2_;
  PoleRule pole_;
  CircleNodes nodes_;
  CircleSynthesis circle_, rateCircle_;
  std::vector<double> rateX_, rateY_, rateZ_;
};

// A model message without its line end.
std::string Message(const std::wstring& message) {
  std::string text = Narrow(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

GridField::GridField(double date, double heightKm, const ModelChoice& models, bool rates)
    : date_(date), heightKm_(heightKm), models_(models), rates_(rates) {
  std::wstring message;
  const std::unique_ptr<magnet1> model = MakeModelForDate(date_, 0.0, 0.0, heightKm_, &message, models_);
  if (!message.empty()) throw UsageError(Message(message));
  modelName_ = Narrow(model->modelName);
  fromFile_ = models_.file && model->catalogueRow == models_.file;
  if (fromFile_) fileModelName_ = norvane::FileModelName(*models_.file);
  catalogueName_ = norvane::CatalogueName(models_.catalogue);
  auto field = std::make_shared<ArrangedSet>();
  model->arrangeForDate(*field);
  field_ = std::move(field);
  if (rates_) {
    auto annualRates = std::make_shared<ArrangedSet>();
    if (model->arrangeAnnualRates(*annualRates)) annualRates_ = std::move(annualRates);
  }
  ellipsoidA2_ = model->ellipsoidA2;
  ellipsoidB2_ = model->ellipsoidB2;
  poleRule_ = model->poleRule;
}

GridField::GridField(double date, double heightKm, const ModelOptions& models, bool rates)
    : GridField(date, heightKm, models.Choice(), rates) {
  modelFile_ = models.file;
}

GridField::~GridField() = default;

std::unique_ptr<magnet1> GridField::NewModel() const {
  return MakeModelForDate(date_, 0.0, 0.0, heightKm_, nullptr, models_);
}

std::unique_ptr<RowProducer> GridField::MakeProducer() const {
  return std::make_unique<CircleProducer>(field_, annualRates_, rates_, heightKm_, ellipsoidA2_, ellipsoidB2_,
                                          poleRule_);
}

std::unique_ptr<RowProducer> GridField::MakePointByPointProducer() const {
  return std::make_unique<PointByPointProducer>(NewModel(), rates_);
}

}  // namespace norvane::cli
