"""The battle cards' award icons of the atlas Textures/UI/BattleCard.png, named as the card table's
awardIcon column names them: the home screen's cup-gift marker shows the icon of the card waiting.

Each icon is drawn on a picture of the class handed in (rect, ellipse, polygon and line fill flat shapes
with smooth edges), so the atlas's own script lays them out beside the arena cards.
"""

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


def golden_cup(picture_class):
    """A golden trophy on a dark base."""
    p = picture_class(SIZE, SIZE)
    p.ellipse(30, 40, 16, 18, GOLD_DARK)
    p.ellipse(98, 40, 16, 18, GOLD_DARK)
    p.polygon([(28, 16), (100, 16), (92, 58), (64, 78), (36, 58)], GOLD)
    p.polygon([(40, 20), (56, 20), (50, 56), (42, 52)], (255, 230, 140, 255))
    p.rect(56, 74, 72, 96, GOLD_DARK)
    p.rect(36, 96, 92, 114, (90, 60, 40, 255))
    return p


def pictures(picture_class):
    """(sprite name, picture) of every award icon the cards name."""
    return [("bc_diamond", diamond(picture_class)), ("bc_scene", scene(picture_class)),
            ("bc_closet", closet(picture_class)), ("bc_pusher", pusher(picture_class)),
            ("bc_defense", defense(picture_class)), ("bc_goldcup", golden_cup(picture_class))]
