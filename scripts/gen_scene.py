#!/usr/bin/env python3
"""Writes the object templates under resources/Prefabs (and the few under FX/), the textures the
game names, and the two layouts of the game scene (resources/Scenes/Game and GameCompact).

The repetitive models (every workstation of every line and tier) come from the tables below, so a
change to a model is one edit here: run `python3 scripts/gen_scene.py` and commit the output.
Coordinates are world units (x, y, z; y up); walkers walk at height 0."""

import json
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

IGNORE_RAYCAST = "IgnoreRaycast"  # the layer of sensing triggers, which the tap ray skips


# ---- node helpers ----

def node(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=True, comps=(), children=()):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if not active:
        n["active"] = False
    t = {}
    if pos is not None and any(v != 0 for v in pos):
        t["position"] = [round(v, 6) for v in pos]
    if rot is not None and any(v != 0 for v in rot):
        t["rotation"] = list(rot)
    if scale is not None:
        t["scale"] = list(scale)
    if t:
        n["transform"] = t
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def comp(type_, enabled=True, **props):
    c = {"type": type_}
    if not enabled:
        c["enabled"] = False
    if props:
        c["properties"] = props
    return c


def point(name, ptype, pos=(0, 0, 0), next_=None, own=None, rot=None):
    props = {"pointType": ptype}
    if next_ is not None:
        props["nextPoint"] = next_
    if own is not None:
        props["ownGameObj"] = own
    return node(name, pos, rot, comps=[comp("Point", **props)])


def box(center=(0, 0.5, 0), size=(1, 1, 1), trigger=False, enabled=True, layer="Default"):
    return comp("BoxCollider", center=list(center), size=list(size), isTrigger=trigger, enabled=enabled, layer=layer)


def renderer(texture=None, shadows=True, visible=True, skinned=False):
    props = {"visible": visible, "castShadows": shadows}
    if skinned:
        props["skinned"] = True
    if texture:
        props["mainTexture"] = texture
    return comp("Renderer", **props)


def particles(name, pos=(0, 0, 0), active=True):
    return node(name, pos, active=active, comps=[comp("ParticleSystem", playOnAwake=False)])


def text3d(name, text="", pos=(0, 0, 0), active=True, size=40):
    return node(name, pos, active=active, comps=[comp("TextMesh", text=text, fontSize=size)])


def audio(name="Audio"):
    return node(name, comps=[comp("AudioSource", loop=True)])


def rect(size=(100, 100), anchored=(0, 0), full=False):
    if full:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return comp("RectTransform", sizeDelta=list(size), anchoredPosition=list(anchored))


