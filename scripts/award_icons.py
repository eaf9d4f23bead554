"""The battle cards' award icons of the atlas Textures/UI/BattleCard.png, named as the card table's
awardIcon column names them: the home screen's cup-gift marker shows the icon of the card waiting.

Each icon is drawn on a picture of the class handed in (rect, ellipse, polygon and line fill flat shapes
with smooth edges), so the atlas's own script lays them out beside the arena cards. The atlas also
holds the small currency icons "icon-dia-s" and "icon-coin-s" that other screens show beside counts.
"""

import math

SIZE = 128

GOLD = (245, 190, 40, 255)
GOLD_DARK = (200, 140, 20, 255)
WHITE = (255, 255, 255, 255)


def diamond(picture_class):
    p = picture_class(SIZE, SIZE)
    p.polygon([(18, 46), (40, 18), (88, 18), (110, 46), (64, 112)], (60, 190, 250, 255))
    p.polygon([(18, 46), (110, 46), (64, 112)], (30, 150, 230, 255))
    p.polygon([(44, 46), (64, 20), (84, 46)], (170, 235, 255, 255))
    return p


def scene(picture_class):
    """A green island on the sea under the sun: a new arena."""
    p = picture_class(SIZE, SIZE)
    p.ellipse(64, 64, 60, 60, (110, 190, 240, 255))
    p.ellipse(64, 92, 56, 24, (40, 110, 200, 255))
    p.ellipse(64, 82, 44, 18, (120, 80, 50, 255))
    p.ellipse(64, 76, 44, 16, (90, 190, 80, 255))
    p.ellipse(90, 36, 14, 14, (255, 220, 80, 255))
    return p


def closet(picture_class):
    """A wardrobe with two doors."""
    p = picture_class(SIZE, SIZE)
    p.rect(26, 14, 102, 114, (150, 95, 55, 255))
    p.rect(32, 20, 62, 108, (190, 130, 80, 255))
    p.rect(66, 20, 96, 108, (190, 130, 80, 255))
    p.rect(54, 56, 58, 76, GOLD)
    p.rect(70, 56, 74, 76, GOLD)
    return p


def pusher(picture_class):
    """A stack of coins pushed by a red paddle: the big pusher of the coin round."""
    p = picture_class(SIZE, SIZE)
    for i, y in enumerate((96, 80, 64)):
        p.ellipse(74, y, 34, 12, GOLD_DARK)
        p.ellipse(74, y - 5, 34, 12, GOLD if i % 2 == 0 else (255, 215, 90, 255))
    p.rect(10, 34, 30, 106, (220, 60, 50, 255))
    p.polygon([(30, 62), (44, 70), (30, 78)], (220, 60, 50, 255))
    return p


def defense(picture_class):
    """A shield with a white cross."""
    p = picture_class(SIZE, SIZE)
    p.polygon([(64, 10), (112, 26), (104, 76), (64, 118), (24, 76), (16, 26)], (60, 110, 200, 255))
    p.polygon([(64, 20), (102, 32), (96, 72), (64, 106), (32, 72), (26, 32)], (90, 150, 235, 255))
    p.rect(58, 32, 70, 92, WHITE)
    p.rect(38, 50, 90, 62, WHITE)
    return p


def trophy(picture_class, body, shade, shine):
    """A trophy on a dark base in the colours of its metal."""
    p = picture_class(SIZE, SIZE)
    p.ellipse(30, 40, 16, 18, shade)
    p.ellipse(98, 40, 16, 18, shade)
    p.polygon([(28, 16), (100, 16), (92, 58), (64, 78), (36, 58)], body)
    p.polygon([(40, 20), (56, 20), (50, 56), (42, 52)], shine)
    p.rect(56, 74, 72, 96, shade)
    p.rect(36, 96, 92, 114, (90, 60, 40, 255))
    return p


