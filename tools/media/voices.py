#!/usr/bin/env python3
"""Speaks the voice-over of every question.

    tools/media/voices.py [--audit] [--jobs N]

For row n of every answer table it writes Audio/LevelAudio<Audio><n>.mp3 into the table's media
folder (see media.py): espeak-ng's Mandarin voice reads the question, lame keeps it small (mono,
16 kHz, 20 kbit/s). Idioms are spoken from their pinyin, so a character with two readings is read
the way the idiom wants it; READINGS mends the other places where the voice guesses wrong. A
voice-over another bank already has (the same words) is linked to, not spoken twice. Files whose
words did not change are left alone. `--audit` lists every character with more than one reading
and the syllable the voice gives it, to check by ear and by eye. Needs espeak-ng and lame
(`scripts/setup --tools`).
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import media  # noqa: E402

VOICE = 'cmn-latn-pinyin'   # Mandarin; latin text is read as pinyin with tone numbers
SPEED = 180                 # words per minute
PAUSE = '<break time="700ms"/>'

# Words the voice reads wrongly, with the reading to use (pinyin with tone numbers).
READINGS = {
    '一行白鹭': 'yi1 hang2 白鹭',
    '数重山': 'shu4 chong2 山',
    '万重山': '万 chong2 山',
    '意万重': '意万 chong2',
    '还来得及': 'hai2 来得及',
    '似个长': '似个 chang2',
    '长河': 'chang2 河',
    '长云': 'chang2 云',
    '长江': 'chang2 江',
    '长恨': 'chang2 恨',
    '长啸': 'chang2 xiao4',
    '朝辞': 'zhao1 辞',
    '朝雨': 'zhao1 雨',
    '骑': 'qi2',
    '少小': 'shao4 xiao3',
    '少壮': 'shao4 zhuang4',
    '不教': '不 jiao4',
    '莫教': '莫 jiao1',
    '将军': 'jiang1 jun1',
    '将欲行': 'jiang1 yu4 xing2',
    '乐游原': 'le4 you2 yuan2',
    '应怜': 'ying1 lian2',
    '应知': 'ying1 zhi1',
    '应悔': 'ying1 hui3',
    '只应': 'zhi3 ying1',
    '未肯降': '未肯 xiang2',
    '塞下曲': 'sai4 xia4 qu3',
    '传蜡烛': 'chuan2 蜡烛',
    '散入': 'san4 入',
    '几回闻': 'ji3 hui2 闻',
    '几时休': 'ji3 shi2 休',
    '几人回': 'ji3 ren2 回',
    '几万条': 'ji3 万条',
    '几枝': 'ji3 枝',
    '知多少': '知 duo1 shao3',
    '没在': 'mo4 在',
    '出没': 'chu1 mo4',
    '曲项': 'qu1 xiang4',
    '那得': 'na3 得',
    '好处': 'hao3 chu4',
    '何处': '何 chu4',
    '处处': 'chu4 chu4',
    '生处': '生 chu4',
    '觅处': '觅 chu4',
    '无处': '无 chu4',
    '不知处': '不知 chu4',
    '相看': 'xiang1 kan4',
    '横看': 'heng2 看',
    '自横': '自 heng2',
    '横牛背': 'heng2 niu2 bei4',
    '更上': 'geng4 上',
    '更尽': 'geng4 尽',
    '重负': 'zhong4 负',
    '和寡': 'he4 寡',
    '两相和': '两相 he2',
    '为乐': 'wei2 le4',
    '为人': 'wei4 人',
    '为异客': 'wei2 异客',
    '为谁': 'wei4 谁',
    '为有': 'wei4 有',
    '薄冰': 'bo2 冰',
    '涨秋池': 'zhang3 秋池',
    '兴风作浪': 'xing1 feng1 zuo4 lang4',
    '更新': 'geng1 xin1',
    '绸缪': 'chou2 mou2',
    '出塞': 'chu1 sai4',
    '飞将': 'fei1 jiang4',
    '此曲': 'ci3 qu3',
    '行家': 'hang2 jia1',
    '人未还': '人未 huan2',
    '一日还': '一日 huan2',
    '归还': 'gui1 huan2',
    '当作': 'dang4 zuo4',
    '当成': 'dang4 cheng2',
    '生当作': 'sheng1 dang1 zuo4',
    '重复': 'chong2 fu4',
    '重新': 'chong2 xin1',
    '睡不着': 'shui4 bu4 zhao2',
    '不着急': 'bu4 zhao2 ji2',
    '长大': 'zhang3 da4',
    '生长': 'sheng1 zhang3',
    '差错': 'cha1 cuo4',
    '曲调': 'qu3 diao4',
    '乐曲': 'yue4 qu3',
    '几行': 'ji3 hang2',
    '好学': 'hao4 xue2',
    '为喜': 'wei2 喜',
    '为鬼雄': 'wei2 鬼雄',
    '处境': 'chu3 jing4',
    '处理': 'chu3 li3',
    '睡觉': 'shui4 jiao4',
    '白发': 'bai2 fa4',
    '头发': 'tou2 fa4',
    '怒发': 'nu4 fa4',
    '命中': 'ming4 zhong4',
    '空子': 'kong4 zi5',
    '终不还': '终不 huan2',
    '照我还': '照我 huan2',
}


def pinyin_numbers(pinyin):
    """"huà shé" -> "hua4 she2"."""
    out = []
    for syllable in pinyin.split():
        tone = 5
        plain = ''
        for c in unicodedata.normalize('NFD', syllable):
            mark = {'\u0304': 1, '\u0301': 2, '\u030c': 3, '\u0300': 4}.get(c)
            if mark:
                tone = mark
            elif c == '\u0308':
                plain = plain[:-1] + 'v' if plain.endswith('u') else plain
            else:
                plain += c
        out.append(plain + str(tone))
    return ' '.join(out)


def mend(text):
    """Applies READINGS, longest words first, leaving already mended text alone."""
    parts = [text]
    for word in sorted(READINGS, key=len, reverse=True):
        nxt = []
        for p in parts:
            if isinstance(p, tuple):
                nxt.append(p)
                continue
            pieces = p.split(word)
            for i, piece in enumerate(pieces):
                if i:
                    nxt.append((READINGS[word],))
                nxt.append(piece)
        parts = nxt
    # Spaces keep a reading apart from the characters around it.
    return ''.join(' %s ' % p[0] if isinstance(p, tuple) else p for p in parts)


class Speech:
    def __init__(self):
        self.idioms = media.load('TableIdiomInfo')
        self.by_text = {r['Text']: r for r in self.idioms.values()}
        self.poems = media.load('TableAncientPoetry')

    def idiom(self, text):
        """An idiom as pinyin when the bank knows it, else its characters (mended)."""
        row = self.by_text.get(text)
        return ' %s ' % pinyin_numbers(row['PinYin']) if row else mend(text)

    def words(self, row):
        """What the voice-over of a question says (SSML), or None for a kind without one."""
        kind = row['Type']
        if kind == 1:
            idiom = self.idioms.get(row['TitleText'])
            if not idiom:
                return None
            return '猜一猜，这是哪个成语？' + PAUSE + mend(idiom['Explain'])
        if kind == 2:
            return '看图猜成语。是%s，还是%s？' % (self.idiom(row['Select1']), self.idiom(row['Select2']))
        if kind == 3:
            m = re.fullmatch(r'([0-9]+)-([1-4])', row['TitleText'])
            poem = self.poems.get(m.group(1)) if m else None
            if not poem:
                return None
            k = int(m.group(2))
            lines = [poem[f] for f in ('TheFirst', 'TheSecond', 'TheThird', 'TheFourth')]
            spoken = []
            for i, line in enumerate(lines, 1):
                spoken.append(PAUSE if i == k else mend(line) + '，')
            number = '一二三四'[k - 1]
            return '%s，%s。%s请选出第%s句。' % (mend(poem['Name']), poem['Author'], ''.join(spoken), number)
        return None


def speak(words, out_path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'v.wav')
        subprocess.run(['espeak-ng', '-v', VOICE, '-s', str(SPEED), '-m', '-w', wav, '<speak>%s</speak>' % words],
                       check=True)
        subprocess.run(['lame', '--quiet', '-m', 'm', '--resample', '16', '-b', '20',
                        wav, out_path + '.part'], check=True)
        os.replace(out_path + '.part', out_path)


def audit(texts):
    """Every character with several readings, in context, with the syllable the voice gives it."""
    polyphones = set('行长重还乐为得着了看教少中种数处间发好将觉差空当相应没传降朝曲塞和便薄横参调藏转散只仆兴恶冲背难大量')
    seen = set()
    for words in texts:
        plain = re.sub(r'<[^>]+>', '。', words)
        for chunk in re.findall(r'[\u4e00-\u9fff]+', plain):
            if not polyphones & set(chunk) or chunk in seen:
                continue
            seen.add(chunk)
            out = subprocess.run(['espeak-ng', '-v', VOICE, '-q', '-x', chunk], capture_output=True, text=True).stdout
            syllables = [s.strip() for s in out.replace('\n', ' ').split('_|') if s.strip()]
            if len(syllables) != len(chunk):
                print('%s  (%s)' % (chunk, ' '.join(syllables)))
                continue
            marks = ['%s=%s' % (c, s) for c, s in zip(chunk, syllables) if c in polyphones]
            print('%s  %s' % (chunk, ' '.join(marks)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[1])
    ap.add_argument('--audit', action='store_true', help='list the readings of characters with several readings')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    speech = Speech()
    media.link_profiles()
    work = []       # (words, path)
    links = []      # (target, path)
    spoken = {}     # words -> path of the file that says them
    for rows, owner, _ in media.banks():
        folder = os.path.join(media.MEDIA, owner, 'Audio')
        os.makedirs(folder, exist_ok=True)
        for key, row in rows.items():
            words = speech.words(row)
            if words is None or not row['Audio']:
                continue
            path = os.path.join(folder, 'LevelAudio%s%s.mp3' % (row['Audio'], key))
            if words in spoken:
                links.append((spoken[words], path))
            else:
                spoken[words] = path
                work.append((words, path))
    if args.audit:
        audit([w for w, _ in work])
        return 0
    # A manifest beside the tool remembers what each file says, so unchanged files are not redone.
    manifest_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'voices.json')
    try:
        with open(manifest_path, encoding='utf-8') as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = {}
    todo = [(w, p) for w, p in work
            if not os.path.isfile(p) or os.path.islink(p)
            or manifest.get(os.path.relpath(p, media.MEDIA)) != hashlib.sha1(w.encode()).hexdigest()]
    for _, p in todo:
        if os.path.islink(p):
            os.remove(p)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(lambda item: speak(*item), todo))
    for target, path in links:
        media.link_file(target, path)
    manifest = {os.path.relpath(p, media.MEDIA): hashlib.sha1(w.encode()).hexdigest() for w, p in work}
    with open(manifest_path, 'w', encoding='utf-8') as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
        f.write('\n')
    print('voices: %d spoken (%d new), %d linked' % (len(work), len(todo), len(links)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
