#!/usr/bin/env python3
# Writes the save-file fixtures of tests/game/progress/save_files_test.cpp with a small AMF 3 writer
# of its own (not the game's encoder), which uses the string, object and traits reference tables
# wherever the format allows, as other AMF 3 writers do. Run it from anywhere:
#   python3 tests/data/saves/make_saves.py
# Each file is one anonymous dynamic object; the expected contents are spelled out in the test.
import os, struct


class Writer:
    def __init__(self):
        self.out = bytearray()
        self.strings = {}   # text -> index in the string table
        self.objects = {}   # id(python object) -> index in the object table
        self.count = 0      # objects, lists included, in the order they were first written
        self.dyn_traits = None

    def u29(self, v):
        if v < 0x80: self.out += bytes([v])
        elif v < 0x4000: self.out += bytes([(v >> 7) | 0x80, v & 0x7F])
        elif v < 0x200000: self.out += bytes([(v >> 14) | 0x80, ((v >> 7) & 0x7F) | 0x80, v & 0x7F])
        else: self.out += bytes([(v >> 22) | 0x80, ((v >> 15) & 0x7F) | 0x80, ((v >> 8) & 0x7F) | 0x80, v & 0xFF])

    def text(self, t):
        b = t.encode()
        if not b:
            self.out += b'\x01'
        elif t in self.strings:
            self.u29(self.strings[t] << 1)
        else:
            self.strings[t] = len(self.strings)
            self.u29(len(b) << 1 | 1)
            self.out += b

    def reference(self, marker, v):
        self.out.append(marker)
        if id(v) in self.objects:
            self.u29(self.objects[id(v)] << 1)
            return True
        self.objects[id(v)] = self.count
        self.count += 1
        return False

    def value(self, v):
        if v is None: self.out.append(0x01)
        elif v is False: self.out.append(0x02)
        elif v is True: self.out.append(0x03)
        elif isinstance(v, int) and -(1 << 28) <= v < (1 << 28):
            self.out.append(0x04); self.u29(v & 0x1FFFFFFF)
        elif isinstance(v, (int, float)):
            self.out.append(0x05); self.out += struct.pack('>d', float(v))
        elif isinstance(v, str):
            self.out.append(0x06); self.text(v)
        elif isinstance(v, list):
            if self.reference(0x09, v): return
            self.u29(len(v) << 1 | 1); self.out += b'\x01'
            for x in v: self.value(x)
        elif isinstance(v, dict):
            if self.reference(0x0A, v): return
            if self.dyn_traits is None:
                self.dyn_traits = 0
                self.u29(0x0B); self.text('')   # inline traits: dynamic, no sealed members, anonymous
            else:
                self.u29(self.dyn_traits << 2 | 1)
            for k, x in v.items():
                self.text(k); self.value(x)
            self.out += b'\x01'
        else:
            raise TypeError(v)


def amf(record):
    w = Writer()
    w.value(record)
    return bytes(w.out)


def stars(*first):
    return [''] + list(first) + [0] * (101 - len(first))


completed = {'Game1': True, 'Game2': True}
runs = [1, 2, 3]
level1 = {'room': 'attic', 'solved': True, 'tries': 3}
level2 = {'room': 'hall', 'solved': False, 'tries': 1}

fixtures = {
    # player state without its validity marker
    'no_tcoin.conf': {'totalGems': 7, 'ssst': 12, 'TutorialVar': True, 'data': {}},
    # game data the daily clock never wrote into
    'no_gtaotalrtime.conf': {'effctsound': False, 'Game3': {'room': 'hall'}, 'data': {}},
    # player state from before the game-data file: no BgnGameData, old game-data keys in it
    'old_player_state.conf': {'tcoin': 40, 'effctsound': False, 'bgsoundon': False, 'GtaotalRtime': 500.5,
                              'GofferTimeFinish': False, 'GsaveTime': 1.7e12, 'TGsaveTime': 1.6e12,
                              'OverallTime': 3600.0, 'timeCount': 30, 'Game2': {'room': 'attic', 'tries': 2},
                              'data': {}},
    # keys this game does not know, and a key that nobody reads
    'unknown_keys.conf': {'tcoin': 15, 'futureFlag': True, 'futureRecord': {'a': [1, 2]}, 'RateConfirm': True,
                          'data': {}},
    # integer keys written as doubles, and a real key written as an integer
    'doubles.conf': {'tcoin': 120.0, 'totalGems': 3.0, 'ssst': 7.0, 'puzzleskip_5': 2.0, 'frame_select': 2.0,
                     'TotalHintCount': 4, 'BgnGameData': True},
    # values that would become indices or names, out of range
    'out_of_range.conf': {'tcoin': 5, 'ssst': 500, 'frame_select': 9, 'TotalBox': -1, 'StarArray': ['', 1, 2],
                          'BgnGameData': True},
    'out_of_range_game.conf': {'GtaotalRtime': 10.0, 'timeCount': -4},
    # written with the reference tables: repeated texts (also a key's text as a value), one record
    # under two keys, one list under two keys, shared traits
    'referenced_player.conf': {'tcoin': 300, 'totalGems': 12, 'name_select': 'Brindle', 'CurChange': 'Brindle',
                               'news_version': 'tcoin', 'completed': completed, 'data': completed,
                               'AchieveShow1': runs, 'TAchieveShow1': runs, 'isAllreadyEnter_level_3': True,
                               'isAllreadyEnter_level_4': True, 'StarArray': stars(3, 2), 'BgnGameData': True},
    'referenced_game.conf': {'GtaotalRtime': 100.0, 'effctsound': False, 'Game1': level1, 'Game2': level2,
                             'Game5': level1, 'data': {}},
    # what a run leaves after saving coins, a level's record and a per-level flag (driver scenarios)
    'restore_player.conf': {'tcoin': 75, 'totalGems': 4, 'ssst': 3, 'isAllreadyEnter_level_3': True,
                            'BgnGameData': True, 'data': {}},
    'restore_game.conf': {'GtaotalRtime': 86401.0, 'effctsound': True, 'bgsoundon': False,
                          'Game3': {'room': 'attic', 'door': 'open'}, 'data': {}},
    # a player past the first run of the promotion, promotion 1 cached before (driver scenarios)
    'promo_seen_player.conf': {'tcoin': 10, 'Entry1': True, 'CurChange': '1', 'BgnGameData': True, 'data': {}},
    # an older player state left on shared storage, replaced by the move
    'stale_player.conf': {'tcoin': 5, 'BgnGameData': True, 'data': {}},
}

here = os.path.dirname(os.path.abspath(__file__))
for name, record in fixtures.items():
    with open(os.path.join(here, name), 'wb') as f:
        f.write(amf(record))
good = amf({'tcoin': 90, 'ssst': 4, 'name_select': 'Brindle', 'BgnGameData': True})
with open(os.path.join(here, 'truncated.conf'), 'wb') as f:
    f.write(good[:len(good) // 2])   # a write cut short
with open(os.path.join(here, 'empty.conf'), 'wb') as f:
    pass                             # created at a first start, before the first save
print(len(fixtures) + 2, 'fixtures written to', here)
