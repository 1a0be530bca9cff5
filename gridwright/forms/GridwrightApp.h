// The program's windows: created once at start-up in their fixed order and kept until
// the program ends.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QWidget;

namespace gridwright {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TAboutBox;
class TForm6;

class TGridwrightApp {
 public:
  // Creates the main window, the UTM, Lambert and TM windows, the About box and the
  // Azimuth window, in that order, all hidden. Needs the QApplication and InitAppearance.
  TGridwrightApp();
  ~TGridwrightApp();

  TGridwrightApp(const TGridwrightApp&) = delete;
  TGridwrightApp& operator=(const TGridwrightApp&) = delete;

  // Shows the main window; the event loop ends when it closes.
  void Start();

  TForm1* Form1() const { return form1_.get(); }
  TForm2* Form2() const { return form2_.get(); }
  TForm3* Form3() const { return form3_.get(); }
  TForm4* Form4() const { return form4_.get(); }
  TAboutBox* AboutBox() const { return aboutBox_.get(); }
  TForm6* Form6() const { return form6_.get(); }

  // The six windows in the order they were created.
  std::vector<QWidget*> Windows() const;

 private:
  // Declared in creation order, so they are destroyed in the reverse order.
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TForm3> form3_;
  std::unique_ptr<TForm4> form4_;
  std::unique_ptr<TAboutBox> aboutBox_;
  std::unique_ptr<TForm6> form6_;
};

}  // namespace gridwright
