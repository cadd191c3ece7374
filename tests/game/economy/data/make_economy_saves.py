#!/usr/bin/env python3
# Writes the player-state files the economy driver scenarios start from (tests/scenarios/economy_*.txt):
# past the tutorial, level 1 open, and a wallet of their own. It uses the AMF 3 writer of the
# level map's fixtures. Run it from anywhere:
#   python3 tests/game/economy/data/make_economy_saves.py
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
map_saves = runpy.run_path(os.path.join(here, '..', '..', 'panels', 'level_map', 'data', 'make_map_saves.py'))

level1_open = dict(map_saves['past_tutorial'], ssst=1, LevelSelect=1)
fixtures = {
    # Coins enough for a conversion and a skip pack, no gems, no tokens.
    'economy_coins.conf': dict(level1_open, tcoin=300, totalGems=0),
}

for name, record in fixtures.items():
    map_saves['Traits'].written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(map_saves['value'](record))
