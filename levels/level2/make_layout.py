#!/usr/bin/env python3
# Writes level 2's scene layout into its package (assets/packages/Caskel_2): the engine clip
# GameMc_2.json with every scene frame and placed instance, the scene art and member symbols, the
# hint pictures and tables/scenes.json. The members' rows (tables/members.json) and the puzzles'
# rows (tables/puzzles.json) are written by hand. Run it from anywhere:
#   python3 levels/level2/make_layout.py
import json, os
P = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'packages', 'Caskel_2')
S = P + '/symbols'
def dump(path, obj):
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1); f.write('\n')
def cap(text, box, size=14, color='#FFFFFF', bold=False, frames=None, align='center'):
    c = {'caption': text, 'box': box, 'size': size, 'color': color, 'align': align}
    if bold: c['bold'] = True
    if frames is not None: c['frames'] = frames
    return c
def rect(box, fill, stroke=None, sw=2, frames=None, alpha=None):
    r = {'rect': box, 'fill': fill}
    if stroke: r['stroke'] = stroke; r['strokeWidth'] = sw
    if alpha is not None: r['fillAlpha'] = alpha
    if frames is not None: r['frames'] = frames
    return r
def child(name, symbol, x=0, y=0, frames=None, **kw):
    c = {'name': name, 'symbol': symbol}
    if x or y: c['x'] = x; c['y'] = y
    if frames is not None: c['frames'] = frames
    c.update(kw)
    return c

# ---- the items: frame -> what the picture says ----
ITEMS = ['', 'stone', 'stone', 'chess piece', 'chess piece', 'hand bag', 'hammer', 'gas pipe', 'knife', 'gas',
         'valve', 'axe', 'tape', 'small key', 'cutter', 'box', 'chess piece', 'clue paper', 'iron key', 'old key',
         'anchor', 'lever', 'chess piece', 'chess piece']
ITEM_FILL = {1: '#90A4AE', 2: '#90A4AE', 4: '#ECEFF1', 16: '#ECEFF1', 22: '#ECEFF1', 23: '#ECEFF1', 17: '#FFF9C4',
             13: '#FFD54F', 18: '#FFD54F', 19: '#FFD54F'}
def item_look(w, h, size):
    look = []
    for k in range(1, 24):
        look.append(rect([0, 0, w, h], ITEM_FILL.get(k, '#BCAAA4'), '#3E2723', 2, frames=k))
        look.append(cap(ITEMS[k], [0, h / 2 - size / 2 - 2, w, size + 2], size, '#212121', True, frames=k))
    return look
# The item picture every offer shows (one frame per item, as in the inventory), the inventory's
# cell, the flying copy and the selected-item box: the same pictures, frame 24 empty.
dump(S + '/M_bits_item.json', {'frames': 24, 'stops': [1], 'look': item_look(96, 48, 13)})
for name, w, h in (('containermc_2', 70, 56), ('tweenMc_2', 70, 56), ('Invbox_2', 90, 70)):
    d = json.load(open(S + '/' + name + '.json'))
    d['look'] = [rect([0, 0, w, h], '#1A237E', '#C5CAE9', 2)] + [l for l in item_look(w, h, 11) if l.get('frames', 1) <= 23]
    dump(S + '/' + name + '.json', d)

# ---- scenes: label -> (frame, back, title) ----
ROOMS = {'main1': (12, 'The old workshop', '#3E2723'), 'main2': (13, 'The study', '#1A237E'),
         'main3': (14, 'The cellar', '#004D40'), 'main4': (15, 'The boiler room', '#37474F')}
CLOSE = [
 ('zoom1', 18, 'main1', 'A loose stone'), ('zoom2', 19, 'main1', 'Under the bench'), ('zoom3', 20, 'main1', 'The hearth'),
 ('zoom4', 21, 'main2', 'The desk'), ('zoom5', 22, 'main2', 'The coat stand'), ('zoom6', 23, 'main2', 'The tool rack'),
 ('zoom7', 24, 'main2', 'The wall pipes'), ('zoom8', 25, 'main3', 'The barrel'), ('zoom9', 26, 'main3', 'The stove'),
 ('zoom10', 27, 'main3', 'The crates'), ('zoom11', 28, 'main3', 'The wood pile'), ('zoom12', 29, 'main4', 'The bench'),
 ('zoom13', 30, 'main4', 'The key hooks'), ('zoom14', 31, 'main1', 'The sack'), ('zoom15', 32, 'main1', 'The bound chest'),
 ('zoom16', 33, 'main3', 'The jar'), ('zoom17', 34, 'main4', 'The machine'), ('zoom18', 35, 'main1', 'The window'),
 ('zoom19', 36, 'main1', 'The painting'), ('zoom20', 37, 'main1', 'The door to the study'),
 ('zoom24', 38, 'main1', 'The clock'), ('zoom25', 39, 'main1', 'The shelf'), ('zoom26', 40, 'main1', 'The rug'),
 ('zoom21', 41, 'main4', 'The way out'), ('zoom22', 42, 'main3', 'The door to the boiler room'),
 ('zoom23', 43, 'main2', 'The code lock'), ('zoom28', 48, 'main3', 'The wheel safe'), ('zoom29', 49, 'main4', 'The tile safe'),
 ('zoom30', 50, 'main4', 'The strapped box'), ('zoom61', 51, 'main3', 'The wheel safe'), ('zoom62', 52, 'main4', 'The tile safe')]
