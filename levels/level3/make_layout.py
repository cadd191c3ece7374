#!/usr/bin/env python3
# Writes level 3's package (assets/packages/Caskel_3): the engine clip GameMc_3.json with every
# scene frame and placed instance, the scene and member art symbols and the tables (engine, flags,
# scenes, members, puzzles, puzzle_help). Edit the rows here and run it from anywhere:
#   python3 levels/level3/make_layout.py
# Captions speak to the player: what a thing is and what it shows, never an instance name.
import json, os, shutil
HERE = os.path.dirname(os.path.abspath(__file__))
P = os.path.join(HERE, '..', '..', 'assets', 'packages', 'Caskel_3')
L1 = os.path.join(HERE, '..', '..', 'assets', 'packages', 'Caskel_1', 'symbols')
S = P + '/symbols'
T = P + '/tables'
os.makedirs(T, exist_ok=True)
SYMS = {}

def dump(path, obj):
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1); f.write('\n')
def sym(name, obj): SYMS[name] = obj; return name
def cap(text, box, size=14, color='#FFFFFF', bold=False, frames=None, align='center'):
    c = {'caption': text, 'box': box, 'size': size, 'color': color, 'align': align}
    if bold: c['bold'] = True
    if frames is not None: c['frames'] = frames
    return c
def rect(box, fill, stroke=None, sw=2, frames=None, alpha=None):
    r = {'rect': box, 'fill': fill}
    if stroke: r['stroke'] = stroke; r['strokeWidth'] = sw
    if frames is not None: r['frames'] = frames
    if alpha is not None: r['fillAlpha'] = alpha
    return r
def ellipse(box, fill, stroke=None, frames=None):
    e = {'ellipse': box, 'fill': fill}
    if stroke: e['stroke'] = stroke; e['strokeWidth'] = 2
    if frames is not None: e['frames'] = frames
    return e
def child(name, symbol, x=0, y=0, frames=None, **kw):
    c = {'name': name, 'symbol': symbol, 'x': x, 'y': y}
    if frames is not None: c['frames'] = frames
    c.update(kw)
    return c

# The engine's generic pieces are level 1's.
for name in ['Column', 'ColumnInner', 'ColumnBack', 'ColumnFrame', 'ColumnArrowUp', 'ColumnArrowDown', 'HScrollbar_1',
             'Holder', 'HitZone', 'LandingMark', 'BackBtn', 'CloseBtn', 'ArrowLeft', 'ArrowRight', 'HintButton']:
    SYMS[name] = json.load(open(L1 + '/' + name + '.json'))

# ---- items ----
NAMES = ['', 'Welding bit', 'Cables', 'Axe', 'valve wheel', 'valve wheel', 'Welding cable', 'Liquid', 'Hammer', 'Flask',
         'Wheel', 'Regulator', 'Bunsen burner', 'Needle', 'slide', 'cluepaper', 'slide', 'slide', 'slide', 'Microscope',
         'Bag', 'Bag', 'Drug', 'Drug', 'Screwdriver', 'Screwdriver', 'Screwdriver']
# What each item's picture says (the two valve wheels and the four slides differ by colour and mark).
PICTURE = {1: 'welding bit', 2: 'cables', 3: 'axe', 4: 'red valve wheel', 5: 'blue valve wheel', 6: 'welding cable',
           7: 'liquid', 8: 'hammer', 9: 'flask', 10: 'wheel', 11: 'regulator', 12: 'Bunsen burner', 13: 'needle',
           14: 'slide 4', 15: 'clue paper', 16: 'slide 1', 17: 'slide 2', 18: 'slide 3', 19: 'microscope', 20: 'bag',
           21: 'bag', 22: 'drug', 23: 'drug', 24: 'screwdriver'}
COLOUR = {4: '#C62828', 5: '#1565C0', 14: '#6A1B9A', 16: '#2E7D32', 17: '#EF6C00', 18: '#00838F'}
GLYPH = {1: '🔩', 2: '🔌', 3: '🪓', 4: '☸️', 5: '☸️', 6: '⚡', 7: '🧪', 8: '🔨', 9: '⚗️', 10: '🛞', 11: '🎛️',
         12: '🔥', 13: '🪡', 14: '🎞️', 15: '📜', 16: '🎞️', 17: '🎞️', 18: '🎞️', 19: '🔬', 20: '👜', 21: '👜',
         22: '💊', 23: '💊', 24: '🪛'}
KITS = {'items': {'size': [100, 100], 'look':
    [rect([0, 0, 100, 100], COLOUR[k], frames=k) for k in sorted(COLOUR)] +
    [{'picture': [GLYPH[k] for k in range(1, 25)], 'fallback': [PICTURE[k] for k in range(1, 25)], 'box': [10, 10, 80, 80]}]}}
def item_look(w, h, fill, stroke, pad=4):
    return [rect([0, 0, w, h], fill, stroke, 2), {'kit': 'items', 'box': [(w - min(w, h)) / 2 + pad, pad, min(w, h) - 2 * pad, min(w, h) - 2 * pad]}]
sym('containermc_3', {'export': 'containermc_3', 'frames': 25, 'stops': [1], 'look': item_look(70, 56, '#263238', '#B0BEC5')})
sym('tweenMc_3', {'export': 'tweenMc_3', 'frames': 25, 'stops': [1], 'look': item_look(70, 56, '#37474F', '#FFEB3B')})
sym('Invbox_3', {'frames': 25, 'stops': [1], 'look': item_look(90, 70, '#263238', '#FFFFFF')})
sym('M_bits_item', {'frames': 24, 'stops': list(range(1, 25)), 'look': item_look(60, 60, '#FFF59D', '#5D4037')})
# The room's still picture of an item lying there (takes no taps), one symbol per item.
def still(k):
    look = [rect([0, 0, 44, 44], '#FFF9C4', '#795548', 2)]
    if k in COLOUR: look.append(rect([3, 3, 38, 38], COLOUR[k]))
    look.append({'picture': GLYPH[k], 'box': [4, 4, 36, 36], 'fallback': PICTURE[k]})
    return sym('Still_%d' % k, {'look': look})
sym('M_bits_dial', {'frames': 9, 'stops': list(range(1, 10)), 'look': [rect([0, 0, 52, 60], '#263238', '#FFD54F', 3)] +
    [cap(str(k), [0, 16, 52, 28], 24, '#FFD54F', True, frames=k) for k in range(1, 10)]})
def button(name, text, w=120, h=40, fill='#5D4037', frames=1):
    look = [rect([0, 0, w, h], fill, '#FFEB3B', 2), cap(text, [0, h / 2 - 9, w, 18], 13, bold=True)]
    return sym(name, {'frames': frames, 'stops': [1], 'look': look})
sym('LockButton', {'frames': 2, 'stops': [1, 2], 'look': [
    rect([0, 0, 150, 44], '#1565C0', '#FFFFFF', 2, 1), cap('try the code', [0, 14, 150, 16], 14, bold=True, frames=1),
    rect([0, 0, 150, 44], '#2E7D32', '#FFFFFF', 2, 2), cap('open', [0, 14, 150, 16], 14, bold=True, frames=2)]})

