#!/usr/bin/python3
"""Draws the four world pictures of the norvane globe view.

All four are plate carree pictures W x H with W = 2 H: column 0 starts at 180 deg W, the
top row at 90 deg N, and pixel (c, r) covers longitudes -180 + [c, c + 1) * 360 / W and
latitudes 90 - [r, r + 1) * 180 / H, the layout the globe view samples.

  world1.png  relief colouring of land and sea        8-bit palette
  world2.png  the Earth seen from space (Blue Marble) 8-bit palette
  world3.png  countries, borders and coasts           8-bit palette
  world4.png  coastlines and borders, white on black  1 bit

Sources (see norvane/app/images/README.md for their licences):
  Debian marble-data     SRTM30 relief tiles (maps/earth/srtm) for world1; the Blue
                         Marble Next Generation picture (maps/earth/bluemarble/
                         bluemarble.jpg) for world1's ice and, with --space-source
                         marble, for world2
  Debian xplanet-images  NASA Blue Marble earth.jpg for world2 (the default)
  npm world-atlas 2.x    Natural Earth 4.1.0 admin-0 countries as TopoJSON
                         (1:50m for pictures up to 1440 wide, 1:10m above)

Needs Debian's python3-pil and python3-numpy. Running it again on the same packages
gives the same files.

  apt-get install python3-pil python3-numpy marble-data xplanet-images
  (cd /tmp/atlas && npm install world-atlas@2)
  tools/norvane-pictures/make_world_pictures.py --world-atlas /tmp/atlas/node_modules/world-atlas
  tools/norvane-pictures/make_world_pictures.py --world-atlas ... --size 2880x1440 --out .
"""

import argparse
import json
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

MARBLE_DATA = "/usr/share/marble/data"
XPLANET_IMAGES = "/usr/share/xplanet/images"
REPO_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_OUT = os.path.join(REPO_ROOT, "norvane", "app", "images")


class SourceError(Exception):
    """A source file is missing or not what the generator expects."""


# ---- Raster helpers ----------------------------------------------------------------

