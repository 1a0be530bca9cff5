#!/usr/bin/env python3
"""Writes norvane/field/coefficient_sets.h, the built-in coefficient sets of norvane,
from the coefficient files in norvane/field/data.

    tools/generate_field_sets.py            rewrite the header
    tools/generate_field_sets.py --check    exit 1 if the committed header is out of date

Standard library only. The build never runs this script: the generated header is
committed, and this script is run by hand whenever a data file or the list of sets
below changes.

The data files are simple tables ('n m g h [sv_g sv_h]' rows), the historical table,
and the World Magnetic Model coefficient files as published (.COF), whose header line
and closing lines of 9s are checked.

Every set is written as a flat array in the order g(1,0), g(1,1), h(1,1), g(2,0),
g(2,1), h(2,1), g(2,2), h(2,2), ... holding degree N in N(N+2) values. Values are
copied digit for digit from the data files.
"""

import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "norvane" / "field" / "data"
OUTPUT = ROOT / "norvane" / "field" / "coefficient_sets.h"

# The sets in the order in which they are stored:
# (C++ name, data file, column, degree, description).
# Column "g" takes g and h of a simple-format file, "sv" its sv_g and sv_h;
# a number takes that epoch's column of the historical table.
SETS = [
    ("kWmm2010Main", "wmm2010.txt", "g", 12, "WMM2010 main field, epoch 2010.0 (nT)"),
    ("kWmm2010Secular", "wmm2010.txt", "sv", 8, "WMM2010 secular variation 2010-2015 (nT/year)"),
    ("kWmm2005Main", "wmm2005.txt", "g", 12, "WMM2005 main field, epoch 2005.0 (nT)"),
    ("kWmm2005Secular", "wmm2005.txt", "sv", 8, "WMM2005 secular variation 2005-2010 (nT/year)"),
    ("kWmm2000Main", "wmm2000.txt", "g", 12, "WMM2000 main field, epoch 2000.0 (nT)"),
    ("kWmm2000Secular", "wmm2000.txt", "sv", 8, "WMM2000 secular variation 2000-2005 (nT/year)"),
]
# The later World Magnetic Model generations, read from their coefficient files as
# published (.COF), main field and secular variation both to degree 12.
SETS += [
    (f"kWmm{name}{part}", f"WMM{name}.COF", column, 12, f"WMM{name} {what}")
    for name, epoch in [("2025", 2025), ("2020", 2020), ("2015v2", 2015)]
    for part, column, what in [
        ("Main", "g", f"main field, epoch {epoch}.0 (nT)"),
        ("Secular", "sv", f"secular variation {epoch}-{epoch + 5} (nT/year)"),
    ]
]
SETS += [
    (f"kHistorical{year}", "historical.txt", year, 10,
     f"historical model, epoch {year}.0 (nT; zero above degree 4)")
    for year in range(1600, 1851, 50)
]
SETS += [
    (f"kIgrf{year}", f"igrf8/igrf8_{year}.txt", "g", 10,
     f"IGRF-8 {kind} main field, epoch {year}.0 (nT)")
    for year in range(1900, 2001, 5)
    for kind in ["IGRF" if year < 1945 else "DGRF" if year < 1995 else "provisional IGRF"]
]


class DataError(Exception):
    pass


def coefficient_index(kind, n, m):
    """Position of g(n,m) or h(n,m) in the flat order."""
    base = n * n - 1  # entries taken by degrees 1 .. n-1
    if m == 0:
        if kind != "g":
            raise DataError(f"h({n},0) does not exist")
        return base
    return base + 2 * m - 1 + (1 if kind == "h" else 0)


def as_literal(token, where):
    try:
        float(token)
    except ValueError:
        raise DataError(f"{where}: '{token}' is not a number") from None
    if any(c in token for c in "eEnN"):
        raise DataError(f"{where}: '{token}' must be written as a plain decimal")
    return token if "." in token else token + ".0"


