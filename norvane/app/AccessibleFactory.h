// The accessible interfaces norvane gives its own widgets where the platform's would
// mislead a screen reader: the compass warning as an alert, the zoom trackbar in zoom
// units, the datum list by its name, the menus with the skins and models as radio items.
#pragma once

namespace norvane {

// Installs the factory of those interfaces; once per process, before the first window.
void InstallAccessibleFactory();

}  // namespace norvane
