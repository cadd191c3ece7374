"""The layout generator's expansions and refusals, on small descriptions."""
import json
import os
import tempfile
import unittest

import make_layout as ml


def build(symbol, kits=None):
    return ml.Symbol('S', symbol, kits or {}).build()


KITS = {
    'plate': {'size': [10, 20], 'defaults': {'fill': '#111111', 'word': ''},
              'look': [{'rect': [0, 0, 10, 20], 'fill': '$fill'},
                       {'caption': '$word', 'box': [0, 5, 10, 10], 'size': 12}]},
    'two': {'size': [100, 100], 'look': [{'kit': 'plate', 'at': [50, 0], 'with': {'fill': '$tone'}}]},
}


class Expansion(unittest.TestCase):
    def test_kit_is_scaled_into_its_box_with_given_and_default_values(self):
        out = build({'look': [{'kit': 'plate', 'box': [100, 50, 20, 60], 'with': {'word': 'hi'}}]}, KITS)
        self.assertEqual(out['look'][0], {'rect': [100, 50, 20, 60], 'fill': '#111111'})
        self.assertEqual(out['look'][1], {'caption': 'hi', 'box': [100, 65, 20, 30], 'size': 24})

    def test_nested_kits_pass_values_down_and_empty_words_draw_nothing(self):
        out = build({'look': [{'kit': 'two', 'at': [1, 2], 'with': {'tone': '#222222'}}]}, KITS)
        self.assertEqual(out['look'], [{'rect': [51, 2, 10, 20], 'fill': '#222222'}])

    def test_per_frame_lists_and_labels(self):
        sym = {'frames': 4, 'labels': {'open': 3},
               'look': [{'picture': ['a', '', 'c'], 'fallback': ['A', '', 'C'], 'box': [0, 0, 5, 5], 'firstFrame': 2},
                        {'rect': [0, 0, 1, 1], 'frames': ['open', 4]}],
               'children': [{'name': 'x', 'symbol': 'Y', 'frames': 'open'}],
               'stops': ['open', 1, 1]}
        out = build(sym)
        self.assertEqual(out['look'][0], {'picture': 'a', 'box': [0, 0, 5, 5], 'fallback': 'A', 'frames': 2})
        self.assertEqual(out['look'][1]['frames'], 4)
        self.assertEqual(out['look'][2]['frames'], [3, 4])
        self.assertEqual(out['children'][0]['frames'], 3)
        self.assertEqual(out['stops'], [1, 3])

    def test_a_kit_used_on_some_frames_keeps_only_its_items_on_them(self):
        kits = {'k': {'size': [1, 1], 'look': [{'rect': [0, 0, 1, 1]}, {'rect': [0, 0, 1, 1], 'frames': [4, 6]}]}}
        out = build({'frames': 9, 'look': [{'kit': 'k', 'frames': [2, 4]}]}, kits)
        self.assertEqual([i['frames'] for i in out['look']], [[2, 4], 4])

    def test_refusals_name_the_symbol_and_the_cause(self):
        for sym, kits, cause in [
                ({'look': [{'caption': 'tiny', 'box': [0, 0, 9, 9], 'size': 10}]}, {}, 'the least is 12'),
                ({'look': [{'kit': 'plate', 'box': [0, 0, 5, 10], 'with': {'word': 'x'}}]}, KITS, 'the least is 12'),
                ({'look': [{'kit': 'nope'}]}, {}, 'no kit "nope"'),
                ({'look': [{'kit': 'two'}]}, KITS, 'nothing given for "$tone"'),
                ({'look': [{'rect': [0, 0, 1, 1], 'frames': 'shut'}]}, {}, 'no label "shut"'),
                ({'look': [{'kit': 'loop'}]}, {'loop': {'look': [{'kit': 'loop'}]}}, 'nest deeper')]:
            with self.assertRaises(ml.LayoutError) as e:
                build(sym, kits)
            self.assertIn('symbol S', str(e.exception))
            self.assertIn(cause, str(e.exception))


class Writing(unittest.TestCase):
    def test_writes_named_files_only_and_the_same_bytes_twice(self):
        desc = {'package': 'Tiny', 'symbols': {'B': {'look': [{'rect': [0, 0, 0.5, 2.0]}]}}, 'tables': {'t': {'k': 1}}}
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'Tiny.json')
            with open(path, 'w') as f:
                json.dump(desc, f)
            runs = []
            for n in ('a', 'b'):
                _, files = ml.generate(path, os.path.join(d, n))
                self.assertEqual(files, [os.path.join('symbols', 'B.json'), os.path.join('tables', 't.json')])
                with open(os.path.join(d, n, 'Tiny', 'symbols', 'B.json'), 'rb') as f:
                    runs.append(f.read())
            self.assertEqual(runs[0], runs[1])
            self.assertEqual(json.loads(runs[0]), {'look': [{'rect': [0, 0, 0.5, 2]}]})

    def test_check_finds_a_hand_edit_and_a_missing_file(self):
        desc = {'package': 'Tiny', 'symbols': {'A': {}, 'B': {'look': [{'rect': [0, 0, 1, 1]}]}}}
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'Tiny.json')
            with open(path, 'w') as f:
                json.dump(desc, f)
            ml.generate(path, d)
            self.assertTrue(ml.check(path, d))
            with open(os.path.join(d, 'Tiny', 'symbols', 'B.json'), 'a') as f:
                f.write(' ')
            self.assertFalse(ml.check(path, d))
            ml.generate(path, d)
            os.remove(os.path.join(d, 'Tiny', 'symbols', 'A.json'))
            self.assertFalse(ml.check(path, d))

    def test_a_broken_description_is_an_error_not_a_crash(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'Bad.json')
            with open(path, 'w') as f:
                f.write('{"package": ')
            with self.assertRaises(ml.LayoutError):
                ml.generate(path, d)
            self.assertEqual(ml.main([path, '--out', d]), 1)


if __name__ == '__main__':
    unittest.main()
