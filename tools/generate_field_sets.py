#!/usr/bin/env python3
"""Writes norvane/field/coefficient_sets.h and coefficient_sets_wmmhr.cpp, the built-in
coefficient sets of norvane, from the coefficient files in norvane/field/data.

    tools/generate_field_sets.py            rewrite the two files
    tools/generate_field_sets.py --check    exit 1 if a committed file is out of date

Standard library only. The build never runs this script: the generated header is
committed, and this script is run by hand whenever a data file or the list of sets
below changes.

The data files are simple tables ('n m g h [sv_g sv_h]' rows), the historical table,
the World Magnetic Model coefficient files as published (.COF; the high-resolution one,
of degree 133, compressed with xz), whose header line and closing lines of 9s are
checked, and the IGRF-14 table as published (igrf14coeffs.txt), whose header lines,
epochs, kinds and order of rows are checked.

Every set is written as a flat array in the order g(1,0), g(1,1), h(1,1), g(2,0),
g(2,1), h(2,1), g(2,2), h(2,2), ... holding degree N in N(N+2) values. Values are
copied digit for digit from the data files. The sets up to degree 13 are constant
arrays of the header; the high-resolution sets (17955 values) are defined in a source
file of their own, so that only that file compiles them, and declared in the header.
"""

import argparse
import lzma
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "norvane" / "field" / "data"
OUTPUT = ROOT / "norvane" / "field" / "coefficient_sets.h"
LARGE_OUTPUT = ROOT / "norvane" / "field" / "coefficient_sets_wmmhr.cpp"
# Sets of a higher degree than this go to LARGE_OUTPUT.
LARGEST_HEADER_DEGREE = 13

