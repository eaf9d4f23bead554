"""The grade ladder's title pictures, one set per language: "title_<id>" for every row of SDGrade (the
grade's own name, as the language table gives it, shown over the settings ladder and on the new-grade
popup) and "get_title_1".."get_title_8" (the banner of a newly reached tier). The Chinese set goes into
Textures/UI/UIGrade.png (make_top_screens.py), the English one into Textures/UI/Language.png
(make_settings_screens.py).
"""

import os

from text_sprites import text_sprite

STATIC_DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                           "content/Assets/ABData/StaticData")
TIER_NAMES = {
    "english": ["BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND", "MASTER", "CHAMPION", "LEGEND"],
    "chinese": ["青铜", "白银", "黄金", "铂金", "钻石", "大师", "王者", "传说"],
}
REACHED = {"english": "{0} REACHED!", "chinese": "晋升{0}！"}
# The language table's column of each language.
LANGUAGE_COLUMN = {"chinese": 1, "english": 2}
# The tiers' lettering: bronze, silver, gold, jade, sapphire, ruby, violet and a pale legend gold.
TIER_INK = [(236, 160, 100), (226, 232, 244), (255, 214, 72), (120, 236, 170), (120, 182, 255),
            (255, 110, 140), (206, 150, 255), (255, 240, 170)]
TITLE = (360, 90)
GET_TITLE = (560, 110)
# The width the two columns of the larger banners take.
WIDTH = 2 * GET_TITLE[0]
TITLE_COLUMNS = WIDTH // TITLE[0]


def _sheet(name):
    with open(os.path.join(STATIC_DATA, name), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip()]


def grade_rows(language):
    """(id, the grade's name in the language, tier index) of every SDGrade row, in table order; the tier
    is the one of the row's badge "grade_<n>"."""
    words = {row[0]: row[LANGUAGE_COLUMN[language]] for row in _sheet("SDLaguage.tsv")}
    head, *rows = _sheet("SDGrade.tsv")
    rows = [dict(zip(head, row)) for row in rows]
    return [(row["id"], words[row["name"]], int(row["icon"].split("_")[1]) - 1) for row in rows]


def title_sprites(language, top):
    """Every grade's title and the eight tiers' banners of the language, laid out from the atlas row top;
    returns the sprites and the row below them."""
    sprites = []
    grades = grade_rows(language)
    for index, (grade, name, tier) in enumerate(grades):
        column, row = index % TITLE_COLUMNS, index // TITLE_COLUMNS
        word = name.upper() if language == "english" else name
        sprites.append(("title_%s" % grade, (column * TITLE[0], top + row * TITLE[1], *TITLE),
                        text_sprite(word, *TITLE, TIER_INK[tier])))
    get_top = top + -(-len(grades) // TITLE_COLUMNS) * TITLE[1]
    for tier, name in enumerate(TIER_NAMES[language]):
        column, row = tier % 2, tier // 2
        sprites.append(("get_title_%d" % (tier + 1), (column * GET_TITLE[0], get_top + row * GET_TITLE[1], *GET_TITLE),
                        text_sprite(REACHED[language].format(name), *GET_TITLE, TIER_INK[tier])))
    return sprites, get_top + 4 * GET_TITLE[1]