INNER = [('iner1', 55, 'The hand bag'), ('iner2', 56, 'The gas bottle'), ('iner3', 57, 'The chess board'),
         ('iner4', 58, 'The box'), ('iner5', 59, 'The clue paper')]
RESUME, CONG, LAST = 61, 62, 63
F = {lab: fr for lab, fr, b, t in CLOSE}
F.update({lab: fr for lab, fr, t in INNER})
F.update({r: v[0] for r, v in ROOMS.items()})

scenes = {r: {} for r in ROOMS}
scenes['main1'] = {'saves': False}
for lab, fr, back, t in CLOSE: scenes[lab] = {'back': back}
for lab, fr, t in INNER: scenes[lab] = {'records': False, 'saves': False}
HIDES = {'main1': {'obj1': 'obj_taken1', 'zoom1': 'obj_taken1', 'obj2': 'obj_taken2', 'zoom2': 'obj_taken2',
                   'obj3': 'obj_taken3', 'zoom3': 'obj_taken3', 'zoom14': 'obj_taken14', 'zoom15': 'obj_taken15'},
         'main2': {'obj4': 'obj_taken4', 'zoom4': 'obj_taken4', 'obj5': 'obj_taken5', 'zoom5': 'obj_taken5',
                   'obj6': 'obj_taken6', 'zoom6': 'obj_taken6', 'obj7': 'obj_taken7', 'zoom7': 'obj_taken7',
                   'zoom23': 'obj_taken23'},
         'main3': {'obj8': 'obj_taken8', 'zoom8': 'obj_taken8', 'obj9': 'obj_taken9', 'zoom9': 'obj_taken9',
                   'obj10': 'obj_taken10', 'zoom10': 'obj_taken10', 'obj11': 'obj_taken11', 'zoom11': 'obj_taken11',
                   'zoom16': 'obj_taken16'},
         'main4': {'mcHint_13': 'i_hit9', 'obj12': 'obj_taken12', 'zoom12': 'obj_taken12', 'obj13': 'obj_taken13',
                   'obj35': 'obj_taken35', 'zoom17': 'i_hit8'}}
for k, v in HIDES.items(): scenes[k]['hides'] = v
dump(P + '/tables/scenes.json', scenes)

children = []
def place(name, symbol, x=0, y=0, frames=None, **kw):
    children.append(child(name, symbol, x, y, frames, **kw))

def bg(label, title, fill, sub=None):
    # The heads-up display covers the top 40 px: titles go to the bottom left, beside the back button.
    look = [rect([100, 0, 700, 480], fill), cap(title, [110, 450, 280, 24], 18, bold=True, align='left')]
    if sub: look.append(cap(sub, [110, 432, 280, 16], 12, '#FFEB3B', align='left'))
    dump(S + '/Bg_' + label + '.json', {'look': look})
    return 'Bg_' + label

def spot(name, text, w=120, h=56, fill='#6D4C41'):
    dump(S + '/Spot_' + name + '.json', {'look': [rect([0, 0, w, h], fill, '#FFEB3B', 3),
        cap(text, [0, h / 2 - 17, w, 16], 13, bold=True), cap('look closer', [0, h / 2 + 3, w, 14], 10, '#FFF59D')]})
    return 'Spot_' + name

def pic(name, text, w=60, h=26, fill='#BCAAA4'):
    dump(S + '/Pic_' + name + '.json', {'look': [rect([0, 0, w, h], fill, '#000000', 1), cap(text, [0, h / 2 - 7, w, 14], 10, '#000000')]})
    return 'Pic_' + name

def note(name, text, w=460, h=120, fill='#5D4037', size=15):
    dump(S + '/Note_' + name + '.json', {'look': [rect([0, 0, w, h], fill, '#FFFFFF', 2), cap(text, [10, h / 2 - 10, w - 20, 20], size, bold=True)]})
    return 'Note_' + name