# ---- scenes ----
ROOMS = {'main1': (12, 'The boiler room', '#4E342E'), 'main2': (13, 'The laboratory', '#1A237E'),
         'main3': (14, 'The store room', '#004D40'), 'main4': (15, 'The last hall', '#263238')}
CLOSE = {  # label: (frame, room, title)
    'zoom1': (18, 'main1', 'Workbench'), 'zoom2': (19, 'main1', 'Cable hook'), 'zoom3': (20, 'main1', 'Chopping block'),
    'zoom4': (21, 'main1', 'Wooden crate'), 'zoom5': (22, 'main1', 'Pipe corner'), 'zoom6': (23, 'main1', 'Valve panel'),
    'zoom7': (24, 'main2', 'Bottle shelf'), 'zoom8': (25, 'main3', 'Tool rack'), 'zoom9': (26, 'main2', 'Flask stand'),
    'zoom10': (27, 'main2', 'Wheel safe'), 'zoom11': (28, 'main3', 'Gas shelf'), 'zoom12': (29, 'main3', 'Tile box'),
    'zoom13': (30, 'main3', 'Sewing box'), 'zoom14': (31, 'main3', 'Pin cushion'), 'zoom15': (32, 'main3', 'Iron door'),
    'zoom16': (33, 'main3', 'Notice board'), 'zoom17': (34, 'main4', 'Slide safe'), 'zoom18': (35, 'main4', 'Slide box'),
    'zoom19': (36, 'main4', 'Glass case'), 'zoom20': (37, 'main4', 'Disk box'), 'zoom21': (38, 'main4', 'Bag safe'),
    'zoom22': (39, 'main3', 'Drawer'), 'zoom23': (40, 'main2', 'Apparatus'), 'zoom24': (41, 'main4', 'Wall cover'),
    'zoom61': (44, 'main3', 'Tile puzzle'), 'zoom62': (45, 'main4', 'Turntable puzzle')}
INNER = {'iner1': (48, 'The cables, up close'), 'iner2': (49, 'The clue paper'), 'iner3': (50, 'The microscope')}
F = {k: v[0] for k, v in CLOSE.items()}
F.update({k: v[0] for k, v in INNER.items()})
F.update({k: v[0] for k, v in ROOMS.items()})

children = []
def place(name, symbol, x=0, y=0, frames=None, **kw):
    children.append(child(name, symbol, x, y, frames, **kw))

# What each close-up shows, as a picture on its button and faintly behind it.
SCENE_GLYPH = {'zoom1': '🛠️', 'zoom2': '🪝', 'zoom3': '🪵', 'zoom4': '📦', 'zoom5': '🚰', 'zoom6': '🎛️', 'zoom7': '🍾',
               'zoom8': '🧰', 'zoom9': '⚗️', 'zoom10': '🔒', 'zoom11': '🗄️', 'zoom12': '🧩', 'zoom13': '🧵',
               'zoom14': '📍', 'zoom15': '🚪', 'zoom16': '📌', 'zoom17': '🔒', 'zoom18': '🗃️', 'zoom19': '🏺',
               'zoom20': '🧩', 'zoom21': '🔒', 'zoom22': '🗄️', 'zoom23': '🔥', 'zoom24': '🧱', 'zoom61': '🧩',
               'zoom62': '🧩', 'iner1': '🔌', 'iner2': '📜', 'iner3': '🔬'}
ROOM_KIT = {'main1': 'pipes', 'main2': 'bricks', 'main3': 'planks', 'main4': 'bricks'}
def bg(label, title, fill, room=False):
    if room:
        look = [{'kit': 'room', 'box': [100, 0, 700, 480], 'with': {'title': title, 'wall': fill}}]
        if ROOM_KIT[label] == 'pipes':
            look.append({'kit': 'pipes', 'box': [100, 120, 700, 40]})
        else:
            look.append({'kit': ROOM_KIT[label], 'box': [100, 0, 700, 330]})
    else:
        look = [{'kit': 'closeup', 'box': [100, 0, 700, 480], 'with': {'title': title, 'wall': fill}}]
        if label in SCENE_GLYPH and not label.startswith('zoom6'):
            look.append({'picture': SCENE_GLYPH[label], 'box': [560, 300, 90, 90], 'alpha': 0.3})
    return sym('Bg_' + label, {'look': look})
for r, (fr, title, fill) in ROOMS.items():
    place('bg_' + r, bg(r, title, fill, True), frames=fr, mouseEnabled=False)
for lab, (fr, room, title) in CLOSE.items():
    place('bg_' + lab, bg(lab, title, '#3E2723'), frames=fr, mouseEnabled=False)
for lab, (fr, title) in INNER.items():
    place('bg_' + lab, bg(lab, title, '#212121'), frames=fr, mouseEnabled=False)
place('bg_resume', bg('resume', 'Resuming...', '#37474F'), frames=53, mouseEnabled=False)

def spot(label, text, w=130, h=56):
    w, h = 130, 56  # the kit's own size: its captions stay readable
    return sym('Spot_' + label, {'look': [{'kit': 'spot', 'box': [0, 0, w, h],
                                          'with': {'name': text, 'picture': SCENE_GLYPH.get(label, '🔍')}}]})
def room_spot(label, x, y, w=130, h=56):
    place(label, spot(label, CLOSE[label][2], w, h), x, y, F[ROOMS_OF[label]])
ROOMS_OF = {k: v[1] for k, v in CLOSE.items()}

members = {}
def member(scene, inst, cls, frames, look, kids, row, labels=None, stops=None):
    name = 'M_%s_%s' % (scene, inst)
    s = {'class': cls, 'frames': frames, 'look': look, 'children': kids}
    if labels: s['labels'] = labels
    if stops: s['stops'] = stops
    sym(name, s)
    members[name] = row
    return name

OBJECT_GLYPH = {'Nailed crate': '📦', 'Pin cushion': '🧵', 'Iron door': '🚪', 'Flask stand': '⚗️', 'Apparatus': '🔥',
                'Exit hatch': '🚪', 'Wall cover': '🧱', 'Slide box': '🗃️', 'Tile box': '🧰', 'Disk box': '🧰',
                'Valve panel': '🎛️', 'Microscope': '🔬', 'The cables': '🔌', 'Wheel safe': '🔒', 'Slide safe': '🔒',
                'Bag safe': '🔒'}
def phases(w, h, title, states, fill='#5D4037'):
    # A box titled `title` with the object's picture, and a caption per frame span: [(frames, text), ...].
    look = [rect([0, 0, w, h], fill, '#FFFFFF', 3), cap(title, [0, 6, w, 20], 15, bold=True)]
    if title in OBJECT_GLYPH and h >= 200:
        look.append({'picture': OBJECT_GLYPH[title], 'box': [w - 66, 30, 56, 56], 'fallback': title.lower(), 'alpha': 0.8})
    for frames, text in states:
        look.append(cap(text, [0, h - 26, w, 18], 12, '#FFEB3B', frames=frames))
    return look

