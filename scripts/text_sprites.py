"""Words drawn into atlas sprites with the game's own font (the system FreeType library through ctypes,
so no Python package is needed): a title picture carries its word in the language it is shown in.

text_sprite(word, width, height, ...) gives a draw(u, v) for uikit.write_atlas: the word centred, filled
with a colour that darkens toward its foot, ringed by a dark outline.
"""

import ctypes
import ctypes.util
import math

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
_LOAD_RENDER = 4


class _Bitmap(ctypes.Structure):
    _fields_ = [("rows", ctypes.c_uint), ("width", ctypes.c_uint), ("pitch", ctypes.c_int),
                ("buffer", ctypes.POINTER(ctypes.c_ubyte)), ("num_grays", ctypes.c_ushort),
                ("pixel_mode", ctypes.c_ubyte), ("palette_mode", ctypes.c_ubyte), ("palette", ctypes.c_void_p)]


class _Vector(ctypes.Structure):
    _fields_ = [("x", ctypes.c_long), ("y", ctypes.c_long)]


class _GlyphMetrics(ctypes.Structure):
    _fields_ = [(name, ctypes.c_long) for name in ("width", "height", "horiBearingX", "horiBearingY",
                                                   "horiAdvance", "vertBearingX", "vertBearingY", "vertAdvance")]


class _Generic(ctypes.Structure):
    _fields_ = [("data", ctypes.c_void_p), ("finalizer", ctypes.c_void_p)]


class _GlyphSlot(ctypes.Structure):
    _fields_ = [("library", ctypes.c_void_p), ("face", ctypes.c_void_p), ("next", ctypes.c_void_p),
                ("glyph_index", ctypes.c_uint), ("generic", _Generic), ("metrics", _GlyphMetrics),
                ("linearHoriAdvance", ctypes.c_long), ("linearVertAdvance", ctypes.c_long),
                ("advance", _Vector), ("format", ctypes.c_int), ("bitmap", _Bitmap),
                ("bitmap_left", ctypes.c_int), ("bitmap_top", ctypes.c_int)]


class _BBox(ctypes.Structure):
    _fields_ = [("xMin", ctypes.c_long), ("yMin", ctypes.c_long), ("xMax", ctypes.c_long), ("yMax", ctypes.c_long)]


class _Face(ctypes.Structure):
    _fields_ = [("num_faces", ctypes.c_long), ("face_index", ctypes.c_long), ("face_flags", ctypes.c_long),
                ("style_flags", ctypes.c_long), ("num_glyphs", ctypes.c_long), ("family_name", ctypes.c_char_p),
                ("style_name", ctypes.c_char_p), ("num_fixed_sizes", ctypes.c_int),
                ("available_sizes", ctypes.c_void_p), ("num_charmaps", ctypes.c_int), ("charmaps", ctypes.c_void_p),
                ("generic", _Generic), ("bbox", _BBox), ("units_per_EM", ctypes.c_ushort),
                ("ascender", ctypes.c_short), ("descender", ctypes.c_short), ("height", ctypes.c_short),
                ("max_advance_width", ctypes.c_short), ("max_advance_height", ctypes.c_short),
                ("underline_position", ctypes.c_short), ("underline_thickness", ctypes.c_short),
                ("glyph", ctypes.POINTER(_GlyphSlot))]


