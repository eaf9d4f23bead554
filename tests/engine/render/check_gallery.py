"""The gallery of every registered screen in Chinese and in English: each picture is saved, has the
window's size and is not blank, and the two languages differ wherever the screen shows text."""
import os
import re
import sys

from png_check import expect, load_shot

folder = sys.argv[1]
source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

# Screens drawn only with pictures, numbers and fighters' names (the task list shows nothing while no
# task is open): nothing of theirs changes with the language.
WORDLESS = {"BattleUI", "EatCoinUI", "TaskUI", "GMUI", "MoveInputUI", "BattleCoinUI", "RoleTopUI", "UINamePanel"}


def screen_ids():
    text = open(os.path.join(source, "framework", "screens", "EUIType.h")).read()
    return {name: int(value) for name, value in re.findall(r"(\w+) = (\d+),", text)}


def screens():
    """(enum name, id, template) of every screen the registry lists."""
    ids = screen_ids()
    text = open(os.path.join(source, "game", "startup", "ScreenRegistry.cpp")).read()
    return [(name, ids[name], template)
            for name, template in re.findall(r'Entry\{(\w+), \d+, [OC], "(\w+)"', text)]


listed = screens()
expect(len(listed) == 35, f"the registry lists {len(listed)} screens")
same = []
for name, number, template in listed:
    chinese, english = (load_shot(folder, f"{number}-{template}-{language}") for language in ("zh", "en"))
    differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                    if chinese.pixel(x, y) != english.pixel(x, y))
    if name not in WORDLESS and differing < 100:
        same.append(f"{number}-{template}")
expect(not same, "the two languages show the same picture: " + ", ".join(same))
print(f"{len(listed)} screens checked in both languages")
