#!/usr/bin/env python3
# Writes the game-data files that level 1's driver scenarios start from (tests/scenarios/*.txt),
# each one anonymous dynamic AMF 3 object with a small writer of its own (booleans, integers,
# texts, dense lists and nested objects; only the traits are referred back to). Run it from
# anywhere:  python3 tests/game/levels/level1/data/make_level1_saves.py
import os


def u29(v):
    if v < 0x80: return bytes([v])
    if v < 0x4000: return bytes([(v >> 7) | 0x80, v & 0x7F])
    if v < 0x200000: return bytes([(v >> 14) | 0x80, ((v >> 7) & 0x7F) | 0x80, v & 0x7F])
    return bytes([(v >> 22) | 0x80, ((v >> 15) & 0x7F) | 0x80, ((v >> 8) & 0x7F) | 0x80, v & 0xFF])


def text(t):
    b = t.encode()
    return u29(len(b) << 1 | 1) + b if b else b'\x01'


class Traits:
    written = False


def value(v):
    if v is False: return b'\x02'
    if v is True: return b'\x03'
    if isinstance(v, int): return b'\x04' + u29(v & 0x1FFFFFFF)
    if isinstance(v, str): return b'\x06' + text(v)
    if isinstance(v, list): return b'\x09' + u29(len(v) << 1 | 1) + b'\x01' + b''.join(value(x) for x in v)
    if isinstance(v, dict):
        out = b'\x0A' + (u29(0x01) if Traits.written else u29(0x0B) + text(''))
        Traits.written = True
        for k, x in v.items(): out += text(k) + value(x)
        return out + b'\x01'
    raise TypeError(v)


# A level-1 game saved in the last room with the opener in hand, the tutorial over: what is left
# is the exit.
at_exit = {'labelname': 'main4', 'saved': 'saved', 'skip1': True, 'timeCount': 0, 'Gobj10': 2,
           'obj_taken24': True, 'invShownHint': [1], 'invFrameHint': [24], 'inven1': [True, True, 24, 'i24'],
           'inven2': []}

fixtures = {
    'level1_at_exit.conf': {'GtaotalRtime': 0, 'effctsound': True, 'bgsoundon': True, 'data': {}, 'Game1': at_exit},
}

here = os.path.dirname(os.path.abspath(__file__))
for name, record in fixtures.items():
    Traits.written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(value(record))
