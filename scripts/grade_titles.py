"""The grade ladder's title pictures, one set per language: "title_1".."title_8" (the tier's name, shown
over the settings ladder and on the new-grade popup) and "get_title_1".."get_title_8" (the banner of a
newly reached tier). The Chinese set goes into Textures/UI/UIGrade.png (make_top_screens.py), the English
one into Textures/UI/Language.png (make_settings_screens.py).
"""

from text_sprites import text_sprite

TIER_NAMES = {
    "english": ["BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND", "MASTER", "CHAMPION", "LEGEND"],
    "chinese": ["青铜", "白银", "黄金", "铂金", "钻石", "大师", "王者", "传说"],
}
REACHED = {"english": "{0} REACHED!", "chinese": "晋升{0}！"}
# The tiers' lettering: bronze, silver, gold, jade, sapphire, ruby, violet and a pale legend gold.
TIER_INK = [(236, 160, 100), (226, 232, 244), (255, 214, 72), (120, 236, 170), (120, 182, 255),
            (255, 110, 140), (206, 150, 255), (255, 240, 170)]
TITLE = (360, 90)
GET_TITLE = (560, 110)


def title_sprites(language, top):
    """The sixteen sprites of the language laid out in two columns from the atlas row top; returns the
    sprites and the row below them."""
    sprites = []
    for tier, name in enumerate(TIER_NAMES[language]):
        column, row = tier % 2, tier // 2
        ink = TIER_INK[tier]
        sprites.append(("title_%d" % (tier + 1), (column * TITLE[0], top + row * TITLE[1], *TITLE),
                        text_sprite(name, *TITLE, ink)))
    get_top = top + 4 * TITLE[1]
    for tier, name in enumerate(TIER_NAMES[language]):
        column, row = tier % 2, tier // 2
        sprites.append(("get_title_%d" % (tier + 1), (column * GET_TITLE[0], get_top + row * GET_TITLE[1], *GET_TITLE),
                        text_sprite(REACHED[language].format(name), *GET_TITLE, TIER_INK[tier])))
    return sprites, get_top + 4 * GET_TITLE[1]


# The width the two columns of the larger banners take.
WIDTH = 2 * GET_TITLE[0]