def gold(picture_class, size=SIZE):
    """A pile of three gold coins."""
    p = picture_class(size, size)
    k = size / SIZE
    for cx, cy in ((44, 78), (84, 78), (64, 48)):
        p.ellipse(cx * k, cy * k, 30 * k, 30 * k, GOLD_DARK)
        p.ellipse(cx * k, cy * k - 3 * k, 27 * k, 27 * k, GOLD)
        p.rect((cx - 5) * k, (cy - 16) * k, (cx + 5) * k, (cy + 10) * k, GOLD_DARK)
    return p


def skin(picture_class):
    """A pink coat: the body shape of a costume."""
    p = picture_class(SIZE, SIZE)
    pink, dark = (245, 140, 185, 255), (210, 95, 150, 255)
    p.polygon([(40, 16), (88, 16), (120, 44), (104, 62), (92, 52), (92, 114), (36, 114), (36, 52), (24, 62),
               (8, 44)], pink)
    p.polygon([(52, 16), (76, 16), (64, 34)], dark)
    for y in (56, 76, 96):
        p.ellipse(64, y, 5, 5, WHITE)
    return p


def buff(picture_class):
    """A lightning bolt in a green ring: a stronger map power-up."""
    p = picture_class(SIZE, SIZE)
    p.ellipse(64, 64, 58, 58, (60, 170, 80, 255))
    p.ellipse(64, 64, 48, 48, (90, 205, 105, 255))
    p.polygon([(72, 16), (36, 72), (60, 72), (52, 112), (92, 52), (68, 52)], (255, 230, 70, 255))
    return p


def magnet(picture_class):
    """A red horseshoe magnet with white tips pulling a small diamond."""
    p = picture_class(SIZE, SIZE)
    red = (220, 50, 50, 255)
    arc = [(56 + 31 * math.cos(math.pi + math.pi * i / 12), 56 + 31 * math.sin(math.pi + math.pi * i / 12))
           for i in range(13)]
    for (ax, ay), (bx, by) in zip(arc, arc[1:]):
        p.line(ax, ay, bx, by, 22, red)
    for x in (25, 87):
        p.line(x, 56, x, 100, 22, red)
        p.rect(x - 11, 96, x + 11, 114, WHITE)
    p.polygon([(100, 20), (112, 8), (124, 20), (112, 36)], (60, 190, 250, 255))
    return p


def small_diamond(picture_class):
    """The diamond of the currency counts, 64 across."""
    p = picture_class(64, 64)
    p.polygon([(6, 22), (18, 8), (46, 8), (58, 22), (32, 58)], (60, 190, 250, 255))
    p.polygon([(6, 22), (58, 22), (32, 58)], (30, 150, 230, 255))
    p.polygon([(20, 22), (32, 9), (44, 22)], (170, 235, 255, 255))
    return p


def small_coin(picture_class):
    """The gold coin of the currency counts, 64 across."""
    p = picture_class(64, 64)
    p.ellipse(32, 32, 29, 29, GOLD_DARK)
    p.ellipse(32, 30, 26, 26, GOLD)
    p.rect(27, 16, 37, 44, GOLD_DARK)
    return p


def pictures(picture_class):
    """(sprite name, picture) of every award icon the cards name, then the small currency icons."""
    silver = trophy(picture_class, (205, 210, 220, 255), (150, 155, 170, 255), (245, 248, 255, 255))
    stone = trophy(picture_class, (150, 140, 125, 255), (105, 98, 88, 255), (190, 182, 170, 255))
    return [("bc_diamond", diamond(picture_class)), ("bc_scene", scene(picture_class)),
            ("bc_closet", closet(picture_class)), ("bc_pusher", pusher(picture_class)),
            ("bc_defense", defense(picture_class)),
            ("bc_goldcup", trophy(picture_class, GOLD, GOLD_DARK, (255, 230, 140, 255))),
            ("bc_silvercup", silver), ("bc_stonecup", stone), ("bc_gold", gold(picture_class)),
            ("bc_skin", skin(picture_class)), ("bc_buff", buff(picture_class)),
            ("bc_magnet", magnet(picture_class)),
            ("icon-dia-s", small_diamond(picture_class)), ("icon-coin-s", small_coin(picture_class))]