# ---- pickups of the close-ups (the room shows a still copy under the same name) ----
PICKUPS = [('zoom1', 1), ('zoom2', 2), ('zoom3', 3), ('zoom5', 5), ('zoom7', 7), ('zoom8', 8), ('zoom11', 11),
           ('zoom13', 13), ('zoom16', 15), ('zoom19', 18), ('zoom22', 24)]
STILL_AT = {1: (173, 120), 2: (313, 120), 3: (453, 120), 5: (593, 120), 7: (173, 120), 8: (163, 120), 11: (298, 120),
            13: (433, 120), 15: (568, 120), 24: (703, 120), 18: (343, 160)}
for scene, k in PICKUPS:
    name = member(scene, 'obj%d' % k, 'ItemPickup', 1, [], [child('obj%d' % k, 'M_bits_item', 0, 0)],
                  {'child': 'obj%d' % k, 'item': k, 'flag': 'obj_taken%d' % k})
    place('obj%d' % k, name, 352, 200, F[scene])
    x, y = STILL_AT[k]
    place('obj%d' % k, still(k), x, y, F[ROOMS_OF[scene]], mouseEnabled=False)

# ---- locks (close-up and room twin) ----
LOCKS = [  # scene, inst, room, code, clue, solved, frames, hint, remove, reward
    ('zoom10', 'puz1', 'main2', [2, 3, 4, 5], 'puzzlesolved7', 'puzzlesolved1', 13, 'mcHint_04', [], 10),
    ('zoom17', 'puz2', 'main4', [6, 3, 5, 3], 'i_hit13', 'puzzlesolved2', 13, 'mcHint_07', [15], 16),
    ('zoom21', 'puz3', 'main4', [4, 3, 5, 2], 'puzzlesolved6', 'puzzlesolved3', 11, 'mcHint_08', [19], 20)]
LOCK_TWIN_AT = {'puz1': (300, 200), 'puz2': (130, 240), 'puz3': (300, 240)}
def lock_art(title, frames, reward):
    look = phases(260, 170, title, [(1, 'set the four dials'), ([2, frames - 1], 'opening...'), (frames, 'open')], '#455A64')
    kids = [child('q%d' % d, 'M_bits_dial', 16 + 60 * (d - 1), 34, [1, frames - 1]) for d in (1, 2, 3, 4)]
    kids.append(child('obj%d' % reward, 'M_bits_item', 82, 100, frames))
    return look, kids
for scene, inst, room, code, clue, solved, frames, hint, remove, reward in LOCKS:
    title = CLOSE[scene][2]
    look, kids = lock_art(title, frames, reward)
    offer = {'child': 'obj%d' % reward, 'item': reward, 'flag': 'obj_taken%d' % reward}
    row = {'dials': code, 'clue': clue, 'solved': solved, 'button': 'lock1', 'wiresButton': True, 'lockFrom': 2, 'at': 'lock',
           'hint': hint, 'reward': offer}
    if remove: row['remove'] = remove
    place(inst, member(scene, inst, 'DialLock', frames, look, kids, row), 270, 80, F[scene])
    place('lock1', 'LockButton', 325, 300, F[scene])
    twin = {'dials': code, 'clue': clue, 'solved': solved, 'lockFrom': 2, 'dialSound': False, 'reward': offer}
    x, y = LOCK_TWIN_AT[inst]
    place(inst, member(room, inst, 'DialLock', frames, look, kids, twin), x, y, F[room], scaleX=0.5, scaleY=0.5)

# ---- single-step hotspots ----
def use_spot(scene, inst, title, frames, states, row, kids, x=250, y=90, w=300, h=220):
    return member(scene, inst, 'ItemUseHotspot', frames, phases(w, h, title, states), kids, row,
                  labels={'s1': 2, 'a2': frames})
# welding spot (inner view of the cables)
place('weld', use_spot('iner1', 'weld', 'The cables', 8, [(1, 'a bare end: weld something on'), ([2, 7], 'welding...'),
                                                         (8, 'welded')],
      {'item': 1, 'flag': 'i_hit12', 'lockFrom': 2, 'keepListener': False, 'hint': 'mcHint_10', 'hintOn': 'start',
       'reward': {'child': 'obj6', 'item': 6, 'flag': 'obj_taken6'}},
      [child('obj6', 'M_bits_item', 102, 120, 8)]), 250, 90, F['iner1'])
# axe spot: close-up and room twin
for scene, frames, x, y, sc in [('zoom4', 30, 250, 90, 1), ('main1', 48, 130, 200, 0.5)]:
    row = {'item': 3, 'flag': 'i_hit1', 'lockFrom': 2, 'reward': {'child': 'obj4', 'item': 4, 'flag': 'obj_taken4'}}
    if scene == 'zoom4': row.update({'hint': 'mcHint_01', 'hintOn': 'start'})
    place('axe', use_spot(scene, 'axe', 'Nailed crate', frames, [(1, 'boarded shut'), ([2, frames - 1], 'chopping...'),
                                                                 (frames, 'broken open')], row,
          [child('obj4', 'M_bits_item', 102, 120, frames)]), x, y, F[scene], scaleX=sc, scaleY=sc)
# needle spot
for scene, x, y, sc in [('zoom14', 250, 90, 1), ('main3', 300, 200, 0.5)]:
    row = {'item': 13, 'flag': 'i_hit10', 'lockFrom': 2, 'reward': {'child': 'obj14', 'item': 14, 'flag': 'obj_taken14'}}
    if scene == 'zoom14': row.update({'hint': 'mcHint_05', 'hintOn': 'start'})
    place('needle', use_spot(scene, 'needle', 'Pin cushion', 53, [(1, 'something is sewn inside'), ([2, 52], 'picking the seam...'),
                                                                  (53, 'cut open')], row,
          [child('obj14', 'M_bits_item', 102, 120, 53)]), x, y, F[scene], scaleX=sc, scaleY=sc)
# the iron door of the store room
for scene, x, y, sc in [('zoom15', 250, 90, 1), ('main3', 470, 200, 0.5)]:
    row = {'item': 10, 'flag': 'i_hit11', 'lockFrom': 2, 'frameActs': {'10': {'inputOn': True, 'goto': 'main4'}}}
    kids = [child('main4', button('DoorThrough', 'go through', 120, 40, '#2E7D32'), 90, 120, 11)]
    if scene == 'zoom15':
        row.update({'hint': 'mcHint_06', 'hintOn': 'start', 'then': {'goto': 'main4', 'delayMs': 100, 'once': 'puzzlesolved26'}})
    else:
        kids.append(child('zoom15', spot('zoom15', 'Iron door', 120, 50), 90, 30))
    place('door', use_spot(scene, 'door', 'Iron door', 11, [(1, 'no handle: a wheel would turn it'), ([2, 10], 'turning...'),
                                                            (11, 'open')], row, kids), x, y, F[scene], scaleX=sc, scaleY=sc)