def arrow(name, text, w=90, h=56):
    dump(S + '/Nav_' + name + '.json', {'look': [rect([0, 0, w, h], '#0D47A1', '#FFFFFF', 3), cap(text, [0, h / 2 - 8, w, 16], 13, bold=True)]})
    return 'Nav_' + name

for r, (fr, title, fill) in ROOMS.items():
    place('bg_' + r, bg(r, title, fill), frames=fr, mouseEnabled=False)
for lab, fr, back, title in CLOSE:
    place('bg_' + lab, bg(lab, title, '#4E342E', 'in ' + ROOMS[back][1].lower()), frames=fr, mouseEnabled=False)
for lab, fr, title in INNER:
    place('bg_' + lab, bg(lab, title, '#263238', 'from your inventory'), frames=fr, mouseEnabled=False)
place('bg_resume', bg('resume', 'Back to where you were...', '#37474F'), frames=RESUME, mouseEnabled=False)

# ---- the members' art ----
def member(sym, cls, frames, look, kids=(), labels=None, stops=None):
    d = {'class': cls, 'frames': frames, 'look': look}
    if labels: d['labels'] = labels
    if stops: d['stops'] = stops
    if kids: d['children'] = list(kids)
    dump(S + '/' + sym + '.json', d)
    return sym

def states(w, h, fill, title, texts, size=13):
    # A box with a title and one caption per span of frames: [(frames, text), ...].
    look = [rect([0, 0, w, h], fill, '#FFFFFF', 3), cap(title, [0, 8, w, 20], 15, bold=True)]
    for frames, text in texts:
        look.append(cap(text, [0, h - 28, w, 18], size, '#FFEB3B', frames=frames))
    return look

def offer(name, x, y, frames=None):
    return child(name, 'M_bits_item', x, y, frames)

# the pickups of the close-ups: scene -> [(member instance, item child, item)]
PICKUPS = {'zoom1': [('obj1', 1)], 'zoom2': [('obj2', 2)], 'zoom3': [('obj3', 2)], 'zoom4': [('obj4', 4)],
           'zoom5': [('obj5', 5)], 'zoom6': [('obj6', 6)], 'zoom7': [('obj7', 7)], 'zoom8': [('obj8', 8)],
           'zoom9': [('obj9', 9)], 'zoom10': [('obj10', 10)], 'zoom11': [('obj11', 11)], 'zoom12': [('obj12', 12)],
           'zoom13': [('obj13', 13), ('obj35', 18)]}
for lab, objs in PICKUPS.items():
    for i, (obj, item) in enumerate(objs):
        sym = 'M_%s_%s' % (lab, obj)
        member(sym, 'ItemPickup', 1, [], [offer(obj, 0, 0)])
        place(obj, sym, 352 - 70 * (len(objs) - 1) + 140 * i, 210, F[lab])

# single-step hotspots: (scene, instance, title, needs, end text, reward child)
def one_step(lab, inst, title, needs, done, reward=None, frames=8, x=260, y=110, w=280, h=190, fill='#795548', extra=()):
    sym = 'M_%s_%s' % (lab, inst)
    kids = list(extra)
    if reward: kids.append(offer(reward, w / 2 - 48, h / 2 - 24, frames))
    member(sym, 'ItemUseHotspot', frames, states(w, h, fill, title, [(1, needs), ([2, frames - 1], 'working...'), (frames, done)]), kids)
    place(inst, sym, x, y, F[lab])
one_step('zoom14', 'puz1', 'A sack tied with wire', 'the wire needs something heavy', 'the sack is open', 'obj14')
one_step('zoom15', 'puz2', 'A chest bound with straps', 'the straps need cutting', 'the chest is open', 'obj15')
one_step('zoom16', 'puz3', 'A sealed jar', 'the jar needs breaking', 'the jar is broken', 'obj16')
one_step('zoom17', 'puz4', 'A machine without its lever', 'the lever is missing', 'the lever is in', None)
one_step('zoom22', 'dpuz2', 'A locked door', 'the door needs its key', 'the door is open', None, fill='#5D4037')
one_step('iner1', 'in1_mc', 'A hand bag sewn shut', 'the seam needs cutting', 'the bag is open', 'obj31', frames=5)
# the box of "zoom30": waits for the lever (frame 1), takes the tape on "s1" (13), opens to 85
sym = member('M_zoom30_box', 'ItemUseHotspot', 85,
             states(280, 190, '#8D6E63', 'A box held shut', [([1, 12], 'the machine holds it shut'), (13, 'the lid needs taping back'),
                                                            ([14, 84], 'opening...'), (85, 'the box is open')]),
             labels={'s1': 13, 's2': 85})
place('box', sym, 260, 110, F['zoom30'])