def resample_wrapped(image, width, height):
    """Area-weighted resampling of a full-globe plate carree picture to width x height.

    The picture is first extended by a few columns from the opposite edge, so that the
    filter sees the other side of the 180 deg meridian and the two edges of the result
    match (no seam where the globe view joins column W - 1 to column 0)."""
    src_w, src_h = image.size
    pad = max(4, src_w // width * 4)
    padded = Image.new(image.mode, (src_w + 2 * pad, src_h))
    padded.paste(image, (pad, 0))
    padded.paste(image.crop((src_w - pad, 0, src_w, src_h)), (0, 0))
    padded.paste(image.crop((0, 0, pad, src_h)), (pad + src_w, 0))
    resample = Image.Resampling.BOX if width < src_w else Image.Resampling.BICUBIC
    return padded.resize((width, height), resample, box=(pad, 0, pad + src_w, src_h))


def to_palette(rgb, colours=256):
    """8-bit palette picture of an RGB array, without dithering (dithering only adds
    noise to a picture that the globe magnifies)."""
    image = Image.fromarray(np.clip(np.rint(rgb), 0, 255).astype(np.uint8), "RGB")
    return image.quantize(colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def lerp_stops(values, stops):
    """Piecewise-linear colour of each value from (position, '#rrggbb') stops."""
    positions = np.array([p for p, _ in stops])
    channels = np.array([[int(c[i:i + 2], 16) for i in (1, 3, 5)] for _, c in stops], float)
    return np.stack([np.interp(values, positions, channels[:, k]) for k in range(3)], -1)


# ---- SRTM30 relief tiles of marble-data ---------------------------------------------

def load_relief(marble, min_width):
    """The marble-data relief mosaic as a float picture (grey levels 0..255), from the
    coarsest tile level that is at least min_width wide.

    Level L holds 2^L rows of 2^(L+1) tiles of 675 x 675 in plate carree, in
    srtm/L/RRRRRR/RRRRRR_CCCCCC.jpg. The grey level rises monotonically with height:
    about 97 (0.38 of 255) at sea level, 0 in the deepest trenches, 255 on the highest
    summits. Marble's legend for these tiles (the heights named in srtm.dgml, with the
    positions of their colours in landcolors.leg and seacolors.leg) puts 0, 50, 200, 500,
    1000, 2000, 3500, 5000 and 7000 m at 0.38, 0.45, 0.52, 0.59, 0.70, 0.77, 0.83, 0.90
    and 0.95 of 255, and -50, -200, -2000, -4000 and -6500 m at 0.31, 0.28, 0.21, 0.14
    and 0.07; the tints below use the same positions."""
    base = os.path.join(marble, "maps", "earth", "srtm")
    for level in range(0, 4):
        rows, cols = 2 ** level, 2 ** (level + 1)
        if cols * 675 >= min_width or level == 3:
            break
    mosaic = np.zeros((rows * 675, cols * 675), np.float32)
    for r in range(rows):
        for c in range(cols):
            path = os.path.join(base, str(level), f"{r:06d}", f"{r:06d}_{c:06d}.jpg")
            if not os.path.exists(path):
                raise SourceError(f"missing relief tile {path} (install Debian marble-data)")
            tile = np.asarray(Image.open(path).convert("L"), np.float32)
            mosaic[r * 675:(r + 1) * 675, c * 675:(c + 1) * 675] = tile
    return Image.fromarray(mosaic, "F")


# ---- TopoJSON (world-atlas) ---------------------------------------------------------

class Countries:
    """The countries of a world-atlas TopoJSON file, decoded by the TopoJSON
    format rules: quantised, delta-encoded arcs, and polygons made of arc indices
    (index ~i meaning arc i reversed)."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            topology = json.load(f)
        transform = topology.get("transform")
        self.arcs = []
        for arc in topology["arcs"]:
            points = np.array(arc, float)
            if transform:
                points = np.cumsum(points, axis=0)
                points = points * transform["scale"] + transform["translate"]
            self.arcs.append(points)
        self.geometries, self.names = [], []
        for g in topology["objects"]["countries"]["geometries"]:
            if g.get("type") not in ("Polygon", "MultiPolygon"):
                continue
            self.geometries.append([g["arcs"]] if g["type"] == "Polygon" else g["arcs"])
            self.names.append(g.get("properties", {}).get("name", ""))
        # Which countries use each arc: one for a coast, two for a land border.
        self.owners = [set() for _ in self.arcs]
        for index, polygons in enumerate(self.geometries):
            for polygon in polygons:
                for ring in polygon:
                    for a in ring:
                        self.owners[a if a >= 0 else ~a].add(index)

    def ring_points(self, ring):
        parts = []
        for a in ring:
            points = self.arcs[a] if a >= 0 else self.arcs[~a][::-1]
            parts.append(points if not parts else points[1:])
        return np.concatenate(parts)

    def neighbours(self):
        adjacent = [set() for _ in self.geometries]
        for owners in self.owners:
            for a in owners:
                adjacent[a] |= owners - {a}
        return adjacent

    def lines(self):
        """(points, is_border) for every arc, cut where it runs along the 180 deg
        meridian or the south pole's edge: those are seams of the data, not coasts."""
        for arc, owners in zip(self.arcs, self.owners):
            lon, lat = arc[:, 0], arc[:, 1]
            seam = ((np.abs(lon[1:]) > 179.999) & (np.abs(lon[:-1]) > 179.999)
                    & (lon[1:] * lon[:-1] > 0)) | ((lat[1:] < -89.9) & (lat[:-1] < -89.9))
            start = 0
            for k in list(np.nonzero(seam)[0]) + [len(arc) - 1]:
                if k > start:
                    yield arc[start:k + 1], len(owners) > 1
                start = k + 1


def unwrap(points, closed):
    """The points with longitudes made continuous across the 180 deg meridian (steps of
    more than half a turn are taken the short way round). A closed ring that goes once
    round a pole (Antarctica) is closed along that pole's edge."""
    points = points.copy()
    steps = np.diff(points[:, 0])
    points[1:, 0] += np.cumsum(np.where(steps > 180, -360.0, np.where(steps < -180, 360.0, 0.0)))
    if closed and abs(points[-1, 0] - points[0, 0]) > 180:
        pole = -90.0 if points[:, 1].mean() < 0 else 90.0
        points = np.vstack([points, [[points[-1, 0], pole], [points[0, 0], pole]]])
    return points


def shifted_copies(points):
    """The copies of unwrapped points, a whole turn apart, that reach into -180..180."""
    lo, hi = points[:, 0].min(), points[:, 0].max()
    for shift in (-720.0, -360.0, 0.0, 360.0, 720.0):
        if lo + shift < 180 and hi + shift > -180:
            yield points + [shift, 0.0]


def pixel_xy(points, width, height):
    """Picture coordinates of (lon, lat) points; PIL puts integer coordinates at pixel
    centres, so the half pixel is taken off."""
    x = (points[:, 0] + 180.0) * width / 360.0 - 0.5
    y = (90.0 - points[:, 1]) * height / 180.0 - 0.5
    return np.stack([x, y], -1)


def fill_country(labels, countries, polygons, value):
    """Sets the pixels of one country to value. Its rings are combined by the even-odd
    rule, each ring flipping the pixels it encloses, so that the holes of enclaves
    (Lesotho in South Africa) stay for the enclave. This also makes Antarctica land:
    in world-atlas its coast is a hole in a ring along the pole's edge (the spherical
    reading), and that ring, which encloses no area on the map, is left out."""
    height, width = labels.shape
    rings = []
    for polygon in polygons:
        for ring in polygon:
            points = unwrap(countries.ring_points(ring), closed=True)
            if np.all(np.abs(points[:, 1]) > 89.9):
                continue
            for copy in shifted_copies(points):
                rings.append(pixel_xy(copy, width, height))
    if not rings:
        return
    every = np.vstack(rings)
    x0 = max(0, int(math.floor(every[:, 0].min())) - 1)
    y0 = max(0, int(math.floor(every[:, 1].min())) - 1)
    x1 = min(width, int(math.ceil(every[:, 0].max())) + 2)
    y1 = min(height, int(math.ceil(every[:, 1].max())) + 2)
    if x1 <= x0 or y1 <= y0:
        return
    mask = np.zeros((y1 - y0, x1 - x0), bool)
    for xy in rings:
        rx0 = max(x0, int(math.floor(xy[:, 0].min())) - 1)
        ry0 = max(y0, int(math.floor(xy[:, 1].min())) - 1)
        rx1 = min(x1, int(math.ceil(xy[:, 0].max())) + 2)
        ry1 = min(y1, int(math.ceil(xy[:, 1].max())) + 2)
        if rx1 <= rx0 or ry1 <= ry0 or len(xy) < 3:
            continue
        ring_mask = Image.new("1", (rx1 - rx0, ry1 - ry0), 0)
        ImageDraw.Draw(ring_mask).polygon([tuple(p) for p in (xy - [rx0, ry0]).tolist()], fill=1)
        mask[ry0 - y0:ry1 - y0, rx0 - x0:rx1 - x0] ^= np.asarray(ring_mask)
    labels[y0:y1, x0:x1][mask] = value


def country_labels(countries, width, height):
    """Label picture: 0 for sea, 1 + the country's index on its land."""
    labels = np.zeros((height, width), np.int32)
    for index, polygons in enumerate(countries.geometries):
        fill_country(labels, countries, polygons, index + 1)
    return labels


def line_masks(countries, width, height):
    """One-pixel line pictures (boolean arrays) of the coasts and of the borders."""
    coast = Image.new("1", (width, height), 0)
    border = Image.new("1", (width, height), 0)
    coast_draw, border_draw = ImageDraw.Draw(coast), ImageDraw.Draw(border)
    for points, is_border in countries.lines():
        for copy in shifted_copies(unwrap(points, closed=False)):
            xy = [tuple(p) for p in pixel_xy(copy, width, height).tolist()]
            (border_draw if is_border else coast_draw).line(xy, fill=1, width=1)
    return np.asarray(coast), np.asarray(border)


def land_mask(countries, width, height):
    """Land where at least half of the pixel is land, from a 4 x 4 supersampled fill."""
    fine = country_labels(countries, width * 4, height * 4) > 0
    return fine.reshape(height, 4, width, 4).mean(axis=(1, 3)) >= 0.5


# ---- The pictures -------------------------------------------------------------------

LAND_STOPS = [  # grey level of the relief tiles (see load_relief) -> colour
    (0.00, "#5f9a58"), (0.38, "#5f9a58"), (0.45, "#7aae62"), (0.52, "#a6c27c"),
    (0.59, "#d6d493"), (0.70, "#dcc286"), (0.77, "#c49a66"), (0.83, "#a47a55"),
    (0.90, "#bfa997"), (0.95, "#e6e0da"), (1.00, "#ffffff")]
SEA_STOPS = [
    (0.00, "#163f78"), (0.07, "#1e4f8c"), (0.14, "#2b63a3"), (0.21, "#4a82bd"),
    (0.28, "#76a6d4"), (0.31, "#94bce2"), (0.38, "#a9cbea"), (1.00, "#a9cbea")]
ICE_STOPS = [(0.00, "#e4eef5"), (0.75, "#eef4f8"), (1.00, "#ffffff")]


def hillshade(grey, height):
    """Lighting factor about 1 from the slope of the relief, light from the north-west.
    East-west steps shrink with cos(latitude) in plate carree, so the east-west slope
    is divided by it (bounded near the poles)."""
    wrapped = np.concatenate([grey[:, -1:], grey, grey[:, :1]], axis=1)
    dx = (wrapped[:, 2:] - wrapped[:, :-2]) / 2
    dy = np.gradient(grey, axis=0)
    lat = 90 - (np.arange(height) + 0.5) * 180 / height
    dx /= np.maximum(np.cos(np.radians(lat)), 0.25)[:, None]
    # Rows run southwards: a slope facing the north-west rises to the east and south.
    shade = (dx + dy) / math.sqrt(2)
    scale = 720 / grey.shape[1]  # the same look at every picture size
    return np.clip(1 + 0.04 * shade / scale, 0.75, 1.2)


def make_topo(relief, land, bmng_rgb, width, height):
    grey = np.asarray(resample_wrapped(relief, width, height), np.float64) / 255
    shade = hillshade(grey * 255, height)[..., None]
    rgb = np.where(land[..., None], lerp_stops(grey, LAND_STOPS), lerp_stops(grey, SEA_STOPS))
    # Ice caps and glaciers from the Blue Marble picture: bright, colourless land.
    lo, hi = bmng_rgb.min(axis=-1), bmng_rgb.max(axis=-1)
    ice = land & (lo > 185) & (hi - lo < 45)
    rgb = np.where(ice[..., None], lerp_stops(grey, ICE_STOPS), rgb)
    land_shade = np.where(land[..., None], shade, 1 + (shade - 1) * 0.35)
    return to_palette(rgb * land_shade)


def resampled_rgb(path, width, height, join_edges=False):
    image = Image.open(path).convert("RGB")
    if join_edges:
        image = join_seam(image)
    return np.asarray(resample_wrapped(image, width, height), np.float64)


def join_seam(image, degrees=3.0):
    """The picture with its two edges made to meet. The Blue Marble mosaics do not quite
    agree across the 180 deg meridian (the sea-ice edge steps there); each row's
    difference between the last and the first column is shared out over the nearest
    few degrees on both sides, so that the globe shows no line there."""
    rgb = np.asarray(image, np.float64).copy()
    n = max(2, int(round(rgb.shape[1] * degrees / 360)))
    gap = (rgb[:, -1, :] - rgb[:, 0, :])[:, None, :] / 2
    taper = (1 - (np.arange(n) + 0.5) / n)[None, :, None]
    rgb[:, :n, :] += gap * taper
    rgb[:, -n:, :] -= gap * taper[:, ::-1, :]
    return Image.fromarray(np.clip(np.rint(rgb), 0, 255).astype(np.uint8), "RGB")


NATION_COLOURS = ["#f3d38b", "#b5d68f", "#f4a99a", "#c3b3e0", "#9fd8cf", "#f2b6d6",
                  "#d8d0c2"]
SEA_COLOUR = "#8fb8de"
BORDER_COLOUR = "#5e4b3c"
COAST_COLOUR = "#34597e"


def near_countries(labels, reach):
    """Pairs of countries (label - 1) less than reach pixels apart on a label picture,
    across the 180 deg meridian too."""
    pairs = set()
    for dy in range(0, reach + 1):
        for dx in range(-reach, reach + 1):
            if dy == 0 and dx <= 0:
                continue
            a = labels[:labels.shape[0] - dy, :]
            b = np.roll(labels, -dx, axis=1)[dy:, :]
            hit = (a > 0) & (b > 0) & (a != b)
            codes = np.unique(a[hit].astype(np.int64) * 100000 + b[hit])
            pairs.update((int(c // 100000) - 1, int(c % 100000) - 1) for c in codes)
    return pairs


def colour_countries(countries, fixed=None):
    """A colour index for every country, different from its neighbours', those that
    share a border or lie less than about 1 deg apart (across a strait), so that each
    country stands out on its own. Greedy, most neighbours first, taking the least used
    free colour. fixed maps country names to colours already chosen (from the 1:50m
    data, so that a picture of any size gives a country the same colour)."""
    neighbours = countries.neighbours()
    for a, b in near_countries(country_labels(countries, 720, 360), 2):
        neighbours[a].add(b)
        neighbours[b].add(a)
    order = sorted(range(len(neighbours)), key=lambda i: (-len(neighbours[i]), i))
    colour, used = {}, [0] * len(NATION_COLOURS)
    for i, name in enumerate(countries.names):
        if fixed and name in fixed:
            colour[i] = fixed[name]
            used[colour[i]] += 1
    for i in order:
        if i in colour:
            continue
        taken = {colour[n] for n in neighbours[i] if n in colour}
        free = [c for c in range(len(NATION_COLOURS)) if c not in taken]
        if not free:
            raise SourceError("more neighbours than nation colours")
        colour[i] = min(free, key=lambda c: (used[c], c))
        used[colour[i]] += 1
    return [colour[i] for i in range(len(neighbours))]


def make_nations(countries, colours, labels, coast, border):
    hexes = [SEA_COLOUR] + NATION_COLOURS + [COAST_COLOUR, BORDER_COLOUR]
    palette = [int(h[i:i + 2], 16) for h in hexes for i in (1, 3, 5)]
    lookup = np.array([0] + [1 + c for c in colours], np.uint8)
    index = lookup[labels]
    index[coast] = len(hexes) - 2
    index[border] = len(hexes) - 1
    image = Image.fromarray(index, "P")
    image.putpalette(palette)
    return image


def make_outline(coast, border):
    # PIL's mode "1" is written as a 1-bit greyscale PNG: 0 black, 1 white.
    return Image.fromarray(coast | border).convert("1")


# ---- Main ---------------------------------------------------------------------------

def parse_size(text):
    try:
        w, h = (int(v) for v in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"size {text!r} is not WIDTHxHEIGHT")
    if w != 2 * h or h < 18 or h > 5400:
        raise argparse.ArgumentTypeError(f"size {text!r}: width must be twice the height, "
                                         "height 18..5400")
    return w, h


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", type=parse_size, default=(720, 360),
                        help="picture size WIDTHxHEIGHT, width = 2 x height (default 720x360)")
    parser.add_argument("--out", default=None,
                        help=f"output folder (default {DEFAULT_OUT})")
    parser.add_argument("--world-atlas", default=os.environ.get("WORLD_ATLAS", "node_modules/world-atlas"),
                        help="folder of the npm package world-atlas (default $WORLD_ATLAS "
                             "or ./node_modules/world-atlas)")
    parser.add_argument("--marble-data", default=MARBLE_DATA)
    parser.add_argument("--xplanet-images", default=XPLANET_IMAGES)
    parser.add_argument("--space-source", choices=["xplanet", "marble"], default="xplanet",
                        help="Blue Marble picture for world2.png: xplanet (default) is "
                             "xplanet-images' earth.jpg, 2048 x 1024, with sea ice and a "
                             "dark sea as seen from space; marble is marble-data's Blue "
                             "Marble Next Generation, 2700 x 1350, with the sea floor shaded")
    args = parser.parse_args(argv)
    width, height = args.size
    out = args.out or DEFAULT_OUT

    try:
        scale = "50m" if width <= 1440 else "10m"
        atlas = os.path.join(args.world_atlas, f"countries-{scale}.json")
        if not os.path.exists(atlas):
            raise SourceError(f"missing {atlas} (npm install world-atlas@2, then --world-atlas)")
        bmng_path = os.path.join(args.marble_data, "maps", "earth", "bluemarble", "bluemarble.jpg")
        space_path = bmng_path if args.space_source == "marble" else os.path.join(
            args.xplanet_images, "earth.jpg")
        for path in (bmng_path, space_path):
            if not os.path.exists(path):
                raise SourceError(f"missing {path} (install Debian marble-data and xplanet-images)")

        countries = Countries(atlas)
        medium = countries if scale == "50m" else Countries(
            os.path.join(args.world_atlas, "countries-50m.json"))
        medium_colours = colour_countries(medium)
        colours = medium_colours if medium is countries else colour_countries(
            countries, dict(zip(medium.names, medium_colours)))
        labels = country_labels(countries, width, height)
        coast, border = line_masks(countries, width, height)
        land = land_mask(countries, width, height)
        relief = load_relief(args.marble_data, 3 * width)
        bmng_rgb = resampled_rgb(bmng_path, width, height)
        space_rgb = resampled_rgb(space_path, width, height, join_edges=True)

        pictures = {
            "world1.png": make_topo(relief, land, bmng_rgb, width, height),
            "world2.png": to_palette(space_rgb),
            "world3.png": make_nations(countries, colours, labels, coast, border),
            "world4.png": make_outline(coast, border),
        }
    except (SourceError, OSError) as e:
        print(f"make_world_pictures: {e}", file=sys.stderr)
        return 1

    os.makedirs(out, exist_ok=True)
    for name, image in pictures.items():
        path = os.path.join(out, name)
        if image.mode == "P":
            image.save(path, optimize=True, bits=8)  # 8 bits per pixel, however few colours
        else:
            image.save(path, optimize=True)
        print(f"{path}: {image.size[0]} x {image.size[1]}, mode {image.mode}, "
              f"{os.path.getsize(path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
