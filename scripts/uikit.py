"""Building blocks of screen templates: the canvas, rectangles, images, texts bound to the language
table, buttons and input fields, and writing a template as the game reads it.

Every screen script imports this module, so a template's shape is written once. Texts are keys of the
language table (the LanguageConvert on each text puts the current language's row in at load).
"""

import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UI_TEMPLATES = os.path.join(ROOT, "content/Assets/ABData/Prefabs/UI")

# Text alignments of the canvas: middle left, middle centre and middle right.
LEFT, CENTRE, RIGHT = 3, 4, 5
WHITE = [1, 1, 1, 1]
ORANGE = [0.98, 0.62, 0.2, 1]
INK = [0.16, 0.17, 0.2, 1]


def rect(position=(0, 0), size=(0, 0), anchor=(0.5, 0.5), stretch=False, pivot=(0.5, 0.5)):
    low, high = ([0, 0], [1, 1]) if stretch else (list(anchor), list(anchor))
    return {"type": "RectTransform", "anchorMin": low, "anchorMax": high, "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def image(color, raycast=True, sprite=None):
    result = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        result["sprite"] = sprite
    return result


def node(name, components, children=()):
    result = {"name": name, "components": components}
    if children:
        result["children"] = list(children)
    return result


def label(name, content, font_size, color, position=(0, 0), size=(0, 0), stretch=False, alignment=CENTRE):
    """A text the code writes: content is shown as it stands until the code replaces it."""
    return node(name, [rect(position, size, stretch=stretch),
                       {"type": "Text", "text": content, "fontSize": font_size, "color": color,
                        "alignment": alignment, "raycastTarget": False}])


def text(name, key, font_size, color, position=(0, 0), size=(0, 0), stretch=False, alignment=CENTRE):
    """A fixed text: the language table's row of key in the current language."""
    result = label(name, key, font_size, color, position, size, stretch, alignment)
    result["components"].append({"type": "LanguageConvert", "languageId": key})
    return result


def sprite(atlas, name):
    """A sprite of an atlas, as an image names it."""
    return {"atlas": atlas, "name": name}


def button(name, key, position, size, color=ORANGE, font_size=32, picture=None, children=()):
    """A button with its text at "Text"; picture is its sprite (tinted by color), children go on top."""
    return node(name, [rect(position, size), image(color, sprite=picture), {"type": "Button"}],
                [text("Text", key, font_size, WHITE, stretch=True), *children])


def input_field(name, path, hint_key, limit, position, size=(520, 84), field=(0.91, 0.92, 0.95, 1),
                hint_ink=(0.58, 0.59, 0.63, 1), font_size=28):
    """A field whose typed text shows in its child "Text" and whose hint shows while it is empty; path is
    the field's own path in the template."""
    return node(name, [rect(position, size), image(list(field)),
                       {"type": "InputField", "textComponent": {"ref": path + "/Text"},
                        "placeholder": {"ref": path + "/Placeholder"}, "characterLimit": limit}],
                [text("Placeholder", hint_key, font_size, list(hint_ink), size=(-40, 0), stretch=True,
                      alignment=LEFT),
                 node("Text", [rect(size=(-40, 0), stretch=True),
                               {"type": "Text", "text": "", "fontSize": font_size, "color": INK,
                                "alignment": LEFT, "raycastTarget": False}])])


def canvas(name, width, height, sorting_order, children, match=1):
    """A screen's root: a portrait canvas scaled to the window by its height (match 1) or by its width
    (match 0: always width units across, its height following the window's shape)."""
    return node(name, [
        rect(size=(width, height)),
        {"type": "Canvas", "renderMode": 0, "sortingOrder": sorting_order},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [width, height],
         "matchWidthOrHeight": match},
        {"type": "GraphicRaycaster"},
    ], children)


def write(path, template):
    """Writes the template as the game reads it (path relative to the repository or absolute)."""
    path = path if os.path.isabs(path) else os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(template, out, indent=1, ensure_ascii=False)
        out.write("\n")


