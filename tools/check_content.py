#!/usr/bin/env python3
"""Checks the shipped content under assets/ before it reaches the game.

    tools/check_content.py [assets-dir]      default: <repo>/assets

Every JSON file under Json/ must be a known table whose rows carry exactly the record's fields with
the right JSON types, keyed by the row id. On top of the format it checks what the game relies on:
every question points at an idiom or poem row and has exactly one right choice, every audio row names
a clip that exists, every command has a request row that points at an address row, every build
profile has a build-app row, and the two settings assets name document texts that exist.
Prints one line per problem and exits non-zero when there is any. Standard library only.
"""

import json
import os
import re
import sys

# --------------------------------------------------------------------------------------------------
# Record field lists, in declaration order. Types: int, float, bool, str, and [type] for lists.
# --------------------------------------------------------------------------------------------------
I, F, B, S = 'int', 'float', 'bool', 'str'

RECORDS = {
    'TableGlobalVariable': [
        ('ID', I), ('MoneyNumber', I), ('ADIntervalTime', I), ('MaxEnergy', I), ('PassMaxEnergy', I),
        ('EnergyDuration', F), ('GainPropCount', I), ('GainEnergyPreDay', I), ('GainEnergyPreTime', I),
        ('GainGoldPreDay', I), ('GainGoldPreTime', I), ('GainDiamondPreDay', I), ('GainDiamondPreTime', I),
        ('ComboTime', F), ('PassLevelRewardRate', F), ('VipFreeEnergyTime', F), ('RotateDrawCD', I),
        ('RotateDrawMaxCount', I), ('CoinDrawMaxCount', I), ('CoinDrawOpenValue', I), ('CoinDrawMult', [I]),
        ('CoinDrawMultWeight', [I]), ('CoinDrawBaseValue', [I]), ('CoinDrawBaseValueWeight', [I]),
        ('FirstReviveCost', I), ('SecondReviveCost', I), ('ThirdReviveCost', I), ('ReviveStepCount', I),
        ('ReviveStepPassCount', I), ('GetKeyProbability', F), ('GetKeyMaxCount', I),
        ('NumberKeysNeededChest', I), ('PiggyBankMaxCapacity', I), ('PiggyBankRewardPreLevel', I),
        ('RemindGiftRate', [F]), ('FullStrength', I), ('WarningReviveCost', I), ('PrePropAddCombo', I),
        ('PrePropCopyMo', [I]), ('SingleStepScore', F), ('SingleCompositeGold', I), ('HammerBombRange_X', F),
        ('HammerBombRange_Y', F), ('HammerBombRange_Radius', F), ('DialogPrintSpeed', F),
        ('UsTotalScoreA', [F]), ('UsTotalScoreB', [F]), ('CommentBeginLevel', I), ('CommentLoopLevel', I),
        ('CommentEndLevel', I), ('AccPropCreateNumber', I), ('NormalPassKeyAdd', I), ('HardPassKeyAdd', I),
        ('SuperHardPassKeyAdd', I), ('TeamPassReward', I), ('CrystalBallTransformCoin', I),
        ('UnLockAccPropGetCount', I), ('BoosterBattleRankNum', I), ('NewUserUnlockLevels', [I]),
        ('NewUserStayTimes', I), ('ReviveVipAndPassCount', I), ('QuestionDuration', I)],
    'TableAudio': [('ID', I), ('Volume', F), ('Loop', B), ('Path', S)],
    'TableEffect': [('ID', I), ('Life', F), ('Path', S)],
    'TableNetworkRequest': [('ID', I), ('Name', S), ('Method', S), ('URL', I), ('JointURL', S),
                            ('IsCheckSM', B), ('SMeventCode', S), ('SMoptMsg', S)],
    'TableNetworkURL': [('ID', I), ('TestURL', S), ('IntranetTest', S), ('URL_CO', S), ('URL_SS', S),
                        ('URL_USA', S)],
    'TableText': [('ID', S), ('EN', S), ('CN', S), ('HK', S), ('JA', S), ('KO', S), ('IT', S), ('FR', S),
                  ('PT', S), ('ES', S), ('DE', S), ('ETC', S), ('DESC', S)],
    'TableAnswerInfo': [('ID', I), ('Type', I), ('TitleText', S), ('Select1', S), ('Select2', S),
                        ('CorrectAnswer', [I]), ('Picture', S), ('Audio', S)],
    'TableItem': [('ID', I), ('ItemType', I), ('IconPath', S)],
    'TableOfficialInfo': [('ID', I), ('Official', S), ('Skin', S), ('HouseName', S), ('HousePath', S),
                          ('LevelIndex', I)],
    'TableRankIcon': [('ID', I), ('IconPath', S)],
    'TableDailyTask': [('ID', I), ('Description', S), ('FinishTips', S)],
    'TableGuide': [('ID', I), ('Group', I), ('UnlockLevel', I), ('PreGroup', I), ('ForceNext', B),
                   ('TriggerType', I), ('IsForce', B), ('GuideType', I), ('IsShowMask', B),
                   ('IsClickOtherClose', B), ('IsShowFinger', B), ('FingerOffset', [I]), ('IsShowDialog', B),
                   ('DialogOffset', F), ('Dialog', S), ('ObjectName', S), ('PreFunc', [S]), ('AfterFunc', [S])],
    'TableBuildApp': [('ID', I), ('ProductName', S), ('ProductEnName', S), ('PackageName', S),
                      ('WeChatAppID', S), ('IconPath', S), ('LoadingImage', S), ('VersionIcon', S),
                      ('TitleImage', S)],
    'TableEcpm': [('ID', I), ('MaxECPM', I), ('InterstitialProbability', F)],
    'TableActivity': [('ID', I), ('Description', S), ('SubDescription', S), ('IconName', S)],
    'TableActivitySign': [('ID', I), ('Reward', I)],
    'TableNewbieSign': [('ID', I), ('TotalDays', I), ('IsPlayAD', B), ('FirstDay', I), ('AddNumber', I),
                        ('Contents', [S])],
    'TableIdiomInfo': [('ID', I), ('Text', S), ('PinYin', S), ('Explain', S)],
    'TableAncientPoetry': [('ID', I), ('Name', S), ('Author', S), ('TheFirst', S), ('TheSecond', S),
                           ('TheThird', S), ('TheFourth', S)],
}
# Loaded at boot; a missing one stops the game.
REQUIRED_TABLES = list(RECORDS)

