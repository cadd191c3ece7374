#!/usr/bin/env python3
# Writes level 1's scene layout into its package (assets/packages/Caskel_1): the engine clip
# GameMc_1.json with every scene frame and placed instance, the scene art symbols (Bg_*, Spot_*,
# Tip_*, Pick_*, LockButton, HintButton) and tables/scenes.json. Edit the tables here and run it
# from anywhere:  python3 levels/level1/make_layout.py
import json, os
P = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'packages', 'Caskel_1')
S = P + '/symbols'
def dump(path, obj):
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1); f.write('\n')
def cap(text, box, size=14, color='#FFFFFF', bold=False, frames=None):
    c = {'caption': text, 'box': box, 'size': size, 'color': color, 'align': 'center'}
    if bold: c['bold'] = True
    if frames is not None: c['frames'] = frames
    return c
def rect(box, fill, stroke=None, sw=2, frames=None):
    r = {'rect': box, 'fill': fill}
    if stroke: r['stroke'] = stroke; r['strokeWidth'] = sw
    if frames is not None: r['frames'] = frames
    return r

# ---- scenes: label, frame, kind, title, back ----
ROOMS = {'main1': (12, 'Room 1: the workshop', '#33691E'), 'main2': (13, 'Room 2: the store room', '#1B5E20'),
         'main3': (14, 'Room 3: the cellar', '#004D40'), 'main4': (15, 'Room 4: the machine hall', '#263238')}
CLOSE = [  # label, frame, back, title
 ('zoom1', 17, 'main1', 'Workbench'), ('zoom2', 18, 'main1', 'Toolbox'), ('zoom3', 19, 'main1', 'Stuck drawer'),
 ('zoom4', 20, 'main1', 'Shelf'), ('zoom5', 21, 'main1', 'Door mechanism'), ('zoom15', 22, 'main3', 'Old poster'),
 ('zoom8', 23, 'main2', 'Crate'), ('zoom9', 24, 'main2', 'Floor tiles'), ('zoom10', 25, 'main2', 'Locker'),
 ('zoom11', 26, 'main2', 'Cabinet'), ('zoom12', 27, 'main2', 'Cable reel'), ('zoom13', 28, 'main2', 'Coat hook'),
 ('zoom14', 29, 'main2', 'Table'), ('zoom16', 30, 'main3', 'Sack'), ('zoom17', 31, 'main3', 'Wall shelf'),
 ('zoom18', 32, 'main3', 'Token box'), ('zoom19', 33, 'main3', 'Lock 1'), ('zoom20', 34, 'main4', 'Wood pile'),
 ('zoom21', 35, 'main4', 'Jar'), ('zoom22', 36, 'main4', 'Saw bench'), ('zoom23', 37, 'main4', 'Lock 3'),
 ('zoom24', 38, 'main4', 'Wheel box'), ('zoom25', 39, 'main4', 'Lock 4'), ('zoom26', 40, 'main4', 'Machine'),
 ('zoom27', 41, 'main1', 'Note on the wall'), ('zoom6', 46, 'main1', 'Window'), ('zoom7', 47, 'main1', 'Painting'),
 ('zoom61', 48, 'main3', 'Token puzzle'), ('zoom62', 49, 'main4', 'Wheel puzzle')]
INNER = [('iner1', 52, 'steel (item 4): a small box'), ('iner2', 53, 'battery (item 8)'), ('iner3', 54, 'pouch (item 10)'),
         ('iner4', 55, 'board (item 13)'), ('iner5', 56, 'box (item 14): lock 2'), ('iner6', 57, 'wood (item 19): carved marks'),
         ('iner7', 58, 'box (item 21)')]
SETS = {'zoom1': ['obj_taken30'], 'zoom17': ['puzzlesolved9'], 'iner1': ['puzzlesolved5'], 'iner3': ['puzzlesolved14'],
        'iner4': ['puzzlesolved12'], 'iner6': ['i_hit29']}
