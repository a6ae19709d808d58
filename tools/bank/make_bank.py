#!/usr/bin/env python3
"""Writes the question bank's tables from the sources beside this file.

    tools/bank/make_bank.py [assets-dir]      default: <repo>/assets

Reads idioms.txt and poems.txt and writes Json/TableIdiomInfo, Json/TableAncientPoetry and the answer
tables: the full bank (every kind) for the default table and the profile Pelvane, the poetry bank
for the profile Faldine. The order of the questions and the place of the right answer are fixed by a
seed, so running it twice writes the same files. Refuses (and writes nothing) when a source breaks a
rule the game or the player relies on. Standard library only.
"""

import json
import os
import random
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 20240613

# The voice-over of row n of a table is Audio/LevelAudio<tag><n>.mp3 under the profile's media folder.
FULL_BANK_AUDIO = 'q'
POETRY_BANK_AUDIO = 'p'

# Profiles with a table of their own; the others play the default table, which is the full bank.
FULL_BANK_PROFILES = ['Pelvane']
POETRY_BANK_PROFILES = ['Faldine']


class SourceError(Exception):
    pass


def source_lines(name):
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.strip() and not line.startswith('#'):
                yield number, line


def picture_name(pinyin):
    """"duì niú tán qín" -> "dui_niu_tan_qin": an ASCII file name a download URL can carry."""
    plain = unicodedata.normalize('NFD', pinyin)
    plain = ''.join(c for c in plain if not unicodedata.combining(c)).replace('ü', 'v')
    return '_'.join(re.findall(r'[a-z]+', plain.lower()))


def read_idioms():
    idioms, questions = [], []
    for number, line in source_lines('idioms.txt'):
        parts = line.split('|')
        if len(parts) < 3:
            raise SourceError('idioms.txt:%d: needs text|pinyin|explanation' % number)
        text, pinyin, explain = parts[:3]
        iid = len(idioms) + 1
        if len(pinyin.split()) != len(text):
            raise SourceError('idioms.txt:%d: %s needs one pinyin syllable per character' % (number, text))
        if text in explain:
            raise SourceError('idioms.txt:%d: the explanation of %s names it' % (number, text))
        idioms.append({'ID': iid, 'Text': text, 'PinYin': pinyin, 'Explain': explain})
        for q in parts[3:]:
            m = re.fullmatch(r'([12]):(\S+)', q)
            if not m:
                raise SourceError('idioms.txt:%d: question %r is not "1:<wrong>" or "2:<wrong>"' % (number, q))
            kind, wrong = int(m.group(1)), m.group(2)
            if wrong == text or len(wrong) != 4:
                raise SourceError('idioms.txt:%d: the wrong choice %r of %s must be another idiom' % (number, wrong, text))
            questions.append({'Type': kind, 'TitleText': str(iid), 'right': text, 'wrong': wrong,
                              'Picture': picture_name(pinyin) if kind == 2 else '', 'source': 'idioms.txt:%d' % number})
    return idioms, questions


def read_poems():
    poems, questions = [], []
    for number, line in source_lines('poems.txt'):
        parts = line.split('|')
        if len(parts) < 6:
            raise SourceError('poems.txt:%d: needs title|author|four lines' % number)
        pid = len(poems) + 1
        lines = parts[2:6]
        poems.append({'ID': pid, 'Name': parts[0], 'Author': parts[1], 'TheFirst': lines[0],
                      'TheSecond': lines[1], 'TheThird': lines[2], 'TheFourth': lines[3]})
        for order, q in enumerate(parts[6:]):
            m = re.fullmatch(r'([1-4]):(\S+)', q)
            if not m:
                raise SourceError('poems.txt:%d: question %r is not "<line>:<wrong line>"' % (number, q))
            k, wrong = int(m.group(1)), m.group(2)
            right = lines[k - 1]
            # The blank shows the length and the last character of the missing line.
            if wrong == right or len(wrong) != len(right) or wrong[-1] != right[-1]:
                raise SourceError('poems.txt:%d: the wrong line %r must differ from %r and keep its length and '
                                  'last character' % (number, wrong, right))
            if wrong in lines:
                raise SourceError('poems.txt:%d: the wrong line %r is a line of the poem' % (number, wrong))
            questions.append({'Type': 3, 'TitleText': '%d-%d' % (pid, k), 'right': right, 'wrong': wrong,
                              'Picture': '', 'order': order, 'source': 'poems.txt:%d' % number})
    return poems, questions


def check_unique(questions):
    """A question repeats another when it shows the same prompt or offers the same two choices."""
    prompts, pairs = {}, {}
    for q in questions:
        for index, key in ((prompts, (q['Type'], q['TitleText'], q['Picture'])),
                           (pairs, (q['Type'], frozenset((q['right'], q['wrong']))))):
            if key in index:
                raise SourceError('%s repeats the question of %s' % (q['source'], index[key]))
            index[key] = q['source']


