#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Kwintel beside its peers: start-up, memory and idle CPU, measured alike.

Run by compare-peers.sh on an X display that has a window manager. Each
program is started ROUNDS times, the programs interleaved round by round,
each run under `dbus-run-session` with a home of its own (and a null ALSA
device in it). Per run:
  - start: from the launch to the first top-level window mapped on the root
    (the window manager's frame, which it maps once the program's window is
    ready), in ms;
  - RSS: the program's resident memory 6 s after the launch, in MB;
  - idle CPU: the program's CPU time over the next 20 s with nobody at the
    keyboard, as a share of one core.
Prints per program the medians, Kwintel's ratios to each other program and,
when the bare Qt window ("qt-floor") is among them, its ratios to the peers.
A tool, not a test: it asserts nothing.
"""
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

RSS_AFTER = 6.0
# The build's bare Qt window (see bench/PlancherQt.cpp), when it is measured.
PLANCHER = "qt-floor"
IDLE_SPAN = 20.0
START_TIMEOUT = 30.0


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("pad", ctypes.c_byte * 256)]


MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class Ecran:
    """The root window's map events, read without polling the server."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(XWindowAttributes)]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.d = self.x.XOpenDisplay(None)
        if not self.d:
            sys.exit("compare: cannot open the X display " + os.environ.get("DISPLAY", ""))
        self.racine = self.x.XDefaultRootWindow(self.d)
        self.x.XSelectInput(self.d, self.racine, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.d, 0)
        self.fd = self.x.XConnectionNumber(self.d)

    def vider(self):
        ev = XEvent()
        while self.x.XPending(self.d):
            self.x.XNextEvent(self.d, ctypes.byref(ev))

    def attendre_fenetre(self, limite):
        """The time of the first map of a root child of at least 100 x 100, or None."""
        import select
        ev = XEvent()
        while time.monotonic() < limite:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, ctypes.byref(ev))
                quand = time.monotonic()
                if ev.type != MAP_NOTIFY or ev.xmap.override_redirect:
                    continue
                attributs = XWindowAttributes()
                if self.x.XGetWindowAttributes(self.d, ev.xmap.window, ctypes.byref(attributs)) \
                        and attributs.width >= 100 and attributs.height >= 100:
                    return quand
            select.select([self.fd], [], [], max(0.0, min(0.1, limite - time.monotonic())))
        return None


def descendants(pid):
    enfants = {}
    for entree in os.listdir("/proc"):
        if not entree.isdigit():
            continue
        try:
            with open(f"/proc/{entree}/stat") as f:
                champs = f.read().rsplit(")", 1)[1].split()
            enfants.setdefault(int(champs[1]), []).append(int(entree))
        except (OSError, IndexError):
            pass
    tous, file = [], [pid]
    while file:
        p = file.pop()
        for e in enfants.get(p, []):
            tous.append(e)
            file.append(e)
    return tous


def processus_du_programme(lanceur, executable):
    """The process running `executable` under the launcher (dbus-run-session)."""
    nom = os.path.basename(executable)[:15]
    for pid in descendants(lanceur):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() == nom:
                    return pid
        except OSError:
            pass
    return None


def rss_mo(pid):
    with open(f"/proc/{pid}/status") as f:
        for ligne in f:
            if ligne.startswith("VmRSS:"):
                return int(ligne.split()[1]) / 1024.0
    return float("nan")


def temps_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        champs = f.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


def mesurer(ecran, nom, commande):
    maison = tempfile.mkdtemp(prefix="compare-")
    # A virtual display has no sound card, and Gweled aborts without an ALSA
    # device: every program gets the null one.
    with open(os.path.join(maison, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    env = dict(os.environ, HOME=maison, XDG_CONFIG_HOME=os.path.join(maison, ".config"),
               XDG_DATA_HOME=os.path.join(maison, ".local/share"),
               XDG_CACHE_HOME=os.path.join(maison, ".cache"))
    ecran.vider()
    debut = time.monotonic()
    lanceur = subprocess.Popen(["dbus-run-session", "--"] + commande, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        carte = ecran.attendre_fenetre(debut + START_TIMEOUT)
        demarrage = (carte - debut) * 1000 if carte else float("nan")
        time.sleep(max(0.0, debut + RSS_AFTER - time.monotonic()))
        pid = processus_du_programme(lanceur.pid, commande[0])
        if pid is None:
            print(f"compare: {nom} is not running 6 s after its start", file=sys.stderr)
            return None
        rss = rss_mo(pid)
        cpu0, t0 = temps_cpu(pid), time.monotonic()
        time.sleep(IDLE_SPAN)
        cpu = (temps_cpu(pid) - cpu0) / (time.monotonic() - t0) * 100
        return demarrage, rss, cpu
    finally:
        try:
            os.killpg(lanceur.pid, signal.SIGTERM)
            lanceur.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(lanceur.pid, signal.SIGKILL)
        shutil.rmtree(maison, ignore_errors=True)


def main():
    tours = int(os.environ.get("ROUNDS", "3"))
    programmes = []
    for argument in sys.argv[1:]:
        nom, _, chemin = argument.partition("=")
        programmes.append((nom, chemin.split()))
    ecran = Ecran()
    resultats = {nom: [] for nom, _ in programmes}
    for tour in range(1, tours + 1):
        for nom, commande in programmes:
            r = mesurer(ecran, nom, commande)
            if r:
                resultats[nom].append(r)
                print(f"round {tour}  {nom:<9} start {r[0]:7.0f} ms  RSS {r[1]:6.1f} MB  "
                      f"idle CPU {r[2]:5.2f} %", flush=True)

    medianes = {}
    print()
    print(f"{'program':<10}{'runs':>5}{'start (ms)':>13}{'RSS 6 s (MB)':>15}{'idle CPU (%)':>15}")
    for nom, _ in programmes:
        mesures = resultats[nom]
        if not mesures:
            print(f"{nom:<10}{0:>5}")
            continue
        m = tuple(statistics.median(x[i] for x in mesures) for i in range(3))
        medianes[nom] = m
        print(f"{nom:<10}{len(mesures):>5}{m[0]:>13.0f}{m[1]:>15.1f}{m[2]:>15.2f}")
    # Kwintel against everyone, then the Qt floor against the peers: how much
    # of a gap the toolkit alone already makes.
    premier = programmes[0][0]
    paires = [(premier, nom) for nom, _ in programmes[1:]]
    paires += [(PLANCHER, nom) for nom, _ in programmes[1:] if nom != PLANCHER]
    for reference, nom in paires:
        if reference in medianes and nom in medianes:
            k, p = medianes[reference], medianes[nom]
            print(f"{reference}/{nom}: start x{k[0] / p[0]:.2f}, RSS x{k[1] / p[1]:.2f}")


if __name__ == "__main__":
    main()