# ---- multi-stage hotspots ----
def multi(scene, inst, title, frames, states, row, kids, labels):
    return member(scene, inst, 'MultiStageHotspot', frames, phases(300, 230, title, states), kids, row, labels=labels)
# flask stand
for scene, x, y, sc in [('zoom9', 250, 90, 1), ('main2', 130, 200, 0.5)]:
    row = {'stages': [{'frame': 1, 'item': 7, 'flag': 'i_hit7', 'lockFrom': 2},
                      {'frame': 27, 'item': 8, 'flag': 'i_hit8'}],
           'end': 68, 'reward': {'child': 'obj9', 'item': 9, 'flag': 'obj_taken9'}}
    if scene == 'zoom9':
        row['stages'][1]['lockFrom'] = 28
        row.update({'hint': 'mcHint_03', 'hintOn': 'start'})
    place('stand', multi(scene, 'stand', 'Flask stand', 68,
                         [(1, 'an empty flask, sealed in glass'), ([2, 26], 'pouring...'), (27, 'liquid in: the glass must go'),
                          ([28, 67], 'smashing the glass...'), (68, 'the flask is free')], row,
                         [child('obj9', 'M_bits_item', 102, 130, 68)], {'s1': 2, 'a2': 27, 's2': 28, 'a3': 68}), x, y, F[scene],
          scaleX=sc, scaleY=sc)
# laboratory apparatus: burner, flask, regulator, a tap, then the knob to its end
sym('M_bits_knob', {'frames': 5, 'stops': [1, 2, 3, 4, 5], 'look': [ellipse([0, 0, 60, 60], '#FFCA28', '#3E2723'),
    cap('turn', [0, 14, 60, 16], 12, '#3E2723', True)] + [cap('%d/4' % (k - 1), [0, 32, 60, 16], 12, '#3E2723', frames=k)
                                                         for k in range(1, 6)]})
sym('M_bits_gauge', {'frames': 5, 'stops': [1, 2, 3, 4, 5], 'look': [rect([0, 0, 120, 20], '#212121', '#FFFFFF', 1)] +
    [rect([2, 2, 29 * (k - 1) + 1, 16], '#E53935', frames=k) for k in range(1, 6)]})
sym('M_bits_tap', {'look': [rect([0, 0, 110, 40], '#00897B', '#FFFFFF', 2), cap('light it', [0, 12, 110, 16], 13, bold=True)]})
for scene, x, y, sc in [('zoom23', 250, 90, 1), ('main2', 470, 200, 0.5)]:
    close = scene == 'zoom23'
    end = 18 if close else 17
    row = {'stages': [{'frame': 1, 'item': 12, 'flag': 'i_hit14', 'lockFrom': 2},
                      {'frame': 6, 'item': 9, 'flag': 'i_hit15'},
                      {'frame': 7, 'item': 11, 'flag': 'i_hit16', 'lockFrom': 8},
                      {'frame': 15, 'tap': True, 'target': 'hit1', 'hand': True, 'flag': 'obj_taken31'},
                      {'frame': 16, 'tap': True, 'target': 'n1', 'hand': True, 'presses': 4, 'stepping': ['n1', 's1'],
                       'flag': 'puzzlesolved7', 'animate': True}],
           'end': end}
    if close:
        row.update({'hint': 'mcHint_09', 'frameActs': {'17': {'hint': ['mcHint_09']}}})
    else:
        row['frameActs'] = {'17': {'set': ['puzzlesolved5']}}
    place('lab', multi(scene, 'lab', 'Apparatus', end,
                       [(1, 'needs a burner'), ([2, 5], 'fitting the burner...'), (6, 'needs a flask'), (7, 'needs a regulator'),
                        ([8, 14], 'fitting the regulator...'), (15, 'ready to light'), (16, 'turn the knob to its end'),
                        ([17, end], 'the gauge reads 2 3 4 5')], row,
                       [child('hit1', 'M_bits_tap', 95, 120, 15), child('n1', 'M_bits_knob', 60, 110, 16),
                        child('s1', 'M_bits_gauge', 140, 130, 16)],
                       {'a2': 6, 'a3': 7, 'a4': 15, 'a5': 16, 'a6': end}), x, y, F[scene], scaleX=sc, scaleY=sc)
# the exit of the last hall: screwdriver, then the bag; its end finishes the level
# (frame 164 ends the level; an entry with the bag used shows the done state 165, and the engine's
# completeWhen finishes a game saved during the last animation)
place('exit', multi('main4', 'exit', 'Exit hatch', 165,
                    [(1, 'screwed shut'), ([2, 148], 'unscrewing...'), (149, 'a gap: something to pad the drop'),
                     ([150, 164], 'climbing out...'), (165, 'open')],
                    {'stages': [{'frame': 1, 'item': 24, 'flag': 'i_hit26', 'lockFrom': 2},
                                {'frame': 149, 'item': 20, 'flag': 'i_hit27', 'lockFrom': 150}],
                     'end': 165, 'hint': 'mcHint_12', 'hintOn': 'start',
                     'frameActs': {'164': {'inputOn': True, 'exit': True}}}, [],
                    {'s1': 2, 'a2': 149, 'a3': 165}), 600, 50, F['main4'], scaleX=0.5, scaleY=0.5)

# ---- holders ----
# the cover that hides lock 2's code, behind the wall cover close-up
place('cover', member('zoom24', 'cover', 'OpenableHolder', 4,
                      phases(300, 220, 'Wall cover', [(1, 'a loose cover: tap it'), ([2, 3], 'opening...'),
                                                      (4, 'scratched behind it: 6 3 5 3')]), [],
                      {'flag': 'i_hit13', 'target': '', 'playFrom': 2, 'frameActs': {'2': {'inputOff': True}, '4': {'inputOn': True}}}),
      250, 90, F['zoom24'])
# the slide box: close-up and room twin (the twin keeps listening)
for scene, x, y, sc in [('zoom18', 250, 90, 1), ('main4', 130, 50, 0.5)]:
    place('box', member(scene, 'box', 'OpenableHolder', 16,
                        phases(300, 220, 'Slide box', [(1, 'closed: tap to open'), ([2, 15], 'opening...'), (16, 'open')]),
                        [child('obj17', 'M_bits_item', 102, 110, 16)],
                        {'flag': 'i_hit23', 'target': '', 'playFrom': 2, 'keepListener': scene == 'main4',
                         'item': {'child': 'obj17', 'item': 17, 'flag': 'obj_taken17'}}), x, y, F[scene], scaleX=sc, scaleY=sc)
