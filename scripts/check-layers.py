#!/usr/bin/env python3
"""Fails when the sources break the layering of docs/ARCHITECTURE.md.

Three checks over src/:
  1. every #include "..." of a project header runs in an allowed direction between folders;
  2. operating-system conditionals (Q_OS_...) appear only in src/platform and src/host;
  3. every source of a library is named in its folder's list in src/CMakeLists.txt.
Prints each finding as file:line and exits with 1 if there is one.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
SRC = os.path.join(ROOT, 'src')

# The layer of a source, from its path relative to src/. The order matters: first match wins.
LAYERS = [
    ('app/base/', 'base'),
    ('app/ports/', 'ports'),
    ('app/data/', 'data'),
    ('app/core/', 'core'),
    ('app/state/', 'state'),
    ('app/l10n/', 'l10n'),
    ('app/shared_ui/', 'shared_ui'),
    ('app/features/', 'features'),
    ('app/', 'app'),  # the composition root: app/*.cpp
    ('platform/qt/', 'platform_qt'),
    ('platform/', 'platform_os'),
    ('host/', 'host'),
    ('cli/', 'cli'),
    ('agent/', 'agent'),
]

BELOW_CORE = {'base', 'ports', 'data', 'core'}
# What each layer may include, besides itself.
ALLOWED = {
    'base': set(),
    'ports': {'base'},
    'data': {'base'},
    'core': {'base', 'ports', 'data'},
    'state': BELOW_CORE,
    'l10n': {'base', 'data', 'core'},
    'shared_ui': BELOW_CORE | {'state', 'l10n'},
    'features': BELOW_CORE | {'state', 'l10n', 'shared_ui'},
    'app': BELOW_CORE | {'state', 'l10n', 'shared_ui', 'features'},
    'platform_qt': BELOW_CORE,
    'platform_os': BELOW_CORE,
    'cli': BELOW_CORE | {'state', 'platform_os'},
    'agent': BELOW_CORE | {'platform_os'},
    'host': BELOW_CORE | {'state', 'l10n', 'shared_ui', 'app', 'platform_qt', 'platform_os'},
}

# Only the host and the platform folders know which operating system they run on.
OS_FOLDERS = ('platform/', 'host/')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
OS_MACRO = re.compile(r'\bQ_OS_[A-Z0-9_]+')


def layer_of(rel):
    # A platform's part of a program itself (platform/<os>/host/, platform/<os>/cli/) belongs to it.
    program = re.match(r'platform/[^/]+/(host|cli)/', rel)
    if program:
        return program.group(1)
    for prefix, layer in LAYERS:
        if rel.startswith(prefix):
            return layer
    return None


def feature_of(rel):
    parts = rel.split('/')
    return parts[2] if rel.startswith('app/features/') and len(parts) > 3 else None


def os_of(rel):
    parts = rel.split('/')
    return parts[1] if rel.startswith('platform/') and len(parts) > 2 else None


def resolve(including, name, files):
    """The src-relative path an #include names, or None for a header outside src/."""
    for base in (os.path.dirname(including), 'app', ''):
        candidate = os.path.normpath(os.path.join(base, name))
        if candidate in files:
            return candidate
    return None


def sources():
    found = set()
    for folder, _, names in os.walk(SRC):
        for name in names:
            if name.endswith(('.cpp', '.h')):
                found.add(os.path.relpath(os.path.join(folder, name), SRC))
    return found


def listed_in_cmake():
    """Every file named in a zevrin_folder(...) list or by path in a CMakeLists.txt under src/."""
    named = set()
    folder_call = re.compile(r'zevrin_folder\(\s*\w+\s+(\S+)([^)]*)\)', re.S)
    for folder, _, names in os.walk(SRC):
        if 'CMakeLists.txt' not in names:
            continue
        path = os.path.join(folder, 'CMakeLists.txt')
        text = open(path, encoding='utf-8').read()
        here = os.path.relpath(folder, SRC)
        for match in folder_call.finditer(text):
            for name in match.group(2).split():
                named.add(os.path.normpath(os.path.join(here, match.group(1), name)))
        # Files named one by one: relative to the folder, or from the top as ${PROJECT_SOURCE_DIR}/src/...
        for token in re.findall(r'[\w./${}-]+\.(?:cpp|h)\b', text):
            if token.startswith('${PROJECT_SOURCE_DIR}/src/'):
                named.add(os.path.normpath(token[len('${PROJECT_SOURCE_DIR}/src/'):]))
            elif token.startswith('${CMAKE_CURRENT_SOURCE_DIR}/'):
                named.add(os.path.normpath(os.path.join(here, token[len('${CMAKE_CURRENT_SOURCE_DIR}/'):])))
            elif '$' not in token:
                named.add(os.path.normpath(os.path.join(here, token)))
    return named


def main():
    files = sources()
    problems = []
    for rel in sorted(files):
        layer = layer_of(rel)
        text = open(os.path.join(SRC, rel), encoding='utf-8').read()
        for number, line in enumerate(text.split('\n'), 1):
            match = INCLUDE.match(line)
            if match and layer:
                target = resolve(rel, match.group(1), files)
                target_layer = layer_of(target) if target else None
                if target_layer and target_layer != layer and target_layer not in ALLOWED[layer]:
                    problems.append(f'src/{rel}:{number}: {layer} must not include {target_layer} ({match.group(1)})')
                elif target_layer == 'features' and layer == 'features' and feature_of(target) != feature_of(rel):
                    problems.append(f'src/{rel}:{number}: one section includes another ({match.group(1)}); '
                                    'go through the shell')
                elif target_layer == 'platform_os' and layer == 'platform_os' and os_of(target) != os_of(rel):
                    problems.append(f'src/{rel}:{number}: one platform includes another ({match.group(1)})')
            if OS_MACRO.search(line) and not rel.startswith(OS_FOLDERS):
                problems.append(f'src/{rel}:{number}: operating-system conditional outside src/platform and src/host')
    named = listed_in_cmake()
    for rel in sorted(files):
        if rel not in named:
            problems.append(f'src/{rel}: not named in any source list of src/**/CMakeLists.txt')
    for problem in problems:
        print(problem)
    if problems:
        print(f'check-layers: {len(problems)} problem(s); the layers are drawn in docs/ARCHITECTURE.md',
              file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