def read_simple(path, column, degree, cof=False):
    """Values of a file with rows 'n m g h [sv_g sv_h]'.

    With COF the file is a published World Magnetic Model coefficient file: a first line
    'epoch model-name release-date' whose epoch must be the one named by the file
    ('WMM2020.COF' holds epoch 2020.0), then the rows, then two lines of 9s that end it."""
    values = [None] * (degree * (degree + 2))
    offset = 2 if column == "g" else 4
    lines = path.read_text().splitlines()
    if cof:
        header = lines[0].split() if lines else []
        if len(header) != 3 or float(header[0]) != float(path.stem[3:7]):
            raise DataError(f"{path.name}:1: expected 'epoch model-name date' of epoch {path.stem[3:7]}")
        ends = [i for i, line in enumerate(lines) if line.strip() and set(line.strip()) == {"9"}]
        if len(ends) != 2 or ends[0] < 1 or any(l.strip() for l in lines[ends[0] + 2:]):
            raise DataError(f"{path.name}: expected two lines of 9s at the end")
        lines = [""] + lines[1:ends[0]]  # keep the line numbers
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split()
        where = f"{path.name}:{number}"
        if len(fields) < offset + 2:
            raise DataError(f"{where}: expected at least {offset + 2} fields")
        n, m = int(fields[0]), int(fields[1])
        if not 0 <= m <= n or n < 1:
            raise DataError(f"{where}: bad degree and order {n} {m}")
        if n > degree:
            continue
        g, h = (as_literal(t, where) for t in fields[offset:offset + 2])
        if m == 0:
            if float(h) != 0.0:
                raise DataError(f"{where}: h({n},0) must be zero")
            pairs = [("g", g)]
        else:
            pairs = [("g", g), ("h", h)]
        for kind, value in pairs:
            index = coefficient_index(kind, n, m)
            if values[index] is not None:
                raise DataError(f"{where}: {kind}({n},{m}) given twice")
            values[index] = value
    missing = [i for i, v in enumerate(values) if v is None]
    if missing:
        raise DataError(f"{path.name}: {len(missing)} coefficients up to degree {degree} missing")
    return values


def read_historical(path, year, degree):
    """One epoch's column of the table with rows 'kind n m v1600 ... v1850'."""
    values = ["0.0"] * (degree * (degree + 2))
    seen = set()
    column = None
    for number, line in enumerate(path.read_text().splitlines(), 1):
        stripped = line.strip()
        if stripped.startswith("# columns:"):
            names = stripped[len("# columns:"):].split()
            column = names.index(f"value_{year}")
            continue
        if not stripped or stripped.startswith("#"):
            continue
        where = f"{path.name}:{number}"
        if column is None:
            raise DataError(f"{where}: data before the '# columns:' line")
        fields = stripped.split()
        kind, n, m = fields[0], int(fields[1]), int(fields[2])
        index = coefficient_index(kind, n, m)
        if index in seen:
            raise DataError(f"{where}: {kind}({n},{m}) given twice")
        seen.add(index)
        values[index] = as_literal(fields[column], where)
    if len(seen) != 24:
        raise DataError(f"{path.name}: expected the 24 coefficients of degree 4, found {len(seen)}")
    return values


def render():
    lines = [
        "// Built-in spherical-harmonic coefficient sets of norvane.",
        "// GENERATED by tools/generate_field_sets.py from the files in norvane/field/data",
        "// (their README names the published source of every set). Do not edit by hand.",
        "//",
        "// Schmidt semi-normalised Gauss coefficients, reference radius 6371.2 km, in the order",
        "// g(1,0), g(1,1), h(1,1), g(2,0), g(2,1), h(2,1), g(2,2), h(2,2), ...; degree N fills",
        "// N(N+2) values.",
        "#pragma once",
        "",
        "namespace norvane::coefficient_sets {",
    ]
    for name, file, column, degree, description in SETS:
        path = DATA / file
        if isinstance(column, int):
            values = read_historical(path, column, degree)
        else:
            values = read_simple(path, column, degree, cof=path.suffix == ".COF")
        lines.append("")
        lines.append(f"// {description}, degree {degree}, from {file}")
        lines.append(f"inline constexpr double {name}[{len(values)}] = {{")
        for n in range(1, degree + 1):
            row = values[n * n - 1:(n + 1) * (n + 1) - 1]
            lines.append("    " + ", ".join(row) + ",")
        lines.append("};")
    lines.append("")
    lines.append("}  // namespace norvane::coefficient_sets")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="only report whether the committed header is up to date")
    args = parser.parse_args()
    try:
        text = render()
    except (DataError, OSError, ValueError) as error:
        print(f"generate_field_sets: {error}", file=sys.stderr)
        return 2
    if args.check:
        if OUTPUT.exists() and OUTPUT.read_text() == text:
            print(f"{OUTPUT.relative_to(ROOT)} is up to date")
            return 0
        print(f"{OUTPUT.relative_to(ROOT)} is out of date; run {sys.argv[0]}", file=sys.stderr)
        return 1
    OUTPUT.write_text(text)
    print(f"wrote {OUTPUT.relative_to(ROOT)} ({len(SETS)} sets)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
