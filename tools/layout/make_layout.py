#!/usr/bin/env python3
"""The one layout generator: writes a package's symbols and tables from its layout description.

    python3 tools/layout/make_layout.py assets/layout/Caskel_1.json ...   # writes assets/packages/<package>/
    python3 tools/layout/make_layout.py --out DIR DESCRIPTION ...         # writes DIR/<package>/ instead
    python3 tools/layout/make_layout.py --check DESCRIPTION ...           # exit 1 unless the committed
                                                                          # package is what it writes

The format is docs/layout.md. Kits shared by every description are in tools/layout/kits.json.
Only the files a description names are written; package.json, sounds and symbols it does not name
are left as they are.
"""
import argparse
import copy
import filecmp
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SHARED_KITS = os.path.join(HERE, 'kits.json')
MIN_CAPTION = 12      # px at the stage's 800 x 480
MAX_KIT_DEPTH = 16
BOX_KEYS = ('rect', 'ellipse', 'box')
POINT_KEYS = ('line', 'polygon')


class LayoutError(Exception):
    pass


def tidy(v):
    """Numbers as the package files keep them: whole numbers without a fraction, others to 3 places."""
    if isinstance(v, float):
        r = round(v, 3)
        return int(r) if r == int(r) else r
    if isinstance(v, list):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v


def dumps(obj):
    return json.dumps(tidy(obj), indent=1, ensure_ascii=False) + '\n'


class Symbol:
    """Expands one symbol of a description into the package format."""

    def __init__(self, name, definition, kits):
        self.name, self.d, self.kits = name, definition, kits
        self.labels = definition.get('labels', {})
        self.frames = definition.get('frames', 1)

    def fail(self, msg):
        raise LayoutError('symbol %s: %s' % (self.name, msg))

    def frame(self, v):
        if isinstance(v, str):
            if v not in self.labels:
                self.fail('no label "%s"' % v)
            return self.labels[v]
        if not isinstance(v, int):
            self.fail('a frame must be a number or a label, not %r' % (v,))
        return v

    def span(self, v):
        """`frames` as the package wants it: n or [first, last], labels resolved."""
        if isinstance(v, list):
            if len(v) != 2:
                self.fail('a frame span is [first, last], not %r' % (v,))
            a, b = self.frame(v[0]), self.frame(v[1])
            return a if a == b else [a, b]
        return self.frame(v)

    @staticmethod
    def bounds_of(span):
        return (span, span) if isinstance(span, int) else (span[0], span[1])

    def value(self, v, params, kit):
        """A kit's "$name" replaced by the use's `with`, else the outer kit's, else the kit's defaults."""
        if isinstance(v, str) and v.startswith('$') and len(v) > 1 and kit is not None:
            key = v[1:]
            for table in params:
                if key in table:
                    return table[key]
            self.fail('kit %s: nothing given for "%s"' % (kit, v))
        if isinstance(v, list):
            return [self.value(x, params, kit) for x in v]
        if isinstance(v, dict):
            return {k: self.value(x, params, kit) for k, x in v.items()}
        return v

    def look(self, items, depth=0, place=None, params=(), outer=None, kit=None):
        """Look items with kits expanded, per-frame lists unrolled, kit values and labels resolved."""
        out = []
        for item in items:
            item = {k: self.value(v, params, kit) for k, v in copy.deepcopy(item).items()}
            span = self.span(item.pop('frames')) if 'frames' in item else None
            if outer is not None:
                if span is None:
                    span = outer
                else:
                    a, b = self.bounds_of(span)
                    c, d = self.bounds_of(outer)
                    a, b = max(a, c), min(b, d)
                    if a > b:
                        continue
                    span = a if a == b else [a, b]
            if 'kit' in item:
                out += self.use_kit(item, depth, place, params, span)
                continue
            listed = [k for k in ('picture', 'caption') if isinstance(item.get(k), list)]
            if listed:
                out += self.per_frame(item, listed[0], span, depth, place)
                continue
            if any(item.get(k) == '' for k in ('caption', 'picture')):
                continue  # a kit's words or picture left empty
            if place:
                item = self.moved(item, place)
            if 'caption' in item and item.get('size', 12) < MIN_CAPTION:
                self.fail('caption "%s" is %s px; the least is %d' % (item['caption'], item.get('size', 12), MIN_CAPTION))
            if span is not None:
                item['frames'] = span
            out.append(item)
        return out

    def per_frame(self, item, key, span, depth, place):
        first = self.frame(item.pop('firstFrame', 1))
        values = item.pop(key)
        fallbacks = item.pop('fallback', None)
        rows = []
        for i, v in enumerate(values):
            if not v:
                continue
            f = first + i
            if span is not None:
                a, b = self.bounds_of(span)
                if not a <= f <= b:
                    continue
            one = dict(item)
            one[key] = v
            if isinstance(fallbacks, list) and i < len(fallbacks) and fallbacks[i]:
                one['fallback'] = fallbacks[i]
            elif isinstance(fallbacks, str):
                one['fallback'] = fallbacks
            one['frames'] = f
            rows.append(one)
        return self.look(rows, depth, place)

    def use_kit(self, use, depth, place, params, span):
        name = use['kit']
        if depth >= MAX_KIT_DEPTH:
            self.fail('kit %s: kits nest deeper than %d' % (name, MAX_KIT_DEPTH))
        if name not in self.kits:
            self.fail('no kit "%s"' % name)
        k = self.kits[name]
        w, h = k.get('size', [100, 100])
        if 'box' in use:
            x, y, bw, bh = use['box']
            sx, sy = bw / w, bh / h
        else:
            x, y = use.get('at', [0, 0])
            sx = sy = use.get('scale', 1)
        inner = (x, y, sx, sy)
        if place:  # the kit's place inside the outer kit's place
            px, py, psx, psy = place
            inner = (px + x * psx, py + y * psy, sx * psx, sy * psy)
        tables = (use.get('with', {}),) + tuple(params) + (k.get('defaults', {}),)
        return self.look(k['look'], depth + 1, inner, tables, span, name)

    @staticmethod
    def moved(item, place):
        x, y, sx, sy = place
        item = dict(item)
        for key in BOX_KEYS:
            if key in item:
                bx, by, bw, bh = item[key]
                item[key] = [x + bx * sx, y + by * sy, bw * sx, bh * sy]
        for key in POINT_KEYS:
            if key in item:
                item[key] = [[x + px * sx, y + py * sy] for px, py in item[key]]
        if 'caption' in item:
            item['size'] = item.get('size', 12) * min(sx, sy)
        return item

    def build(self):
        out = {}
        for key, value in self.d.items():
            if key == 'look':
                out['look'] = self.look(value)
            elif key == 'children':
                kids = []
                for c in value:
                    c = dict(c)
                    if 'frames' in c:
                        c['frames'] = self.span(c['frames'])
                    kids.append(c)
                out['children'] = kids
            elif key == 'stops':
                out['stops'] = sorted(set(self.frame(f) for f in value))
            else:
                out[key] = value
        return out


