#!/usr/bin/env python3
# Writes the game-data files that level 1's driver scenarios start from (tests/scenarios/*.txt),
# each one anonymous dynamic AMF 3 object, with the AMF 3 writer of the level map's fixtures. Run it
# from anywhere:  python3 tests/game/levels/level1/data/make_level1_saves.py
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
map_saves = runpy.run_path(os.path.join(here, '..', '..', '..', 'panels', 'level_map', 'data', 'make_map_saves.py'))
value, Traits = map_saves['value'], map_saves['Traits']


# A level-1 game saved in the last room with the opener in hand, the tutorial over: what is left
# is the exit.
at_exit = {'labelname': 'main4', 'saved': 'saved', 'skip1': True, 'timeCount': 0, 'Gobj10': 2,
           'obj_taken24': True, 'invShownHint': [1], 'invFrameHint': [24], 'inven1': [True, True, 24, 'i24'],
           'inven2': []}

fixtures = {
    'level1_at_exit.conf': {'GtaotalRtime': 0, 'effctsound': True, 'bgsoundon': True, 'data': {}, 'Game1': at_exit},
}

for name, record in fixtures.items():
    Traits.written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(value(record))
