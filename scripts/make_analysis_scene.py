#!/usr/bin/env python3
"""Writes the maker's analytics demonstration, content/Scenes/AnalysisSample.json.

A portrait canvas with a title, a line saying where the settings go, and the five buttons of the
AnalysisSmaple component under it ("Ad1", "Ad2", "Boot", "Clear", "Custome"); the scene carries the
WebRequestManager that posts the records. Run it from anywhere; it rewrites the scene.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "content/Scenes/AnalysisSample.json")

WIDTH, HEIGHT = 1080, 1920
INK = [0.16, 0.17, 0.2, 1]
# (child name, label, colour) from top to bottom.
BUTTONS = [
    ("Boot", "Boot", [0.2, 0.62, 0.36, 1]),
    ("Ad1", "Advertise ad_1", [0.98, 0.62, 0.2, 1]),
    ("Ad2", "Advertise ad_2", [0.98, 0.62, 0.2, 1]),
    ("Custome", "Custom event", [0.26, 0.5, 0.86, 1]),
    ("Clear", "Clear the sample user", [0.8, 0.3, 0.3, 1]),
]


def rect(position, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def text(value, size, color):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": 4, "raycastTarget": False}


def label(name, position, size, value, font, color=INK):
    return {"name": name, "components": [rect(position, size), text(value, font, color)]}


def button(name, caption, color, y):
    return {"name": name,
            "components": [rect((0, y), (760, 150)), {"type": "Image", "color": color, "raycastTarget": True},
                           {"type": "Button"}],
            "children": [{"name": "Text", "components": [stretch(), text(caption, 52, [1, 1, 1, 1])]}]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
              "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": [0.93, 0.95, 0.97, 1],
                              "fieldOfView": 60},
                             {"type": "AudioListener"}]}
    poster = {"name": "WebRequestManager", "components": [{"type": "WebRequestManager"}]}
    children = [
        label("Title", (0, 720), (1000, 120), "Maker's analytics sample", 72),
        label("Hint", (0, 600), (1000, 100),
              "Set analysisServiceRoot and analysisAppSecret in settings.json to post", 34, [0.35, 0.36, 0.4, 1]),
    ]
    for index, (name, caption, color) in enumerate(BUTTONS):
        children.append(button(name, caption, color, 360 - index * 220))
    sample = {"name": "AnalysisSmaple",
              "components": [rect((0, 0), (WIDTH, HEIGHT)), {"type": "Canvas", "renderMode": 0, "sortingOrder": 10},
                             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT],
                              "matchWidthOrHeight": 1},
                             {"type": "GraphicRaycaster"}, {"type": "AnalysisSmaple"}],
              "children": children}
    return {"objects": [camera, poster, sample]}


def main():
    with open(SCENE, "w", encoding="utf-8") as out:
        json.dump(scene(), out, indent=2, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
