/*
 * Holds the constant data behind datum selection. A datum row leads by number to its ellipsoid
 * row, so the two tables work as a pair and their row order is part of the data. Including the
 * header matters here: its extern declarations give these const arrays external linkage, which
 * they would otherwise lack.
 */
#include "datum_tables.h"

namespace norvane {

// Rows are numbered from 0 and the datum table stores these numbers, so inserting or moving a row
// redirects datums to other figures. A row missing from the end would be zero-filled, and a
// flattening computed from it would divide zero by zero. The sphere has equal axes, hence
// flattening 0.
const EllipsoidEntry ellipsoidTable[ellipsoidCount] = {
    {"Clarke 1866", 6378206.4, 6356583.8},
    {"Clarke 1880", 6378249.145, 6356514.86955},
    {"Bessel", 6377397.155, 6356078.96284},
    {"International 1967", 6378157.5, 6356772.2},
    {"International 1909", 6378388.0, 6356911.94613},
    {"WGS 72", 6378135.0, 6356750.519915},
    {"Everest", 6377276.3452, 6356075.4133},
    {"WGS 66", 6378145.0, 6356759.769356},
    {"GRS 1980", 6378137.0, 6356752.31414},
    {"WGS 84", 6378137.0, 6356752.314245},
    {"Airy", 6377563.396, 6356256.91},
    {"Modified Everest", 6377304.063, 6356103.039},
    {"Modified Airy", 6377340.189, 6356034.448},
    // No datum uses Walbeck; the axes are those of Walbeck's 1819 figure
    // (a = 6376896 m, 1/f = 302.78).
    {"Walbeck", 6376896.0, 6355834.8467},
    {"Southeast Asia", 6378155.0, 6356773.3205},
    {"Australian National", 6378160.0, 6356774.719},
    {"Krassovsky", 6378245.0, 6356863.0188},
    {"Hough", 6378270.0, 6356794.343479},
    {"Mercury 1960", 6378166.0, 6356784.283666},
    {"Modified Mercury 1968", 6378150.0, 6356768.337303},
    {"South American 1969", 6378160.0, 6356774.7192},
    {"Sphere of Radius 6370997m", 6370997.0, 6370997.0},
};

// The third value is the ellipsoid row: Tokyo has 2, Bessel, and a geocentric X of 1000 m on it
// becomes 872 m on WGS 84. WGS 1984 must stay last, because the fallback index is computed as the
// last row; a datum appended after it would become the fallback.
const DatumEntry datumTable[datumCount] = {
    {"Adindan", "Adindan", 1, -162.0f, -12.0f, 206.0f},
    {"Arc 1950", "ARC 1950", 1, -143.0f, -90.0f, -294.0f},
    {"Arc 1960", "ARC 1960", 1, -160.0f, -8.0f, -300.0f},
    {"Australian 1966", "Astrln Geod '66", 15, -133.0f, -48.0f, 148.0f},
    {"Australian 1984", "Astrln Geod '84", 15, -134.0f, -48.0f, 149.0f},
    {"Camp Area Astro", "Camp Area Astro", 3, -104.0f, -129.0f, 230.0f},
    {"Cape", "Cape", 1, -136.0f, -108.0f, -292.0f},
    {"European 1950", "European 1950", 4, -87.0f, -98.0f, -121.0f},
    {"European 1979", "European 1979", 3, -86.0f, -98.0f, -119.0f},
    {"Geodetic 1949", "Geod Datm '49", 3, 84.0f, -22.0f, 209.0f},
    {"Hong Kong 1963", "Hong Kong '63", 3, -156.0f, -271.0f, -189.0f},
    {"Hu Tzu Shan", "Hu-Tzu-Shan", 3, -634.0f, -549.0f, -201.0f},
    {"Indian", "Indian Bngldsh", 6, 289.0f, 734.0f, 257.0f},
    {"North American 1927", "NAD27 CONUS", 0, -8.0f, 160.0f, 176.0f},
    {"North American 1983", "NAD83", 8, 0.0f, 0.0f, 0.0f},
    {"Old Hawaiian", "Old Hawaiian", 0, 61.0f, -285.0f, -181.0f},
    {"Oman", "Oman", 1, -346.0f, -1.0f, 224.0f},
    {"Ordnance Survey 1936", "Ord Srvy GB", 10, 375.0f, -111.0f, 431.0f},
    {"Pulkovo 1942", "Pulkovo '42", 16, 27.0f, -135.0f, -89.0f},
    {"South American 1956", "Prov S Am '56", 3, -288.0f, 175.0f, -376.0f},
    {"South American 1969", "Sth Amrcn '69", 20, -57.0f, 1.0f, -41.0f},
    {"Tokyo", "Tokyo", 2, -128.0f, 481.0f, 664.0f},
    {"WGS 1972", "WGS 72", 5, 0.0f, 0.0f, -4.5f},
    {"WGS 1984", "WGS 84", 9, 0.0f, 0.0f, 0.0f},
};

}  // namespace norvane
