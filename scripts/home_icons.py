"""The pictures of the home island's screens, drawn as flat shapes: the furniture icons of the buy
pop-up (Textures/UI/ItemIcon.png, named as the home table's icon column: "icon_" + the item id in lower
case), the costume icons (Textures/UI/ClosetItem.png, named as the costume table's icon column) and the
home screen's own icons (Textures/UI/Home.png).
"""

import math

import award_icons

SIZE = 128

WOOD = (170, 110, 65, 255)
WOOD_DARK = (120, 75, 45, 255)
WOOD_LIGHT = (205, 150, 95, 255)
METAL = (200, 205, 215, 255)
METAL_DARK = (120, 125, 140, 255)
WHITE = (255, 255, 255, 255)
SCREEN = (40, 50, 70, 255)
BLUE = (70, 150, 230, 255)
RED = (215, 70, 60, 255)
GOLD = (245, 190, 40, 255)


def table(p):
    p.rect(14, 44, 114, 58, WOOD_LIGHT)
    p.rect(22, 58, 32, 110, WOOD)
    p.rect(96, 58, 106, 110, WOOD)


def sofa(p):
    p.rect(18, 34, 110, 78, (200, 80, 80, 255))
    p.rect(10, 60, 118, 96, (220, 100, 95, 255))
    p.rect(6, 52, 24, 100, (180, 65, 65, 255))
    p.rect(104, 52, 122, 100, (180, 65, 65, 255))
    p.rect(16, 100, 24, 112, WOOD_DARK)
    p.rect(104, 100, 112, 112, WOOD_DARK)


def water_dispenser(p):
    p.ellipse(64, 30, 22, 24, (150, 210, 250, 255))
    p.rect(44, 50, 84, 116, (235, 238, 242, 255))
    p.rect(50, 64, 58, 74, BLUE)
    p.rect(70, 64, 78, 74, RED)
    p.rect(48, 84, 80, 90, METAL_DARK)


def tv(p):
    p.rect(10, 20, 118, 92, (30, 30, 35, 255))
    p.rect(18, 28, 110, 84, (80, 150, 220, 255))
    p.polygon([(30, 84), (60, 52), (82, 72), (110, 50), (110, 84)], (90, 190, 90, 255))
    p.rect(58, 92, 70, 104, (30, 30, 35, 255))
    p.rect(38, 104, 90, 112, (30, 30, 35, 255))


def tv_cabinet(p):
    p.rect(8, 56, 120, 104, WOOD)
    p.rect(14, 62, 62, 98, WOOD_LIGHT)
    p.rect(66, 62, 114, 98, WOOD_LIGHT)
    p.rect(34, 78, 42, 82, WOOD_DARK)
    p.rect(86, 78, 94, 82, WOOD_DARK)
    p.rect(14, 104, 22, 114, WOOD_DARK)
    p.rect(106, 104, 114, 114, WOOD_DARK)
    p.rect(34, 36, 94, 56, (30, 30, 35, 255))


def fridge(p):
    p.rect(32, 8, 96, 120, (225, 235, 245, 255))
    p.rect(32, 48, 96, 52, METAL_DARK)
    p.rect(84, 20, 90, 40, METAL_DARK)
    p.rect(84, 62, 90, 96, METAL_DARK)


def lamp(p):
    p.polygon([(38, 14), (90, 14), (106, 56), (22, 56)], (250, 210, 90, 255))
    p.rect(60, 56, 68, 104, METAL_DARK)
    p.ellipse(64, 110, 30, 8, METAL_DARK)


def shoe_cabinet(p):
    p.rect(16, 28, 112, 112, WOOD)
    for y in (34, 62, 90):
        p.rect(22, y, 106, y + 20, WOOD_LIGHT)
        p.rect(58, y + 8, 70, y + 12, WOOD_DARK)
    p.ellipse(48, 22, 16, 7, RED)
    p.ellipse(82, 22, 16, 7, BLUE)


def bed(p):
    p.rect(8, 30, 20, 110, WOOD_DARK)
    p.rect(20, 64, 120, 96, WOOD)
    p.rect(20, 54, 118, 72, (130, 170, 230, 255))
    p.rect(24, 40, 52, 58, WHITE)
    p.rect(112, 70, 120, 110, WOOD_DARK)


def coffee_table(p):
    p.ellipse(64, 62, 54, 16, WOOD_LIGHT)
    p.rect(26, 64, 34, 104, WOOD)
    p.rect(94, 64, 102, 104, WOOD)
    p.ellipse(50, 54, 8, 5, WHITE)


def air_conditioner(p, colour=(235, 240, 245, 255)):
    p.rect(10, 36, 118, 80, colour)
    p.rect(18, 66, 110, 72, METAL_DARK)
    p.ellipse(100, 48, 4, 4, (80, 200, 120, 255))
    for x in (34, 64, 94):
        p.line(x, 88, x - 6, 108, 5, (150, 210, 250, 255))


def air_conditioner2(p):
    air_conditioner(p, (215, 230, 250, 255))


def bedside_table(p):
    p.rect(30, 50, 98, 110, WOOD)
    p.rect(36, 56, 92, 78, WOOD_LIGHT)
    p.rect(36, 84, 92, 104, WOOD_LIGHT)
    p.rect(58, 64, 70, 68, WOOD_DARK)
    p.rect(58, 92, 70, 96, WOOD_DARK)
    p.ellipse(64, 40, 14, 10, (250, 210, 90, 255))


def footstool(p):
    p.ellipse(64, 58, 42, 14, (120, 170, 90, 255))
    p.rect(22, 58, 106, 80, (100, 150, 75, 255))
    p.ellipse(64, 80, 42, 12, (100, 150, 75, 255))
    p.rect(32, 88, 40, 104, WOOD_DARK)
    p.rect(88, 88, 96, 104, WOOD_DARK)


