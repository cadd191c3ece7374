#!/usr/bin/env python3
# Writes the player-state files the level map's driver scenarios start from
# (tests/scenarios/level_map_*.txt), each one anonymous dynamic AMF 3 object, with a small writer
# of its own (booleans, integers, texts, dense lists and nested objects; only the traits are referred
# back to) that the other scenario fixtures borrow. Run it from anywhere:
#   python3 tests/game/panels/level_map/data/make_map_saves.py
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
    # The first object carries the anonymous dynamic traits inline; later ones refer back to them.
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


FINALS = [5, 10, 15, 19, 23, 27, 32, 37, 42, 45]
past_tutorial = {'tcoin': 0, 'TutorialVar': True, 'TutorialVar1': True, 'TutorialVar4': True, 'NotRated': True,
                 'BgnGameData': True, 'data': {}}

fixtures = {
    # Level 1 finished, level 2 open (as the completion record leaves them), section 1 current.
    'map_level1_done.conf': dict(past_tutorial, ssst=1, LevelSelect=1, completed={'Game1': True},
                                 isWaitingTimeRemove_level_2=True),
    # The ten finals of the first map finished: map 2 without its cover, levels 46 and 47 open.
    'map_first_done.conf': dict(past_tutorial, ssst=45, LevelSelect=10, GameCompleted1=True,
                                completed={'Game%d' % n: True for n in FINALS},
                                isWaitingTimeRemove_level_46=True, isWaitingTimeRemove_level_47=True),
    # The game-data file beside them. A file counts only with its key `tcoin` (player state) or
    # `GtaotalRtime` (game data).
    'map_game.conf': {'GtaotalRtime': 86401, 'effctsound': True, 'bgsoundon': False, 'data': {}},
}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, record in fixtures.items():
        Traits.written = False
        with open(os.path.join(here, name), 'wb') as f:
            f.write(value(record))
