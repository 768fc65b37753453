#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the regression corpus: random replay scenarios and, when a
kwintel-sim is given, the output each one produces with it.

    tests/sim/regression/generer.py [--count N] [--seed S] [--sim PATH]

The scenarios are drawn from a fixed seed, so the same command always writes
the same files. Their outputs are recorded once, from a build whose behaviour
is the reference, and every later build must reproduce them to the byte: the
corpus guards restructurings of the code that must not change what the game
does. Record again only when a change of behaviour is intended.
"""
import argparse
import pathlib
import random
import subprocess

ICI = pathlib.Path(__file__).resolve().parent


def cellule(r, marge=0):
    return r.randint(1 - marge, 19 + marge), r.randint(1 - marge, 13 + marge)


def voisine(r):
    c, l = cellule(r)
    if r.random() < 0.5:
        return c, l, min(c + 1, 19) if c < 19 else c - 1, l
    return c, l, c, min(l + 1, 13) if l < 13 else l - 1


def code(r):
    x = r.random()
    if x < 0.85:
        return r.choice([0, 10, 20, 30, 40, 50, 60, 70]) + r.randint(0, 7)
    if x < 0.95:
        return r.randint(-120, 140)
    return r.choice([2147483647, -2147483648, 100, -1, 99])


def scenario(r):
    lignes = []
    if r.random() < 0.5:
        lignes.append(f"seed {r.randint(0, 4294967295)}")
    if r.random() < 0.3:
        lignes.append(f"easy {r.randint(0, 1)}")
    if r.random() < 0.3:
        lignes.append(f"fast {r.randint(0, 1)}")
    if r.random() < 0.2:
        lignes.append(f"lang {r.choice([1, 2, 0, -5])}")
    niveau = r.choice([r.randint(1, 31)] * 9 + [0, 32, -3])
    lignes.append(f"start {niveau}")
    lignes.append("wait")
    for _ in range(r.randint(3, 25)):
        x = r.random()
        if x < 0.22:
            lignes.append("swap {} {} {} {}".format(*voisine(r)))
        elif x < 0.30:
            lignes.append("click {} {}".format(*cellule(r, 2)))
        elif x < 0.35:
            lignes.append("hover {} {}".format(*cellule(r, 2)))
        elif x < 0.40:
            c1, l1 = cellule(r, 1)
            c2, l2 = (c1 + r.choice([-1, 0, 1]), l1 + r.choice([-1, 0, 1])) if r.random() < 0.7 else cellule(r, 1)
            lignes.append(f"drag {c1} {l1} {c2} {l2}")
        elif x < 0.50:
            lignes.append("wait")
        elif x < 0.58:
            lignes.append(f"advance {r.choice([0, 1, 15, 30, 70, 100, 250, 700, 1000, 1500, 2600])}")
        elif x < 0.64:
            lignes.append(f"robot {r.choice([0, 500, 3000, 10000, 40000])}")
        elif x < 0.68:
            lignes.append("f3")
        elif x < 0.70:
            lignes.append("f2")
        elif x < 0.73:
            lignes.append(r.choice(["f9", "f10"]))
        elif x < 0.76:
            lignes.append(f"level {r.randint(1, 31)}")
        elif x < 0.79:
            lignes.append(r.choice(["prev", "next", "faster", "slower"]))
        elif x < 0.84:
            c, l = cellule(r, 1)
            lignes.append(f"set {c} {l} {code(r)}")
        elif x < 0.86:
            lignes.append("board")
            for _ in range(13):
                lignes.append(" ".join(str(code(r)) for _ in range(19)))
        elif x < 0.90:
            lignes.append("find")
        else:
            lignes.append("print")
    lignes.append("wait")
    lignes.append("print")
    if r.random() < 0.04:
        # A scenario that ends on an error keeps what it printed before it.
        lignes.append(r.choice(["jump", "seed 3", "start 2", "level 40", "advance -1", "set 1 x 2"]))
    return "\n".join(lignes) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--count", type=int, default=300)
    p.add_argument("--seed", type=int, default=20261217)
    p.add_argument("--sim", help="kwintel-sim whose outputs become the reference")
    a = p.parse_args()
    r = random.Random(a.seed)
    for i in range(1, a.count + 1):
        nom = ICI / f"s{i:03d}.txt"
        nom.write_text(scenario(r))
        if a.sim:
            fin = subprocess.run([a.sim, "replay", str(nom)], capture_output=True, text=True)
            (ICI / f"s{i:03d}.out").write_text(
                fin.stdout + f"== status {fin.returncode}\n" + fin.stderr)


if __name__ == "__main__":
    main()
