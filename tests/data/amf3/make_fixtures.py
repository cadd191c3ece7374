#!/usr/bin/env python3
# Writes the AMF 3 test fixture (tests/data/amf3/external_save.amf) and the fuzz seeds
# (fuzz/corpus/amf3/*.amf) with a small AMF 3 writer of its own, independent of runtime/amf3, so
# that the C++ decoder is checked against bytes it did not write. It writes in the manner of the
# Flash player: string, object and traits references wherever the format allows.
#   python3 tests/data/amf3/make_fixtures.py
import struct, os, sys

class W:
    def __init__(s):
        s.out = bytearray(); s.strings = {}; s.objects = 0; s.traits = {}; s.objrefs = {}
    def u29(s, v):
        assert 0 <= v <= 0x1FFFFFFF
        if v < 0x80: s.out += bytes([v])
        elif v < 0x4000: s.out += bytes([(v >> 7) | 0x80, v & 0x7F])
        elif v < 0x200000: s.out += bytes([(v >> 14) | 0x80, ((v >> 7) & 0x7F) | 0x80, v & 0x7F])
        else: s.out += bytes([(v >> 22) | 0x80, ((v >> 15) & 0x7F) | 0x80, ((v >> 8) & 0x7F) | 0x80, v & 0xFF])
    def str_(s, t):
        b = t.encode()
        if not b: s.out += b'\x01'; return
        if t in s.strings: s.u29(s.strings[t] << 1); return
        s.strings[t] = len(s.strings); s.u29(len(b) << 1 | 1); s.out += b
    def new_obj(s, key=None):
        i = s.objects; s.objects += 1
        if key is not None: s.objrefs[key] = i
        return i
    def marker(s, m): s.out += bytes([m])
    def int_(s, i): s.marker(4); s.u29(i & 0x1FFFFFFF)
    def dbl(s, d): s.marker(5); s.out += struct.pack('>d', d)
    def string(s, t): s.marker(6); s.str_(t)
    def value(s, v):
        if v is None: s.marker(1)
        elif v is True: s.marker(3)
        elif v is False: s.marker(2)
        elif isinstance(v, int):
            if -(1 << 28) <= v < (1 << 28): s.int_(v)
            else: s.dbl(float(v))
        elif isinstance(v, float): s.dbl(v)
        elif isinstance(v, str): s.string(v)
        elif isinstance(v, list):
            if id(v) in s.objrefs: s.marker(9); s.u29(s.objrefs[id(v)] << 1); return
            s.marker(9); s.new_obj(id(v)); s.u29(len(v) << 1 | 1); s.out += b'\x01'
            for x in v: s.value(x)
        elif isinstance(v, dict):
            if id(v) in s.objrefs: s.marker(10); s.u29(s.objrefs[id(v)] << 1); return
            s.marker(10); s.new_obj(id(v))
            if ('', 'dyn') in s.traits: s.u29(s.traits[('', 'dyn')] << 2 | 1)
            else:
                s.traits[('', 'dyn')] = len(s.traits); s.u29(0x0B); s.str_('')
            for k, x in v.items(): s.str_(k); s.value(x)
            s.out += b'\x01'
        elif callable(v): v(s)
        else: raise TypeError(v)

def external_save():
    w = W()
    tries23 = [4, 5]
    def level(solved, stars, room, tries):
        def f(s):
            s.marker(10); s.new_obj()
            key = ('LevelRecord', 'sealed')
            if key in s.traits: s.u29(s.traits[key] << 2 | 1)
            else:
                s.traits[key] = len(s.traits)
                s.u29(4 << 4 | 0x03); s.str_('LevelRecord')
                for n in ('solved', 'stars', 'room', 'tries'): s.str_(n)
            for x in (solved, stars, room, tries): s.value(x)
        return f
    def date(s): s.marker(8); s.new_obj(); s.u29(1); s.out += struct.pack('>d', 1262304000000.0)
    def blob(s): s.marker(12); s.new_obj(); s.u29(4 << 1 | 1); s.out += bytes([0xDE, 0xAD, 0xBE, 0xEF])
    xml = '<room id="1"/>'
    def layout(s): s.marker(7); s.new_obj('xml'); b = xml.encode(); s.u29(len(b) << 1 | 1); s.out += b
    def layout_again(s): s.marker(7); s.u29(s.objrefs['xml'] << 1)
    def mixed(s):
        s.marker(9); s.new_obj(); s.u29(2 << 1 | 1); s.str_('label'); s.value('attic'); s.out += b'\x01'
        s.value(True); s.value(None)
    def codes(s):
        s.marker(13); s.new_obj(); s.u29(3 << 1 | 1); s.out += b'\x00'
        s.out += struct.pack('>iii', 7, -7, 1 << 30)
    def seen(s):
        s.marker(17); s.new_obj(); s.u29(2 << 1 | 1); s.out += b'\x00'
        s.value('attic'); s.value(True); s.value(3); s.value(False)
    root = {
        'Game1': level(True, 1, 'attic', [1, 2, 3]),
        'Game2': level(False, 2, 'attic', tries23),
        'Game3': level(True, 3, 'hall', tries23),
        'saved': date, 'blob': blob, 'layout': layout, 'layoutAgain': layout_again,
        'mixed': mixed, 'codes': codes, 'seen': seen,
        'hintUse_2': 4, 'puzzleskip_2': True, 'ratio': 0.25,
    }
    w.value(root)
    return bytes(w.out)