# the rewards of the two puzzles
for scene, room, puzzle, flag, reward, cframes, rframes, title in [
        ('zoom12', 'main3', 'zoom61', 'puzzlesolved61', 12, 7, 17, 'Tile box'),
        ('zoom20', 'main4', 'zoom62', 'puzzlesolved62', 19, 13, 14, 'Disk box')]:
    for where, frames, x, y, sc in [(scene, cframes, 250, 90, 1), (room, rframes, 130 if room == 'main3' else 440, 200 if room == 'main3' else 50, 0.5)]:
        kids = [child('obj%d' % reward, 'M_bits_item', 102, 110, frames),
                child(puzzle, button('Btn_' + puzzle, 'solve the puzzle', 150, 40, '#1565C0'), 75, 160)]
        row = {'flag': flag, 'reward': {'child': 'obj%d' % reward, 'item': reward, 'flag': 'obj_taken%d' % reward}}
        if where == room:
            kids.append(child(scene, spot(scene, title, 120, 50), 90, 40))
            row['hidesWhenTaken'] = [scene]
        place('prize', member(where, 'prize', 'RewardHolder', frames,
                              phases(300, 220, title, [(1, 'locked by a puzzle'), (frames, 'open')]), kids, row), x, y, F[where],
              scaleX=sc, scaleY=sc)

# ---- the valve socket panel (close-up and room twin) ----
sym('M_bits_socket', {'frames': 2, 'stops': [1, 2], 'look': [ellipse([0, 0, 70, 70], '#424242', '#FFFFFF'),
    cap('empty', [0, 27, 70, 16], 12, frames=1), ellipse([8, 8, 54, 54], '#9E9E9E', frames=2),
    {'picture': '☸️', 'box': [15, 15, 40, 40], 'fallback': 'wheel', 'frames': 2}]})
sym('M_bits_socket_red', {'look': [rect([0, 0, 70, 6], '#C62828')]})
sym('M_bits_socket_blue', {'look': [rect([0, 0, 70, 6], '#1565C0')]})
for scene in ('zoom6', 'main1'):
    close = scene == 'zoom6'
    frames = 21 if close else 20
    cable = 3 if close else 2
    sockets = {'frame': 1, 'sockets': [{'child': 'a1', 'item': 4, 'flag': 'i_hit2'}, {'child': 'a2', 'item': 5, 'flag': 'i_hit3'}]}
    cable_stage = {'frame': cable, 'item': 6, 'flag': 'i_hit4', 'lockFrom': cable + 1}
    row = {'stages': [sockets, cable_stage], 'end': frames}
    kids = [child('a1', 'M_bits_socket', 60, 60, 1), child('a2', 'M_bits_socket', 170, 60, 1),
            child('red', 'M_bits_socket_red', 60, 134, 1, mouseEnabled=False),
            child('blue', 'M_bits_socket_blue', 170, 134, 1, mouseEnabled=False),
            child('main2', button('PanelThrough', 'go through', 120, 40, '#2E7D32'), 90, 120, frames)]
    if close:
        sockets.update({'lockFrom': 2, 'dropListener': True})
        cable_stage['dropListener'] = True
        row.update({'hint': 'mcHint_02', 'hintOn': 'start', 'frameActs': {'20': {'inputOn': True, 'goto': 'main2'}},
                    'then': {'goto': 'main2', 'delayMs': 100, 'once': 'puzzlesolved25'}})
    else:
        kids.append(child('zoom6', spot('zoom6', 'Valve panel'), 160, 150))
    states = [(1, 'a red and a blue socket'), ([2, cable - 1] if cable > 2 else [], ''), (cable, 'wheels in: no power yet'),
              ([cable + 1, frames - 1], 'powering up...'), (frames, 'the panel has slid open')]
    states = [s for s in states if s[0] != []]
    place('panel', member(scene, 'panel', 'MultiStageHotspot', frames, phases(300, 220, 'Valve panel', states), kids, row,
                          labels={'a1': 1, 'a2': cable, 'a3': frames}), 250 if close else 560, 90 if close else 200, F[scene],
          scaleX=1 if close else 0.6, scaleY=1 if close else 0.6)

# ---- the microscope (inner view of item 19) ----
sym('M_bits_slot', {'frames': 6, 'stops': [1, 6], 'look': [rect([0, 0, 70, 40], '#212121', '#FFFFFF', 1),
    cap('empty', [0, 12, 70, 16], 12, frames=[1, 5]), rect([4, 4, 62, 32], '#B3E5FC', frames=6),
    cap('slide in', [0, 12, 70, 16], 12, '#000000', True, frames=6)]})
sym('M_bits_stage', {'look': [rect([0, 0, 320, 40], '#37474F', '#FFEB3B', 2), cap('slide tray: drop a slide here', [0, 12, 320, 16], 12, bold=True)]})
def step_spot(text): return {'look': [rect([0, 0, 130, 40], '#6A1B9A', '#FFFFFF', 2), cap(text, [0, 12, 130, 16], 12, bold=True)]}
sym('M_bits_lid', step_spot('open the lid'))
for k, text in [(2, 'switch on the lamp'), (3, 'focus'), (4, 'zoom in'), (5, 'read the result')]:
    sym('M_bits_step%d' % k, step_spot(text))
row = {'scene': 'iner3',
       'stages': [{'frame': 1, 'tap': True, 'target': 'hit1', 'hand': True, 'flag': 'obj_taken32'},
                  {'frame': 3, 'sockets': [{'child': 'a1', 'item': 16, 'flag': 'i_hit18'},
                                           {'child': 'a2', 'item': 17, 'flag': 'i_hit19'},
                                           {'child': 'a3', 'item': 18, 'flag': 'i_hit20'},
                                           {'child': 'a4', 'item': 14, 'flag': 'i_hit21'}],
                   'filled': 6, 'dropOn': 'n1', 'lockFrom': 4},
                  {'frame': 19, 'tap': True, 'target': 'hit2', 'hand': True, 'flag': 'obj_taken33'},
                  {'frame': 20, 'tap': True, 'target': 'hit3', 'hand': True, 'flag': 'obj_taken34'},
                  {'frame': 21, 'tap': True, 'target': 'hit4', 'hand': True, 'flag': 'obj_taken35'},
                  {'frame': 22, 'tap': True, 'target': 'hit5', 'hand': True, 'flag': 'obj_taken37'}],
       'end': 23, 'frameActs': {'4': {'hint': ['mcHint_11']}, '23': {'set': ['puzzlesolved6']}}}
kids = [child('hit1', 'M_bits_lid', 185, 120, 1), child('n1', 'M_bits_stage', 90, 150, 3)]
for k in range(1, 5):
    kids.append(child('a%d' % k, 'M_bits_slot', 60 + 85 * (k - 1), 70, 3, mouseEnabled=False))
    kids.append(child('lab%d' % k, 'M_bits_label%d' % k, 60 + 85 * (k - 1), 112, 3, mouseEnabled=False))
    sym('M_bits_label%d' % k, {'look': [rect([0, 0, 70, 8], COLOUR[(16, 17, 18, 14)[k - 1]]),
                                        cap('slot %d' % k, [0, 10, 70, 16], 12, '#FFEB3B')]})
