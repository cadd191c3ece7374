#!/usr/bin/env python3
# Writes the player-state files the paid-help and earn-panel driver scenarios start from
# (tests/scenarios/help_*.txt, earn_*.txt): past the tutorial, level 1 open in section 1 (or level 6
# in section 2), and a wallet of their own. It uses the AMF 3 writer of the level map's fixtures. Run it from anywhere:
#   python3 tests/game/panels/earn/data/make_help_saves.py
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
map_saves = runpy.run_path(os.path.join(here, '..', '..', 'level_map', 'data', 'make_map_saves.py'))

level1_open = dict(map_saves['past_tutorial'], ssst=1, LevelSelect=1)
fixtures = {
    # Enough for a level skip, and two walkthrough tokens.
    'help_rich.conf': dict(level1_open, tcoin=150, TotalWalkCount=2),
    # Too few coins for a level skip (100), and no tokens.
    'help_poor.conf': dict(level1_open, tcoin=95),
    # Levels 1 to 5 finished, level 6 (downloaded) the current one, with coins and two tokens.
    'help_level6.conf': dict(map_saves['past_tutorial'], ssst=6, LevelSelect=2, tcoin=150, TotalWalkCount=2,
                             completed={'Game%d' % n: True for n in range(1, 6)},
                             **{'isWaitingTimeRemove_level_%d' % n: True for n in range(2, 7)}),
}

for name, record in fixtures.items():
    map_saves['Traits'].written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(map_saves['value'](record))