HIDES = {'main2': {'zoom8': 'obj_taken7', 'zoom9': 'obj_taken4', 'zoom10': 'obj_taken6', 'zoom11': 'obj_taken25',
                   'zoom12': 'obj_taken9', 'zoom13': 'obj_taken10', 'zoom14': 'obj_taken11'},
         'main3': {'zoom16': 'obj_taken12', 'zoom17': 'obj_taken13', 'zoom19': 'obj_taken16'},
         'main4': {'zoom20': 'obj_taken17', 'zoom21': 'obj_taken18', 'zoom22': 'obj_taken19', 'zoom23': 'obj_taken20',
                   'zoom25': 'obj_taken23', 'zoom26': 'obj_taken24'}}

scenes = {}
for r in ROOMS: scenes[r] = {}
scenes['main1'] = {'saves': False}
for lab, fr, back, t in CLOSE: scenes[lab] = {'back': back}
for lab, fr, t in INNER: scenes[lab] = {'records': False}
scenes['zoom45'] = {'records': False}
for k, v in SETS.items(): scenes[k]['sets'] = v
for k, v in HIDES.items(): scenes[k]['hides'] = v
dump(P + '/tables/scenes.json', scenes)

children = []
def place(name, symbol, x=0, y=0, frames=None, **kw):
    c = {'name': name, 'symbol': symbol}
    if x or y: c['x'] = x; c['y'] = y
    if frames is not None: c['frames'] = frames
    c.update(kw)
    children.append(c)

def bg(label, title, fill, sub=None):
    # The heads-up display covers the top 40 px and names a tapped item under it: titles go to
    # the bottom left, beside the back button.
    look = [rect([100, 0, 700, 480], fill), {'caption': title, 'box': [110, 450, 280, 24], 'size': 18,
            'color': '#FFFFFF', 'align': 'left', 'bold': True}]
    if sub: look.append({'caption': sub, 'box': [110, 432, 280, 16], 'size': 12, 'color': '#FFEB3B', 'align': 'left'})
    dump(S + '/Bg_' + label + '.json', {'look': look})
    return 'Bg_' + label

def spot(label, text, w=130, h=56):
    dump(S + '/Spot_' + label + '.json', {'look': [rect([0, 0, w, h], '#A1887F', '#FFEB3B', 3),
        cap(text, [0, h / 2 - 16, w, 16], 13, bold=True), cap('look (' + label + ')', [0, h / 2 + 2, w, 14], 10, '#FFF59D')]})
    return 'Spot_' + label

def tip(name, text, w=150, h=28, fill='#F57F17', tappable=False):
    look = [rect([0, 0, w, h], fill, '#FFFFFF', 2), cap(text, [0, h / 2 - 8, w, 16], 12, bold=True)]
    dump(S + '/Tip_' + name + '.json', {'look': look})
    return 'Tip_' + name

BG_FRAMES = {}
for r, (fr, title, fill) in ROOMS.items():
    place('bg_' + r, bg(r, title, fill), frames=fr, mouseEnabled=False)
for lab, fr, back, title in CLOSE:
    place('bg_' + lab, bg(lab, title, '#4E342E', 'close-up of ' + back.replace('main', 'room ')), frames=fr, mouseEnabled=False)
for lab, fr, title in INNER:
    place('bg_' + lab, bg(lab, 'Item: ' + title, '#263238', 'opened from the inventory'), frames=fr, mouseEnabled=False)
place('bg_zoom45', bg('zoom45', 'Tutorial skipped', '#37474F', 'back to the workshop...'), frames=42, mouseEnabled=False)
place('bg_resume', bg('resume', 'Resuming...', '#37474F'), frames=50, mouseEnabled=False)

# ---- rooms ----
def room_spots(room, rows):
    fr = ROOMS[room][0]
    for lab, text, x, y in rows:
        place(lab, spot(lab, text), x, y, fr)
# main1
fr = 12
place('door', 'M_main1_door', 610, 80, fr)
room_spots('main1', [('zoom1', 'Workbench', 130, 104), ('zoom2', 'Toolbox', 290, 104), ('zoom3', 'Drawer', 450, 104),
                     ('zoom4', 'Shelf', 130, 240), ('zoom5', 'Door lever', 290, 240), ('zoom27', 'Note', 450, 240),
                     ('zoom6', 'Window', 130, 352), ('zoom7', 'Painting', 290, 352)])