class _Font:
    def __init__(self, path):
        self.lib = ctypes.CDLL(ctypes.util.find_library("freetype") or "libfreetype.so.6")
        self.library = ctypes.c_void_p()
        if self.lib.FT_Init_FreeType(ctypes.byref(self.library)):
            raise RuntimeError("FreeType does not start")
        self.face = ctypes.POINTER(_Face)()
        self.lib.FT_New_Face.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_long,
                                         ctypes.POINTER(ctypes.POINTER(_Face))]
        if self.lib.FT_New_Face(self.library, path.encode(), 0, ctypes.byref(self.face)):
            raise RuntimeError("no font at " + path)
        self.lib.FT_Set_Pixel_Sizes.argtypes = [ctypes.POINTER(_Face), ctypes.c_uint, ctypes.c_uint]
        self.lib.FT_Load_Char.argtypes = [ctypes.POINTER(_Face), ctypes.c_ulong, ctypes.c_int32]

    def coverage(self, word, pixels):
        """The word's coverage as rows of 0..1 values (top row first) and its width and height."""
        self.lib.FT_Set_Pixel_Sizes(self.face, 0, pixels)
        glyphs, pen = [], 0
        for char in word:
            if self.lib.FT_Load_Char(self.face, ord(char), _LOAD_RENDER):
                raise RuntimeError("the font has no %r" % char)
            slot = self.face.contents.glyph.contents
            bitmap = slot.bitmap
            cells = [[bitmap.buffer[row * bitmap.pitch + col] / 255 for col in range(bitmap.width)]
                     for row in range(bitmap.rows)]
            glyphs.append((pen + slot.bitmap_left, slot.bitmap_top, cells))
            pen += slot.advance.x // 64
        ascent = max([top for _, top, _ in glyphs] + [1])
        descent = max([len(cells) - top for _, top, cells in glyphs] + [0])
        height = ascent + descent
        rows = [[0.0] * max(pen, 1) for _ in range(height)]
        for left, top, cells in glyphs:
            for r, line in enumerate(cells):
                for c, value in enumerate(line):
                    x, y = left + c, ascent - top + r
                    if 0 <= x < pen and 0 <= y < height:
                        rows[y][x] = max(rows[y][x], value)
        return rows, max(pen, 1), height


_font = None


def _shared_font():
    global _font
    if _font is None:
        _font = _Font(FONT)
    return _font


def text_sprite(word, width, height, fill, outline=(40, 24, 10), shade=0.35, back=None, margin=8):
    """draw(u, v) of a width x height sprite showing word as large as fits: fill (r, g, b in 0..255) at the
    top darkening by shade toward the foot, a 3-pixel outline; back (u, v) -> rgba or None paints behind."""
    font = _shared_font()
    size = height
    rows, w, h = font.coverage(word, size)
    room_w, room_h = width - 2 * margin, height - 2 * margin
    while (w > room_w or h > room_h) and size > 6:
        size = max(6, int(size * min(room_w / w, room_h / h, 0.95)))
        rows, w, h = font.coverage(word, size)
    ox, oy = (width - w) // 2, (height - h) // 2
    ring = 3
    # The outline: the coverage grown by the ring's radius, worked out once for the whole word.
    offsets = [(dx, dy) for dy in range(-ring, ring + 1) for dx in range(-ring, ring + 1)
               if dx * dx + dy * dy <= ring * ring]
    grown = [[0.0] * (w + 2 * ring) for _ in range(h + 2 * ring)]
    for y in range(h):
        for x in range(w):
            value = rows[y][x]
            if value > 0:
                for dx, dy in offsets:
                    cell = grown[y + dy + ring]
                    if cell[x + dx + ring] < value:
                        cell[x + dx + ring] = value

    def draw(u, v):
        x, y = int(u * width) - ox, int(v * height) - oy
        inside = rows[y][x] if 0 <= x < w and 0 <= y < h else 0.0
        edge = grown[y + ring][x + ring] if -ring <= x < w + ring and -ring <= y < h + ring else 0.0
        under = back(u, v) if back else None
        if edge <= 0 and not under:
            return None
        t = min(max(y / max(h, 1), 0), 1)
        top = tuple(round(c * (1 - shade * t)) for c in fill)
        r, g, b = [o + (f - o) * inside for o, f in zip(outline, top)]
        alpha = max(edge, inside)
        if under:
            ur, ug, ub, ua = under
            a = ua / 255
            r, g, b = [c * alpha + bc * (1 - alpha) for c, bc in zip((r, g, b), (ur, ug, ub))]
            alpha = alpha + a * (1 - alpha)
        return (round(r), round(g), round(b), round(255 * alpha))
    return draw


def rounded_plate(color, radius=0.3, aspect=3.0):
    """back(u, v) of a rounded rectangle filling the sprite, aspect its width over its height."""
    def back(u, v):
        x, y = abs(u - 0.5) * aspect * 2, abs(v - 0.5) * 2
        cx, cy = max(x - (aspect - radius), 0), max(y - (1 - radius), 0)
        if math.hypot(cx, cy) > radius:
            return None
        light = 1 - 0.2 * v
        return (round(color[0] * light), round(color[1] * light), round(color[2] * light), 255)
    return back
