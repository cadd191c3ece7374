#!/usr/bin/env python3
# Writes map_level4_done.conf (levels 1 to 4 finished, level 5 open, section 1 current, the player
# not yet asked for a rating) with the player-state writer of the level map's scenario saves. Run it
# from anywhere:
#   python3 tests/game/levels/level5/data/make_save.py
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
ns = runpy.run_path(os.path.join(here, '..', '..', '..', 'panels', 'level_map', 'data', 'make_map_saves.py'))
past_tutorial = ns['past_tutorial']
record = dict(past_tutorial, ssst=4, LevelSelect=1, NotRated=False,
              completed={'Game1': True, 'Game2': True, 'Game3': True, 'Game4': True},
              isWaitingTimeRemove_level_2=True, isWaitingTimeRemove_level_3=True, isWaitingTimeRemove_level_4=True,
              isWaitingTimeRemove_level_5=True)
ns['Traits'].written = False
with open(os.path.join(here, 'map_level4_done.conf'), 'wb') as f:
    f.write(ns['value'](record))

# map_level2_done_unasked.conf: levels 1 and 2 finished, level 3 open, no chest yet, the player not
# yet asked for a rating: levels 3 to 5 played in one data folder meet the first chest after
# level 4 and the rating prompt after level 5.
record = dict(past_tutorial, ssst=2, LevelSelect=1, NotRated=False, completed={'Game1': True, 'Game2': True},
              isWaitingTimeRemove_level_2=True, isWaitingTimeRemove_level_3=True)
ns['Traits'].written = False
with open(os.path.join(here, 'map_level2_done_unasked.conf'), 'wb') as f:
    f.write(ns['value'](record))

# map_level5_done.conf: levels 1 to 5 finished, level 6 open (a level that downloads).
record = dict(past_tutorial, ssst=5, LevelSelect=1,
              completed={'Game1': True, 'Game2': True, 'Game3': True, 'Game4': True, 'Game5': True},
              isWaitingTimeRemove_level_2=True, isWaitingTimeRemove_level_3=True, isWaitingTimeRemove_level_4=True,
              isWaitingTimeRemove_level_5=True, isWaitingTimeRemove_level_6=True)
ns['Traits'].written = False
with open(os.path.join(here, 'map_level5_done.conf'), 'wb') as f:
    f.write(ns['value'](record))
