#include "GridwrightApp.h"

#include <QCoreApplication>

#include "AboutBox.h"
#include "AzimuthForm.h"
#include "FormKit.h"
#include "LambertForm.h"
#include "MainWindow.h"
#include "TmForm.h"
#include "UtmForm.h"

namespace gridwright {

TGridwrightApp::TGridwrightApp()
    : form1_(std::make_unique<TForm1>()),
      form2_(std::make_unique<TForm2>()),
      form3_(std::make_unique<TForm3>()),
      form4_(std::make_unique<TForm4>()),
      aboutBox_(std::make_unique<TAboutBox>()),
      form6_(std::make_unique<TForm6>()) {
  form1_->SetWindows(form2_.get(), form3_.get(), form4_.get(), aboutBox_.get(), form6_.get());
  QObject::connect(form1_.get(), &TForm1::Closed, QCoreApplication::instance(),
                   &QCoreApplication::quit, Qt::QueuedConnection);
}

TGridwrightApp::~TGridwrightApp() = default;

// The main window takes the keyboard at once, as the calculators do when they open,
// also where no window manager gives it.
void TGridwrightApp::Start() { ShowModeless(form1_.get()); }

std::vector<QWidget*> TGridwrightApp::Windows() const {
  return {form1_.get(), form2_.get(), form3_.get(), form4_.get(), aboutBox_.get(), form6_.get()};
}

}  // namespace gridwright
