#!/usr/bin/env python3
"""Checks the texts of an unpacked release folder for TARGET (win64, web, ...).

LICENSES.txt has one section for Mirravel and one for each component that
tools/release/TARGET.components lists, in that order, and each section's text
is the notice as its package carries it: read here from the cached Debian
source tarball (or the compiler package's copyright file), never from the
repository, which must hold no copy of it. Mirravel.nfo is printable ASCII
of at most 80 columns and file_id.diz of at most 45 columns and 10 lines,
both with CR LF line ends and the committed text, and the nfo names what a
release site asks for.

    check_release_texts.py FOLDER TARGET [STAND_IN_NOTICES]

With STAND_IN_NOTICES (a release packed around stand-ins, where no toolchain
may be installed), LICENSES.txt must be that file instead.
"""
import hashlib
import os
import re
import subprocess
import sys
import tarfile
from pathlib import Path
from xml.etree import ElementTree

ROOT = Path(__file__).resolve().parents[2]
RELEASE = ROOT / 'tools/release'
RULE = '-' * 79
failures = []


def fail(message):
    failures.append(message)


def components_table():
    table = {}
    for line in (RELEASE / 'components.txt').read_text().splitlines():
        if line.startswith('#') or '|' not in line:
            continue
        name, title, how, _ = (field.strip() for field in line.split('|'))
        table[name] = (title, how.split())
    return table


def lock():
    versions, files = {}, []
    for line in (ROOT / 'deps/sources.lock').read_text().splitlines():
        words = line.split()
        if words[:1] == ['source']:
            versions[words[1]] = words[2]
        elif words[:1] == ['sha256']:
            files.append(words[2])
    return versions, files


def cache_sources():
    cache = os.environ.get('XDG_CACHE_HOME') or os.path.expanduser('~/.cache')
    return Path(cache) / 'mirravel/sources'


def leading_comment(text, name):
    """The /* */ block or the run of // lines that a source file opens with."""
    match = re.match(r'/\*.*?\*/|(?://[^\n]*(?:\n|$))+', text.replace('\r\n', '\n'), re.S)
    if not match:
        raise LookupError(f'{name} does not open with a closed comment')
    return match.group(0)


def protocol_copyright(text, name):
    """The text of a Wayland protocol's <copyright> element, without the
    line ends that open and close it."""
    element = ElementTree.fromstring(text.encode()).find('copyright')
    if element is None or not element.text:
        raise LookupError(f'{name} has no <copyright> element')
    return re.sub(r'\A[ \t]*\n|\n[ \t]*\Z', '', element.text)


def notice_from_package(how, versions, files):
    """The notice text as the package holds it, with the copyright file
    that a gcc notice must appear in verbatim."""
    kind = how[0]
    if kind == 'repo':
        return (ROOT / how[1]).read_text(), None
    if kind in ('source', 'source-comment', 'source-protocol'):
        package, member = how[1], how[2]
        tarball = [f for f in files if f.startswith(package + '_') and re.search(r'\.orig\.tar\.\w+$', f)]
        with tarfile.open(cache_sources() / tarball[0]) as archive:
            for info in archive:
                if info.name.split('/', 1)[-1] == member:
                    text = archive.extractfile(info).read().decode('utf-8')
                    take = {'source': lambda text, _: text, 'source-comment': leading_comment,
                            'source-protocol': protocol_copyright}[kind]
                    return take(text, member), None
        raise LookupError(f'{tarball[0]} holds no {member}')
    if kind == 'gcc':
        library = subprocess.run([how[1], '-print-file-name=libstdc++.a'], check=True,
                                 capture_output=True, text=True).stdout.strip()
        owner = subprocess.run(['dpkg-query', '-S', os.path.realpath(library)], check=True,
                               capture_output=True, text=True).stdout.split(':')[0]
        return None, Path('/usr/share/doc') / owner / 'copyright'
    if kind == 'doc':
        return (Path('/usr/share/doc') / how[1] / 'copyright').read_text(), None
    raise LookupError(f'unknown notice source {kind}')


