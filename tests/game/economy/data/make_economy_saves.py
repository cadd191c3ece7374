#!/usr/bin/env python3
# Writes the player-state files the economy driver scenarios start from (tests/scenarios/economy_*.txt,
# chest_*.txt, achieve_*.txt):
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
    # Three chests held: slot 1 a silver one already unlocked, slots 2 and 3 wooden and locked.
    'chest_unlocked.conf': dict(level1_open, tcoin=40, totalGems=2, TreasureCount=3, TotalBox=24, h=0,
                                Arr=['', 1, 1, 1], FArr=[''] + [3, 1, 2] + list(range(4, 25)), treaOpen1=True),
    # One silver chest held whose 900 s timer was started long ago (its start in the game data).
    'chest_timing.conf': dict(level1_open, tcoin=40, TreasureCount=3, TotalBox=24, Treatime=True, st=1, cf=3,
                              GArr=['', 1, 3], Arr=['', 1], FArr=[''] + [3] + list(range(2, 25))),
    'chest_timing_gamedata.conf': {'GtaotalRtime': 0, 'effctsound': True, 'bgsoundon': True, 'data': {},
                                   'OverallTime': 900, 'TGsaveTime': 1, 'timeCount': 900},
}

for name, record in fixtures.items():
    map_saves['Traits'].written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(map_saves['value'](record))