place('view1', 'M_main1_view1', 130, 164, fr, scaleX=0.5, scaleY=0.5)
place('view2', 'M_main1_view2', 290, 164, fr, scaleX=0.5, scaleY=0.5)
place('view3', 'M_main1_view3', 130, 300, fr, scaleX=0.5, scaleY=0.5)
place('view4', 'M_main1_view4', 290, 300, fr, scaleX=0.5, scaleY=0.5)
for name, text, x, y, vis in [('tut1', 'tap the workbench', 120, 74, True), ('tut2', 'now the toolbox', 280, 74, False),
                              ('tut3', 'open the drawer', 440, 74, False), ('tut4', 'look at the shelf', 120, 210, False),
                              ('tut5', 'now the door lever', 280, 210, False)]:
    place(name, tip(name, text), x, y, fr, visible=vis, mouseEnabled=False)
place('ht1', tip('ht1main', 'stuck? the ? button helps', 190), 440, 290, fr, mouseEnabled=False)
place('wel', tip('wel', 'Welcome! Find a way out of the workshop.', 300, 44, '#0D47A1'), 440, 340, fr, mouseEnabled=False)
place('skipee', tip('skipee', 'skip tutorial', 140, 40, '#B71C1C'), 620, 276, fr)
place('letp', tip('letp', 'The door is open! Tap to go on.', 300, 50, '#0D47A1'), 440, 330, fr, visible=False)
# main2
fr = 13
place('main1', 'ArrowLeft', 110, 210, fr)
place('main3', 'ArrowRight', 730, 210, fr)
place('cabinet', 'M_main2_cabinet', 370, 72, fr)
room_spots('main2', [('zoom8', 'Crate', 190, 72), ('zoom9', 'Floor tiles', 190, 146), ('zoom10', 'Locker', 190, 220),
                     ('zoom12', 'Cable reel', 190, 294), ('zoom11', 'Cabinet', 390, 252), ('zoom13', 'Coat hook', 570, 140),
                     ('zoom14', 'Table', 570, 220)])
# main3
fr = 14
place('main2', 'ArrowLeft', 110, 210, fr)
place('main4', 'ArrowRight', 730, 210, fr)
place('sack', 'M_main3_sack', 180, 72, fr, scaleX=0.7, scaleY=0.7)
place('shelf', 'M_main3_shelf', 320, 72, fr, scaleX=0.7, scaleY=0.7)
place('lock1', 'M_main3_lock1', 460, 72, fr, scaleX=0.7, scaleY=0.7)
place('puzzle61', 'M_main3_puzzle61', 180, 262, fr)
place('view6', 'M_main3_view6', 600, 72, fr)
place('door2', 'M_main3_door2', 380, 290, fr, scaleX=0.6, scaleY=0.6)
room_spots('main3', [('zoom16', 'Sack', 180, 196), ('zoom17', 'Wall shelf', 320, 196), ('zoom19', 'Lock 1', 460, 196),
                     ('zoom15', 'Poster', 600, 196)])
# main4
fr = 15
place('main3', 'ArrowLeft', 110, 210, fr)
place('lock3', 'M_main4_lock3', 180, 72, fr, scaleX=0.7, scaleY=0.7)
place('mc4', 'M_main4_mc4', 480, 290, fr, scaleX=0.6, scaleY=0.6)
place('puzzle62', 'M_main4_puzzle62', 180, 262, fr)
place('exit', 'M_main4_exit', 560, 72, fr, scaleX=0.75, scaleY=0.75)
room_spots('main4', [('zoom20', 'Wood pile', 320, 72), ('zoom21', 'Jar', 320, 136), ('zoom22', 'Saw bench', 320, 200),
                     ('zoom23', 'Lock 3', 180, 196), ('zoom25', 'Lock 4', 620, 220), ('zoom26', 'Machine', 450, 220)])

# ---- close-ups ----
F = {lab: fr for lab, fr, b, t in CLOSE}
F.update({lab: fr for lab, fr, t in INNER})
place('downbtn', 'BackBtn', 400, 420, [17, 41])
place('downbtn', 'BackBtn', 400, 420, [46, 49])
place('closeBtn', 'CloseBtn', 400, 420, [52, 58])
def item_art(name, text):
    dump(S + '/' + name + '.json', {'look': [rect([0, 0, 90, 44], '#90A4AE', '#000000', 2), cap(text, [0, 14, 90, 16], 13, '#000000', True)]})
    return name