# The sets in the order in which they are stored:
# (C++ name, data file, column, degree, description).
# Column "g" takes g and h of a simple-format file or .COF file, "sv" its sv_g and sv_h
# (column "sv!" the same, where every value above DEGREE must be zero, so that the
# stored degree loses nothing); a number takes that epoch's column of the historical
# table; ("igrf", E) the column of epoch E of the IGRF table, ("igrf", "sv") its
# secular variation (every value above the stored degree must be zero there too).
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
# IGRF-14: degree 10 to 1995, 13 from 2000; its secular variation 2025-2030 to degree 8.
SETS += [
    (f"kIgrf14_{year}", "igrf14coeffs.txt", ("igrf", year), 10 if year < 2000 else 13,
     f"IGRF-14 {kind} main field, epoch {year}.0 (nT)")
    for year in range(1900, 2026, 5)
    for kind in ["DGRF" if 1945 <= year <= 2020 else "IGRF"]
]
SETS += [
    ("kIgrf14Secular", "igrf14coeffs.txt", ("igrf", "sv"), 8,
     "IGRF-14 secular variation 2025-2030 (nT/year)"),
]
# The high-resolution World Magnetic Model: main field to degree 133, secular variation
# published to degree 133 and zero above degree 15.
SETS += [
    ("kWmmhr2025Main", "WMMHR2025.COF.xz", "g", 133, "WMMHR2025 main field, epoch 2025.0 (nT)"),
    ("kWmmhr2025Secular", "WMMHR2025.COF.xz", "sv!", 15,
     "WMMHR2025 secular variation 2025-2030 (nT/year; zero above degree 15)"),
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


def read_text(path):
    """The text of PATH; a file ending in .xz is decompressed."""
    if path.suffix == ".xz":
        with lzma.open(path, "rt") as file:
            return file.read()
    return path.read_text()


def read_simple(path, column, degree, cof=False):
    """Values of a file with rows 'n m g h [sv_g sv_h]'.

    With COF the file is a published World Magnetic Model coefficient file: a first line
    'epoch model-name release-date' whose epoch and model name must be the ones the file
    is named after ('WMM2020.COF' holds epoch 2020.0 of 'WMM-2020', 'WMMHR2025.COF.xz'
    epoch 2025.0 of 'WMMHR-2025'), then the rows, then two lines of 9s that end it.
    Column "sv!" is "sv" where every value above DEGREE must be zero."""
    vanish_above = column.endswith("!")
    column = column.rstrip("!")
    values = [None] * (degree * (degree + 2))
    offset = 2 if column == "g" else 4
    lines = read_text(path).splitlines()
    if cof:
        name = path.name.split(".")[0]
        epoch = re.search(r"\d{4}", name).group()
        header = lines[0].split() if lines else []
        if (len(header) != 3 or float(header[0]) != float(epoch)
                or header[1].replace("-", "") != name
                or not re.fullmatch(r"\d\d/\d\d/\d{4}", header[2])):
            raise DataError(f"{path.name}:1: expected '{epoch}.0 {name} MM/DD/YYYY' "
                            f"(epoch, model name, release date)")
        ends = [i for i, line in enumerate(lines) if line.strip() and set(line.strip()) == {"9"}]
        if len(ends) != 2 or ends[0] < 1 or ends[1] != ends[0] + 1 or any(l.strip() for l in lines[ends[0] + 2:]):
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
            if vanish_above and any(float(t) != 0.0 for t in fields[offset:offset + 2]):
                raise DataError(f"{where}: a value above degree {degree} is not zero")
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


def read_igrf_table(path, column, degree):
    """One column of the IGRF table as published ('igrfNNcoeffs.txt'): comment lines
    beginning with '#', a line naming the kind of each column (IGRF, DGRF, SV), a line
    naming its epoch (1900.0 ... 2025.0, then the five years of the secular variation,
    '2025-30'), then one row 'g|h n m value ...' for every coefficient to the table's
    degree in the models' order, and nothing after the last one. COLUMN is an epoch
    (a year) or "sv". Every value above DEGREE must be zero."""
    lines = path.read_text().splitlines()
    comments = 0
    while comments < len(lines) and lines[comments].startswith("#"):
        comments += 1
    if comments == 0 or len(lines) < comments + 2:
        raise DataError(f"{path.name}: expected comment lines and two header lines")
    kinds = lines[comments].split()
    epochs = lines[comments + 1].split()
    where = f"{path.name}:{comments + 2}"
    if kinds[:3] != ["c/s", "deg", "ord"] or epochs[:3] != ["g/h", "n", "m"] or len(kinds) != len(epochs):
        raise DataError(f"{where}: expected the header lines 'c/s deg ord ...' and 'g/h n m ...'")
    kinds, epochs = kinds[3:], epochs[3:]
    years = [float(e) for e in epochs[:-1]]
    last = years[-1]
    if years != [1900.0 + 5 * i for i in range(len(years))] or epochs[-1] != f"{int(last)}-{int(last + 5) % 100:02d}":
        raise DataError(f"{where}: expected the epochs 1900.0, 1905.0, ... and the secular variation's years")
    expected_kinds = ["DGRF" if 1945 <= y < last - 5 + 1e-9 else "IGRF" for y in years] + ["SV"]
    if kinds != expected_kinds:
        raise DataError(f"{path.name}:{comments + 1}: expected the kinds {' '.join(expected_kinds)}")
    index = len(years) if column == "sv" else years.index(float(column)) if float(column) in years else None
    if index is None:
        raise DataError(f"{path.name}: no column for epoch {column}")
    rows = lines[comments + 2:]
    table_degree = 0
    while (table_degree + 1) * (table_degree + 3) <= len(rows):
        table_degree += 1
    if table_degree * (table_degree + 2) != len(rows) or table_degree < degree:
        raise DataError(f"{path.name}: expected the rows of a whole degree, not {len(rows)}")
    values = []
    expected = [(k, n, m) for n in range(1, table_degree + 1) for m in range(n + 1)
                for k in (["g"] if m == 0 else ["g", "h"])]
    for number, (line, (k, n, m)) in enumerate(zip(rows, expected), comments + 3):
        fields = line.split()
        where = f"{path.name}:{number}"
        if len(fields) != 3 + len(epochs) or fields[0] != k or int(fields[1]) != n or int(fields[2]) != m:
            raise DataError(f"{where}: expected the row of {k}({n},{m}) with {len(epochs)} values")
        value = as_literal(fields[3 + index], where)
        if n <= degree:
            values.append(value)
        elif float(value) != 0.0:
            raise DataError(f"{where}: a value above degree {degree} is not zero")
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


def read_set(file, column, degree):
    path = DATA / file
    if isinstance(column, tuple):
        return read_igrf_table(path, column[1], degree)
    if isinstance(column, int):
        return read_historical(path, column, degree)
    return read_simple(path, column, degree, cof=".COF" in path.name)


def array_lines(values, degree):
    """The values, one degree a line."""
    return ["    " + ", ".join(values[n * n - 1:(n + 1) * (n + 1) - 1]) + ","
            for n in range(1, degree + 1)]


def render():
    """The header's text and the large sets' source text."""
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
    large = [
        "// The high-resolution coefficient sets of norvane, declared in coefficient_sets.h.",
        "// GENERATED by tools/generate_field_sets.py from the files in norvane/field/data",
        "// (their README names the published source of every set). Do not edit by hand.",
        "#include \"coefficient_sets.h\"",
        "",
        "namespace norvane::coefficient_sets {",
    ]
    for name, file, column, degree, description in SETS:
        values = read_set(file, column, degree)
        lines.append("")
        lines.append(f"// {description}, degree {degree}, from {file}")
        if degree <= LARGEST_HEADER_DEGREE:
            lines.append(f"inline constexpr double {name}[{len(values)}] = {{")
            lines += array_lines(values, degree)
            lines.append("};")
        else:
            lines.append(f"// (defined in {LARGE_OUTPUT.name})")
            lines.append(f"extern const double {name}[{len(values)}];")
            large.append("")
            large.append(f"// {description}, degree {degree}, from {file}")
            large.append(f"const double {name}[{len(values)}] = {{")
            large += array_lines(values, degree)
            large.append("};")
    lines.append("")
    lines.append("}  // namespace norvane::coefficient_sets")
    large.append("")
    large.append("}  // namespace norvane::coefficient_sets")
    return "\n".join(lines) + "\n", "\n".join(large) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="only report whether the committed header is up to date")
    args = parser.parse_args()
    try:
        texts = dict(zip([OUTPUT, LARGE_OUTPUT], render()))
    except (DataError, OSError, ValueError, lzma.LZMAError) as error:
        print(f"generate_field_sets: {error}", file=sys.stderr)
        return 2
    if args.check:
        stale = [path for path, text in texts.items() if not path.exists() or path.read_text() != text]
        for path in stale:
            print(f"{path.relative_to(ROOT)} is out of date; run {sys.argv[0]}", file=sys.stderr)
        if stale:
            return 1
        print(" and ".join(str(path.relative_to(ROOT)) for path in texts) + " are up to date")
        return 0
    for path, text in texts.items():
        path.write_text(text)
    print(f"wrote {' and '.join(str(path.relative_to(ROOT)) for path in texts)} ({len(SETS)} sets)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