EBUILDAPP = {'Pelvane': 1, 'Quorret': 2, 'Faldine': 3, 'Hemvoll': 4, 'Trevask': 5, 'Oplinde': 6}

CMD = {
    'LoginGuest': 20001, 'SystemConfig': 20002, 'LoginWeChat': 20003, 'AppConfig': 20004,
    'LogOutWeChat': 20005, 'GetLevel': 30010, 'Upgrade': 30011, 'UpgradeDouble': 30012, 'GetEnergy': 30020,
    'EarnEnergy': 30021, 'CostEnergy': 30022, 'TaskConfig': 30034, 'TaskReward': 30035,
    'TaskDownloadComplete': 30036, 'ClockinConfig': 30103, 'Clockin': 30104, 'WithDrawConfig': 30110,
    'WithDraw': 30111, 'WithdrawRecord': 30130, 'WatchAd': 30140, 'DownloadAd': 30141,
    'MilestoneConfig': 40110, 'MilestonePost': 40111, 'MilestoneTaskConfig': 40112,
    'MilestoneTaskPost': 40113, 'PlayAd': 70001, 'GoldenpigConfig': 70100, 'GoldenpigWithdraw': 70101,
    'InviteConfig': 80100, 'InviteInput': 80101, 'ProduceConfig': 80501, 'ProduceWithDraw': 80502,
    'ProduceWithDrawHis': 80503, 'ProducePayslip': 80504, 'ProduceRanking': 80505, 'ProduceLastHour': 80506,
    'VideoRedConfig': 80701, 'VideoRedGet': 80702, 'GamecoreConfig': 90001, 'GamecoreAccept': 90002,
    'AppControl': 90101, 'WithDrawGrowConfig': 90301, 'LoginWithDrawConfig': 90401, 'PlayerControl': 90501,
}
# Commands that move money out or bind accounts: they must wait for a risk-control session id.
RISK_COMMANDS = {'WithDraw', 'GoldenpigWithdraw', 'ProduceWithDraw', 'LoginWeChat', 'InviteInput'}

