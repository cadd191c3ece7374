#!/usr/bin/env python3
# Writes the game-data file that level 2's skip scenario starts from (tests/scenarios/level2_skip_puzzles.txt):
# an anonymous dynamic AMF 3 object, with the AMF 3 writer of the level map's fixtures. Run it from
# anywhere:  python3 tests/game/levels/level2/data/make_level2_saves.py
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
map_saves = runpy.run_path(os.path.join(here, '..', '..', '..', 'panels', 'level_map', 'data', 'make_map_saves.py'))
value, Traits = map_saves['value'], map_saves['Traits']

# A level-2 game saved in the cellar with the clue paper read: the code lock is open, the axe and
# the clue paper are held, both puzzles are still to do.
flags = ['obj_taken%d' % k for k in list(range(1, 12)) + [14, 15, 16, 23, 30, 31, 32]]
flags += ['i_hit%d' % k for k in [1, 2, 3, 4, 5, 6, 12, 13, 14, 15, 19, 20]] + ['puzzlesolved1']
clue_read = dict({f: True for f in flags}, labelname='main3', saved='saved', timeCount=0, Gobj1=0, Gobj10=3,
                 invShownHint=[2, 1], invFrameHint=[11, 17])

fixtures = {
    'level2_clue_read.conf': {'GtaotalRtime': 0, 'effctsound': True, 'bgsoundon': True, 'data': {}, 'Game2': clue_read},
}

for name, record in fixtures.items():
    Traits.written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(value(record))