# multi-step hotspots
sym = member('M_zoom20_lpuz1', 'MultiStageHotspot', 16,
             states(280, 190, '#5D4037', 'A door held by a counterweight',
                    [(1, 'the hook wants something to hold'), ([2, 5], 'working...'), (6, 'the weight needs a stone'),
                     ([7, 10], 'working...'), (11, 'one more stone'), ([12, 15], 'working...'), (16, 'the door is open')]),
             labels={'a1': 1, 'a2': 6, 'a3': 11, 'a4': 16})
place('lpuz1', sym, 260, 110, F['zoom20'])
sym = member('M_zoom21_dpuz1', 'MultiStageHotspot', 10,
             states(280, 190, '#4E342E', 'The way out, boarded up',
                    [(1, 'the boards need chopping'), ([2, 4], 'chopping...'), (5, 'now the lock needs its key'),
                     ([6, 9], 'unlocking...'), (10, 'the way out is open')]),
             labels={'a1': 1, 'a2': 5, 'a3': 10})
place('dpuz1', sym, 260, 110, F['zoom21'])
sym = member('M_iner2_in2_mc', 'MultiStageHotspot', 6,
             states(280, 190, '#546E7A', 'A gas bottle without its valve',
                    [(1, 'the valve is missing'), (2, 'fitting...'), (3, 'now it needs a pipe'), ([4, 5], 'fitting...'),
                     (6, 'a chess piece was inside')]),
             [offer('obj32', 92, 71, 6)], labels={'a1': 1, 'a2': 3, 'a3': 6})
place('in2_mc', sym, 260, 110, F['iner2'])

# the code lock: four dials of six faces (a seventh frame is never shown)
DIAL = 'M_bits_dial'
dump(S + '/' + DIAL + '.json', {'frames': 7, 'stops': [1], 'look': [rect([0, 0, 56, 70], '#263238', '#FFFFFF', 2)] +
     [cap(str(k), [0, 20, 56, 30], 28, bold=True, frames=k) for k in range(1, 8)]})
sym = member('M_zoom23_opuz1', 'DialLock', 20,
             [rect([0, 0, 300, 190], '#37474F', '#FFFFFF', 3), cap('A safe with four dials', [0, 8, 300, 20], 15, bold=True),
              cap('tap a dial to turn it', [0, 112, 300, 16], 12, '#FFEB3B', frames=1),
              cap('opening...', [0, 112, 300, 16], 12, '#FFEB3B', frames=[2, 19]),
              cap('the safe is open', [0, 112, 300, 16], 12, '#FFEB3B', frames=20)],
             [child('q%d' % k, DIAL, 22 + 68 * (k - 1), 36, 1) for k in range(1, 5)] + [offer('obj23', 102, 132, 20)])
place('opuz1', sym, 250, 100, F['zoom23'])
dump(S + '/LockButton.json', {'frames': 2, 'stops': [1, 2], 'look': [
    rect([0, 0, 150, 44], '#1565C0', '#FFFFFF', 2, 1), cap('try the code', [0, 14, 150, 16], 14, bold=True, frames=1),
    rect([0, 0, 150, 44], '#2E7D32', '#FFFFFF', 2, 2), cap('open', [0, 14, 150, 16], 14, bold=True, frames=2)]})
place('lock1', 'LockButton', 325, 310, F['zoom23'])

# reward scenes of the two puzzles: the safe's content once it is open
for lab, inst, title, reward in (('zoom28', 'safe', 'The wheel safe', 'obj28'), ('zoom29', 'safe', 'The tile safe', 'obj29')):
    sym = member('M_%s_%s' % (lab, inst), 'RewardHolder', 2,
                 states(280, 190, '#455A64', title, [(1, 'still locked'), (2, 'the safe is open')]), [offer(reward, 92, 71, 2)])
    place(inst, sym, 260, 110, F[lab])

# the inner windows' contents
sym = member('M_iner4_content', 'OpenableHolder', 12,
             states(280, 190, '#8D6E63', 'A small box', [(1, 'tap to open it'), ([2, 11], 'opening...'), (12, 'something was inside')]),
             [offer('obj30', 92, 71, 12)])
place('content', sym, 260, 110, F['iner4'])
sym = member('M_iner5_paper', 'OpenableHolder', 8,
             [rect([0, 0, 300, 200], '#FFF9C4', '#5D4037', 3), cap('A folded paper', [0, 8, 300, 20], 15, '#3E2723', True),
              cap('tap to unfold it', [0, 90, 300, 18], 13, '#5D4037', frames=1),
              cap('Turn both wheels to', [0, 50, 300, 18], 14, '#3E2723', frames=8),
              cap('1 and 1,  4 and 4,  2 and 2', [0, 80, 300, 24], 20, '#B71C1C', True, frames=8),
              cap('and check each pair', [0, 120, 300, 18], 14, '#3E2723', frames=8)])