# Audio rows the code plays, and the one that must loop (the background music).
AUDIO_IDS = [1, 2, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21]
AUDIO_LOOPING = {1}
AUDIO_EXTENSIONS = ('.ogg', '.wav', '.mp3')
TEXT_EXTENSIONS = ('.json', '.txt', '.md', '.script')

ITEM_TYPES = {-1, 0, 1, 3, 4}
GUIDE_TRIGGERS = {0, 1, 2, 3, 4, 5, 6, 7, 11}
GUIDE_TYPES = {0, 1, 2, 3, 4}
GUIDE_HOOKS = {'OnShowGuideTip', 'OnShowNewbieSign', 'OnShowLimitNewGift', 'OnShowOpenRedPack',
               'OnRemoveLastGroud', 'OnChangeWithdraw', 'OnCallback', 'ExecuteClickObject', 'DoExecute'}

SETTINGS = {
    'AppSettingConfig': [('_appLoadMode', I, {0, 1}), ('_serverType', I, {0, 1, 2}), ('_isCloseGuide', B, None),
                         ('_isLog', B, None), ('_isTestHost', B, None), ('_enterType', I, {0, 1, 2}),
                         ('_abTest', S, None), ('_isSkipAD', B, None), ('_buildApp', I, set(range(0, 7))),
                         ('_check', B, None), ('_skipWeChatLogin', B, None), ('_buildTime', F, None),
                         ('_buildHour', I, None), ('_isOpenSessId', B, None), ('_UrlMode', I, {0, 1})],
    'AppDataConfig': [('noticeAssetPath', S, None), ('userAgreementAssetPath', S, None),
                      ('privacyAgreementAssetPath', S, None), ('withdrawRuleAssetPath', S, None)],
}


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.tables = {}

    def fail(self, where, text):
        self.problems.append('%s: %s' % (where, text))

    # ---------------------------------------------------------------------------------- loading
    def load_json(self, path):
        """Parsed JSON with duplicate keys reported (a JSON reader would keep only one of them)."""
        rel = os.path.relpath(path, self.root)

        def pairs(items):
            seen = {}
            for k, v in items:
                if k in seen:
                    self.fail(rel, 'duplicate key %r' % k)
                seen[k] = v
            return seen
        try:
            with open(path, encoding='utf-8') as f:
                return json.load(f, object_pairs_hook=pairs)
        except (OSError, ValueError) as e:
            self.fail(rel, 'not valid JSON: %s' % e)
            return None

    def exists(self, resource, extensions):
        base = os.path.join(self.root, *resource.split('/'))
        if os.path.splitext(resource)[1] and os.path.isfile(base):
            return True
        return any(os.path.isfile(base + ext) for ext in extensions)

    # ------------------------------------------------------------------------------- format
    @staticmethod
    def type_ok(value, kind):
        if isinstance(kind, list):
            return isinstance(value, list) and all(Checker.type_ok(v, kind[0]) for v in value)
        if kind == I:
            return isinstance(value, int) and not isinstance(value, bool)
        if kind == F:
            return isinstance(value, (int, float)) and not isinstance(value, bool)
        if kind == B:
            return isinstance(value, bool)
        return isinstance(value, str)

    def check_table_format(self, name, record, data):
        where = 'Json/%s' % name
        if not isinstance(data, dict):
            self.fail(where, 'a table is one JSON object keyed by row id')
            return {}
        names = [f for f, _ in record]
        id_kind = record[0][1]
        rows = {}
        for key, row in data.items():
            at = '%s[%s]' % (where, key)
            if not isinstance(row, dict):
                self.fail(at, 'row is not an object')
                continue
            if list(row) != names:
                missing = [f for f in names if f not in row]
                extra = [f for f in row if f not in names]
                if missing or extra:
                    self.fail(at, 'fields differ from the record (missing %s, unknown %s)' % (missing, extra))
                else:
                    self.fail(at, 'fields are not in declaration order')
            for field, kind in record:
                if field in row and not self.type_ok(row[field], kind):
                    self.fail(at, '%s should be %s, is %s' % (field, kind, json.dumps(row[field], ensure_ascii=False)))
            if id_kind == I:
                if not re.fullmatch(r'-?[0-9]+', key):
                    self.fail(at, 'row key is not an integer')
                    continue
                if row.get('ID') != int(key):
                    self.fail(at, 'ID %r differs from the row key' % row.get('ID'))
                rows[int(key)] = row
            else:
                if row.get('ID') != key:
                    self.fail(at, 'ID %r differs from the row key' % row.get('ID'))
                rows[key] = row
        if not rows:
            self.fail(where, 'table has no rows')
        return rows

    def load_tables(self):
        folder = os.path.join(self.root, 'Json')
        if not os.path.isdir(folder):
            self.fail('Json', 'folder is missing')
            return
        for dirpath, _, files in os.walk(folder):
            for fn in sorted(files):
                if not fn.endswith('.json'):
                    continue
                path = os.path.join(dirpath, fn)
                name = os.path.relpath(path, folder)[:-len('.json')].replace(os.sep, '/')
                base = name.split('_')[0] if name.startswith('TableAnswerInfo_') else name
                if base not in RECORDS:
                    self.fail('Json/' + name, 'not a table the game loads')
                    continue
                if name != base and name[len('TableAnswerInfo_'):] not in EBUILDAPP:
                    self.fail('Json/' + name, 'profile answer table for an unknown build profile')
                data = self.load_json(path)
                if data is not None:
                    self.tables[name] = self.check_table_format(name, RECORDS[base], data)
        for name in REQUIRED_TABLES:
            if name not in self.tables:
                self.fail('Json/' + name, 'table is missing (the game cannot boot without it)')

    # ------------------------------------------------------------------------------- meaning
    def check_answers(self, name):
        idioms = self.tables.get('TableIdiomInfo', {})
        poems = self.tables.get('TableAncientPoetry', {})
        for qid, q in self.tables[name].items():
            at = 'Json/%s[%s]' % (name, qid)
            try:
                right = q['CorrectAnswer']
                if len(right) != 1 or right[0] not in (1, 2):
                    self.fail(at, 'CorrectAnswer must hold exactly one of 1 and 2')
                    continue
                choices = {1: q['Select1'], 2: q['Select2']}
                if not choices[1] or not choices[2] or choices[1] == choices[2]:
                    self.fail(at, 'the two choices must be different and not empty')
                    continue
                good, bad = choices[right[0]], choices[3 - right[0]]
                if q['Type'] == 1:
                    idiom = idioms.get(int(q['TitleText'])) if q['TitleText'].isdigit() else None
                    if idiom is None:
                        self.fail(at, 'TitleText %r names no idiom row' % q['TitleText'])
                    elif idiom['Text'] != good:
                        self.fail(at, 'the right choice %r is not idiom %s (%r)' % (good, q['TitleText'], idiom['Text']))
                    elif idiom['Text'] in idiom['Explain']:
                        self.fail(at, 'the explanation gives the idiom away')
                elif q['Type'] == 3:
                    m = re.fullmatch(r'([0-9]+)-([1-4])', q['TitleText'])
                    poem = poems.get(int(m.group(1))) if m else None
                    if poem is None:
                        self.fail(at, 'TitleText %r must be "<poem id>-<line 1..4>" of a poem row' % q['TitleText'])
                        continue
                    line = [poem['TheFirst'], poem['TheSecond'], poem['TheThird'], poem['TheFourth']][int(m.group(2)) - 1]
                    if line != good:
                        self.fail(at, 'the right choice %r is not line %s of poem %s (%r)' % (good, m.group(2), m.group(1), line))
                    # The blank shows the line's length and its last character: the wrong line must match both.
                    elif len(bad) != len(line) or bad[-1] != line[-1]:
                        self.fail(at, 'the wrong line %r must have the length and last character of %r' % (bad, line))
                elif q['Type'] == 2:
                    if not q['Picture']:
                        self.fail(at, 'a picture question needs a Picture')
                else:
                    self.fail(at, 'unknown question type %r' % q['Type'])
            except (KeyError, TypeError, ValueError):
                pass  # already reported as a format problem

    def check_bank(self, name):
        """Rules of the bank as a whole: rows numbered from 1 in order (voice-overs are fetched by row
        number and played by id), row 1 on choice 1 (the first guide step points at it), a voice-over
        tag on every row, no question asked twice."""
        rows = self.tables[name]
        prompts, pairs = {}, {}
        for n, (qid, q) in enumerate(rows.items(), 1):
            at = 'Json/%s[%s]' % (name, qid)
            try:
                if qid != n:
                    self.fail(at, 'stands in row %d: ids must count the rows from 1' % n)
                if n == 1 and q['CorrectAnswer'] != [1]:
                    self.fail(at, 'row 1 must have its answer on choice 1 (the guide points at it)')
                if not q['Audio']:
                    self.fail(at, 'has no voice-over tag (Audio)')
                if q['Type'] == 2 and q['TitleText']:
                    idiom = self.tables.get('TableIdiomInfo', {}).get(int(q['TitleText'])) if q['TitleText'].isdigit() else None
                    right = q['Select%d' % q['CorrectAnswer'][0]]
                    if idiom is None or idiom['Text'] != right:
                        self.fail(at, 'a picture question names the idiom row of its right choice in TitleText')
                prompt = (q['Type'], q['Picture'] if q['Type'] == 2 else q['TitleText'])
                pair = (q['Type'], frozenset((q['Select1'], q['Select2'])))
                for index, key, what in ((prompts, prompt, 'prompt'), (pairs, pair, 'two choices')):
                    if key in index:
                        self.fail(at, 'repeats question %s (the same %s)' % (index[key], what))
                    index[key] = qid
            except (KeyError, TypeError, ValueError, IndexError):
                pass  # already reported as a format problem

    def check_media(self):
        """Every question's picture and voice-over in the media folder of each profile that plays it."""
        apps = self.tables.get('TableBuildApp', {})
        for profile, number in EBUILDAPP.items():
            folder = apps.get(number, {}).get('ProductEnName')
            table = 'TableAnswerInfo_' + profile
            if table not in self.tables:
                table = 'TableAnswerInfo'
            if not folder or table not in self.tables:
                continue
            base = os.path.join(self.root, 'media', folder)
            missing = []
            for n, (qid, q) in enumerate(self.tables[table].items(), 1):
                files = []
                if q.get('Picture'):
                    files.append('Picture/%s.png' % q['Picture'])
                if q.get('Audio'):
                    files.append('Audio/LevelAudio%s%d.mp3' % (q['Audio'], n))
                missing += [f for f in files if not os.path.isfile(os.path.join(base, f))]
            for f in missing[:8]:
                self.fail('media/%s' % folder, '%s is missing (%s plays %s)' % (f, profile, table))
            if len(missing) > 8:
                self.fail('media/%s' % folder, '%d more files are missing' % (len(missing) - 8))
        if not os.path.isfile(os.path.join(self.root, 'media', 'CREDITS.txt')):
            self.fail('media', 'CREDITS.txt (the credit line the settings screen shows) is missing')

    def balance(self):
        lines = []
        for name, rows in sorted(self.tables.items()):
            if name.startswith('TableAnswerInfo'):
                first = sum(1 for q in rows.values() if q.get('CorrectAnswer') == [1])
                kinds = [sum(1 for q in rows.values() if q.get('Type') == k) for k in (1, 2, 3)]
                lines.append('%s: %d explanation, %d picture, %d poem; right answer first %d, second %d' % (
                    name, kinds[0], kinds[1], kinds[2], first, len(rows) - first))
        return lines

    def check_idioms_poems(self):
        for iid, r in self.tables.get('TableIdiomInfo', {}).items():
            at = 'Json/TableIdiomInfo[%s]' % iid
            if not r.get('Text') or not r.get('Explain'):
                self.fail(at, 'Text and Explain must not be empty')
            elif len(str(r.get('PinYin', '')).split()) != len(r['Text']):
                self.fail(at, 'PinYin needs one syllable per character')
        for pid, r in self.tables.get('TableAncientPoetry', {}).items():
            lines = [r.get(k) for k in ('TheFirst', 'TheSecond', 'TheThird', 'TheFourth')]
            if not all(isinstance(l, str) and l for l in lines) or not r.get('Name') or not r.get('Author'):
                self.fail('Json/TableAncientPoetry[%s]' % pid, 'title, author and four lines are required')

    def check_audio(self):
        rows = self.tables.get('TableAudio', {})
        for aid in AUDIO_IDS:
            if aid not in rows:
                self.fail('Json/TableAudio', 'row %d is played by the game and missing' % aid)
        for aid, r in rows.items():
            at = 'Json/TableAudio[%s]' % aid
            if not isinstance(r.get('Path'), str) or not self.exists('AudioClip/' + r['Path'], AUDIO_EXTENSIONS):
                self.fail(at, 'clip AudioClip/%s does not exist' % r.get('Path'))
            if r.get('Loop') != (aid in AUDIO_LOOPING):
                self.fail(at, 'Loop should be %s' % (aid in AUDIO_LOOPING))
            if not (isinstance(r.get('Volume'), (int, float)) and 0 < r['Volume'] <= 1):
                self.fail(at, 'Volume must be in (0, 1]')

    def check_network(self):
        reqs = self.tables.get('TableNetworkRequest', {})
        urls = self.tables.get('TableNetworkURL', {})
        for name, number in CMD.items():
            r = reqs.get(number)
            if r is None:
                self.fail('Json/TableNetworkRequest', 'command %s (%d) has no row' % (name, number))
                continue
            at = 'Json/TableNetworkRequest[%d]' % number
            if r.get('Name') != name:
                self.fail(at, 'Name should be %s' % name)
            if r.get('IsCheckSM') != (name in RISK_COMMANDS):
                self.fail(at, 'IsCheckSM should be %s' % (name in RISK_COMMANDS))
        codes = {}
        for rid, r in reqs.items():
            at = 'Json/TableNetworkRequest[%s]' % rid
            if rid not in CMD.values():
                self.fail(at, 'no command has this number')
            if r.get('URL') not in urls:
                self.fail(at, 'URL %r names no address row' % r.get('URL'))
            if r.get('Method') not in ('GET', 'POST', 'PUT', 'DELETE', 'PATCH'):
                self.fail(at, 'Method %r is not an HTTP method' % r.get('Method'))
            if not re.fullmatch(r'(/[A-Za-z0-9._~{}-]+)+', str(r.get('JointURL'))):
                self.fail(at, 'JointURL %r must be an absolute path' % r.get('JointURL'))
            if r.get('IsCheckSM'):
                if not r.get('SMeventCode') or not r.get('SMoptMsg'):
                    self.fail(at, 'a risk-controlled row needs SMeventCode and SMoptMsg')
                # Only one request per event code can wait for its session id.
                if r.get('SMeventCode') in codes:
                    self.fail(at, 'SMeventCode %r is shared with row %s' % (r['SMeventCode'], codes[r['SMeventCode']]))
                codes[r.get('SMeventCode')] = rid
            elif r.get('SMeventCode') or r.get('SMoptMsg'):
                self.fail(at, 'SMeventCode and SMoptMsg are only for risk-controlled rows')
        paths = {}
        for rid, r in reqs.items():
            key = (r.get('URL'), r.get('Method'), r.get('JointURL'))
            if key in paths:
                self.fail('Json/TableNetworkRequest[%s]' % rid, 'same route as row %s' % paths[key])
            paths[key] = rid
        for uid, u in urls.items():
            for col in ('TestURL', 'IntranetTest', 'URL_CO', 'URL_SS', 'URL_USA'):
                v = u.get(col, '')
                # The pipeline puts "http://" in front itself.
                if '://' in v or not re.fullmatch(r'[A-Za-z0-9.-]+(:([0-9]+|\{port\}))?(/[A-Za-z0-9._/-]*)?', v):
                    self.fail('Json/TableNetworkURL[%s]' % uid, '%s %r must be host[:port|:{port}][/path] without a scheme' % (col, v))

    def check_build_apps(self):
        rows = self.tables.get('TableBuildApp', {})
        for name, value in EBUILDAPP.items():
            r = rows.get(value)
            if r is None:
                self.fail('Json/TableBuildApp', 'build profile %s (%d) has no row' % (name, value))
                continue
            at = 'Json/TableBuildApp[%d]' % value
            if not re.fullmatch(r'[A-Za-z][A-Za-z0-9]*', r.get('ProductEnName', '')):
                self.fail(at, 'ProductEnName is part of the download URL: letters and digits only')
            if not re.fullmatch(r'[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+', r.get('PackageName', '')):
                self.fail(at, 'PackageName is not an Android package name')
            if not re.fullmatch(r'wx[0-9a-f]{16}', r.get('WeChatAppID', '')):
                self.fail(at, 'WeChatAppID is not of the form wx + 16 hex digits')
            if not r.get('ProductName'):
                self.fail(at, 'ProductName is empty')
        if not any(n.startswith('TableAnswerInfo_') for n in self.tables):
            self.fail('Json', 'no build profile has its own answer table')

    def check_small_tables(self):
        t = self.tables
        if 1 not in t.get('TableGlobalVariable', {}):
            self.fail('Json/TableGlobalVariable', 'row 1 is copied at load and is missing')
        items = t.get('TableItem', {})
        if 1 not in items:
            self.fail('Json/TableItem', 'row 1 is the fallback of the item-type lookup and is missing')
        for iid, r in items.items():
            if r.get('ItemType') not in ITEM_TYPES:
                self.fail('Json/TableItem[%s]' % iid, 'ItemType %r is not an item type' % r.get('ItemType'))
        if 20 not in t.get('TableDailyTask', {}):
            self.fail('Json/TableDailyTask', 'row 20 (the already-claimed hint) is missing')
        last = None
        for eid, r in t.get('TableEcpm', {}).items():
            if last is not None and r.get('MaxECPM', 0) <= last:
                self.fail('Json/TableEcpm[%s]' % eid, 'MaxECPM must ascend in table order')
            last = r.get('MaxECPM', 0)
            if not 0 <= r.get('InterstitialProbability', 0) <= 1:
                self.fail('Json/TableEcpm[%s]' % eid, 'InterstitialProbability must be in [0, 1]')
        for eid, r in t.get('TableEffect', {}).items():
            if not r.get('Path') or '..' in r['Path'] or r['Path'].startswith('/'):
                self.fail('Json/TableEffect[%s]' % eid, 'Path must name a template under Prefab/Effect/')
        for aid in (1, 2, 3):
            if aid not in t.get('TableActivity', {}):
                self.fail('Json/TableActivity', 'row %d is missing' % aid)
        signs = t.get('TableActivitySign', {})
        if sorted(signs) != list(range(1, 8)):
            self.fail('Json/TableActivitySign', 'needs exactly the days 1 to 7')
        newbie = t.get('TableNewbieSign', {})
        for plan in (1, 2, 3):
            r = newbie.get(plan)
            if r is None:
                self.fail('Json/TableNewbieSign', 'plan row %d is missing' % plan)
            elif len(r.get('Contents', [])) != 2 or not all('{0}' in c for c in r['Contents']):
                self.fail('Json/TableNewbieSign[%d]' % plan, 'Contents must be two texts holding {0}')
            elif r['TotalDays'] <= 0 or r['FirstDay'] <= 0 or r['AddNumber'] < 0:
                self.fail('Json/TableNewbieSign[%d]' % plan, 'days and counts must be positive')
        for tid, r in t.get('TableText', {}).items():
            if not r.get('CN'):
                self.fail('Json/TableText[%s]' % tid, 'CN is empty')
            if tid != tid.strip():
                self.fail('Json/TableText[%s]' % tid, 'text ids are trimmed before lookup')

    def check_guide(self):
        rows = self.tables.get('TableGuide', {})
        groups = {r.get('Group') for r in rows.values()}
        for gid, r in rows.items():
            at = 'Json/TableGuide[%s]' % gid
            if r.get('TriggerType') not in GUIDE_TRIGGERS:
                self.fail(at, 'TriggerType %r is unknown' % r.get('TriggerType'))
            if r.get('GuideType') not in GUIDE_TYPES:
                self.fail(at, 'GuideType %r is unknown' % r.get('GuideType'))
            if r.get('PreGroup') not in groups and r.get('PreGroup') != 0:
                self.fail(at, 'PreGroup %r is not a group (it would count as finished)' % r.get('PreGroup'))
            if r.get('PreGroup') == r.get('Group'):
                self.fail(at, 'a group cannot wait for itself')
            for hook in r.get('PreFunc', []) + r.get('AfterFunc', []):
                if hook and hook not in GUIDE_HOOKS:
                    self.fail(at, 'hook %r does not exist' % hook)
            if r.get('GuideType') in (1, 4) and not r.get('ObjectName'):
                self.fail(at, 'a ClickObject or CheckUIClose step needs an ObjectName')
            if r.get('IsShowDialog') != bool(r.get('Dialog')):
                self.fail(at, 'IsShowDialog and Dialog disagree')
            if r.get('IsShowFinger') and len(r.get('FingerOffset', [])) not in (0, 2):
                self.fail(at, 'FingerOffset holds x and y')
            # Operate and Dialog steps end only through a hook; without one the guide would hang.
            if r.get('GuideType') in (2, 3) and 'OnShowOpenRedPack' not in r.get('PreFunc', []):
                self.fail(at, 'a Dialog or Operate step needs a hook that finishes it')

    def check_settings(self):
        for name, fields in SETTINGS.items():
            data = self.load_json(os.path.join(self.root, name + '.json'))
            if data is None:
                continue
            if list(data) != [f for f, _, _ in fields]:
                self.fail(name, 'fields differ from %s' % [f for f, _, _ in fields])
            for field, kind, allowed in fields:
                if field not in data:
                    continue
                if not self.type_ok(data[field], kind):
                    self.fail(name, '%s should be %s' % (field, kind))
                elif allowed is not None and data[field] not in allowed:
                    self.fail(name, '%s %r is not a member of its enum' % (field, data[field]))
            if name == 'AppDataConfig':
                for field, _, _ in fields:
                    path = data.get(field)
                    if isinstance(path, str) and not self.exists(path, TEXT_EXTENSIONS):
                        self.fail(name, '%s names %r, which does not exist' % (field, path))
                    elif isinstance(path, str):
                        self.check_document(path, field)

    def check_document(self, resource, field):
        base = os.path.join(self.root, *resource.split('/'))
        path = next(base + e for e in TEXT_EXTENSIONS if os.path.isfile(base + e))
        with open(path, encoding='utf-8') as f:
            text = f.read()
        # The forms fill {0} (product name) and, for the documents, {1} (company); any other brace
        # pair would break the formatting.
        stray = set(re.findall(r'\{[^}]*\}', text)) - {'{0}', '{1}'}
        if stray or text.count('{') != text.count('}'):
            self.fail(resource, 'braces other than {0} and {1}: %s' % sorted(stray))
        if field == 'noticeAssetPath':
            for link in ('<用户协议>', '<隐私协议>'):
                if link not in text:
                    self.fail(resource, 'the notice needs the link text %s' % link)
            if '{1}' in text:
                self.fail(resource, 'the notice is filled with the product name only')

    def run(self):
        self.load_tables()
        for name in list(self.tables):
            if name.startswith('TableAnswerInfo'):
                self.check_answers(name)
                self.check_bank(name)
        self.check_media()
        self.check_idioms_poems()
        self.check_audio()
        self.check_network()
        self.check_build_apps()
        self.check_small_tables()
        self.check_guide()
        self.check_settings()
        return self.problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets')
    root = os.path.normpath(root)
    checker = Checker(root)
    problems = checker.run()
    for p in problems:
        print(p)
    for line in checker.balance():
        print(line)
    t = checker.tables
    questions = {n: len(v) for n, v in t.items() if n.startswith('TableAnswerInfo')}
    print('check_content: %d tables, questions %s, %d idioms, %d poems, %d texts: %s' % (
        len(t), questions, len(t.get('TableIdiomInfo', {})), len(t.get('TableAncientPoetry', {})),
        len(t.get('TableText', {})), 'FAILED, %d problems' % len(problems) if problems else 'ok'))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
