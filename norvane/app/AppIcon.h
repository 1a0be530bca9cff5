// The program's icon: a compass needle over a blue globe, drawn here.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace norvane {

// The icon drawn at SIZE x SIZE pixels.
QPixmap NorvaneIconPixmap(int size);
// The icon at the usual sizes.
QIcon NorvaneIcon();

}  // namespace norvane