def save_like(levels):
    root = {'version': 3, 'musicOn': True, 'soundVolume': 0.75, 'playerName': 'Brindle', 'coins': 1250}
    for n in range(1, levels + 1):
        g = {'unlocked': n <= 40, 'solved': n < 35, 'stars': n % 4, 'bestTime': 30.5 + n,
             'bigScore': 300000000 + n, 'door': 'open' if n % 2 == 0 else 'closed', 'room': 'room_%d' % n,
             'note': '', 'inventory': ['item%d' % ((n + i) % 17) for i in range(6)],
             'switches': [(n * 7 + i) % 3 for i in range(12)], 'cameraPos': {'x': 12.25 * n, 'y': -3.5 * n}}
        for f in range(6): g['flag%d' % f] = (n + f) % 3 == 0
        root['Game%d' % n] = g
    for n in range(1, levels + 1):
        root['puzzleskip_%d' % n] = n % 5 == 0
        root['hintUse_%d' % n] = n % 3
    w = W(); w.value(root); return bytes(w.out)

def h(t): return bytes.fromhex(t)

root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
data_dir = os.path.join(root, 'tests', 'data', 'amf3')
corpus = os.path.join(root, 'fuzz', 'corpus', 'amf3')
os.makedirs(corpus, exist_ok=True)
open(os.path.join(data_dir, 'external_save.amf'), 'wb').write(external_save())
seeds = {
    'external_save': external_save(),
    'save_3_levels': save_like(3),
    'save_101_levels': save_like(101),
    'integers': h('09 17 01 04 00 04 7F 04 81 00 04 FF FF 7F 04 80 C0 80 00 04 BF FF FF FF 04 FF FF FF FF 04 C0 80 80 00 05 41 B0 00 00 00 00 00 00 05 C1 B0 00 00 01 00 00 00 05 41 DF FF FF FF C0 00 00'),
    'strings': h('09 0F 01 06 07') + b'bar' + h('06 00 06 0D') + b'foobar' + h('06 00 06 07') + b'qux' + h('06 02 06 04'),
    'empty_object': h('0A0B0101'),
    'sealed_object': h('0A0301'),
    'typed_objects': h('09 05 01 0A 23 07') + b'Foo' + h('03') + b'a' + h('03') + b'b' + h('04 01 04 02 0A 01 04 03 04 04'),
    'typed_dynamic': h('0A1B07') + b'Foo' + h('03') + b'a' + h('04 01 03') + b'c' + h('040501'),
    'dense_array': h('09 07 01 04 01 04 02 04 03'),
    'assoc_array': h('0903 03') + b'a' + h('04 01 01 04 02'),
    'date_and_ref': h('09 05 01 08 01 42 DF 24 A5 30 49 22 80 08 02'),
    'byte_arrays': h('09 05 01 0C 07 01 02 03 0C 02'),
    'xml': h('09 07 01 07 09') + b'<a/>' + h('0B 09') + b'<b/>' + h('0702'),
    'vectors': h('09 11 01') + h('0D 05 00 00000001 FFFFFFFF') + h('0E 03 01 FFFFFFFF') + h('0F 03 00 3FF0000000000000') + h('10 05 00 0D') + b'String' + h('06 03') + b'x' + h('06 02') + h('0D 02') + h('0E 04') + h('0F 06') + h('10 08'),
    'dictionary': h('11 05 00 06 03') + b'a' + h('04 01 04 02 06 03') + b'b',
    'cycle_record': h('0A 0B 01 09') + b'self' + h('0A 00 01'),
    'cycle_list': h('09 03 01 09 00'),
    'externalizable': h('0A 07 07') + b'Foo' + h('00'),
    'scalars': h('09 09 01 00 01 02 03'),
    'duplicate_member_cycle': h('0A 0B 01 03') + b'a' + h('09 03 01 09 02 00 01 01'),
    'dictionary_object_key': h('11 05 00 09 03 01 09 02 03 0A 0B 01 01 02'),
    'empty_member_name': h('0A 2B 01 03') + b'x' + h('01 04 01 04 02 03') + b'y' + h('04 03 01'),
    'deep_nesting': h('09 03 01') * 250 + h('09 01 01'),
    'reference_chain': h('09 0B 01 09 01 01 09 03 01 09 02 09 03 01 09 04 09 03 01 09 06 09 03 01 09 08'),
}
for name, b in seeds.items():
    open(os.path.join(corpus, name + '.amf'), 'wb').write(b)
print(len(seeds), 'seeds;', 'external_save', len(external_save()), 'bytes; save_101', len(save_like(101)))
