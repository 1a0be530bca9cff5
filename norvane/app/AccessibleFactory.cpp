/*
 * Registers with Qt a function that picks the accessible interface for an object by its class name
 * and hands the work to that widget's own create function.
 */
#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAction>

#include "AccessibleMenu.h"
#include "CompassWarning.h"
#include "DatumList.h"
#include "ZoomTrackbar.h"

namespace norvane {

namespace {

// The casts rely on the name matching the object's class or one of its bases, which Qt tries in
// turn.
QAccessibleInterface* NorvaneAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(CompassWarning::staticMetaObject.className()))
    return CreateCompassWarningAccessible(static_cast<CompassWarning*>(object));
  if (className == QLatin1String(ZoomTrackbar::staticMetaObject.className()))
    return CreateZoomTrackbarAccessible(static_cast<ZoomTrackbar*>(object));
  if (className == QLatin1String(DatumList::staticMetaObject.className()))
    return CreateDatumListAccessible(static_cast<DatumList*>(object));
  if (className == QLatin1String(AccessibleMenu::staticMetaObject.className()))
    return CreateMenuAccessible(static_cast<AccessibleMenu*>(object));
  if (className == QLatin1String("QAction")) return CreateMenuItemAccessible(static_cast<QAction*>(object));
  // Null lets Qt go on to other factories.
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  // The static's initialiser runs once, so later calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(NorvaneAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace norvane
