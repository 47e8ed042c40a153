"""The main HUD inside the UI root "Canvas": the upper bar "Panel/top" (tag CanvasTop) and the lower
bar "Panel/bot" (tag CanvasBot, with "RightBanner" and "BomIcons"), and the effects node "MainPanel"
with the tip banners. Widgets are named as the HUD's fields; an icon that can carry a red dot has a
hidden child "hongdian". Everything sits along the screen's edges (reference 1080 x 1920), so
that taps on the prison in the middle of the screen reach the scene."""


# Text on the light task bar (white elsewhere, over the dark bars, bubbles and the prison).
DARK_TEXT = [0.22, 0.18, 0.14, 1]


def _text(g, name, pos=(0, 0), size=(300, 60), active=True, text="", key=None, color=None):
    """A text widget; with `key`, one that shows that language-table text (always in white)."""
    assert not (key and color), "a language-table text keeps the default colour"
    widget = g.comp("LocalizationText", KeyString=key, raycastTarget=False) if key else \
        g.comp("Text", text=text, raycastTarget=False, **({"color": color} if color else {}))
    return g.node(name, active=active, comps=[g.rect(size, pos), widget])


def _langs(stem):
    """A per-language sprite array, indexed by the UI language (English, Chinese, traditional Chinese)."""
    return [stem + "_en", stem + "_ch", stem + "_tw", stem + "_en", stem + "_en"]


def _dot(g):
    return g.node("hongdian", active=False, comps=[g.rect((36, 36), (40, 40)),
                                                   g.comp("Image", sprite="hongdian", raycastTarget=False)])


def _button(g, name, pos, size=(110, 110), tag=None, active=True, dot=False, children=(), comps=()):
    kids = list(children) + ([_dot(g)] if dot else [])
    return g.node(name, tag=tag, active=active, comps=[g.rect(size, pos), g.comp("Image", sprite=name),
                                                       g.comp("Button")] + list(comps), children=kids)


def top_children(g):
    """The upper bar: wallet, income and diamonds, settings, the offers and the incident entries."""
    return [
        g.node("DollarsBar", comps=[g.rect((380, 110), (-300, 880)), g.comp("Image", sprite="dollar_bg")], children=[
            _text(g, "txt_dollars", (0, 18), (360, 56)), _text(g, "txt_dollarPerMin", (0, -30), (360, 40))]),
        g.node("DiamondsBar", comps=[g.rect((240, 80), (120, 880)), g.comp("Image", sprite="diamond_bg")],
               children=[_text(g, "txt_diamonds", (0, 0), (220, 56))]),
        _button(g, "SettingIcon", (470, 880)),
        _button(g, "AdtIcon", (470, 750)),
        _button(g, "SaleIcon", (470, 620), active=False),
        g.node("TaskBarGo", active=False, comps=[g.rect((560, 110), (-120, 750)),
                                                 g.comp("TaskBar", sprs_claim_en=_langs("taskbar_btn_claim"),
                                                        sprs_claim_dn=_langs("taskbar_btn_go"))],
               children=[
                   g.node("bg", comps=[g.rect((560, 110)), g.comp("Image", sprite="taskbar", raycastTarget=False)]),
                   _text(g, "txt_des", (-70, 0), (400, 100), color=DARK_TEXT),
                   g.node("go_btn_linqu", comps=[g.rect((130, 80), (205, 0)),
                                                 g.comp("Image", sprite="taskbar_btn_go_ch"), g.comp("Button")],
                          children=[_text(g, "txt_diamond", (0, 0), (120, 50)),
                                    g.node("go_lq_circle_light", comps=[g.rect((130, 130)), g.comp("ParticleSystem")])]),
               ]),
        _button(g, "AlarmIcon", (-470, 620), active=False),
        _button(g, "newYunjin", (-470, 490), children=[
            g.node("newYinjinTips", comps=[g.rect((200, 70), (160, 0)),
                                           g.comp("Image", sprite="yunjin_tips", raycastTarget=False)],
                   children=[_text(g, "txt_tips", size=(180, 56), key="SH0")])]),
        # The incident penalty icons, newest on top.
        g.node("leftBanner", comps=[g.rect((120, 500), (-470, 150)),
                                    g.comp("VerticalLayoutGroup", spacing=12, padding=[5, 5, 0, 0])]),
    ]


BOOST_BUTTONS = {1: "AdsAccelerPrisoner", 2: "AdsAccelerProduce", 3: "AdsAccelerGate"}