for k in range(2, 6):
    kids.append(child('hit%d' % k, 'M_bits_step%d' % k, 185, 120, 17 + k))
place('scope', member('iner3', 'scope', 'MultiStageHotspot', 23,
                      phases(460, 220, 'Microscope', [(1, 'the lid is shut'), (3, 'four slots, one slide each'),
                                                      ([4, 18], 'sliding in...'), (19, 'lamp off'), (20, 'blurred'),
                                                      (21, 'too small to read'), (22, 'something shows...'),
                                                      (23, 'it reads: 4 3 5 2')], '#263238'), kids, row,
                      labels={'s2': 3, 's3': 19, 's4': 20, 's5': 21, 's6': 22, 's7': 23}), 170, 90, F['iner3'])
# the clue paper
sym('Pic_iner2', {'look': [rect([0, 0, 460, 160], '#FFF8E1', '#5D4037', 3),
                            cap('"Heat, glass and gas make the first wheel turn."', [10, 40, 440, 20], 15, '#3E2723', True),
                            cap('"Behind the wall cover the second code hides."', [10, 90, 440, 20], 15, '#3E2723', True)]})
place('paper', 'Pic_iner2', 170, 130, F['iner2'], mouseEnabled=False)

# ---- the puzzles ----
# tile rotation: a 4 x 4 board in the holder puz63
TILE_COL = ['#E53935', '#D81B60', '#8E24AA', '#5E35B1', '#3949AB', '#1E88E5', '#039BE5', '#00ACC1', '#00897B', '#43A047',
            '#7CB342', '#C0CA33', '#FDD835', '#FFB300', '#FB8C00', '#F4511E']
sym('P_zoom61_tile', {'frames': 16, 'stops': [1], 'look': sum([[rect([0, 0, 56, 56], TILE_COL[p - 1], '#212121', 2, p),
                                                                cap(str(p), [0, 18, 56, 22], 20, '#000000', True, frames=p)]
                                                               for p in range(1, 17)], [])})
def pbutton(name, text, w=34, h=30):
    return sym(name, {'frames': 2, 'stops': [1], 'look': [rect([0, 0, w, h], '#6D4C41', '#FFFFFF', 2, 1),
                                                          rect([0, 0, w, h], '#3E2723', '#FFD54F', 3, 2),
                                                          cap(text, [0, h / 2 - 9, w, 18], 13, bold=True)]})
pbutton('P_zoom61_turn', 'turn')
pbutton('P_zoom61_right', '>')
pbutton('P_zoom61_left', '<')
pbutton('P_zoom61_down', 'v')
pbutton('P_zoom61_up', '^')
pbutton('P_zoom61_reset', 'reset', 70, 34)
board = []
X0, Y0 = 70, 44
for k in range(1, 17):
    r, c = (k - 1) // 4, (k - 1) % 4
    board.append(child('a%d' % k, 'P_zoom61_tile', X0 + 60 * c, Y0 + 60 * r))
for k, (bx, by) in enumerate([(1, 1), (3, 1), (1, 3), (3, 3)], start=1):
    board.append(child('n%d' % k, 'P_zoom61_turn', X0 + 60 * bx - 19, Y0 + 60 * by - 17))
board.append(child('n5', 'P_zoom61_right', X0 + 244, Y0 + 13))
board.append(child('n6', 'P_zoom61_left', X0 - 40, Y0 + 73))
board.append(child('n7', 'P_zoom61_right', X0 + 244, Y0 + 133))
board.append(child('n8', 'P_zoom61_left', X0 - 40, Y0 + 193))
board.append(child('n9', 'P_zoom61_down', X0 + 71, Y0 - 36))
board.append(child('n10', 'P_zoom61_up', X0 + 131, Y0 + 244))
board.append(child('reset_btn', 'P_zoom61_reset', X0 + 290, Y0 + 200))
sym('P_zoom61_board', {'frames': 1, 'look': [rect([0, 0, 420, 330], '#3E2723', '#D7CCC8', 2)], 'children': board})
sym('P_zoom61_tiles', {'class': 'WheelTilePuzzle', 'stops': [1], 'look': [
    cap('Goal, row by row:', [440, 60, 200, 18], 14, bold=True, align='left'),
    cap('1 16 15 14', [440, 90, 200, 18], 16, '#FFEB3B', True, align='left'),
    cap('13 12 11 10', [440, 114, 200, 18], 16, '#FFEB3B', True, align='left'),
    cap('9 8 7 6', [440, 138, 200, 18], 16, '#FFEB3B', True, align='left'),
    cap('5 4 3 2', [440, 162, 200, 18], 16, '#FFEB3B', True, align='left')],
    'children': [child('puz63', 'P_zoom61_board', 0, 0)]})
place('tiles', 'P_zoom61_tiles', 120, 50, F['zoom61'])
# turntable: slots n1..n7, the disk m with n8, the disk button, reset, contact zones
def piece_look(w):
    look = [rect([0, 0, w, w], '#ECEFF1', '#455A64', 2)]
    for o in range(4):
        for p in range(1, 5):
            f = p + (0, 5, 9, 13)[o]
            look.append(rect([2, 2, w - 4, w - 4], ['#E53935', '#43A047', '#1E88E5', '#FDD835'][p - 1], frames=f))
            look.append(cap('ABCD'[p - 1], [0, w / 2 - 10, w, 20], 18, '#000000', True, frames=f))
            tri = {0: [[w / 2, 3], [w / 2 + 7, 13], [w / 2 - 7, 13]], 1: [[w - 3, w / 2], [w - 13, w / 2 - 7], [w - 13, w / 2 + 7]],
                   2: [[w / 2, w - 3], [w / 2 + 7, w - 13], [w / 2 - 7, w - 13]], 3: [[3, w / 2], [13, w / 2 - 7], [13, w / 2 + 7]]}[o]
            look.append({'polygon': tri, 'fill': '#000000', 'frames': f})
    return look
sym('P_zoom62_slot', {'frames': 17, 'stops': [1], 'look': piece_look(56)})
sym('P_zoom62_zone1', {'look': [rect([0, 0, 20, 30], '#FFFFFF', alpha=0.15)]})
sym('P_zoom62_zone2', {'look': [rect([0, 0, 50, 30], '#FFFFFF', alpha=0.15)]})
sym('P_zoom62_disk', {'look': [ellipse([-100, -100, 200, 200], '#5D4037', '#FFD54F'), rect([-4, -70, 8, 60], '#FFD54F')],
                      'children': [child('n8', 'P_zoom62_slot', -28, -108)]})
