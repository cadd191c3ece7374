#!/usr/bin/env python3
# Writes map_level4_done.conf (levels 1 to 4 finished, level 5 open, section 1 current) with the
# player-state writer of the level map's scenario saves. Run it from anywhere:
#   python3 tests/game/levels/level4/data/make_save.py
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
ns = runpy.run_path(os.path.join(here, '..', '..', '..', 'panels', 'level_map', 'data', 'make_map_saves.py'))
past_tutorial = ns['past_tutorial']
record = dict(past_tutorial, ssst=4, LevelSelect=1, completed={'Game1': True, 'Game2': True, 'Game3': True, 'Game4': True},
              isWaitingTimeRemove_level_2=True, isWaitingTimeRemove_level_3=True, isWaitingTimeRemove_level_4=True,
              isWaitingTimeRemove_level_5=True)
ns['Traits'].written = False
with open(os.path.join(here, 'map_level4_done.conf'), 'wb') as f:
    f.write(ns['value'](record))