place('paper', sym, 250, 110, F['iner5'])
PIECE = 'M_bits_piece'
dump(S + '/' + PIECE + '.json', {'look': [{'ellipse': [0, 0, 44, 44], 'fill': '#ECEFF1', 'stroke': '#212121', 'strokeWidth': 2},
                                          cap('piece', [0, 15, 44, 14], 10, '#212121', True)]})
sym = member('M_iner3_board', 'StateView', 2,
             [rect([0, 0, 300, 200], '#6D4C41', '#FFFFFF', 3), cap('A chess board with four places', [0, 8, 300, 20], 15, bold=True),
              cap('bring all four chess pieces', [0, 170, 300, 16], 12, '#FFEB3B', frames=1),
              cap('under the pieces: 5 2 4 3', [0, 160, 300, 26], 20, '#FFEB3B', True, frames=2)],
             [child('a%d' % k, PIECE, 30 + 66 * (k - 1), 70) for k in range(1, 5)])
place('board', sym, 250, 110, F['iner3'])

# ---- the puzzles ----
WHEEL = 'M_bits_wheel'
dump(S + '/' + WHEEL + '.json', {'frames': 6, 'stops': [1], 'look': [{'ellipse': [0, 0, 100, 100], 'fill': '#5D4037', 'stroke': '#FFD54F', 'strokeWidth': 4}] +
     [cap(str(k), [0, 30, 100, 40], 34, '#FFD54F', True, frames=k) for k in range(1, 7)]})
MARK = 'M_bits_mark'
dump(S + '/' + MARK + '.json', {'frames': 6, 'stops': [1], 'look': [rect([0, 0, 40, 24], '#212121', '#9E9E9E', 1)] +
     [cap('^' * 1 + str(k), [0, 4, 40, 16], 11, '#9E9E9E', frames=k) for k in range(1, 7)]})
LAMP = 'M_bits_lamp'
dump(S + '/' + LAMP + '.json', {'frames': 2, 'stops': [1], 'look': [
    {'ellipse': [0, 0, 26, 26], 'fill': '#424242', 'stroke': '#FFFFFF', 'strokeWidth': 2, 'frames': 1},
    {'ellipse': [0, 0, 26, 26], 'fill': '#FFEB3B', 'stroke': '#FFFFFF', 'strokeWidth': 2, 'frames': 2}]})
def button(name, text, w=70, h=40, fill='#1565C0', frames=1):
    dump(S + '/' + name + '.json', {'frames': frames, 'stops': [1], 'look': [rect([0, 0, w, h], fill, '#FFFFFF', 2)] +
         ([rect([0, 0, w, h], '#0D47A1', '#FFEB3B', 3, frames=2)] if frames > 1 else []) +
         [cap(text, [0, h / 2 - 8, w, 16], 13, bold=True)]})
    return name
wheel_kids = [child('b1', WHEEL, 70, 60), child('b2', WHEEL, 330, 60), child('r1', MARK, 100, 166), child('r2', MARK, 360, 166),
              child('n1', button('M_bits_turn_l', '< turn'), 20, 200), child('n2', button('M_bits_turn_r', 'turn >'), 120, 200),
              child('n3', button('M_bits_turn_l2', '< right'), 290, 200), child('n4', button('M_bits_turn_r2', 'right >'), 390, 200),
              child('ck', button('M_bits_check', 'check', 100, 44, '#2E7D32', 2), 205, 250),
              child('reset_btn', button('M_bits_reset', 'reset', 80, 34, '#B71C1C'), 215, 306)]
for k in range(3):
    wheel_kids.append(child('m%d' % (k + 1), LAMP, 186 + 36 * k, 80))
    wheel_kids.append(child('t%d' % (k + 1), LAMP, 186 + 36 * k, 120))
dump(S + '/M_bits_wheels.json', {'frames': 1, 'look': [rect([0, 0, 500, 350], '#3E2723', '#FFD54F', 3),
     cap('Set both wheels, then check', [0, 10, 500, 20], 15, bold=True),
     cap('left wheel', [70, 38, 100, 16], 12, '#FFF59D'), cap('right wheel', [330, 38, 100, 16], 12, '#FFF59D'),
     cap('lamps', [186, 58, 100, 16], 12, '#FFF59D')], 'children': wheel_kids})
dump(S + '/P_zoom61_wheels.json', {'class': 'WheelPairPuzzle', 'children': [child('puz61', 'M_bits_wheels')]})
place('wheels', 'P_zoom61_wheels', 180, 50, F['zoom61'])
place('a1', note('clue_wheels', 'the paper said: 1-1, 4-4, 2-2', 200, 36, '#FFF9C4', 13), 520, 410, F['zoom61'], mouseEnabled=False)

