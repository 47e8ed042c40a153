"""The game scene "Game" and its compact test layout "GameCompact", written by gen_scene.py.

Both layouts hold the same objects in the same order; the compact one moves only what the scene
places (van road, start and wait points, desks, canteen, infirmary, office, patrols) close to the
spots that code fixes (gates, station grids, cells, machines, close-up stage), so that walks in
tests take a few seconds. Node paths in properties are paths from the scene's root."""

import copy
import json
import os

import gen_scene_hud

# The full layout's van road runs along z just beyond the gates' queues (which reach x 58), and the van parks
# where the entrance view (the camera's start) shows it below the gates.
FULL = {
    "van": [(68, 0, -40), (68, 0, -15), (68, 0, 12), (68, 0, 35), (68, 0, 60)],
    "start": (64, 0, 12), "waitForCell": (38, 0, -4),
    "released": [(40, 0, -26), (64, 0, -30), (68, 0, -42)],
    "desks": [(28, 0, -22), (24, 0, -22)],
    "seats": [(8 + 1.5 * i, 0, -20 + 3 * (i // 4)) for i in range(8)],
    "infirmary": [(-20 + 2.5 * i, 0, -20) for i in range(4)],
    "office": (20, 0, -8), "kitchen": (12, 0, -26),
    "patrols": [[(12, 0, 2), (12, 0, 40), (-50, 0, 40), (-50, 0, 2)], [(42, 0, -28), (42, 0, 20)]],
    "salesman": ((60, 0, -10), (50, 0, -10)),
    "door": (44, 0, -20), "firstRelease": (38, 0, -26),
}
COMPACT = {
    "van": [(60, 0, -10), (56, 0, -4), (54, 0, 0), (56, 0, 6), (60, 0, 10)],
    "start": (51, 0, 0), "waitForCell": (42, 0, 0),
    "released": [(38, 0, -9), (40, 0, -10), (42, 0, -11)],
    "desks": [(34, 0, -9), (31, 0, -9)],
    "seats": [(36 + 1.5 * i, 0, -5 + 2 * (i // 4)) for i in range(8)],
    "infirmary": [(36 + 2 * i, 0, -7) for i in range(4)],
    "office": (44, 0, -6), "kitchen": (40, 0, -2),
    "patrols": [[(38, 0, -2), (41, 0, -2), (41, 0, 1), (38, 0, 1)], [(44, 0, -4), (44, 0, -1)]],
    "salesman": ((48, 0, -8), (46, 0, -8)),
    "door": (44, 0, -9), "firstRelease": (39, 0, -9),
}

# Lines in the order of the economy's line numbers 0..10 (the order of GameCtrl.baseMgrs).
LINE_ORDER = ["ProLine1Mgr", "ProLine2Mgr", "SpecProLine1Mgr", "ProLine3Mgr", "ProLine4Mgr", "SpecProLine2Mgr",
              "ProLine5Mgr", "ProLine6Mgr", "SpecProLine3Mgr", "ProLine7Mgr", "SpecProLine4Mgr"]
# First station (x, z), row step along x, new-row offsets (dx, dz) of the normal lines.
NORMAL_GRID = {
    1: ((5.9, 6.5), -4.5, (9, 3.7)), 2: ((5.9, 25.8), -4.5, (9, 3.7)), 3: ((-10.23, 6.5), -4.5, (9, 3.7)),
    4: ((-11.2, 25.5), -4.5, (9, 3.7)), 5: ((-27, 6.3), -4.5, (9, 3.7)), 6: ((-27, 25.5), -4.5, (9, 3.7)),
    7: ((-42.5, 8.63), -4, (8, 6)), 8: ((-44.2, 24.94), -4.5, (9, 3.7)),
}
WALKABLE = [[-70, -45, 60, 70], [60, -45, 76, 70]]  # the prison's ground, then the van road

# The main camera stands where the tutorial's fly-in and every scripted glide leave it: at height 122.4,
# pitch 36 and yaw -130, the pose that frames the entrance gate (the gates, the van parked below them, the
# cells and the office) at orthographic size 22, and it starts there. Drags move its target within bounds
# that keep the ground point at the screen's centre over the built prison (x -50..58, z -15..45: the far
# wall and the lines' far end, the van road below the gates, the cells with the canteen's row beyond, the
# special lines), so that every bound, at either zoom bound, still shows part of it, every object on the
# floor can be brought on screen, and every glide's point lies inside them. The lines stand where their
# managers put them, some 30 units across the screen from the gates: a drag or a glide away.
CAMERA_POS, CAMERA_ROT, CAMERA_SIZE = (176.2, 122.4, 109.7), (36, -130, 0), 22
CAMERA_GROUND_BOUNDS = {"x": (-50, 58), "z": (-15, 45)}


def camera_node(g):
    import math
    pitch, yaw = math.radians(CAMERA_ROT[0]), math.radians(CAMERA_ROT[1])
    back = CAMERA_POS[1] / math.tan(pitch)  # ground distance from the screen's centre point back to the camera
    bx, bz = -math.sin(yaw) * back, -math.cos(yaw) * back
    (x0, x1), (z0, z1) = CAMERA_GROUND_BOUNDS["x"], CAMERA_GROUND_BOUNDS["z"]
    return g.node("Main Camera", CAMERA_POS, CAMERA_ROT, tag="MainCamera", comps=[
        g.comp("Camera", fieldOfView=30, orthographic=True, orthographicSize=CAMERA_SIZE),
        g.comp("CameraCtrl", lineTar="lineTar", xMin=round(x0 + bx, 2), xMax=round(x1 + bx, 2),
               zMin=round(z0 + bz, 2), zMax=round(z1 + bz, 2))])


def embed(n, prefix):
    """A template node placed at `prefix` in the scene: its point references become scene paths."""
    n = copy.deepcopy(n)

    def fix(node_):
        for c in node_.get("components", []):
            if c["type"] == "Point":
                for key in ("nextPoint", "ownGameObj"):
                    v = c.get("properties", {}).get(key)
                    if isinstance(v, str):
                        c["properties"][key] = prefix if v == "" else prefix + "/" + v
        for ch in node_.get("children", []):
            fix(ch)

    fix(n)
    return n


def chain(g, prefix, names, positions, types, loop=False):
    out = []
    for i, (name, pos, t) in enumerate(zip(names, positions, types)):
        nxt = names[i + 1] if i + 1 < len(names) else (names[0] if loop else None)
        out.append(g.point(name, t, pos, next_=prefix + "/" + nxt if nxt else None))
    return out


def line_area(g, tag, first, step, row, rows=3, per_row=3):
    xs = [first[0], first[0] + step * (per_row - 1)]
    x0, x1 = min(xs) - 2, max(xs) + 2
    z0, z1 = first[1] - 2.5, first[1] + row[1] * (rows - 1) + 2
    centre = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
    return g.node("LineArea", tag=tag, comps=[g.box((centre[0], 0.5, centre[2]), (x1 - x0, 1, z1 - z0))])


def normal_line(g, n):
    (fx, fz), step, row = NORMAL_GRID[n]
    name = "ProLine%dMgr" % n
    children = [
        g.point("WaitPoint", "GOTOPOSITION", (fx + 3.5, 0, fz - 2.5)),
        g.node("buildIcon", (fx, 0, fz), active=False, comps=[g.renderer()]),
        g.node("GameSpeedUpEffect", (fx - 4.5, 3, fz + 3.7), active=False, comps=[g.comp("ParticleSystem")]),
    ]
    if n != 8:
        children.append(g.text3d("proLineName", "", (fx + 2, 4, fz - 2), active=False))
    if n == 1:
        children.append(g.audio("Audio"))
    children.append(line_area(g, "PL%d" % n, (fx, fz), step, row))
    props = {"waitPoint": name + "/WaitPoint", "buildIcon": name + "/buildIcon",
             "GameSpeedUpEffect": name + "/GameSpeedUpEffect"}
    if n != 8:
        props["proLineName"] = name + "/proLineName"
    return g.node(name, comps=[g.comp(name, **props)], children=children)


def special_line(g, n):
    first = g.SPECIAL_FIRST[n]
    step, row, per_row = (-15, 4.5, 2) if n == 4 else (-4, 4.5, 3)
    children = []
    if n == 4:  # the count goes to the first active 3D text under the manager: the screen's
        children.append(g.node("displayScreen", (first[0] - 7, 3, first[2] + 12), active=False,
                               children=[g.text3d("Text", "0")]))
    children += [
        g.node("countDown", (first[0] - 4, 4, first[2] - 2), active=False, comps=[g.rect((200, 60))], children=[
            g.node("bg", comps=[g.rect((200, 60)), g.comp("Image", sprite="cd_bg")], children=[
                g.node("Slider", comps=[g.rect((180, 20)), g.comp("Slider")], children=[
                    g.node("CountDown", comps=[g.rect((180, 40)), g.comp("Text", text="", fontSize=28)])])])]),
        g.node("zhezhao", (first[0] - 4, 0.1, first[2] + 2), active=False, comps=[g.renderer()]),
        g.node("buildIcon", first, active=False, comps=[g.renderer()]),
        g.node("GameSpeedUpEffect", (first[0] - 4, 3, first[2] + 2), active=False,
               comps=[g.comp("ParticleSystem")]),
        g.text3d("proLineName", "", (first[0] - 4, 5, first[2] - 3), active=False),
    ]
    if n == 4:
        children += [g.point("lookPoint1", "GOTOPOSITION", (first[0] - 7, 0, first[2] + 14)),
                     g.point("lookPoint2", "GOTOPOSITION", (first[0] - 8, 0, first[2] + 14))]
    children.append(g.audio("Audio"))
    children.append(line_area(g, "SPL%d" % n, (first[0], first[2]), step, (0, row), 3 if n == 4 else 2, per_row))
    name = "SpecProLine%dMgr" % n
    props = {key: name + "/" + key for key in ("countDown", "zhezhao", "buildIcon", "GameSpeedUpEffect", "proLineName")}
    if n == 4:
        props.update({key: name + "/" + key for key in ("displayScreen", "lookPoint1", "lookPoint2")})
    if n == 1:
        props.update(changeClothes1="textures/JY_xizao_01", changeClothes2="textures/JY_xizao_02")
    return g.node(name, comps=[g.comp(name, **props)], children=children)


def prison_models(g):
    models = [g.node("JailModel_lv%d" % lv, active=(lv == 0), comps=[g.renderer()]) for lv in range(6)]
    walls = [g.node("MoveWall_%d" % i, (-4 - 16.17 * (i - 1), 1.5, 20), comps=[g.renderer(), g.box()])
             for i in range(1, 4)]
    cactus = [g.node("Cactus_%d" % i, (-18 - 16 * (i - 1), 0, 18), comps=[g.renderer()]) for i in range(1, 4)]
    rooms = [g.node("MoveRoom1", (0, 0, 52), comps=[g.renderer()]), g.node("MoveRoom2", (-16, 0, 52),
                                                                           comps=[g.renderer()])]
    taps = [g.node(name, pos, tag=name, comps=[g.box((0, 1.5, 0), size)]) for name, pos, size in [
        ("RoomYinXiao", (30, 0, 30), (8, 3, 8)), ("RoomGaiZao", (30, 0, 40), (8, 3, 8)),
        ("RoomYanJiuSuo", (30, 0, 50), (8, 3, 8)), ("RoomKongBai", (20, 0, 55), (6, 3, 6))]]
    return g.node("Prison", children=[
        g.node("Models", children=models), g.node("Walls", children=walls),
        g.node("Props", children=cactus + [g.node("Basket", (-40, 0, 58), comps=[g.renderer()])]),
        g.node("Rooms", children=rooms), g.node("Taps", children=taps)])


def game_ctrl(g):
    hero = [(0, 0, 20), (-10, 0, 30), (5, 0, 35), (-20, 0, 15)]
    restart = [(30, 0, -5), (20, 0, -5), (10, 0, -5)]
    props = {
        "MaxProLineCount": 11,
        "baseMgrs": LINE_ORDER,
        "upgradeModels": ["Prison/Models/JailModel_lv%d" % lv for lv in range(6)],
        "moveWalls": ["Prison/Walls/MoveWall_%d" % i for i in range(1, 4)],
        "moveRoom1": "Prison/Rooms/MoveRoom1", "moveRoom2": "Prison/Rooms/MoveRoom2",
        "DelCactus1": "Prison/Props/Cactus_1", "DelCactus2": "Prison/Props/Cactus_2",
        "DelCactus3": "Prison/Props/Cactus_3",
        "cook2": "Kitchen/Cook_2", "cook3": "Kitchen/Cook_3",
        "BasketObj": "Prison/Props/Basket",
        "toCellWhenRestart": ["GameCtrl/RestartCell_%d" % (i + 1) for i in range(len(restart))],
        "createHeroPoss": ["GameCtrl/HeroPos_%d" % (i + 1) for i in range(len(hero))],
    }
    children = [g.point("ReleasedPoint", "GOTOPOSITION", (40, 0, -26))]
    children += [g.node("HeroPos_%d" % (i + 1), p) for i, p in enumerate(hero)]
    children += [g.point("RestartCell_%d" % (i + 1), "GOTOPOSITION", p, rot=(0, 180, 0)) for i, p in enumerate(restart)]
    children += [g.node("Fence_%d" % i, (6 - 17 * (i - 1), 0, 22.5), comps=[g.comp("Fence"), g.renderer()])
                 for i in range(1, 4)]
    return g.node("GameCtrl", comps=[g.comp("GameCtrl", **props)], children=children)


def prisoner_mgr(g):
    normal = [n for n in LINE_ORDER if n.startswith("ProLine")]
    special = [n for n in LINE_ORDER if n.startswith("SpecProLine")]
    return g.comp("PrisonerMgr", startPoint="PrisonerPoints/StartPoint",
                  waitPointForCell="PrisonerPoints/WaitPointForCell",
                  releasedPoint="PrisonerPoints/ReleasedPoint_1", label="PrisonerMgr/FreeLabel",
                  basePLMgrs=normal, baseSPLMgrs=special, modelPath=g.PRISONER_MODELS,
                  changeClothes=["textures/JY_shifang_01", "textures/JY_shifang_02"],
                  waitTime=1.5, limitCarCount=10, iconLimitCount=4, proLineWaitCountLimit=6,
                  workCtrl=4, eatCtrl=2, cureCtrl=2, shoppingCtrl=1)


def incident_points(g):
    """Four points per incident type: the marker's anchor, the alarm effect, the type's model with its
    animator and five props, all hidden until an incident takes the point."""
    pts = []
    for t in range(1, 9):
        for k in range(4):
            pos = (10 - 8 * k - (t % 2) * 4, 0, 4 + 4.5 * t)
            kids = [g.node("MoveUIPos", (0, 3, 0)),
                    g.node("effect1111", (0, 0.1, 0), active=False, comps=[g.comp("ParticleSystem")]),
                    g.node("model%d" % t, active=False, children=[
                        g.node("Evt", comps=[g.comp("Animator", parameters={"Evt": "int"})])])]
            kids += [g.node("prop%d_%d" % (t, i), (-1.2 + 0.6 * i, 0, 0.8), active=False) for i in range(5)]
            pts.append(g.node("NewEvtAni_%d%d" % (t, k), pos, comps=[g.comp("EvtAniContr"), g.comp("EvtContr")],
                              children=kids))
    anis = [{"evtId": t, "contrs": ["NewEvtAni_%d%d" % (t, k) for k in range(4)]} for t in range(1, 9)]
    return g.node("NewEventPoint", comps=[g.comp("NewEventPoint", EvtAnis=anis)], children=pts)


# The normal lines 0, 1, 3, 4, 6, 7, 9 have 10 skins, the special lines 2, 5, 8, 10 have 6.
SPECIAL_LINES = (2, 5, 8, 10)


def ui_root_props(at):
    """The UI manager's node paths; `at` is the UI root's own path in the template that holds it."""
    props = {"bot": "Panel/bot", "mid": "mid", "top": "Panel/top", "system": "system",
             "image_ch_titles": ["Panel/top/image_ch_title"], "ReConstructTip": "ReConstructTip",
             "txt_rtip1": "ReConstructTip/Tips/txt_rtip1", "txt_rtip2": "ReConstructTip/Tips/txt_rtip2",
             "txt_rtip3": "txt_rtip3"}
    fix = lambda v: [fix(x) for x in v] if isinstance(v, list) else at + v
    return {k: fix(v) for k, v in props.items()}


def line_icons():
    props = {"line%dIcons" % n: ["pl%d_skin%d" % (n, k) for k in range(6 if n in SPECIAL_LINES else 10)]
             for n in range(11)}
    props["linesIcons"] = ["pl%d_icon" % n for n in range(11)]
    return props


def canvas(g, at=""):
    """The UI root: the HUD's bars "Panel/bot" and "Panel/top" are the Bot and Top layers, "mid" and
    "system" the Mid and System layers; "Recover" and "MoveUI" belong to the incident panels."""
    text = lambda name, anchored=(0, 0), active=True: g.node(name, active=active, comps=[
        g.rect((600, 80), anchored), g.comp("Text", text="")])
    return g.node("Canvas", comps=[g.comp("RectTransform", sizeDelta=[1080, 1920]),
                                   g.comp("Canvas", referenceResolution=[1080, 1920]),
                                   g.comp("UIManager", **ui_root_props(at)), g.comp("MainPanel"),
                                   g.comp("UIResMgr", **line_icons())], children=[
        g.node("Panel", comps=[g.rect(full=True)], children=[
            g.node("bot", tag="CanvasBot", comps=[g.rect(full=True)], children=gen_scene_hud.bot_children(g, at)),
            g.node("top", tag="CanvasTop", comps=[g.rect(full=True)], children=[
                g.node("image_ch_title", comps=[g.rect((400, 120), (0, 640)), g.comp("Image", sprite="title_ch")])]
                   + gen_scene_hud.top_children(g)),
        ]),
        # The incident markers and alarms belong to the map and the HUD: the panels and guides cover them.
        g.node("Recover", active=False, comps=[g.rect(full=True)]),
        g.node("MoveUI", comps=[g.rect(full=True)]),
        g.node("jingbao", comps=[g.rect((120, 120), (-400, 700)), g.comp("Image", sprite="jingbao")]),
        g.node("Newjingbao", comps=[g.rect((110, 110), (-470, 750)), g.comp("Image", sprite="jingbao"),
                                    g.comp("Button")]),
        g.node("mid", tag="CanvasMid", comps=[g.rect(full=True)]),
        g.node("system", tag="CanvasSystem", comps=[g.rect(full=True)]),
        gen_scene_hud.effects(g),
        g.node("ReConstructTip", active=False, comps=[g.rect((800, 300), (0, 300))], children=[
            g.node("Tips", comps=[g.rect((800, 300))], children=[text("txt_rtip1", (0, 40)),
                                                                 text("txt_rtip2", (0, -60))])]),
        text("txt_rtip3", (0, 200), active=False),
    ])


def layout(g, L, name):
    van_names = ["VanStart", "VanIn", "Parking", "VanOut", "VanEnd"]
    van = chain(g, "CarMgr", van_names, L["van"], ["START", "NORMAL", "PARKING", "NORMAL", "END"])
    rel_names = ["ReleasedPoint_1", "ReleasedPoint_2", "ReleasedEnd"]
    released = chain(g, "PrisonerPoints", rel_names, L["released"], ["PARKING", "PARKING", "END"])
    desks = [embed(g.release_desk("Desk_%d" % (i + 1)), "ReleaseMgr/Desk_%d" % (i + 1)) for i in range(2)]
    for d, p in zip(desks, L["desks"]):
        d["transform"] = {"position": list(p)}
    seats = [embed(g.seat("Seat_%d" % (i + 1)), "RestaurantMgr/Seat_%d" % (i + 1)) for i in range(len(L["seats"]))]
    for s, p in zip(seats, L["seats"]):
        s["transform"] = {"position": list(p)}
    beds = [embed(g.infirmary_bed("Bed_%d" % (i + 1)), "InfirmaryMgr/Bed_%d" % (i + 1)) for i in range(4)]
    for b, p in zip(beds, L["infirmary"]):
        b["transform"] = {"position": list(p)}
    vm = embed(g.vending_machine("vm_1"), "VendingMachineMgr/vm_1")
    vm["transform"] = {"position": [-5, 0, -6]}
    kx, ky, kz = L["kitchen"]
    cooks = [g.node("Cook_%d" % i, (kx + 1.5 * i, ky, kz), active=(i == 1), comps=[
        g.comp("Animator", parameters={"isStart": "bool", "reStart": "bool"}, clips={"other": 2.0, "idle": 3.0},
               defaultState="idle"), g.comp("Cook")],
        children=[g.node("Model", comps=[g.renderer()])]) for i in range(1, 4)]
    patrols = []
    for i, loop in enumerate(L["patrols"]):
        names = ["Patrol%d_%d" % (i + 1, k + 1) for k in range(len(loop))]
        first = "Staff/PatrolLoop%d/%s" % (i + 1, names[0])
        patrols.append(g.node("PrisonGuard1_%d" % (i + 1), loop[0],
                              comps=[g.comp("PrisonGuard1", targetPoint=first), g.renderer()]))
        patrols.append(g.node("PatrolLoop%d" % (i + 1), children=chain(
            g, "Staff/PatrolLoop%d" % (i + 1), names, loop, ["GOTOPOSITION"] * len(loop), loop=True)))
    sm_from, sm_to = L["salesman"]
    staff = patrols + [
        g.node("Salesman", sm_from, comps=[g.comp("NavMeshAgent", speed=2, acceleration=8, angularSpeed=720,
                                                  stoppingDistance=0),
                                           g.comp("Animator", parameters={"isWalk": "bool"}, clips={"walk": 1.0}),
                                           g.comp("Salesman", EndPoint="Staff/SalesmanEnd")]),
        g.point("SalesmanEnd", "GOTOPOSITION", sm_to),
        g.node("Door_1", L["door"], layer=g.IGNORE_RAYCAST,
               comps=[g.box((0, 1, 0), (2, 2, 1.5), trigger=True, layer="IgnoreRaycast"),
                      g.comp("ColliderCheck", exitDoor="Staff/Door_1/DoorModel")],
               children=[g.node("DoorModel", comps=[g.comp("Animator", parameters={"isOpen": "bool"},
                                                            clips={"open": 0.5})])]),
        g.node("FirstReleaseCheck", L["firstRelease"], layer=g.IGNORE_RAYCAST,
               comps=[g.box((0, 1, 0), (3, 2, 3), trigger=True, layer="IgnoreRaycast"), g.comp("FirstReleaseCheck")]),
    ]
    roots = [
        camera_node(g),
        g.node("GameDataMgr", comps=[g.comp("GameDataMgr")]),
        g.node("PLDataMgr", comps=[g.comp("PLDataMgr")]),
        g.node("PoolMgr", comps=[g.comp("PoolMgr")]),
        game_ctrl(g),
        g.node("Walkable", comps=[g.comp("WalkableArea", rects=WALKABLE)]),
        prison_models(g),
        g.node("CarMgr", comps=[g.comp("CarMgr", saveStartPoint="CarMgr/VanStart")], children=van),
        g.node("PrisonerMgr", comps=[prisoner_mgr(g)], children=[g.text3d("FreeLabel", "0", (40, 5, -2))]),
        g.node("PrisonerPoints", children=[g.point("StartPoint", "GOTOPOSITION", L["start"], rot=(0, -90, 0)),
                                           g.point("WaitPointForCell", "FIRSTWAITFORCELL", L["waitForCell"])]
               + released),
        g.node("GateMgr", comps=[g.comp("GateMgr", GateWall=["GateMgr/GateWall_%d" % i for i in range(1, 6)],
                                         audioSource="GateMgr/Audio")], children=[
            g.node("GateWall_%d" % i, (g.GATE_POS[0], 1.5, g.GATE_POS[2] + g.GATE_STEP * i - g.GATE_STEP / 2),
                   comps=[g.renderer(), g.box()]) for i in range(1, 6)] + [g.audio("Audio")] + [
            g.node("GateArea", (g.GATE_POS[0] + 3, 0, g.GATE_POS[2] + 2 * g.GATE_STEP), tag="GateTag",
                   comps=[g.box((0, 1.5, 0), (4, 3, 6))])]),
        g.node("CellMgr", comps=[g.comp("CellMgr")], children=[
            g.node("buildIcon", (35 - 5.65, 0, -14), active=False, comps=[g.renderer()]),
            g.node("CellArea", (35, 0, -14), tag="CellTag", comps=[g.box((0, 1.5, 0), (8, 3, 6))])]),
        g.node("ReleaseMgr", comps=[g.comp("ReleaseMgr")], children=desks),
        g.node("RestaurantMgr", comps=[g.comp("RestaurantMgr")], children=seats + [
            g.node("RoomChuFang2", (L["seats"][0][0] + 3, 0, L["seats"][0][2] + 1), tag="RoomChuFang2",
                   comps=[g.box((0, 1.5, 0), (8, 3, 6))])]),
        g.node("Kitchen", children=cooks),
        g.node("InfirmaryMgr", comps=[g.comp("InfirmaryMgr")], children=beds),
        g.node("VendingMachineMgr", comps=[g.comp("VendingMachineMgr")], children=[vm]),
        g.node("OfficeMgr", L["office"], comps=[g.comp("OfficeMgr")], children=[g.node("OfficeArea", tag="OfficeTag",
                                                          comps=[g.box((0, 1.5, 0), (6, 3, 5))])]),
        g.node("Staff", children=staff),
        g.node("PolicemanMgr", comps=[g.comp("PolicemanMgr")]),
        g.node("GuideYuanZhui", comps=[g.comp("GuideYuanZhui", yuanzhui=["GuideYuanZhui/yuanzhui_%d" % i
                                                                          for i in range(1, 4)])], children=[g.node("yuanzhui_%d" % i, (0, 0, 5 * i), active=False,
                                                 comps=[g.renderer()]) for i in range(1, 4)]),
        g.node("BasePLMgr", comps=[g.comp("BasePLMgr")]),
    ]
    roots += [normal_line(g, n) for n in range(1, 9)]
    roots += [special_line(g, n) for n in range(1, 5)]
    areas = [("Area_pl%d" % n, NORMAL_GRID[n][0]) for n in range(2, 7)] + [("Area_pl7_1", NORMAL_GRID[7][0])]
    roots += [
        g.node("Areas", children=[g.node(a, (x, 0, z), children=[g.audio("Audio")]) for a, (x, z) in areas]),
        g.node("SpecPGMgr", comps=[g.comp("SpecPGMgr")]),
        g.node("ProLineDetailsMgr", comps=[g.comp("ProLineDetailsMgr", myCamera="ProLineDetailsMgr/DetailCamera")],
               children=[
            g.node("DetailCamera", (221.81, 3, 8), (10, 0, 0), comps=[g.comp("Camera", fieldOfView=8)])]),
        g.node("TestPoint", (0, 0, 20)),
        g.node("lineTar", (0, 0, 20)),
        g.node("SceneTools"),
        g.node("UpJzEffect", comps=[g.comp("TwEffectForJz")]),
        incident_points(g),
        g.node("UICamera", (0, 0, -100), comps=[g.comp("Camera", fieldOfView=60)]),
        canvas(g, "Canvas/"),
        g.node("TwSceneTools", comps=[g.comp("TwSceneTimeSev")]),
    ]
    return g.node(name, children=roots)


def write_layouts(g):
    g.write("Prefabs/UIRoot/Canvas", canvas(g))
    for name, L in (("Game", FULL), ("GameCompact", COMPACT)):
        path = os.path.join(g.ROOT, "Scenes", name + ".prefab.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(layout(g, L, name), f, ensure_ascii=False, indent=1)
            f.write("\n")
        g.written.append("Scenes/" + name)