# the three first items with their tutorial pointers
for lab, obj, art, text, arrow, down, follow, hp in [
        ('zoom1', 'obj1', 'Pick_steel', 'steel', 'arr1', 'dw2', 'arr10', 'ht1'),
        ('zoom2', 'obj2', 'Pick_hammer', 'hammer', 'arr2', 'dw3', 'arr11', 'ht2'),
        ('zoom4', 'obj3', 'Pick_lever', 'lever', 'arr5', 'dw5', 'arr14', 'ht1')]:
    fr = F[lab]
    place(obj, item_art(art, text), 355, 220, fr)
    place(arrow, tip(arrow, 'tap the ' + text + ' >', 150), 195, 228, fr, mouseEnabled=False)
    place(down, tip(down, 'v here v', 100), 350, 185, fr, mouseEnabled=False)
    place(follow, tip(follow, 'now back to the room v', 190), 350, 385, fr, visible=False, mouseEnabled=False)
    place(hp, tip(hp + '_' + lab, 'the ? button gives hints', 190), 520, 60, fr, mouseEnabled=False)
MEMBERS = [('zoom3', 'puz3', 'M_zoom3_puz3', 260, 110), ('zoom5', 'puz5', 'M_zoom5_puz5', 260, 110),
           ('zoom8', 'pickup', 'M_zoom8_pickup', 355, 200), ('zoom9', 'pickup', 'M_zoom9_pickup', 355, 200),
           ('zoom10', 'use', 'M_zoom10_use', 260, 110), ('zoom11', 'use', 'M_zoom11_use', 260, 110),
           ('zoom12', 'pickup', 'M_zoom12_pickup', 355, 200), ('zoom13', 'pickup', 'M_zoom13_pickup', 355, 200),
           ('zoom14', 'pickup', 'M_zoom14_pickup', 355, 200), ('zoom16', 'use', 'M_zoom16_use', 260, 110),
           ('zoom17', 'use', 'M_zoom17_use', 260, 110), ('zoom18', 'holder', 'M_zoom18_holder', 315, 120),
           ('zoom19', 'mc6', 'M_zoom19_mc6', 260, 90), ('zoom20', 'pickup', 'M_zoom20_pickup', 355, 200),
           ('zoom21', 'pickup', 'M_zoom21_pickup', 355, 200), ('zoom22', 'use', 'M_zoom22_use', 260, 110),
           ('zoom23', 'mc3', 'M_zoom23_mc3', 260, 90), ('zoom24', 'holder', 'M_zoom24_holder', 315, 120),
           ('zoom25', 'mc4', 'M_zoom25_mc4', 260, 90), ('zoom26', 'use', 'M_zoom26_use', 260, 110),
           ('iner1', 'box', 'M_iner1_box', 260, 110), ('iner2', 'battery', 'M_iner2_battery', 260, 110),
           ('iner3', 'pouch', 'M_iner3_pouch', 260, 110), ('iner4', 'board', 'M_iner4_board', 260, 110),
           ('iner5', 'mc7', 'M_iner5_mc7', 260, 90), ('iner7', 'box', 'M_iner7_box', 260, 110),
           ('zoom61', 'slide', 'P_zoom61_slide', 200, 30), ('zoom62', 'wheel', 'P_zoom62_wheel', 125, 50)]
for lab, inst, sym, x, y in MEMBERS:
    if os.path.exists(S + '/' + sym + '.json'):
        place(inst, sym, x, y, F[lab])
    else:
        print('missing member', sym)
LOCKS = [('zoom19', 'lock1'), ('iner5', 'lock2'), ('zoom23', 'lock3'), ('zoom25', 'lock4')]
dump(S + '/LockButton.json', {'frames': 2, 'stops': [1, 2], 'look': [
    rect([0, 0, 150, 44], '#1565C0', '#FFFFFF', 2, 1), cap('try the code', [0, 14, 150, 16], 14, bold=True, frames=1),
    rect([0, 0, 150, 44], '#2E7D32', '#FFFFFF', 2, 2), cap('open', [0, 14, 150, 16], 14, bold=True, frames=2)]})
for lab, inst in LOCKS:
    place(inst, 'LockButton', 325, 300, F[lab])