TILE = 'M_bits_tile'
probe = lambda n, x, y, w, h: {'name': n, 'symbol': 'M_bits_probe', 'x': x, 'y': y}
dump(S + '/M_bits_probe.json', {'look': [rect([0, 0, 10, 10], '#000000', alpha=0.01)]})
tile_look = [rect([0, 0, 60, 60], '#263238', '#90A4AE', 2)]
for k in range(1, 10):
    tile_look.append(rect([3, 3, 54, 54], '#FFB74D', '#3E2723', 2, frames=k))
    tile_look.append(cap(str(k), [0, 16, 60, 28], 26, '#3E2723', True, frames=k))
# probes reach 10 px into the neighbour: n1 left, n2 down, n3 right, n4 up
dump(S + '/' + TILE + '.json', {'frames': 10, 'stops': [1], 'look': tile_look, 'children': [
    child('n1', 'M_bits_probe', -15, 25), child('n2', 'M_bits_probe', 25, 65), child('n3', 'M_bits_probe', 65, 25),
    child('n4', 'M_bits_probe', 25, -15)]})
tiles_kids = [child('i%d' % (c + 1), TILE, 20 + 64 * (c % 4), 40 + 64 * (c // 4)) for c in range(16)]
for d, (text, x, y) in enumerate([('left', 300, 150), ('down', 360, 200), ('right', 420, 150), ('up', 360, 100)], 1):
    tiles_kids.append(child('h%d' % d, button('M_bits_dir%d' % d, text, 56, 40), x, y))
tiles_kids.append(child('rest', button('M_bits_reset', 'reset', 80, 34, '#B71C1C'), 348, 270))
dump(S + '/M_bits_tiles.json', {'frames': 1, 'look': [rect([0, 0, 500, 320], '#263238', '#FFB74D', 3),
     cap('Tap a tile, then a direction', [0, 10, 500, 20], 15, bold=True),
     cap('make the block 1 to 9', [290, 60, 200, 16], 12, '#FFF59D')], 'children': tiles_kids})
dump(S + '/P_zoom62_tiles.json', {'class': 'SlidingTilePuzzle', 'children': [child('puzz1', 'M_bits_tiles')]})
place('tiles', 'P_zoom62_tiles', 180, 50, F['zoom62'])
# the skip button, its base and the walkthrough button (96 x 40, 116 x 14, 96 x 40), right of the boards
for lab in ('zoom61', 'zoom62'):
    for h, (x, y) in {'scont': (694, 250), 'scont1': (684, 294), 'vcont': (694, 320)}.items():
        place(h, 'Holder', x, y, F[lab])

# ---- the rooms ----
def copy(sym, cls, frames, look, kids=(), labels=None):
    return member(sym, cls, frames, look, kids, labels)
def room_spots(room, rows):
    for lab, text, x, y in rows:
        place(lab, spot(lab, text), x, y, F[room])
def room_pics(room, rows):
    for obj, item, x, y in rows:
        place(obj, pic(obj, ITEMS[item]), x, y, F[room], mouseEnabled=False)
# main1: the first items, the sack and the chest, the door to the study, five things to look at
room_spots('main1', [('zoom1', 'Loose stone', 120, 60), ('zoom2', 'Bench', 250, 60), ('zoom3', 'Hearth', 380, 60),
                     ('zoom18', 'Window', 510, 60), ('zoom19', 'Painting', 640, 60),
                     ('zoom14', 'Sack', 120, 250), ('zoom15', 'Chest', 250, 250), ('zoom20', 'Door', 640, 250),
                     ('zoom24', 'Clock', 120, 360), ('zoom25', 'Shelf', 250, 360), ('zoom26', 'Rug', 380, 360)])
room_pics('main1', [('obj1', 1, 150, 122), ('obj2', 2, 280, 122), ('obj3', 2, 410, 122)])
def room_copy(room, inst, sym, cls, title, texts, frames, x, y, kids=(), labels=None, w=120, h=70):
    look = [rect([0, 0, w, h], '#5D4037', '#BCAAA4', 2), cap(title, [0, 6, w, 14], 11, bold=True)]
    for fr, text in texts:
        look.append(cap(text, [0, h - 22, w, 14], 10, '#FFEB3B', frames=fr))
    member(sym, cls, frames, look, kids, labels)
    place(inst, sym, x, y, F[room])
def small_offer(name, frames):
    return {'name': name, 'symbol': 'M_bits_item', 'x': 12, 'y': 24, 'scaleX': 1.0, 'scaleY': 0.5, 'frames': frames, 'mouseEnabled': False}
room_copy('main1', 'puz1', 'M_main1_puz1', 'RewardHolder', 'sack', [(1, 'tied'), (2, 'open')], 2, 120, 172, [small_offer('obj14', 2)])
room_copy('main1', 'puz2', 'M_main1_puz2', 'RewardHolder', 'chest', [(1, 'strapped'), (2, 'open')], 2, 250, 172, [small_offer('obj15', 2)])
room_copy('main1', 'lpuz1', 'M_main1_lpuz1', 'StateView', 'study door', [(1, 'shut'), ([2, 5], 'hook on'), ([6, 10], 'one stone'),
          ([11, 15], 'two stones'), (16, 'open')], 16, 640, 172, labels={'a1': 1, 'a2': 6, 'a3': 11, 'a4': 16})
place('mcHint_15', 'HintButton', 725, 320, F['main1'])
# main2
room_spots('main2', [('zoom4', 'Desk', 130, 60), ('zoom5', 'Coat stand', 270, 60), ('zoom6', 'Tool rack', 410, 60),
                     ('zoom7', 'Wall pipes', 550, 60), ('zoom23', 'Safe', 270, 250)])
room_pics('main2', [('obj4', 4, 160, 122), ('obj5', 5, 300, 122), ('obj6', 6, 440, 122), ('obj7', 7, 580, 122)])
room_copy('main2', 'opuzle1', 'M_main2_opuzle1', 'RewardHolder', 'safe', [(1, 'locked'), (2, 'open')], 2, 270, 172, [small_offer('obj23', 2)])
place('main1', arrow('main1', '< workshop'), 110, 380, F['main2'])
place('main3', arrow('main3', 'cellar >'), 700, 380, F['main2'])
# main3
room_spots('main3', [('zoom8', 'Barrel', 130, 60), ('zoom9', 'Stove', 270, 60), ('zoom10', 'Crates', 410, 60),
                     ('zoom11', 'Wood pile', 550, 60), ('zoom16', 'Jar', 130, 250), ('zoom61', 'Wheel safe', 300, 250),
                     ('zoom22', 'Door', 600, 250)])
room_pics('main3', [('obj8', 8, 160, 122), ('obj9', 9, 300, 122), ('obj10', 10, 440, 122), ('obj11', 11, 580, 122)])
room_copy('main3', 'puz3', 'M_main3_puz3', 'RewardHolder', 'jar', [(1, 'sealed'), (2, 'broken')], 2, 130, 172, [small_offer('obj16', 2)])
room_copy('main3', 'puzzle1', 'M_main3_puzzle1', 'RewardHolder', 'wheel safe', [(1, 'locked'), (2, 'open')], 2, 300, 172,
          [small_offer('obj28', 2), child('zoom28', spot('zoom28', 'Open safe', 120, 56, '#2E7D32'), 130, 0, 2)])
room_copy('main3', 'dpuz2a', 'M_main3_dpuz2a', 'StateView', 'door', [(1, 'locked'), (2, 'open')], 2, 600, 172)
place('main2', arrow('main2', '< study'), 110, 380, F['main3'])
# main4
room_spots('main4', [('zoom12', 'Bench', 130, 60), ('zoom13', 'Key hooks', 270, 60), ('zoom17', 'Machine', 410, 250),
                     ('zoom62', 'Tile safe', 130, 250), ('zoom30', 'Box', 560, 250), ('zoom21', 'Way out', 600, 60)])
room_pics('main4', [('obj12', 12, 160, 122), ('obj13', 13, 260, 122), ('obj35', 18, 330, 122)])
room_copy('main4', 'puzzle2', 'M_main4_puzzle2', 'RewardHolder', 'tile safe', [(1, 'locked'), (2, 'open')], 2, 130, 172,
          [small_offer('obj29', 2), child('zoom29', spot('zoom29', 'Open safe', 120, 56, '#2E7D32'), 0, 132, 2)])
room_copy('main4', 'puz4a', 'M_main4_puz4a', 'StateView', 'machine', [(1, 'no lever'), (2, 'lever in')], 2, 410, 172)
room_copy('main4', 'box', 'M_main4_box', 'StateView', 'box', [([1, 12], 'held shut'), ([13, 84], 'free'), (85, 'open')], 85, 560, 172,
          labels={'s1': 13, 's2': 85})
room_copy('main4', 'door', 'M_main4_door', 'StateView', 'way out', [([1, 4], 'boarded'), ([5, 9], 'locked'), (10, 'open')], 10, 600, 122,
          labels={'a1': 1, 'a2': 5, 'a3': 10}, h=56)
place('main3', arrow('main3b', '< cellar'), 110, 380, F['main4'])
place('mcHint_13', 'HintButton', 725, 180, F['main4'])

# view-only close-ups of the workshop
for lab, text in [('zoom18', 'Rain on a barred window.'), ('zoom19', 'A painting of a ship: its sails read 1 and 4.'),
                  ('zoom24', 'The clock has stopped at two.'), ('zoom25', 'Dusty jars, all empty.'),
                  ('zoom26', 'A worn rug. Nothing under it.')]:
    place('pic', note(lab, text), 220, 150, F[lab], mouseEnabled=False)

# back and close buttons, hint buttons
for lab, fr, back, t in CLOSE:
    place('downbtn', 'BackBtn', 400, 420, fr)
for lab, fr, t in INNER:
    place('closeBtn', 'CloseBtn', 400, 420, fr)
HINTS = {'zoom14': 1, 'zoom15': 2, 'zoom16': 3, 'zoom17': 4, 'zoom20': 5, 'zoom21': 6, 'zoom22': 7, 'zoom23': 8,
         'zoom61': 9, 'zoom30': 10, 'iner1': 11, 'iner2': 12}
HINT_AT = {'zoom61': (725, 120)}
for lab, n in HINTS.items():
    x, y = HINT_AT.get(lab, (725, 50))
    place('mcHint_%02d' % n, 'HintButton', x, y, F[lab])
dump(S + '/HintButton.json', {'class': 'HintButton', 'look': [
    {'ellipse': [0, 0, 50, 50], 'fill': '#FFB300', 'stroke': '#FFFFFF', 'strokeWidth': 3},
    cap('?', [0, 13, 50, 24], 22, '#3E2723', True)], 'children': [{'name': 'btn_mc', 'symbol': 'Holder'}]})
HINT_TEXT = {1: 'A stone is heavy enough to break the wire of the sack.', 2: 'Cut the straps of the chest with the cutter.',
             3: 'Break the jar with the hammer.', 4: 'The machine needs the lever from the tile safe.',
             5: 'Hang the anchor on the hook, then weigh it down with two stones.',
             6: 'Chop the boards with the axe, then unlock with the small key.',
             7: 'The old key from the wheel safe opens this door.',
             8: 'Read the code on the chess board: 5 2 4 3.', 9: 'Light the pairs 1-1, 4-4 and 2-2: set both wheels, then check.',
             10: 'Tape the lid back to open the box.', 11: 'Cut the hand bag open with the knife.',
             12: 'Fit the valve first, then the gas pipe.', 13: 'Pull the lever of the machine to free the box.',
             14: '', 15: 'Look closer at everything: items hide in every corner.'}
hb = [rect([0, 0, 800, 480], '#000000', alpha=0.6), rect([150, 80, 500, 300], '#1A237E', '#FFFFFF', 2)]
for k in range(1, 16):
    hb.append(cap('Hint %d' % k, [150, 120, 500, 28], 24, bold=True, frames=k))
    hb.append(cap(HINT_TEXT[k], [160, 200, 480, 24], 16, frames=k))
hb.append(cap('tap to close', [150, 340, 500, 18], 13, '#C5CAE9'))
dump(S + '/HintBox_2.json', {'class': 'HintContainer', 'frames': 15, 'stops': [1], 'look': hb,
                             'children': [{'name': 'mcHint', 'symbol': 'Holder'}]})
place('congrats', 'Congrats', 0, 0, CONG, mouseEnabled=False)

# ---- the engine's own pieces ----
UI = [child('titleBack', 'Title2', frames=[4, 10], mouseEnabled=False), child('TMC', 'Holder', frames=[4, 10]),
      child('loadbt', 'Holder', 300, 260, [4, 10]), child('playbt', 'Holder', 300, 330, [4, 10])]
TAIL = [child('mcContent', 'Column', 12, 40, [11, CONG - 1]), child('pobjMc', 'LandingMark', 12, 40, [11, CONG - 1]),
        child('Invbox', 'Invbox_2', 700, 390, [11, CONG - 1]), child('mcGamePlayUiContainer', 'Holder', frames=[11, CONG - 1]),
        child('zoomUI', 'Holder', frames=[11, CONG - 1]), child('scroll', 'Holder', frames=[11, CONG - 1]),
        child('mcHintContainer', 'HintBox_2', frames=[4, LAST]), child('congUI', 'Holder', frames=CONG)]
labels = {'empty': 2, 'start': 4, 'game': 11, 'cong': CONG}
labels.update(F)
labels = dict(sorted(labels.items(), key=lambda kv: kv[1]))
stops = sorted(set([1, 4, 11] + list(range(12, LAST + 1))))
dump(S + '/GameMc_2.json', {'class': 'GameMc', 'export': 'GameMc_2', 'frames': LAST, 'stops': stops, 'labels': labels,
                            'children': UI + children + TAIL})
