"""What the media tools share: the build profiles, their answer tables and their media folders.

The embedded server serves assets/media/ at /media/, and a profile downloads its files from
<base>/<ProductEnName>/Picture/<Picture>.png and <base>/<ProductEnName>/Audio/LevelAudio<Audio><n>.mp3.
Profiles that play the same answer table need the same files: the first of them (in profile order)
owns a real folder and the others get a relative symbolic link to it, so nothing is stored twice.
A file another bank already has with the same content is linked to instead of written again.
"""

import json
import os
import subprocess
import tarfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')
MEDIA = os.path.join(ASSETS, 'media')
PROFILES = ['Pelvane', 'Quorret', 'Faldine', 'Hemvoll', 'Trevask', 'Oplinde']  # EBuildApp 1..6

NOTO_PACKAGE = '@iconify-json/noto@1.2.9'
CACHE = os.environ.get('IQ_TOOLS_CACHE', os.path.join(ROOT, 'build', 'tools-cache'))


def load(name):
    with open(os.path.join(ASSETS, 'Json', name + '.json'), encoding='utf-8') as f:
        return json.load(f)


def profiles():
    """[(profile, ProductEnName, table name)] in profile order; a profile without its own answer
    table plays the default one."""
    apps = load('TableBuildApp')
    out = []
    for number, profile in enumerate(PROFILES, 1):
        own = 'TableAnswerInfo_' + profile
        table = own if os.path.isfile(os.path.join(ASSETS, 'Json', own + '.json')) else 'TableAnswerInfo'
        out.append((profile, apps[str(number)]['ProductEnName'], table))
    return out


def banks():
    """The distinct answer tables by content: [(rows, owner folder name, [other folder names])]."""
    seen = []
    for _, folder, table in profiles():
        rows = load(table)
        key = json.dumps(rows, sort_keys=True, ensure_ascii=False)
        for bank in seen:
            if bank[0] == key:
                bank[3].append(folder)
                break
        else:
            seen.append([key, rows, folder, []])
    return [(rows, owner, others) for _, rows, owner, others in seen]


def shared_folder():
    """The folder of the first bank that has picture questions."""
    for rows, owner, _ in banks():
        if any(r['Type'] == 2 for r in rows.values()):
            return os.path.join(MEDIA, owner)
    return os.path.join(MEDIA, banks()[0][1])


def pictures_wanted():
    """Picture name -> the idiom it shows, over every bank."""
    idioms = load('TableIdiomInfo')
    wanted = {}
    for rows, _, _ in banks():
        for r in rows.values():
            if r['Type'] == 2 and r['Picture']:
                right = r['Select%d' % r['CorrectAnswer'][0]]
                row = idioms.get(r['TitleText'])
                wanted[r['Picture']] = row['Text'] if row else right
    return wanted


def link_profiles():
    """Every profile folder that shares a bank becomes a relative link to the bank's owner."""
    os.makedirs(MEDIA, exist_ok=True)
    for _, owner, others in banks():
        os.makedirs(os.path.join(MEDIA, owner), exist_ok=True)
        for folder in others:
            path = os.path.join(MEDIA, folder)
            if os.path.islink(path) and os.readlink(path) == owner:
                continue
            if os.path.islink(path):
                os.remove(path)
            elif os.path.exists(path):
                raise SystemExit('media: %s is a real folder but plays the same bank as %s; remove it' % (path, owner))
            os.symlink(owner, path)


def link_file(target, path):
    """Makes `path` a relative link to the existing file `target`."""
    rel = os.path.relpath(target, os.path.dirname(path))
    if os.path.islink(path) and os.readlink(path) == rel:
        return
    if os.path.lexists(path):
        os.remove(path)
    os.symlink(rel, path)


def noto_icons_json():
    """The icon file of the Noto emoji package, fetched once with npm into the tools cache."""
    folder = os.path.join(CACHE, 'noto')
    icons = os.path.join(folder, 'package', 'icons.json')
    if not os.path.isfile(icons):
        os.makedirs(folder, exist_ok=True)
        name = subprocess.run(['npm', 'pack', NOTO_PACKAGE, '--silent'], cwd=folder, check=True,
                              capture_output=True, text=True).stdout.strip().splitlines()[-1]
        with tarfile.open(os.path.join(folder, name)) as t:
            # A downloaded archive may not write outside its folder.
            if hasattr(tarfile, 'data_filter'):
                t.extractall(folder, filter='data')
            else:
                for member in t.getmembers():
                    target = os.path.realpath(os.path.join(folder, member.name))
                    if not target.startswith(os.path.realpath(folder) + os.sep) or member.issym() or member.islnk():
                        raise SystemExit('media: %s holds an unsafe entry %r' % (name, member.name))
                t.extractall(folder)
    return icons