def load_json(path):
    try:
        with open(path, encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise LayoutError('%s: %s' % (path, e))


def generate(description_path, out_root):
    """Writes the package of one description under out_root/<package>/; returns the files written."""
    d = load_json(description_path)
    if not isinstance(d, dict) or not isinstance(d.get('package'), str):
        raise LayoutError('%s: a description is an object with a "package" name' % description_path)
    kits = dict(load_json(SHARED_KITS).get('kits', {})) if os.path.exists(SHARED_KITS) else {}
    kits.update(d.get('kits', {}))
    written = []
    folder = os.path.join(out_root, d['package'])
    for sub, entries, build in (('symbols', d.get('symbols', {}), lambda n, v: Symbol(n, v, kits).build()),
                                ('tables', d.get('tables', {}), lambda n, v: v)):
        if entries:
            os.makedirs(os.path.join(folder, sub), exist_ok=True)
        for name in sorted(entries):
            rel = os.path.join(sub, name + '.json')
            text = dumps(build(name, entries[name]))
            with open(os.path.join(folder, rel), 'w', encoding='utf-8', newline='\n') as f:
                f.write(text)
            written.append(rel)
    return d['package'], written


def check(description_path, packages_root=None):
    """Generates twice into temporary folders; both runs and the committed package must agree."""
    problems = []
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        package, files = generate(description_path, a)
        generate(description_path, b)
        committed = os.path.join(packages_root or os.path.join(ROOT, 'assets', 'packages'), package)
        for rel in files:
            first, second = os.path.join(a, package, rel), os.path.join(b, package, rel)
            if not filecmp.cmp(first, second, shallow=False):
                problems.append('%s: two runs wrote different bytes' % rel)
            mine = os.path.join(committed, rel)
            if not os.path.exists(mine):
                problems.append('%s: not committed' % rel)
            elif not filecmp.cmp(first, mine, shallow=False):
                problems.append('%s: the committed file is not what the generator writes' % rel)
    for p in problems:
        print('%s: %s' % (package, p), file=sys.stderr)
    if not problems:
        print('%s: %d files as generated' % (package, len(files)))
    return not problems


def main(argv):
    ap = argparse.ArgumentParser(description='Writes packages from their layout descriptions.')
    ap.add_argument('descriptions', nargs='+')
    ap.add_argument('--out', help='folder to write <package>/ into (default: assets/packages)')
    ap.add_argument('--check', action='store_true', help='compare with the committed packages instead of writing')
    args = ap.parse_args(argv)
    try:
        if args.check:
            return 0 if all([check(p) for p in args.descriptions]) else 1
        for p in args.descriptions:
            package, files = generate(p, args.out or os.path.join(ROOT, 'assets', 'packages'))
            print('%s: wrote %d files' % (package, len(files)))
    except LayoutError as e:
        print('layout: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
