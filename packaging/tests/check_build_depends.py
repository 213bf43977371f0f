#!/usr/bin/python3
"""Checks that a list of Debian packages provides every file a build read.

  check_build_depends.py INPUTS --control debian/control   the source package's Build-Depends
  check_build_depends.py INPUTS --lists packages.txt ...   the packages of set-up lists

INPUTS holds the files the build read, one a line (packaging/build_inputs.sh); "-" reads
them from standard input. Each file must
belong to an installed package that the list reaches through Depends and Pre-Depends, or to
what every Debian build may take for granted: the Essential packages and build-essential. A
file of no package, or of a package the list does not reach, is reported with the package, so
that a root holding only the listed packages builds as this machine did.
"""
import argparse
import os
import re
import subprocess
import sys

# Always there where Debian builds a source package.
IMPLIED = ["build-essential"]


def control_build_depends(path):
    """The Build-Depends and Build-Depends-Arch of the source paragraph of a control file."""
    fields, name = {}, None
    with open(path, encoding="utf-8") as control:
        for line in control:
            if not line.strip():
                break
            if line[0] in " \t" and name:
                fields[name] += " " + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                name = name.lower()
                fields[name] = value.strip()
    return ", ".join(fields.get(f, "") for f in ("build-depends", "build-depends-arch"))


def list_packages(paths):
    names = []
    for path in paths:
        with open(path, encoding="utf-8") as listing:
            names += [l.strip() for l in listing if l.strip() and not l.lstrip().startswith("#")]
    return ", ".join(names)


def alternatives(relation):
    """The package names of each clause of a relation field ("a (>= 1) | b:any, c [amd64]")."""
    for clause in relation.split(","):
        names = [re.split(r"[\s(\[<:]", alt.strip(), maxsplit=1)[0] for alt in clause.split("|")]
        names = [n for n in names if n]
        if names:
            yield names


def installed_packages():
    """Each installed package's relations, and who provides each virtual name."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${db:Status-Status}\t${Essential}\t"
         "${Depends}, ${Pre-Depends}\t${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    depends, providers, essential = {}, {}, []
    for line in out.splitlines():
        package, status, is_essential, relations, provides = line.split("\t")
        if status != "installed":
            continue
        depends[package] = relations
        providers.setdefault(package, set()).add(package)
        for names in alternatives(provides):
            providers.setdefault(names[0], set()).add(package)
        if is_essential == "yes":
            essential.append(package)
    return depends, providers, essential


def reached(roots, depends, providers):
    """The installed packages that the relation ROOTS reaches; a clause is met by any
    installed alternative, so each of them counts."""
    seen, todo = set(), [roots]
    while todo:
        for names in alternatives(todo.pop()):
            for name in names:
                for package in providers.get(name, ()):
                    if package not in seen:
                        seen.add(package)
                        todo.append(depends[package])
    return seen


def candidates(path):
    """The names dpkg may know a file by: as given, resolved, and on the other side of the
    merged /usr (a package may ship /lib/x that is read as /usr/lib/x)."""
    names = [path, os.path.realpath(path)]
    for name in list(names):
        for top in ("/bin/", "/sbin/", "/lib/", "/lib32/", "/lib64/", "/libx32/"):
            if name.startswith("/usr" + top):
                names.append(name[4:])
            elif name.startswith(top):
                names.append("/usr" + name)
    return list(dict.fromkeys(names))


def owners(paths):
    """For each file, the packages that ship each of its names dpkg knows: a link of one
    package to the file of another needs both."""
    names = sorted({c for p in paths for c in candidates(p)})
    out = subprocess.run(["dpkg-query", "-S", *names], capture_output=True, text=True).stdout
    shipped = {}
    for line in out.splitlines():
        if line.startswith("diversion "):
            continue
        packages, _, name = line.partition(": ")
        shipped.setdefault(name, set()).update(p.split(":")[0] for p in packages.split(", "))
    return {p: [shipped[c] for c in candidates(p) if c in shipped] for p in paths}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("inputs")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--control")
    source.add_argument("--lists", nargs="+")
    args = parser.parse_args()
    roots = control_build_depends(args.control) if args.control else list_packages(args.lists)
    what = args.control or " ".join(args.lists)

    with open(args.inputs if args.inputs != "-" else 0, encoding="utf-8") as inputs:
        paths = [l.strip() for l in inputs if l.strip()]
    depends, providers, essential = installed_packages()
    known = reached(", ".join([roots, *IMPLIED, *essential]), depends, providers)

    missing, strays = {}, []
    for path, shipped in owners(paths).items():
        if not shipped:
            strays.append(path)
        for packages in shipped:
            if not packages & known:
                missing.setdefault(" or ".join(sorted(packages)), []).append(path)
    for package, files in sorted(missing.items()):
        print(f"{what} does not bring in {package}, which the build read: {files[0]}"
              + (f" and {len(files) - 1} more" if len(files) > 1 else ""))
    for path in strays:
        print(f"the build read {path}, which no Debian package holds")
    if missing or strays:
        return 1
    print(f"{what} brings all {len(paths)} files the build read")
    return 0


if __name__ == "__main__":
    sys.exit(main())