def sections(text):
    """[(name, header line, body)] of a notices file."""
    lines = text.split('\n')
    found = []
    for i, line in enumerate(lines):
        match = re.fullmatch(r'\[([a-z0-9+-]+)\] .*', line)
        if match and i > 0 and lines[i - 1] == RULE:
            found.append((match.group(1), i))
    result = []
    for index, (name, at) in enumerate(found):
        end = found[index + 1][1] - 1 if index + 1 < len(found) else len(lines)
        close = lines.index(RULE, at + 1)
        body = '\n'.join(lines[close + 2:end]).rstrip('\n')
        result.append((name, lines[at], body))
    return result


def tracked_file_hashes():
    names = subprocess.run(['git', '-C', str(ROOT), 'ls-files', '-z'], check=True,
                           capture_output=True).stdout.split(b'\0')
    hashes = {}
    for name in filter(None, names):
        path = ROOT / name.decode()
        if path.is_file():
            hashes[hashlib.sha256(path.read_bytes().rstrip(b'\n')).hexdigest()] = name.decode()
    return hashes


def check_notices(folder, target, stand_in):
    path = folder / 'LICENSES.txt'
    if not path.is_file():
        return fail('no LICENSES.txt')
    raw = path.read_bytes()
    if 0 < raw.count(b'\r\n') < raw.count(b'\n'):
        fail('LICENSES.txt mixes CR LF and LF line ends')
    text = raw.decode('utf-8').replace('\r\n', '\n')
    if stand_in:
        if text != Path(stand_in).read_text():
            fail(f'LICENSES.txt is not {stand_in}')
        return
    wanted = ['mirravel'] + (RELEASE / f'{target}.components').read_text().split()
    found = sections(text)
    if [name for name, _, _ in found] != wanted:
        return fail(f'LICENSES.txt has the sections {[n for n, _, _ in found]}, not {wanted}')
    table = components_table()
    versions, files = lock()
    tracked = tracked_file_hashes()
    for name, header, body in found:
        how = table[name][1]
        expected, copyright_file = notice_from_package(how, versions, files)
        if copyright_file is not None:
            if not body.startswith('GCC RUNTIME LIBRARY EXCEPTION') or body not in copyright_file.read_text():
                fail(f'{name}: not the GCC Runtime Library Exception of {copyright_file}')
        elif body != expected.replace('\r\n', '\n').rstrip('\n'):
            fail(f'{name}: the text is not {" ".join(how[1:3])} as the package has it')
        if name != 'mirravel':
            copy = tracked.get(hashlib.sha256(body.encode()).hexdigest())
            if copy:
                fail(f'{name}: the repository holds a copy of its notice, {copy}')


def check_scene_text(folder, name, columns, most_lines=None):
    path = folder / name
    if not path.is_file():
        return fail(f'no {name}')
    data = path.read_bytes()
    if not data.endswith(b'\r\n'):
        fail(f'{name} does not end with CR LF')
    lines = data.split(b'\r\n')[:-1]
    for number, line in enumerate(lines, 1):
        if re.search(rb'[^\x20-\x7e]', line):
            fail(f'{name} line {number}: not printable ASCII: {line!r}')
        if len(line) > columns:
            fail(f'{name} line {number}: {len(line)} columns, more than {columns}')
    if most_lines is not None and len(lines) > most_lines:
        fail(f'{name} has {len(lines)} lines, more than {most_lines}')
    if data.replace(b'\r\n', b'\n') != (RELEASE / name).read_bytes():
        fail(f'{name} is not the committed text')
    return data.decode('ascii', 'replace')


def check_nfo(folder):
    text = check_scene_text(folder, 'Mirravel.nfo', 80)
    if not text:
        return
    for pattern in [r'Title \.+ Mirravel', r'Group \.+ quorvane', r'Type \.+ demo', r'Platform \.+ \S',
                    r'What it needs', r'Controls', r'Code \.+ quorvane', r'Graphics \.+ quorvane',
                    r'Music \.+ quorvane', r'Released \.+ \d+ \w+ \d{4}', r'web page', r'video']:
        if not re.search(pattern, text):
            fail(f'Mirravel.nfo lacks {pattern!r}')


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit('usage: check_release_texts.py FOLDER TARGET [STAND_IN_NOTICES]')
    folder, target = Path(sys.argv[1]), sys.argv[2]
    check_notices(folder, target, sys.argv[3] if len(sys.argv) == 4 else None)
    check_nfo(folder)
    check_scene_text(folder, 'file_id.diz', 45, most_lines=10)
    for message in failures:
        print('FAIL:', message, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f'{folder}: notices, nfo and file_id.diz as a {target} release needs')


main()