def aquarium(p):
    p.rect(12, 24, 116, 104, (150, 210, 250, 255))
    p.rect(12, 90, 116, 104, (230, 200, 130, 255))
    p.polygon([(40, 60), (62, 48), (62, 72)], (250, 140, 40, 255))
    p.ellipse(72, 60, 14, 10, (250, 140, 40, 255))
    p.polygon([(86, 80), (98, 72), (98, 88)], (250, 90, 120, 255))
    p.ellipse(94, 80, 8, 6, (250, 90, 120, 255))
    p.line(28, 90, 32, 66, 4, (60, 160, 80, 255))
    p.rect(8, 104, 120, 114, WOOD_DARK)


FURNITURE = [("Table", table), ("Sofa", sofa), ("WaterDispenser", water_dispenser), ("TV", tv),
             ("TVCabinet", tv_cabinet), ("Fridge", fridge), ("Lamp", lamp), ("ShoeCabinet", shoe_cabinet),
             ("Bed", bed), ("CoffeeTable", coffee_table), ("AirConditioner", air_conditioner),
             ("BedsideTable", bedside_table), ("Footstool", footstool), ("Aquarium", aquarium),
             ("AirConditioner2", air_conditioner2)]


def alpaca_head(p, wool):
    p.ellipse(64, 74, 34, 38, wool)
    p.ellipse(46, 26, 8, 18, wool)
    p.ellipse(82, 26, 8, 18, wool)
    p.ellipse(52, 68, 5, 6, (40, 35, 35, 255))
    p.ellipse(76, 68, 5, 6, (40, 35, 35, 255))
    p.ellipse(64, 90, 12, 8, (235, 200, 190, 255))


def skin_cream(p):
    alpaca_head(p, (245, 235, 210, 255))


def skin_pink(p):
    alpaca_head(p, (250, 170, 200, 255))


def cap(p):
    p.shape(lambda x, y: ((x - 64) / 46) ** 2 + ((y - 70) / 36) ** 2 <= 1 and y <= 70, RED, (18, 34, 111, 71))
    p.rect(18, 66, 110, 76, (180, 50, 45, 255))
    p.ellipse(94, 76, 30, 8, (180, 50, 45, 255))


def vest(p):
    p.polygon([(30, 20), (52, 20), (64, 50), (76, 20), (98, 20), (108, 110), (20, 110)], (80, 130, 210, 255))
    p.polygon([(30, 20), (44, 20), (56, 110), (20, 110)], (60, 105, 185, 255))
    for y in (62, 80, 98):
        p.ellipse(64, y, 4, 4, WHITE)


def boots(p):
    for x in (24, 70):
        p.rect(x, 30, x + 30, 92, (140, 85, 50, 255))
        p.rect(x, 84, x + 44, 104, (110, 65, 40, 255))
        p.rect(x, 30, x + 30, 40, (175, 115, 70, 255))


def bell(p):
    p.line(30, 26, 98, 26, 10, RED)
    p.shape(lambda x, y: ((x - 64) / 36) ** 2 + ((y - 84) / 46) ** 2 <= 1 and y <= 96, GOLD, (28, 38, 101, 97))
    p.rect(24, 92, 104, 102, (215, 160, 30, 255))
    p.ellipse(64, 106, 9, 9, (180, 130, 20, 255))


COSTUMES = [("dress_skin_cream", skin_cream), ("dress_skin_pink", skin_pink), ("dress_cap", cap),
            ("dress_vest", vest), ("dress_boots", boots), ("dress_bell", bell)]


def disc(p):
    p.ellipse(64, 64, 62, 62, WHITE)


def ring(p):
    for i in range(96):
        a0, a1 = i / 96 * 2 * math.pi, (i + 1.2) / 96 * 2 * math.pi
        p.line(64 + 56 * math.cos(a0), 64 + 56 * math.sin(a0), 64 + 56 * math.cos(a1), 64 + 56 * math.sin(a1),
               11, WHITE)


def flashlight(p):
    p.polygon([(70, 26), (104, 8), (120, 40), (90, 56)], (250, 240, 150, 150))
    p.line(26, 104, 78, 52, 26, (60, 65, 80, 255))
    p.polygon([(66, 40), (90, 28), (100, 48), (88, 72)], METAL)
    p.ellipse(36, 94, 6, 6, RED)


def bubble(p):
    """A round white tag with its tail pointing down at the podium."""
    p.ellipse(64, 54, 56, 52, WHITE)
    p.polygon([(48, 98), (80, 98), (64, 124)], WHITE)


def coin(p):
    p.ellipse(64, 64, 58, 58, (200, 140, 20, 255))
    p.ellipse(64, 64, 48, 48, GOLD)
    p.rect(56, 36, 72, 92, (255, 225, 120, 255))


HUD = [("disc", disc), ("ring", ring), ("flashlight", flashlight), ("bubble", bubble), ("coin", coin)]


def drawn(picture_class, draw):
    picture = picture_class(SIZE, SIZE)
    draw(picture)
    return picture


def furniture(picture_class):
    return [("icon_" + item.lower(), drawn(picture_class, draw)) for item, draw in FURNITURE]


def costumes(picture_class):
    return [(name, drawn(picture_class, draw)) for name, draw in COSTUMES]


def hud(picture_class):
    """The screen's own icons; the diamond and the trophy are the award icons' own."""
    return [(name, drawn(picture_class, draw)) for name, draw in HUD] + [
        ("diamond", award_icons.diamond(picture_class)), ("trophy", award_icons.golden_cup(picture_class))]