def spread(groups):
    """Merges lists so that each is spread evenly over the result, keeping each list's order."""
    keyed = []
    for g, items in enumerate(groups):
        for i, item in enumerate(items):
            keyed.append(((i + 0.5) / len(items), g, item))
    return [item for _, _, item in sorted(keyed, key=lambda k: (k[0], k[1]))]


def answer_places(count, rng):
    """Right answers on choice 1 or 2, as evenly as possible, never more than three alike in a row;
    the first on choice 1, where the first guide step points."""
    left = {1: (count + 1) // 2, 2: count // 2}
    places = []
    for i in range(count):
        options = [c for c in (1, 2) if left[c] > 0 and places[-3:] != [c] * 3]
        if i == 0:
            options = [1]
        elif not options:  # only one choice is left: a run at the very end cannot be helped
            options = [c for c in (1, 2) if left[c] > 0]
        # Lean towards the choice with more left, so the end needs no long run to balance.
        pick = rng.choices(options, weights=[left[c] for c in options])[0]
        places.append(pick)
        left[pick] -= 1
    return places


def rows(questions, audio, rng):
    table = {}
    for n, (q, place) in enumerate(zip(questions, answer_places(len(questions), rng)), 1):
        first, second = (q['right'], q['wrong']) if place == 1 else (q['wrong'], q['right'])
        table[str(n)] = {'ID': n, 'Type': q['Type'], 'TitleText': q['TitleText'], 'Select1': first,
                         'Select2': second, 'CorrectAnswer': [place], 'Picture': q['Picture'], 'Audio': audio}
    return table


def poem_order(questions, rng):
    """One question of every poem before the second question of any, so a poem does not come back soon."""
    rounds = {}
    for q in questions:
        rounds.setdefault(q['order'], []).append(q)
    ordered = []
    for r in sorted(rounds):
        # The poems every pupil knows (the original rows) come first.
        known = [q for q in rounds[r] if int(q['TitleText'].split('-')[0]) <= 28]
        newer = [q for q in rounds[r] if int(q['TitleText'].split('-')[0]) > 28]
        rng.shuffle(known)
        rng.shuffle(newer)
        ordered += known + newer
    return ordered


def build():
    idioms, idiom_questions = read_idioms()
    poems, poem_questions = read_poems()
    check_unique(idiom_questions + poem_questions)
    rng = random.Random(SEED)
    explain = [q for q in idiom_questions if q['Type'] == 1]
    pictures = [q for q in idiom_questions if q['Type'] == 2]
    names = [q['Picture'] for q in pictures]
    if len(set(names)) != len(names):
        raise SourceError('two picture idioms share a picture name')
    # The first question is the guide's and stays the first idiom; the well-known idioms (the
    # original rows) come before the newer ones.
    first, explain = explain[0], explain[1:]
    known = [q for q in explain if int(q['TitleText']) <= 44]
    newer = [q for q in explain if int(q['TitleText']) > 44]
    rng.shuffle(known)
    rng.shuffle(newer)
    rng.shuffle(pictures)
    poetry = poem_order(poem_questions, rng)
    full = [first] + spread([known + newer, poetry, pictures])
    tables = {'TableIdiomInfo': {str(r['ID']): r for r in idioms},
              'TableAncientPoetry': {str(r['ID']): r for r in poems}}
    full_rows = rows(full, FULL_BANK_AUDIO, rng)
    poetry_rows = rows(poetry, POETRY_BANK_AUDIO, rng)
    tables['TableAnswerInfo'] = full_rows
    for p in FULL_BANK_PROFILES:
        tables['TableAnswerInfo_' + p] = full_rows
    for p in POETRY_BANK_PROFILES:
        tables['TableAnswerInfo_' + p] = poetry_rows
    return tables, {'explain': len(explain) + 1, 'picture': len(pictures), 'poetry': len(poetry)}


def write_table(path, table):
    # One row per line, as the other tables are written.
    body = ',\n'.join('  %s: %s' % (json.dumps(k), json.dumps(v, ensure_ascii=False)) for k, v in table.items())
    with open(path, 'w', encoding='utf-8') as f:
        f.write('{\n' + body + '\n}\n')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'assets')
    try:
        tables, counts = build()
    except SourceError as e:
        print('make_bank: %s' % e)
        return 1
    for name, table in tables.items():
        write_table(os.path.join(root, 'Json', name + '.json'), table)
    print('make_bank: %d questions (%d explanation, %d picture, %d poetry), %d idioms, %d poems' % (
        sum(counts.values()), counts['explain'], counts['picture'], counts['poetry'],
        len(tables['TableIdiomInfo']), len(tables['TableAncientPoetry'])))
    return 0


if __name__ == '__main__':
    sys.exit(main())