def write(path, data):
    full = os.path.join(ROOT, path + ".prefab.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    written.append(path)


written = []


# ---- prisoners ----

PRISONER_MODELS = ["Prefabs/Role/Prisoner/JY_qiufan_0%d" % i for i in range(1, 5)]

# Work flags by line folder: (first tier, last tier, flag). The prisoner agent maps a model path
# to one of these; every one is a parameter of the prisoner's animator.
WORK_FLAGS = {
    "ProLine1": [(1, 5, "isWash1_5"), (6, 8, "isWash8"), (9, 10, "isWash9_10")],
    "ProLine2": [(1, 2, "isWood1_2"), (3, 3, "isWood3"), (4, 7, "isWood4_7"), (8, 8, "isWood8"), (9, 10, "isWood9_10")],
    "ProLine3": [(1, 7, "isSew4_7"), (8, 10, "isSew8_10")],
    "ProLine4": [(1, 4, "isCar1_4"), (5, 9, "isCar5_9"), (10, 10, "isCar10")],
    "ProLine5": [(1, 2, "isBuild_125"), (3, 4, "isBuild_346710"), (5, 5, "isBuild_125"), (6, 7, "isBuild_346710"),
                 (8, 9, "isBuild_89"), (10, 10, "isBuild_346710")],
    "ProLine6": [(1, 3, "isArms1_3"), (4, 6, "isArms4_6"), (7, 7, "isArms7"), (8, 9, "isArms8_9"), (10, 10, "isArms10")],
    "ProLine7": [(1, 3, "isBiota125678910"), (4, 4, "isBiota4"), (5, 10, "isBiota125678910")],
    "SpecProLine1": [(1, 6, "isShower")],
    "SpecProLine2": [(1, 6, "isChurch")],
    "SpecProLine3": [(1, 2, "isLibrary1_2"), (3, 4, "isLibrary3_4"), (5, 5, "isLibrary5"), (6, 6, "isLibrary6")],
    "SpecProLine4": [(1, 2, "isNba_yunqiu"), (3, 4, "isNba_huashi"), (5, 6, "isNba_toulan")],
}
ACTIVITY_FLAGS = ["isWalk", "isEat", "isCure", "isShopping", "isSleepDown", "isSleepUp"]


def all_work_flags():
    seen = []
    for rows in WORK_FLAGS.values():
        for _, _, flag in rows:
            if flag not in seen:
                seen.append(flag)
    return seen


def prisoner(path):
    model = path.rsplit("/", 1)[1]
    flags = ACTIVITY_FLAGS + all_work_flags()
    clips = {"idle": 2.0, "walk": 1.0, "eat": 3.0, "cure": 4.5, "sleep": 3.0, "work": 2.0}
    return node(model, tag="Player", comps=[
        comp("Prisoner", distance=0.1),
        comp("NavMeshAgent", speed=3.5, acceleration=8, angularSpeed=720, stoppingDistance=0),
        box((0, 0.9, 0), (0.8, 1.8, 0.8), trigger=True, enabled=False),
        comp("Animator", parameters={f: "bool" for f in flags}, clips=clips, speed=1, applyRootMotion=False,
             defaultState="idle"),
    ], children=[
        node("Model", comps=[renderer("textures/" + model, skinned=True)]),
        particles("ps_start", (0, 0.2, 0)),
        particles("ps_end", (0, 0.2, 0)),
        node("Bubble", (0, 2.4, 0), active=False, comps=[comp("SkeletonGraphic", animations={"appear": 1.5})]),
    ])


# ---- buildings ----

GATE_POS = (46.07228, 1.804167, -3.04)  # the first gate; each further one 4.44 along z
GATE_STEP = 4.44


def gate():
    h = -GATE_POS[1]  # points at walking height under a gate that stands at 1.8
    return node("Gate", comps=[comp("Gate")], children=[
        point("WorkPoint", "GATE", (1.5, h, 0), own=""),
        point("WaitPoint", "GOTOPOSITION", (3.0, h, 0)),
        node("GateArea", (0, 0, 0), tag="GateTag", comps=[box((0, 0.5, 0), (3, 3, 4))]),
        node("Model", comps=[renderer()]),
        particles("ps", (0, 0.5, 0)),
        particles("saomiao", (0, 0.5, 0)),
        node("money_up", (0, 2.5, 0), active=False, children=[text3d("Text")]),
    ])


def bed(name, pos=(0, 0, 0)):
    return node(name, pos, comps=[comp("CellBed")], children=[
        point("WorkPoint", "CELL", (0, 0, -1.0), own=""),
        node("Model", comps=[renderer()]),
    ])


def bed_in_cell(name, pos):
    b = bed(name, pos)
    b["children"][0]["components"][0]["properties"]["ownGameObj"] = name
    return b


def cell():
    return node("Cell", (35, 0, -14), comps=[comp("Cell")], children=[
        bed_in_cell("cellBed_1", (0, 0, 0)),
        node("CellArea", (0, 0, 2.2), tag="CellTag", comps=[box((0, 1, 0), (5, 2, 9))]),
        node("Model", comps=[renderer()]),
    ])


def station(name, ptype, work_flag_tier, extra=(), normal=False):
    """A workstation model: the work point owned by the station, the look point it faces, its
    end effect, its animation player and the parts shown only while it works. A normal line's
    station carries its work cycle (ProLine)."""
    comps = [comp("PlayableDirector", duration=2.0)]
    if normal:
        props = {"workPoint": "WorkPoint", "lookPoint": "LookPoint", "ps": "ps", "invisibles": ["Invisibles"]}
        if any(e["name"] == "pro7Ps" for e in extra):
            props["pro7Ps"] = "pro7Ps"
        comps.append(comp("ProLine", **props))
    else:
        comps.append(comp("SpecProLine", workPoint="WorkPoint", lookPoint="LookPoint", ps="ps",
                          invisibles=["Invisibles"]))
    return node(name, comps=comps, children=[
        point("WorkPoint", ptype, (0, 0, -1.2), own=""),
        point("LookPoint", "GOTOPOSITION", (0, 0, 0.3)),
        node("Model", comps=[renderer()]),
        particles("ps", (0, 1, 0)),
        node("Invisibles", active=False, comps=[renderer()]),
    ] + list(extra))


NORMAL_LINES = [  # line folder, point type, stem, tiers
    ("ProLine%d" % n, "PROLINE%d" % n, "Prefabs/Building/ProLine%d/proLine%d_lv" % (n, n), 10) for n in range(1, 8)
]
SPECIAL_LINES = [
    ("SpecProLine%d" % n, "SPECPROLINE%d" % n, "Prefabs/Building/SpecProLine%d/SpecPL%d_lv" % (n, n), 6)
    for n in range(1, 5)
]
# Where the first station of each special line stands (its model places it; stations follow it).
SPECIAL_FIRST = {1: (8, 0, 48), 2: (-8, 0, 48), 3: (-24, 0, 48), 4: (-38, 0, 47)}


def write_stations():
    for folder, ptype, stem, tiers in NORMAL_LINES:
        for k in range(1, tiers + 1):
            extra = [particles("pro7Ps", (0, 1, 0))] if folder == "ProLine7" else []
            write(stem + str(k), station((stem + str(k)).rsplit("/", 1)[1], ptype, k, extra, normal=True))
    for folder, ptype, stem, tiers in SPECIAL_LINES:
        n = int(folder[-1])
        for k in range(1, tiers + 1):
            extra = [node("lanqiu", (0, 1, 0.5), comps=[renderer()])] if n == 4 else []
            s = station((stem + str(k)).rsplit("/", 1)[1], ptype, k, extra)
            s["transform"] = {"position": list(SPECIAL_FIRST[n])}
            write(stem + str(k), s)
            room = "Prefabs/Building/SpecProLine%d/SpecRoom%d_Lv%d" % (n, n, k)
            write(room, node(room.rsplit("/", 1)[1], (SPECIAL_FIRST[n][0] - 4, 0, SPECIAL_FIRST[n][2] + 2),
                             comps=[renderer()]))
    write("Prefabs/Building/TestProLine4", station("TestProLine4", "PROLINE8", 1, normal=True))


def write_buildings():
    write("Prefabs/Building/Gate", gate())
    write("Prefabs/Building/Cell", cell())
    write("Prefabs/Building/CellBed", bed("CellBed"))
    write("Prefabs/Building/VendingMachine", vending_machine("VendingMachine"))
    write("Prefabs/Building/ReleaseDesk", release_desk("ReleaseDesk"))
    write("Prefabs/Building/RestaurantSeat", seat("RestaurantSeat"))
    write("Prefabs/Building/InfirmaryBed", infirmary_bed("InfirmaryBed"))
    write("Prefabs/Building/Fence", node("Fence", comps=[renderer(), box((0, 1, 0), (4, 2, 0.3))]))
    for n in range(2, 9):
        write("Prefabs/Building/Pl_area/PL%d_Area" % n, node("PL%d_Area" % n, comps=[renderer()]))
    for lv in range(1, 7):
        write("Prefabs/Building/Pl_area/Work_Area_lv%d" % lv, node("Work_Area_lv%d" % lv, comps=[renderer()]))
    write("Prefabs/Building/Pl_area/Detail_bg", node("Detail_bg", (0, 0, 0), comps=[renderer(shadows=False)]))
    write_stations()


def vending_machine(name, own=""):
    return node(name, tag="VM", comps=[box((0, 1, 0), (1.5, 2, 1)), comp("VendingMachine")], children=[
        point("WorkPoint", "VendingMachine", (0, 0, -1.2), own=own),
        node("Model", comps=[renderer()]),
        particles("ps", (0, 1, 0)),
        node("money_up", (0, 3, 0), active=False, children=[text3d("Text")]),
    ])


def release_desk(name, own=""):
    return node(name, comps=[comp("Animator", parameters={"gaizhang": "bool"}, clips={"gaizhang": 1.0}),
                             comp("ReleaseOffice")], children=[
        point("WorkPoint", "RELEASE", (0, 0, -1), own=own),
        point("WaitPoint", "GOTOPOSITION", (0, 0, -2.5)),
        node("Model", comps=[renderer()]),
    ])


def seat(name, own=""):
    return node(name, comps=[comp("RestaurantSeat")],
                children=[point("WorkPoint", "RESTAURANT", (0, 0, 0), own=own), node("Model", comps=[renderer()])])


def infirmary_bed(name, own=""):
    return node(name, comps=[comp("InfirmaryBed")],
                children=[point("WorkPoint", "INFIRMARY", (0, 0, 0), own=own), node("Model", comps=[renderer()])])


# ---- effects, characters, moving UI ----

def write_effects():
    write("Prefabs/Effect/EffectTimer_1", node("EffectTimer_1", children=[
        node("Canvas", (0, 3, 0), comps=[rect((120, 20))], children=[
            node("background", comps=[rect((120, 20)), comp("Image", sprite="timer_bg")]),
            node("foreground", comps=[rect((120, 20)), comp("Image", sprite="timer_fg", fillAmount=0)]),
        ]),
    ]))
    write("Prefabs/Effect/Effect_money", node("Effect_money", children=[text3d("Text", "", (0, 2.5, 0))]))
    write("FX/Prefab/CJ/fx_WP_baomeijin_anim", node("fx_WP_baomeijin_anim", comps=[comp("ParticleSystem",
                                                                                          playOnAwake=True)]))


def write_characters():
    for p in PRISONER_MODELS:
        write(p, prisoner(p))
    write("Prefabs/Role/PrisonCar_2", node("PrisonCar_2", comps=[comp("Car", CarSpeed=7, distance=0.2),
                                                                 box((0, 1, 0), (2.5, 2, 5))], children=[
        node("Model", comps=[renderer()])]))
    for i in range(1, 7):
        write("Prefabs/Role/Hero/SHero_%d" % i, node("SHero_%d" % i, comps=[
            comp("NavMeshAgent", speed=2, acceleration=8, angularSpeed=720, stoppingDistance=0),
            comp("SpecPG"),
        ], children=[node("SHero", comps=[
            comp("Animator", parameters={"Blend": "float", "Act": "int"}, clips={"idle": 2.0, "run": 1.0}),
            renderer(),
        ])]))
    write("Prefabs/Role/Policeman", node("Policeman", comps=[
        comp("Animator", parameters={"isWalk": "bool"}, clips={"walk": 1.0}), comp("Policeman")], children=[
        node("Model", comps=[renderer()])]))
    # The pointing hand only points: hidden by its group until pointed, touches pass through it.
    write("Prefabs/MoveUI/TaskShouzhi", node("TaskShouzhi", comps=[
        rect((120, 120)), comp("Image", sprite="shouzhi", raycastTarget=False),
        comp("CanvasGroup", alpha=0.0, blocksRaycasts=False, interactable=False), comp("UiAnimation"),
        comp("TaskShouzhi")]))
    write("Prefabs/MoveUI/CamMovePanel", node("CamMovePanel", comps=[rect(full=True)], children=[
        node("mask", comps=[rect(full=True), comp("Image", sprite="cammove_mask", alpha=0.0)])]))


# ---- textures (1x1 PNG each: headless runs only need the names) ----

TEXTURES = ["textures/JY_juese"] + ["textures/JY_qiufan_0%d" % i for i in range(1, 5)] + \
    ["textures/JY_shifang_01", "textures/JY_shifang_02", "textures/JY_yujin_01", "textures/JY_yujin_02"] + \
    ["textures/JY_xizao_01", "textures/JY_xizao_02"]


def png_1x1(rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"\x00" + bytes(rgb)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write_textures():
    for i, t in enumerate(TEXTURES):
        full = os.path.join(ROOT, t + ".png")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(png_1x1((40 * i % 256, 120, 200)))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    write_buildings()
    write_effects()
    write_characters()
    write_textures()
    import gen_scene_layout
    gen_scene_layout.write_layouts(sys.modules[__name__])
    print("wrote %d templates" % len(written))
