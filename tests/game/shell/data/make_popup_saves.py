#!/usr/bin/env python3
# Writes the player-state files the popups' driver scenarios start from (tests/scenarios/popups_*.txt),
# each one anonymous dynamic AMF 3 object, with a small writer of its own (booleans, integers, texts,
# dense arrays and nested objects; only the traits are referred back to). Run it from anywhere:
#   python3 tests/game/shell/data/make_popup_saves.py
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


past_tutorial = {'tcoin': 0, 'TutorialVar': True, 'TutorialVar1': True, 'TutorialVar4': True, 'BgnGameData': True,
                 'data': {}, 'ssst': 1, 'LevelSelect': 1}


def finished(levels):
    return {'Game%d' % n: True for n in levels}


fixtures = {
    # The first map's ten finals done (the flag the completion record leaves), never asked to rate.
    'rating_due.conf': dict(past_tutorial, NotRated=False, PromoStart=True),
    # Three levels finished but level 1: finishing it is the fourth, which gives the first chest.
    'chest_first.conf': dict(past_tutorial, NotRated=True, completed=finished(range(2, 5))),
    # Nineteen levels finished but level 1 and four chests held, the first-chest message answered:
    # finishing level 1 gives the fifth chest, a golden one, and the full-slots message.
    'chest_fifth.conf': dict(past_tutorial, NotRated=True, completed=finished(range(2, 21)), TreasureCount=4,
                             TreasurePanelVar=True, Arr=['', 1, 1, 1, 1],
                             **{'TreasureAchieve%d' % m: True for m in (4, 8, 12, 16)}),
}

here = os.path.dirname(os.path.abspath(__file__))
for name, record in fixtures.items():
    Traits.written = False
    with open(os.path.join(here, name), 'wb') as f:
        f.write(value(record))