def write_png(path, width, height, pixels):
    """Writes an RGBA picture; pixels(x, y) gives each pixel's (r, g, b, a) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixels(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    path = path if os.path.isabs(path) else os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def write_atlas(path, width, height, sprites, clear=(0, 0, 0, 0)):
    """Writes an atlas picture and its sprite list: sprites are (name, (x, y, w, h), draw) with draw(u, v)
    giving the RGBA of the sprite's point (u, v in 0..1, v from the top), or None for transparent; a
    fourth item, when given, adds its fields to the sprite's entry (a nine-slice "border", its
    "pixelsPerUnit"). clear is the RGBA of the transparent pixels around and between the sprites."""
    def pixels(x, y):
        for _, (sx, sy, sw, sh), draw, *_ in sprites:
            if sx <= x < sx + sw and sy <= y < sy + sh:
                return draw((x - sx + 0.5) / sw, (y - sy + 0.5) / sh) or clear
        return clear

    write_png(path, width, height, pixels)
    listing = {"sprites": [{"name": name, "rect": list(box), **(extra[0] if extra else {})}
                           for name, box, _, *extra in sprites]}
    full = path if os.path.isabs(path) else os.path.join(ROOT, path)
    with open(full + ".sprites.json", "w") as out:
        json.dump(listing, out, indent=1)
        out.write("\n")


def write_mask_atlas(path, width, height, sprites):
    """Writes an atlas of white shapes, so an image's colour tints them. sprites: (name, (x, y, w, h),
    shape[, extra fields of the entry, as write_atlas takes them]) with shape(u, v) the coverage 0-1 at a point of the sprite's rectangle (u, v from -1 to 1, v
    up); four samples per pixel smooth the shapes' edges."""
    def as_draw(box, shape):
        sw, sh = box[2], box[3]

        def draw(u, v):
            cover = sum(shape((u + (dx - 0.5) / sw) * 2 - 1, 1 - (v + (dy - 0.5) / sh) * 2)
                        for dx in (0.25, 0.75) for dy in (0.25, 0.75)) / 4
            return (255, 255, 255, round(255 * max(0.0, min(1.0, cover))))
        return draw

    # The clear pixels between the shapes are white too: a sprite's edge filtered with them fades out
    # instead of darkening into a grey line.
    write_atlas(path, width, height, [(name, box, as_draw(box, shape), *extra) for name, box, shape, *extra in sprites],
                clear=(255, 255, 255, 0))


def vertical_list(name, path, position, size, rows, spacing=0, padding=0, movement=1):
    """A vertical scroll view whose rows stack from the top of "Viewport/Content", which grows to hold
    them; path is the view's own path in the template, movement the scroll rect's movement type (1
    elastic, 2 clamped). The view's clear image catches a finger between the rows, so the list drags
    from anywhere on it."""
    return node(name, [
        rect(position, size), image([0, 0, 0, 0]),
        {"type": "ScrollRect", "content": {"ref": path + "/Viewport/Content"}, "viewport": {"ref": path + "/Viewport"},
         "horizontal": False, "vertical": True, "movementType": movement},
    ], [
        node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}], [
            node("Content", [
                rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(size[0], 0)),
                {"type": "VerticalLayoutGroup", "spacing": spacing,
                 "padding": {"left": padding, "right": padding, "top": padding, "bottom": padding},
                 "childControlWidth": False, "childControlHeight": False,
                 "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": 1},
                {"type": "ContentSizeFitter", "verticalFit": 2},
            ], rows),
        ]),
    ])
# The sound every button of every screen makes when clicked, under Assets/ABData/Audios/.
CLICK_SOUND = "click.ogg"


def click_sound(button_node, audio=CLICK_SOUND, volume=1.0):
    """Gives a node with a Button the click sound (a ButtonSoundPlayer beside the Button); returns it."""
    components = button_node.setdefault("components", [])
    if not any(c.get("type") == "ButtonSoundPlayer" for c in components):
        components.append({"type": "ButtonSoundPlayer", "audioPath": audio, "volume": volume})
    return button_node


def click_sounds(template):
    """Gives every button of a template, however deep, the click sound; returns the template."""
    if any(c.get("type") == "Button" for c in template.get("components", [])):
        click_sound(template)
    for child in template.get("children", []):
        click_sounds(child)
    return template
