#!/usr/bin/env python3
# Writes the player-state files the popups' driver scenarios start from (tests/scenarios/popups_*.txt),
# each one anonymous dynamic AMF 3 object, with the AMF 3 writer of the save-file fixtures
# (tests/data/saves/make_saves.py). Run it from anywhere:
#   python3 tests/game/shell/data/make_popup_saves.py
import os

here = os.path.dirname(os.path.abspath(__file__))
ns = {}
writer = os.path.join(here, '..', '..', '..', 'data', 'saves', 'make_saves.py')
exec(open(writer).read().split('\ndef stars')[0], ns)
amf = ns['amf']

past_tutorial = {'tcoin': 0, 'TutorialVar': True, 'TutorialVar1': True, 'TutorialVar4': True, 'BgnGameData': True,
                 'data': {}, 'ssst': 1, 'LevelSelect': 1}


def finished(levels):
    return {'Game%d' % n: True for n in levels}


fixtures = {
    # The first map's ten finals done (the flag the completion record leaves), never asked to rate.
    'rating_due.conf': dict(past_tutorial, NotRated=False, PromoStart=True),
    # The finals of the first map's ten sections finished but not level 1, no rating to ask:
    # finishing level 1 completes the first map and brings its promotion (and no chest: eleven
    # finished levels).
    'promo_due.conf': dict(past_tutorial, NotRated=True, completed=finished((5, 10, 15, 19, 23, 27, 32, 37, 42, 45))),
    # Three levels finished but level 1: finishing it is the fourth, which gives the first chest.
    'chest_first.conf': dict(past_tutorial, NotRated=True, completed=finished(range(2, 5))),
    # Seven levels finished but level 1, the first chest held and its message answered: finishing
    # level 1 gives the second chest, a wooden one, with no message.
    'chest_second.conf': dict(past_tutorial, NotRated=True, completed=finished(range(2, 9)), TreasureCount=1,
                              TreasurePanelVar=True, Arr=['', 1], TreasureAchieve4=True),
    # Nineteen levels finished but level 1 and four chests held, the first-chest message answered:
    # finishing level 1 gives the fifth chest, a golden one, and the full-slots message.
    'chest_fifth.conf': dict(past_tutorial, NotRated=True, completed=finished(range(2, 21)), TreasureCount=4,
                             TreasurePanelVar=True, Arr=['', 1, 1, 1, 1],
                             **{'TreasureAchieve%d' % m: True for m in (4, 8, 12, 16)}),
}

for name, record in fixtures.items():
    with open(os.path.join(here, name), 'wb') as f:
        f.write(amf(record))