sym('P_zoom62_btn', {'look': [rect([0, 0, 120, 40], '#1565C0', '#FFFFFF', 2), cap('turn the disk', [0, 11, 120, 18], 13, bold=True)]})
sym('P_zoom62_reset', {'look': [rect([0, 0, 120, 40], '#6D4C41', '#FFFFFF', 2), cap('reset', [0, 11, 120, 18], 13, bold=True)]})
C = (250, 200)
SLOTS = {1: (150, 45), 2: (250, 45), 3: (350, 45), 4: (450, 120), 5: (340, 320), 6: (75, 200), 7: (75, 320)}
tt = []
for a, b in [(1, 2), (2, 3), (3, 4), (4, 5), (5, 6), (6, 7)]:
    (x1, y1), (x2, y2) = SLOTS[a], SLOTS[b]
    tt.append({'polygon': [[x1 - 3, y1], [x1 + 3, y1], [x2 + 3, y2], [x2 - 3, y2]], 'fill': '#BCAAA4'})
tt = [rect([0, 0, 600, 380], '#3E2723', '#D7CCC8', 2)] + tt
kids = [child('m', 'P_zoom62_disk', C[0], C[1])]
for n, (x, y) in SLOTS.items():
    kids.append(child('n%d' % n, 'P_zoom62_slot', x - 28, y - 28))
kids += [child('hit1', 'P_zoom62_zone1', C[0] - 10, 70), child('hit2', 'P_zoom62_zone2', 95, C[1] - 15),
         child('btn', 'P_zoom62_btn', 470, 200), child('reset_btn', 'P_zoom62_reset', 470, 250)]
sym('P_zoom62_board', {'frames': 1, 'look': tt, 'children': kids})
sym('P_zoom62_turntable', {'class': 'TurntableSlidePuzzle', 'stops': [1], 'look': [
    cap('Goal: D C B A', [440, 20, 160, 18], 15, '#FFEB3B', True, align='left'),
    cap('right slot round to', [440, 42, 170, 16], 12, '#FFEB3B', align='left'),
    cap('the bottom left,', [440, 58, 170, 16], 12, '#FFEB3B', align='left'),
    cap('all pointing down', [440, 74, 170, 16], 12, '#FFEB3B', align='left')],
    'children': [child('puzz1', 'P_zoom62_board', 0, 0)]})
place('turntable', 'P_zoom62_turntable', 130, 42, F['zoom62'])
for fr, spots in ((F['zoom61'], {'scont': (660, 330), 'scont1': (650, 374), 'vcont': (660, 400)}),
                  (F['zoom62'], {'scont': (650, 380), 'scont1': (640, 424), 'vcont': (530, 380)})):
    for h, (x, y) in spots.items():
        place(h, 'Holder', x, y, fr)

# ---- room buttons, close-up buttons, back and close ----
# The first room leads on only through the open valve panel; the others by their arrows.
place('main1', 'ArrowLeft', 660, 400, F['main2'])
place('main3', 'ArrowRight', 730, 400, F['main2'])
place('main2', 'ArrowLeft', 660, 400, F['main3'])
place('main3', 'ArrowLeft', 660, 400, F['main4'])
for lab, x, y in [('zoom1', 130, 60), ('zoom2', 270, 60), ('zoom3', 410, 60), ('zoom5', 550, 60), ('zoom4', 130, 320),
                  ('zoom7', 130, 60), ('zoom9', 130, 320), ('zoom10', 300, 300), ('zoom23', 470, 320),
                  ('zoom8', 120, 60), ('zoom11', 255, 60), ('zoom13', 390, 60), ('zoom16', 525, 60), ('zoom22', 660, 60),
                  ('zoom14', 300, 320), ('zoom17', 130, 330), ('zoom19', 300, 100), ('zoom21', 300, 330),
                  ('zoom24', 300, 165), ('zoom18', 130, 165)]:
    room_spot(lab, x, y)
place('downbtn', 'BackBtn', 400, 420, [18, 45])
place('closeBtn', 'CloseBtn', 400, 420, [48, 50])
place('cong_bg', sym('Congrats', {'look': [rect([100, 0, 700, 480], '#F9A825'),
                                           cap('You escaped!', [100, 220, 700, 30], 26, '#000000')]}), 0, 0, 54, mouseEnabled=False)

# ---- hints ----
HINTS = {'zoom4': 1, 'zoom6': 2, 'zoom9': 3, 'zoom10': 4, 'zoom14': 5, 'zoom15': 6, 'zoom17': 7, 'zoom21': 8,
         'zoom23': 9, 'iner1': 10, 'iner3': 11, 'main4': 12}
HINT_TEXT = {1: 'The axe breaks the crate open.', 2: 'Red wheel, red socket; blue, blue; then the cable.',
             3: 'Pour the liquid, then the hammer frees the flask.', 4: 'The apparatus gauge gives the code: 2 3 4 5.',
             5: 'The needle opens the pin cushion.', 6: 'The wheel from the safe turns the iron door.',
             7: 'The wall cover hides the code: 6 3 5 3.', 8: 'The microscope reads the code: 4 3 5 2.',
             9: 'Burner, flask, regulator, light it, knob four turns.', 10: 'Weld the welding bit onto the cables.',
             11: 'Each slide goes into the slot of its number.', 12: 'Unscrew the hatch, then drop the bag through.'}
for lab, n in HINTS.items():
    x, y = (725, 50) if not lab.startswith('main') else (735, 300)
    place('mcHint_%02d' % n, 'HintButton', x, y, F[lab])
sym('HintHolder', {'class': 'HintContainer', 'frames': 14, 'stops': [1], 'look': [rect([0, 0, 800, 480], '#000000', alpha=0.6),
    rect([150, 80, 500, 300], '#263238')] + [cap(HINT_TEXT[k], [160, 200, 480, 30], 15, bold=True, frames=k) for k in range(1, 13)]
    + [cap('tap to close', [150, 340, 500, 20], 12, '#FFEB3B')], 'children': [child('mcHint', 'Holder', 0, 0)]})

# ---- the engine clip ----
UI = [child('titleBack', sym('Title1', {'look': [rect([0, 0, 800, 480], '#1A237E'),
                                                 cap('Level 3: the laboratory', [0, 120, 800, 40], 30, bold=True)]}),
            0, 0, [4, 10], mouseEnabled=False),
      child('TMC', 'Holder', 0, 0, [4, 10]), child('loadbt', 'Holder', 300, 260, [4, 10]),
      child('playbt', 'Holder', 300, 330, [4, 10])]
TAIL = [child('mcContent', 'Column', 12, 40, [11, 53]), child('pobjMc', 'LandingMark', 12, 40, [11, 53]),
        child('Invbox', 'Invbox_3', 700, 390, [11, 53]), child('mcGamePlayUiContainer', 'Holder', 0, 0, [11, 53]),
        child('zoomUI', 'Holder', 0, 0, [11, 53]), child('scroll', 'Holder', 0, 0, [11, 53]),
        child('mcHintContainer', 'HintHolder', 0, 0, [4, 53]), child('congUI', 'Holder', 0, 0, 54)]
labels = {'empty': 2, 'start': 4, 'inst': 7, 'game': 11, 'cong': 54}
for d in (ROOMS, CLOSE, INNER):
    for lab, v in d.items(): labels[lab] = v[0]