# zoom27, zoom6, zoom7, zoom15, iner6: pictures only
for lab, text in [('zoom27', '"Steel opens, the hammer frees, the lever turns."'), ('zoom6', 'Rain on a barred window.'),
                  ('zoom7', 'A painting of a ship in a storm.'), ('zoom15', 'A faded poster of a travelling circus.'),
                  ('iner6', 'Marks carved in the wood: 2 5 3 4')]:
    place('pic', tip('pic_' + lab, text, 460, 120, '#5D4037'), 220, 150, F[lab], mouseEnabled=False)
# the puzzles' run-time holders of the skip button, its base and the walkthrough button (96 x 40,
# 116 x 14, 96 x 40): right of the token board, below the wheel board beside the hint button
for fr, spots in ((48, {'scont': (694, 110), 'scont1': (684, 154), 'vcont': (694, 180)}),
                  (49, {'scont': (650, 380), 'scont1': (640, 424), 'vcont': (260, 380)})):
    for h, (x, y) in spots.items():
        place(h, 'Holder', x, y, fr)
# hint buttons
HINTS = {'zoom3': 1, 'zoom5': 2, 'zoom10': 3, 'zoom11': 4, 'zoom16': 5, 'zoom17': 6, 'zoom19': 7, 'zoom22': 8,
         'zoom23': 9, 'zoom25': 10, 'zoom26': 11, 'zoom61': 12, 'iner2': 13, 'iner4': 14, 'iner5': 15, 'iner7': 16,
         'zoom62': 17, 'iner6': 18}
dump(S + '/HintButton.json', {'class': 'HintButton', 'look': [
    {'ellipse': [0, 0, 50, 50], 'fill': '#FFB300', 'stroke': '#FFFFFF', 'strokeWidth': 3},
    cap('?', [0, 13, 50, 24], 22, '#3E2723', True)]})
# Top right, clear of the scene's object; the wheel puzzle fills that corner, so its hint sits by
# the back button.
HINT_AT = {'zoom62': (560, 415)}
for lab, n in HINTS.items():
    x, y = HINT_AT.get(lab, (725, 50))
    place('mcHint_%02d' % n, 'HintButton', x, y, F[lab])
place('congrats', 'Congrats', 0, 0, 63, mouseEnabled=False)

# ---- the engine's own pieces ----
UI = [
 {'name': 'titleBack', 'symbol': 'Title1', 'frames': [4, 10], 'mouseEnabled': False},
 {'name': 'TMC', 'symbol': 'Holder', 'frames': [4, 10]},
 {'name': 'loadbt', 'symbol': 'Holder', 'x': 300, 'y': 260, 'frames': [4, 10]},
 {'name': 'playbt', 'symbol': 'Holder', 'x': 300, 'y': 330, 'frames': [4, 10]},
]
TAIL = [
 {'name': 'mcContent', 'symbol': 'Column', 'x': 12, 'y': 40, 'frames': [11, 62]},
 {'name': 'pobjMc', 'symbol': 'LandingMark', 'x': 12, 'y': 40, 'frames': [11, 62]},
 {'name': 'Invbox', 'symbol': 'Invbox_1', 'x': 700, 'y': 390, 'frames': [11, 62]},
 {'name': 'mcGamePlayUiContainer', 'symbol': 'Holder', 'frames': [11, 62]},
 {'name': 'zoomUI', 'symbol': 'Holder', 'frames': [11, 62]},
 {'name': 'scroll', 'symbol': 'Holder', 'frames': [11, 62]},
 {'name': 'mcHintContainer', 'symbol': 'HintHolder', 'frames': [4, 62]},
 {'name': 'congUI', 'symbol': 'Holder', 'frames': 63},
]
labels = {'empty': 2, 'start': 4, 'game': 11}
for r, (fr, t, f) in ROOMS.items(): labels[r] = fr
for lab, fr, b, t in CLOSE: labels[lab] = fr
for lab, fr, t in INNER: labels[lab] = fr
labels['zoom45'] = 42
labels['cong'] = 63
labels = dict(sorted(labels.items(), key=lambda kv: kv[1]))
stops = sorted(set([1, 4, 11] + list(range(12, 64))))
gm = {'class': 'GameMc', 'export': 'GameMc_1', 'frames': 64, 'stops': stops, 'labels': labels,
      'children': UI + children + TAIL}
dump(S + '/GameMc_1.json', gm)