def _boost(g, at, name, boost, y, countdown_tag):
    """A boost button with its timed cycle and its press (trial or advert): the countdown "daojishi"
    (found by tag on the first two), the highlight "texiao" behind the icon (off until the offer
    shows), the red dot "hongdian" (trial available) and the advert icon "adsicon" (trial used)."""
    path = at + "Panel/bot/RightBanner/" + name
    countdown = _text(g, "daojishi", (0, -70), (140, 40), active=False)
    if countdown_tag:
        countdown["tag"] = countdown_tag
    glow = g.node("texiao", active=False, comps=[g.rect((150, 150), (0, 0)),
                                                 g.comp("Image", sprite="boost_glow", color=[1, 0.9, 0.3, 0.35],
                                                        raycastTarget=False)])
    dot = g.node("hongdian", active=False, comps=[g.rect((36, 36), (40, 40)),
                                                  g.comp("Image", sprite="hongdian", raycastTarget=False)])
    icon = g.node("adsicon", active=False, comps=[g.rect((44, 34), (-36, -36)),
                                                  g.comp("Image", sprite="adsicon", raycastTarget=False)])
    hand = at + "Panel/bot/RightBanner/shouzhi" if boost == 3 else None
    cycle = g.comp("TransportPrisonerTime", TorJ_Type=boost, doubleTime=120, circulateTime=60,
                   thisbutton=path, textDaojishi=path + "/daojishi", texiao=path + "/texiao",
                   **({"shouzhi": hand} if hand else {}))
    press = g.comp(BOOST_BUTTONS[boost], hongdian=path + "/hongdian", adsicon=path + "/adsicon",
                   **({"shouzhi": hand} if hand else {}))
    return g.node(name, comps=[g.rect((110, 110), (0, y)), g.comp("Image", sprite=name), g.comp("Button"), cycle,
                               press], children=[glow, countdown, dot, icon])


def _gate_hand(g, at):
    """The gate boost's pointing hand, switched on by the gate cycle; it follows its target."""
    right = at + "Panel/bot/RightBanner"
    return g.node("shouzhi", active=False, comps=[
        g.rect((90, 90), (0, -140)), g.comp("Image", sprite="shouzhi", raycastTarget=False),
        g.comp("CanvasGroup", alpha=0, blocksRaycasts=False),
        g.comp("Shouzhi", Target=right + "/jiasutongdao", yindao1=right, tp=right + "/jiasutongdao")])


def bot_children(g, at=""):
    """The lower bar: the three boost buttons on the right, the row of management icons below; node
    references are paths from the template's root, `at` being the UI root's own path there."""
    right = g.node("RightBanner", comps=[g.rect((120, 400), (470, -560))],
                   children=[_boost(g, at, "yunshuqiufan", 1, 140, "TransportPrisonerTimedaojishi"),
                             _boost(g, at, "jiasushengchan", 2, 0, "TransportPrisonerTimedaojishiTwo"),
                             _boost(g, at, "jiasutongdao", 3, -140, None), _gate_hand(g, at)])
    xs = [-450 + 112 * i for i in range(9)]
    icons = [
        _button(g, "PLBuildIcon", (xs[0], 0), tag="chanxianTag", dot=True),
        _button(g, "YinXiaoIcon", (xs[1], 0)),
        _button(g, "YinShouIcon", (xs[2], 0)),
        _button(g, "GateIcon", (xs[3], 0)),
        _button(g, "CeilIcon", (xs[4], 0)),
        _button(g, "RenovateIcon", (xs[5], 0), tag="renovateIconTag", dot=True),
        _button(g, "ResearchIcon", (xs[6], 0), active=False, dot=True, comps=[g.comp("PrisonResearchTime")], children=[
            _text(g, "yjsNewTxt", (0, 50), (100, 40), active=False, key="NewAddTipS_newLabel")]),
        _button(g, "TaskIcon", (xs[7], 0), dot=True),
    ]
    return [right, g.node("BomIcons", comps=[g.rect((1080, 120), (0, -880))], children=icons)]


def effects(g):
    """The HUD's effects node: the tip, the green tip and the two reward bursts (UIEffect)."""
    return g.node("MainPanel", comps=[g.rect(full=True), g.comp("UIEffect")], children=[
        g.node("Tip", active=False, comps=[g.rect((700, 90))], children=[
            _text(g, "txt_tip", (0, 0), (680, 70)), g.node("fx_ui_xiaoxitishi", comps=[g.rect((700, 90))])]),
        g.node("GreenTip", active=False, comps=[g.rect((700, 90), (0, -300))], children=[
            _text(g, "Text", (0, 0), (680, 70))]),
        g.node("go_bomb_dollar_glow", comps=[g.rect((10, 10), (-300, 880)), g.comp("ParticleSystem")]),
        g.node("go_bomb_diamond_glow", comps=[g.rect((10, 10), (120, 880)), g.comp("ParticleSystem")]),
    ])