labels = dict(sorted(labels.items(), key=lambda kv: kv[1]))
stops = sorted(set([1, 4, 7, 11] + list(range(12, 55))))
sym('GameMc_3', {'class': 'GameMc', 'export': 'GameMc_3', 'frames': 55, 'stops': stops, 'labels': labels,
                 'children': UI + children + TAIL})
sym('LevelRoot_3', {'class': 'LevelRoot', 'children': [{'name': 'gameMc', 'symbol': 'GameMc_3'}]})

# ---- tables ----
dump(P + '/package.json', {'name': 'Caskel_3', 'root': 'LevelRoot_3'})
dump(P + '/sounds.json', ['arrowsnd_2', 'itemcollect_2', 'soundBg_2'])
dump(T + '/members.json', dict(sorted(members.items())))
ENGINE = {'level': 3, 'firstScene': 'main1', 'resumeFrame': 53, 'lastFrameNo': 25, 'cellClass': 'containermc_3',
          'flyClass': 'tweenMc_3', 'soundOnPlay': False, 'titlePictureLast': False, 'inventoryUiScaleOnAdd': 0.5,
          'itemNames': NAMES, 'stackable': {}, 'closeUps': {'2': 'iner1', '15': 'iner2', '19': 'iner3'},
          'cancelEachFrame': [2, 15, 19], 'closeBtnHides': {'frames': [2, 15, 19], 'whenShown': False},
          'consumedOnClose': [{'flag': 'obj_taken6', 'frame': 2}], 'consumedOnStart': [{'flag': 'obj_taken6', 'frame': 2}],
          'consumedOnPickup': [{'flag': 'obj_taken6', 'frame': 2}], 'completeWhen': 'i_hit27', 'backSteps': [],
          'setOnComplete': [], 'skipPieces': [{'scene': 'zoom61', 'skip': 'skip1', 'base': 'skipBase1'},
                                              {'scene': 'zoom62', 'skip': 'skip2', 'base': 'skipBase2'}]}
dump(T + '/engine.json', ENGINE)
dump(T + '/flags.json', {'booleans': {'obj_taken': [[1, 35], [37, 37]], 'i_hit': [[1, 27]],
                                      'puzzlesolved': [[1, 16], [25, 26], [61, 63], [90, 91]]},
                         'counters': {'Gobj': [[1, 10]]}})
dump(T + '/puzzle_help.json', {'puzzles': [
    {'scene': 'zoom61', 'solvedFlag': 'puzzlesolved61', 'resultScene': 'zoom12', 'videoFlag': 'puzzlesolved14', 'page': 'mox-l3p1'},
    {'scene': 'zoom62', 'solvedFlag': 'puzzlesolved62', 'resultScene': 'zoom20', 'videoFlag': 'puzzlesolved15', 'page': 'mox-l3p2'}]})
dump(T + '/puzzles.json', {
    'P_zoom61_tiles': {'holder': 'puz63', 'tiles': 16,
                       'groups': [[1, 2, 6, 5], [3, 4, 8, 7], [9, 10, 14, 13], [11, 12, 16, 15], [1, 2, 3, 4], [8, 7, 6, 5],
                                  [9, 10, 11, 12], [16, 15, 14, 13], [2, 6, 10, 14], [15, 11, 7, 3]],
                       'start': [14, 15, 16, 13, 10, 11, 12, 8, 2, 3, 6, 9, 4, 7, 5, 1],
                       'target': [1, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2],
                       'movement': 'cycle', 'seconds': 0.5, 'ease': 'default',
                       'glow': {'color': '#F2D849', 'alpha': 1, 'blur': 20, 'inner': True, 'kept': True},
                       'lamps': False, 'unlocksLevel': False, 'disarmOnSolve': True, 'startsAfresh': True,
                       'solvedFlag': 'puzzlesolved61', 'delayMs': 500, 'result': 'zoom12'},
    'P_zoom62_turntable': {'start': [5, 5, 5, 1, 3, 2, 4, 5], 'target': [5, 5, 5, 13, 12, 11, 10],
                           'solvedFlag': 'puzzlesolved62', 'delayMs': 500, 'result': 'zoom20'}})

ROOM_RULES = {'removes': [{'flag': 'puzzlesolved2', 'frame': 15}, {'flag': 'puzzlesolved3', 'frame': 19}]}
scenes = {
    'main1': dict(ROOM_RULES, saves=False, hides={'obj1': 'obj_taken1', 'zoom1': 'obj_taken1', 'obj2': 'obj_taken2',
                                                  'zoom2': 'obj_taken2', 'obj3': 'obj_taken3', 'zoom3': 'obj_taken3',
                                                  'zoom4': 'obj_taken4', 'obj5': 'obj_taken5', 'zoom5': 'obj_taken5'}),
    'main2': dict(ROOM_RULES, hides={'obj7': 'obj_taken7', 'zoom7': 'obj_taken7', 'zoom9': 'obj_taken9',
                                     'zoom10': 'obj_taken10', 'zoom23': 'puzzlesolved1'}),
    'main3': dict(ROOM_RULES, hides={'obj8': 'obj_taken8', 'zoom8': 'obj_taken8', 'obj11': 'obj_taken11',
                                     'zoom11': 'obj_taken11', 'obj13': 'obj_taken13', 'zoom13': 'obj_taken13',
                                     'zoom14': 'obj_taken14', 'obj15': 'obj_taken15', 'zoom16': 'obj_taken15',
                                     'obj24': 'obj_taken24', 'zoom22': 'obj_taken24'}),
    'main4': dict(ROOM_RULES, hides={'zoom18': 'obj_taken17', 'zoom17': 'obj_taken16', 'obj18': 'obj_taken18',
                                     'zoom19': 'obj_taken18', 'zoom21': 'obj_taken20'},
                  hints={'mcHint_12': ['!i_hit27']}),
}
HINT_RULES = {'zoom4': ['!i_hit1'], 'zoom6': ['!i_hit4'], 'zoom9': ['!i_hit8'], 'zoom10': ['puzzlesolved7', '!puzzlesolved1'],
              'zoom14': ['!i_hit10'], 'zoom15': ['!i_hit11'], 'zoom17': ['i_hit13', '!puzzlesolved2'],
              'zoom21': ['puzzlesolved6', '!puzzlesolved3'], 'zoom23': ['!puzzlesolved7'], 'iner1': ['!i_hit12'],
              'iner3': {'until': ['i_hit18', 'i_hit19', 'i_hit20', 'i_hit21']}}
for lab, (fr, room, t) in CLOSE.items():
    scenes[lab] = {'back': room}
for lab in INNER:
    scenes[lab] = {'records': False}
for lab, rule in HINT_RULES.items():
    scenes[lab]['hints'] = {'mcHint_%02d' % HINTS[lab]: rule}
dump(os.path.join(HERE, '..', '..', 'assets', 'layout', 'Caskel_3.json'),
     {'package': 'Caskel_3', 'kits': KITS, 'symbols': dict(sorted(SYMS.items())), 'tables': {'scenes': scenes}})
