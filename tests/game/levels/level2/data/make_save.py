#!/usr/bin/env python3
# Writes map_level2_done.conf (levels 1 and 2 finished, level 3 open, section 1 current) with the
# player-state writer of the level map's scenario saves. Run it from anywhere:
#   python3 tests/game/levels/level2/data/make_save.py
import os

here = os.path.dirname(os.path.abspath(__file__))
writer = os.path.join(here, '..', '..', '..', 'panels', 'level_map', 'data', 'make_map_saves.py')
ns = {}
exec(open(writer).read().split('FINALS =')[0], ns)
past_tutorial = {'tcoin': 0, 'TutorialVar': True, 'TutorialVar1': True, 'TutorialVar4': True, 'NotRated': True,
                 'BgnGameData': True, 'data': {}}
record = dict(past_tutorial, ssst=2, LevelSelect=1, completed={'Game1': True, 'Game2': True},
              isWaitingTimeRemove_level_2=True, isWaitingTimeRemove_level_3=True)
ns['Traits'].written = False
with open(os.path.join(here, 'map_level2_done.conf'), 'wb') as f:
    f.write(ns['value'](record))
