#!/usr/bin/python3
"""The program as a user meets it, end to end, on a real X server of its own.

e2e_run.py --program TINKLA --appres DIR --decoder E2E_SCORE_DECODE --server SONG_SERVER_PY
           --strings StringTable.txt --golden DIR --fixtures DIR --out DIR [--update-goldens]

Starts Xvfb (-displayfd), the scripted song server on 127.0.0.1 (a free port of its choosing),
copies the program into a fresh folder with an AppRes folder of the test's own (the build's
AppRes files, a song list of its own naming one song that is missing, a short song) and empty
user data, runs it on the X11 backend with the null audio device, drives it with xdotool and
reads its window back with xwd. Each step's picture is compared with golden/<step>.png within
the scene tests' tolerance (every channel within 4 on 99.5 % of the pixels that no mask of the
step covers). Every picture, every difference picture and the program's output stay in --out.
--update-goldens writes each step's picture (its masks painted over) into --golden instead of
comparing; look at every one before committing it.
Everything it started is stopped on the way out, also on a failure.
"""
import argparse
import ctypes
import select
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time

from PIL import Image, ImageChops

CLIENT_W, CLIENT_H = 480, 320
# Scene tests' tolerance: every channel within 4 on at least 99.5 % of the pixels compared.
CHANNEL_TOLERANCE = 4
MATCHING_SHARE = 0.995
# Slack between a paint call and its picture on the X server, on a machine busy with other tests.
PAINT_TO_SCREEN_S = 0.06

# What moves in the pictures, by name; each step lists the masks it needs. Boxes are
# (left, top, right, bottom) in client pixels.
MASKS = {
    # Above the start-up view.
    "status-bar clock": [(190, 0, 290, 24)],
    # The play screen's note field, the counters on the left, the summary's score, stars and
    # counts, and the song's progress marker. The pictures of the play screen are taken before
    # the first press and after the last burst, so no hit's particles are in them.
    "falling notes": [(60, 36, 420, 222)],
    "counters": [(0, 60, 58, 215)],
    "score digits": [(100, 90, 380, 200)],
    # A game dialog lets the note field show through: all of it but the dialog's text.
    "field behind the dialog": [(60, 36, 420, 128), (60, 128, 100, 222), (380, 128, 420, 222),
                                (100, 172, 380, 222)],
    "song progress": [(55, 22, 430, 40)],
    # The stars of the short song's row in the song list, which depend on the score.
    "row stars": [(355, 100, 435, 122)],
}
ROW_STARS = MASKS["row stars"][0]
# Parts of the pictures that some checks look at alone.
BOXES = {
    "lane keys": (60, 222, 420, 320),
    "row stars": ROW_STARS,
    # The badge on the first folder tab: the count of its songs still to download.
    "first tab badge": (0, 4, 26, 32),
}

# Where the user presses, in client pixels.
LAYOUT = {
    # Main screen: the song list's rows right of the tool bar (row 0 is the folder's header).
    "header back": (78, 12),
    "row 1": (200, 48),
    "row 2": (200, 95),
    "row 3": (200, 143),
    "preview of row 2": (457, 95),
    # Play screen: the five lane keys, the pause button and the dialogs' buttons.
    "lanes": [(96, 270), (168, 270), (240, 270), (312, 270), (384, 270)],
    "pause": (458, 17),
    "continue": (170, 236),
    "exit": (313, 236),
    # Points on both buttons of the pause and summary dialogs, clear of their labels.
    "dialog buttons": [(118, 236), (362, 236)],
    # Rows just above the play screen's judge line (y 189) where a note is pressed.
    "judge band": (176, 188),
}

# The song list of the test's own AppRes folder: a top folder with a nested folder, the short
# song and one song that only the server holds; a second top folder with one shipped song.
SHORT_SONG = "e2e-short.mid"
MISSING_SONG = "twinkle-e2e.mid"
MISSING_SOURCE = "twinkle.mid"  # a shipped song; the server hands out its bytes under the new name
SHIPPED_SONGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res",
                             "default")


def song_list_xml(sizes):
    return """<?xml version="1.0" encoding="UTF-16"?>
<SongList version="1">
<header version="1410230">
<SongFolder>
  <FolderTitle lang="default" value="Tests"/>
  <SongFolder>
    <FolderTitle lang="default" value="Nested"/>
    <song chn="2" track="0" prg="0" fll="1" ly="false">
      <file name="ode-to-joy.mid" size="%(ode-to-joy.mid)d"/>
      <title lang="default" value="Ode to Joy"/>
    </song>
  </SongFolder>
  <song chn="2" track="0" prg="0" fll="1" ly="false">
    <file name="e2e-short.mid" size="%(e2e-short.mid)d"/>
    <title lang="default" value="Short"/>
  </song>
  <song chn="2" track="0" prg="0" fll="1" ly="false">
    <file name="twinkle-e2e.mid" size="%(twinkle-e2e.mid)d"/>
    <title lang="default" value="Download me"/>
  </song>
</SongFolder>
<SongFolder>
  <FolderTitle lang="default" value="Second"/>
  <song chn="2" track="0" prg="0" fll="1" ly="false">
    <file name="scarborough-fair.mid" size="%(scarborough-fair.mid)d"/>
    <title lang="default" value="Scarborough Fair"/>
  </song>
</SongFolder>
</header>
</SongList>
""" % sizes


class Failure(Exception):
    pass


def log(text):
    print("[%6.2f] %s" % (time.monotonic() - STARTED, text), flush=True)


STARTED = time.monotonic()
LIBC = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1


def die_with_us():
    # A child whose test is killed (a ctest time-out) goes with it.
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


class Run:
    def __init__(self, args):
        self.args = args
        self.children = []  # (name, Popen), stopped in reverse order
        self.display = None
        self.window = None
        self.program = None
        self.program_log = None
        self.failures = []
        self.out = os.path.abspath(args.out)
        self.folder = os.path.join(self.out, "program")
        self.shots_dir = os.path.join(self.out, "shots")

    # ---- processes -------------------------------------------------------------------------

    def spawn(self, name, argv, **kw):
        child = subprocess.Popen(argv, preexec_fn=die_with_us, **kw)
        self.children.append((name, child))
        return child

    def stop_all(self):
        for name, child in reversed(self.children):
            if child.poll() is None:
                child.terminate()
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
                    child.wait()
        self.children = []

    def start_xvfb(self):
        """Xvfb on a display of its own. X clients reach a local server through the abstract
        socket "@/tmp/.X11-unix/X<n>" first, and abstract sockets are shared by everything on
        this network namespace, also by X servers whose /tmp we do not see: a display number
        is only ours when that socket is one of our server's."""
        for attempt in range(8):
            number = random.randrange(1000, 30000)
            if os.path.exists("/tmp/.X%d-lock" % number) or listening_x_sockets(number):
                continue
            read_end, write_end = os.pipe()
            with open(os.path.join(self.out, "xvfb.log"), "wb") as xlog:
                xvfb = self.spawn("Xvfb", ["Xvfb", ":%d" % number, "-displayfd", str(write_end),
                                           "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  pass_fds=(write_end,), stdout=xlog, stderr=subprocess.STDOUT)
            os.close(write_end)
            told = read_line(read_end, 20)
            os.close(read_end)
            ours = listening_x_sockets(number)
            if told == str(number) and ours and ours <= socket_inodes(xvfb.pid):
                self.display = ":%d" % number
                log("Xvfb on %s" % self.display)
                return
            xvfb.terminate()
            xvfb.wait()
        raise Failure("found no free display for Xvfb")

    def start_server(self, song_bytes):
        work = os.path.join(self.out, "server")
        os.makedirs(work, exist_ok=True)
        routes = {
            # The version check: neither a newer song list nor a newer program.
            "/vexlo133/tn.php": {"status": 200, "body": "00"},
            "/vexlo133/song/" + MISSING_SONG: {"status": 200, "mode": "slow", "delay": 2,
                                               "body": song_bytes.decode("latin-1")},
        }
        with open(os.path.join(work, "routes.json"), "w") as f:
            json.dump(routes, f)
        self.server_log = os.path.join(work, "requests.log")
        server = self.spawn("song server", [sys.executable, self.args.server,
                                            os.path.join(work, "routes.json"), self.server_log,
                                            "--lifetime", "170"],
                            stdout=subprocess.PIPE, text=True)
        line = server.stdout.readline()
        if not line.startswith("PORT "):
            raise Failure("the song server did not start: %r" % line)
        self.server_port = int(line.split()[1])
        log("song server on 127.0.0.1:%d" % self.server_port)

    def server_requests(self):
        try:
            with open(self.server_log) as f:
                return [bytes.fromhex(l.strip()).decode("latin-1") for l in f if l.strip()]
        except OSError:
            return []

    def prepare_folder(self):
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.shots_dir)
        appres = os.path.join(self.folder, "AppRes")
        shutil.copytree(self.args.appres, appres)
        shutil.copy2(self.args.program, os.path.join(self.folder, "tinkla"))
        default = os.path.join(appres, "default")
        os.makedirs(default, exist_ok=True)
        short = os.path.join(self.args.fixtures, SHORT_SONG)
        shutil.copy2(short, default)
        with open(os.path.join(SHIPPED_SONGS, MISSING_SOURCE), "rb") as f:
            song_bytes = f.read()
        sizes = {name: os.path.getsize(os.path.join(SHIPPED_SONGS, name))
                 for name in ("ode-to-joy.mid", "scarborough-fair.mid")}
        sizes.update({SHORT_SONG: os.path.getsize(short), MISSING_SONG: len(song_bytes)})
        text = song_list_xml(sizes)
        with open(os.path.join(appres, "SongList.ini"), "wb") as f:
            f.write(b"\xff\xfe" + text.encode("utf-16-le"))
        # fontconfig keeps a few hundred bytes of its configuration to the end; a sanitizer
        # build is told so, and reports only the program's own leaks.
        with open(os.path.join(self.out, "lsan.supp"), "w") as f:
            f.write("leak:libfontconfig.so\n")
        return song_bytes

    def start_program(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.path.join(self.out, "home"),
            "DISPLAY": self.display,
            "LANG": "C.UTF-8",
            "TINKLA_AUDIO": "null",
            "TINKLA_WINDOW": "x11",
            "TINKLA_SONG_SERVER": "127.0.0.1:%d" % self.server_port,
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "detect_leaks=1"),
            "UBSAN_OPTIONS": os.environ.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"),
            "LSAN_OPTIONS": "suppressions=" + os.path.join(self.out, "lsan.supp"),
        }
        os.makedirs(env["HOME"], exist_ok=True)
        self.program_log = os.path.join(self.out, "program.log")
        out = open(self.program_log, "wb")
        self.program_started = time.monotonic()
        self.program = self.spawn("tinkla", [os.path.join(self.folder, "tinkla")], env=env,
                                  cwd=self.folder, stdout=out, stderr=subprocess.STDOUT)
        out.close()

    def program_output(self):
        with open(self.program_log, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def check_alive(self):
        if self.program.poll() is not None:
            raise Failure("the program ended early with status %s:\n%s"
                          % (self.program.returncode, self.program_output()[-4000:]))

    # ---- X ---------------------------------------------------------------------------------

    def x(self, *argv, check=True):
        env = dict(os.environ, DISPLAY=self.display)
        r = subprocess.run(list(argv), env=env, capture_output=True, text=True, timeout=20)
        if check and r.returncode != 0:
            raise Failure("%s failed (%d): %s" % (" ".join(argv), r.returncode, r.stderr))
        return r

    def find_window(self, title):
        """The window's id; self.absent_at is the start of the last search that missed it."""
        deadline = time.monotonic() + 30
        self.absent_at = self.program_started
        while time.monotonic() < deadline:
            self.check_alive()
            at = time.monotonic()
            r = self.x("xdotool", "search", "--name", "^%s$" % title, check=False)
            ids = r.stdout.split()
            if r.returncode == 0 and ids:
                return ids[0]
            self.absent_at = at
            time.sleep(0.02)
        raise Failure("no window named %r" % title)

    def shot(self):
        """The window's picture as an RGB image, read from xwd's dump."""
        env = dict(os.environ, DISPLAY=self.display)
        r = subprocess.run(["xwd", "-silent", "-id", self.window], env=env, capture_output=True,
                           timeout=20)
        if r.returncode != 0:
            raise Failure("xwd failed: %s" % r.stderr.decode(errors="replace"))
        return decode_xwd(r.stdout)

    def move(self, x, y):
        self.x("xdotool", "mousemove", "--window", self.window, str(x), str(y))

    def click(self, x, y, hold=0.05):
        self.move(x, y)
        self.x("xdotool", "mousedown", "1")
        time.sleep(hold)
        self.x("xdotool", "mouseup", "1")

    # ---- pictures --------------------------------------------------------------------------

    def save(self, name, image):
        path = os.path.join(self.shots_dir, name + ".png")
        image.save(path)
        return path

    def wait_for(self, what, test, timeout=15.0, interval=0.03):
        """Polls the window until test(image) holds; the image."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            self.check_alive()
            last = self.shot()
            if test(last):
                return last
            time.sleep(interval)
        if last is not None:
            self.save("timeout-" + what.replace(" ", "-"), last)
        raise Failure("timed out waiting for %s" % what)

    def wait_settled(self, what, masks=(), timeout=10.0):
        """Polls until two pictures 100 ms apart agree outside the masks; the second."""
        deadline = time.monotonic() + timeout
        previous = self.shot()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            self.check_alive()
            current = self.shot()
            if differing_share(previous, current, masks) == 0:
                return current
            previous = current
        self.save("unsettled-" + what.replace(" ", "-"), previous)
        raise Failure("%s did not settle" % what)

    def compare(self, step, image, masks=()):
        path = self.save(step, image)
        golden = os.path.join(self.args.golden, step + ".png")
        if self.args.update_goldens:
            masked(image, masks).save(golden)
            log("golden %s written" % golden)
            return
        if not os.path.exists(golden):
            self.failures.append("%s: no golden %s (picture in %s)" % (step, golden, path))
            return
        want = Image.open(golden).convert("RGB")
        if want.size != image.size:
            self.failures.append("%s: picture %s, golden %s" % (step, image.size, want.size))
            return
        share = differing_share(image, want, masks)
        if share > 1 - MATCHING_SHARE:
            diff = ImageChops.difference(masked(image, masks), masked(want, masks))
            diff = diff.point(lambda v: min(255, v * 8))
            diff.save(os.path.join(self.shots_dir, step + ".diff.png"))
            self.failures.append("%s: %.2f %% of the pixels differ from %s (picture and diff in %s)"
                                 % (step, share * 100, golden, self.shots_dir))
        else:
            log("%s matches its golden (%.3f %% off)" % (step, share * 100))

    def expect(self, condition, text):
        if not condition:
            self.failures.append(text)
            log("FAILED: " + text)


def read_line(fd, timeout):
    """A line from a pipe, without its end; what came when the time or the pipe ran out."""
    deadline = time.monotonic() + timeout
    line = b""
    while select.select([fd], [], [], max(0, deadline - time.monotonic()))[0]:
        c = os.read(fd, 1)
        if not c or c == b"\n":
            break
        line += c
    return line.decode(errors="replace")


def listening_x_sockets(number):
    """Inodes of the listening Unix sockets of display `number`, abstract or not."""
    names = ("@/tmp/.X11-unix/X%d" % number, "/tmp/.X11-unix/X%d" % number)
    inodes = set()
    with open("/proc/net/unix") as f:
        next(f)
        for line in f:
            fields = line.split()
            # Num RefCount Protocol Flags Type St Inode Path; flag 00010000 is "listening".
            if len(fields) >= 8 and fields[7] in names and int(fields[3], 16) & 0x10000:
                inodes.add(fields[6])
    return inodes


def socket_inodes(pid):
    inodes = set()
    fd_dir = "/proc/%d/fd" % pid
    for fd in os.listdir(fd_dir):
        try:
            target = os.readlink(os.path.join(fd_dir, fd))
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[len("socket:["):-1])
    return inodes


def decode_xwd(data):
    """An XWD dump (ZPixmap, 24 or 32 bits per pixel, TrueColor) as a PIL RGB image."""
    if len(data) < 100:
        raise Failure("short xwd dump")
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask = fields[14]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise Failure("xwd dump in a form this reader does not take: version %d, format %d, "
                      "%d bits" % (version, pixmap_format, bits_per_pixel))
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        raise Failure("xwd dump cut short")
    if bits_per_pixel == 32:
        lsb_first = byte_order == 0
        if red_mask == 0xFF0000:
            raw = "BGRX" if lsb_first else "XRGB"
        else:
            raw = "RGBX" if lsb_first else "XBGR"
    else:
        raw = "BGR" if byte_order == 0 else "RGB"
    return Image.frombuffer("RGB", (width, height), pixels, "raw", raw, bytes_per_line, 1).copy()


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(display, window):
    """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    d = x11.XOpenDisplay(display.encode())
    if not d:
        raise Failure("cannot open display %s" % display)
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = window
    ev.xclient.message_type = x11.XInternAtom(d, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = x11.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    ev.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(d, window, 0, 0, ctypes.byref(ev))
    x11.XSync(d, 0)
    x11.XCloseDisplay(d)


def mask_image(size, masks):
    """White where the named masks cover the picture."""
    mask = Image.new("L", size, 0)
    for name in masks:
        for box in MASKS[name]:
            mask.paste(255, box)
    return mask


def masked(image, masks):
    if not masks:
        return image
    out = image.copy()
    out.paste((255, 0, 255), mask=mask_image(image.size, masks))
    return out


def differing_share(a, b, masks=()):
    """The share of the pixels outside the masks where some channel differs by more than 4."""
    if a.size != b.size:
        return 1.0
    diff = ImageChops.difference(masked(a, masks), masked(b, masks))
    # Largest channel difference per pixel, then the pixels above the tolerance.
    r, g, bb = diff.split()
    most = ImageChops.lighter(ImageChops.lighter(r, g), bb)
    off = sum(most.histogram()[CHANNEL_TOLERANCE + 1:])
    total = a.size[0] * a.size[1]
    if masks:
        total -= mask_image(a.size, masks).histogram()[255]
    return off / max(1, total)


def shows_dialog_buttons(image):
    """Both buttons of a game dialog (blue, where the lane keys are white) are on the screen."""
    for point in LAYOUT["dialog buttons"]:
        r, g, b = image.getpixel(point)
        if not (b > 170 and r < 120):
            return False
    return True


def red_pixels(image):
    """Pixels of the colour of a badge."""
    return sum(1 for r, g, b in image.getdata() if r > 190 and g < 90 and b < 90)


def gold_pixels(image):
    """Pixels of the colour of a score's stars (grey when there is no score)."""
    return sum(1 for r, g, b in image.getdata() if r > 200 and g > 140 and b < 90)


def is_blank(image):
    lo, hi = image.convert("L").getextrema()
    return hi - lo < 8


def read_string(table, string_id):
    with open(table, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and parts[0] == str(string_id) and parts[1] == "1033":
                return parts[2]
    raise Failure("no string %d in %s" % (string_id, table))


def read_user_data(folder):
    """The user data file as {section: {key: value}}; None when there is none."""
    path = os.path.join(folder, "userdata")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xff\xfe"):
        text = raw[2:].decode("utf-16-le")
    else:
        text = raw.decode("utf-8", "replace")
    data, section = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = data.setdefault(line[1:-1], {})
        elif "=" in line and section is not None:
            key, value = line.split("=", 1)
            section[key.strip()] = value.strip()
    return data


# ---- the steps -----------------------------------------------------------------------------

def step_start(run):
    """Title and size; the start-up view, then the main screen no sooner than 500 ms later."""
    title = read_string(run.args.strings, 100)
    run.window = run.find_window(title)
    log("window %s named %r" % (run.window, title))
    geometry = run.x("xdotool", "getwindowgeometry", run.window).stdout
    run.expect("Geometry: %dx%d" % (CLIENT_W, CLIENT_H) in geometry,
               "client area is not %dx%d: %s" % (CLIENT_W, CLIENT_H, geometry.strip()))
    # Poll fast: the first picture with something on it is the start-up view; the main screen
    # is the first one that differs from it outside the clock.
    clock = ("status-bar clock",)
    deadline = time.monotonic() + 30
    startup = None
    first_seen = last_seen = None
    last_blank_start = None
    main = None
    longest_poll = 0.0  # between the starts of two pictures
    previous_start = None
    while time.monotonic() < deadline:
        run.check_alive()
        t0 = time.monotonic()
        image = run.shot()
        t1 = time.monotonic()
        if previous_start is not None:
            longest_poll = max(longest_poll, t0 - previous_start)
        previous_start = t0
        if startup is None:
            if is_blank(image):
                last_blank_start = t0
                continue
            startup = image
            first_seen = (t0, t1)
            last_seen = (t0, t1)
            continue
        if differing_share(startup, image, clock) > 0.01:
            main = (t0, t1, image)
            break
        last_seen = (t0, t1)
    if startup is None:
        raise Failure("the window stayed blank")
    run.compare("1-startup", startup, clock)
    if main is None:
        raise Failure("the start-up view never gave way to the main screen")
    # The hand-over lies between the last start-up picture and the first main one; the first
    # paint between the last blank picture (or the window's appearance) and the first start-up.
    paint_at_least = run.absent_at if last_blank_start is None else last_blank_start
    longest = main[1] - paint_at_least
    shortest = last_seen[0] - first_seen[1]
    log("start-up view shown for %.0f to %.0f ms" % (shortest * 1000, longest * 1000))
    run.expect(longest >= 0.5,
               "the main screen came %.0f ms after the first paint" % (longest * 1000))
    # Shown for 500 ms, it is seen for all of that but the first and the last poll, less the time
    # its first paint takes to reach the screen: the 500 ms count from the paint call, and on a
    # loaded machine the picture lands tens of milliseconds later.
    run.expect(shortest >= 0.5 - 2 * longest_poll - PAINT_TO_SCREEN_S,
               "the start-up view was seen for only %.0f ms (polls up to %.0f ms apart)"
               % (shortest * 1000, longest_poll * 1000))
    image = run.wait_settled("the main screen")
    run.compare("1-main", image)
    return image


def changed_from(reference, masks=(), share=0.002):
    return lambda image: differing_share(reference, image, masks) > share


def step_browse(run, main):
    """A folder row opens the folder; its header row returns to the parent."""
    run.click(*LAYOUT["row 1"])
    run.wait_for("the folder to open", changed_from(main))
    folder = run.wait_settled("the opened folder")
    run.compare("2-folder", folder)
    run.click(*LAYOUT["header back"])
    run.wait_for("the parent folder", changed_from(folder))
    parent = run.wait_settled("the parent folder")
    run.compare("2-parent", parent)
    run.expect(differing_share(main, parent) <= 1 - MATCHING_SHARE,
               "the parent folder does not look as it did before the folder was opened")
    return parent


def step_preview(run, main):
    """The preview button shows the playing cell; pressed again, the idle cell."""
    run.click(*LAYOUT["preview of row 2"])
    run.wait_for("the playing cell", changed_from(main))
    playing = run.wait_settled("the playing cell")
    run.compare("3-playing", playing)
    run.click(*LAYOUT["preview of row 2"])
    run.wait_for("the idle cell", changed_from(playing))
    idle = run.wait_settled("the idle cell")
    run.compare("3-idle", idle)
    return idle


def step_download(run, main):
    """The song marked for download opens the progress dialog; its file then exists and the
    folder's badge count has fallen by one."""
    target = os.path.join(run.folder, MISSING_SONG)
    run.expect(not os.path.exists(target), "%s exists before its download" % MISSING_SONG)
    run.click(*LAYOUT["row 3"])
    run.wait_for("the progress dialog", changed_from(main, share=0.1))
    # The server holds back the second half of the song for a while: the dialog stands still.
    dialog = run.wait_settled("the progress dialog")
    run.compare("4-progress", dialog)
    deadline = time.monotonic() + 15
    while not os.path.exists(target) and time.monotonic() < deadline:
        run.check_alive()
        time.sleep(0.05)
    run.wait_for("the dialog to close", changed_from(dialog))
    after = run.wait_settled("the main screen after the download")
    run.compare("4-downloaded", after)
    badge = BOXES["first tab badge"]
    run.expect(red_pixels(main.crop(badge)) > 20,
               "the first tab showed no badge before the download")
    run.expect(red_pixels(after.crop(badge)) == 0,
               "the first tab still shows a badge after its one song to download came")
    run.expect(os.path.exists(target), "%s is not in the program folder" % MISSING_SONG)
    if os.path.exists(target):
        with open(target, "rb") as f:
            run.expect(f.read() == run.song_bytes,
                       "%s does not hold the server's bytes" % MISSING_SONG)
    # The request line names the URL whole or its path alone.
    wanted = "/vexlo133/song/%s HTTP/1.1\r\n" % MISSING_SONG
    lines = [r.split("\r\n", 1)[0] + "\r\n" for r in run.server_requests()]
    run.expect(any(l.startswith("GET ") and l.endswith(wanted) for l in lines),
               "the server never saw the song's GET: %r" % lines)
    return after


def note_at_line(image, lane):
    """True when a note of the lane is about to cross the judge line: a row of the band just
    above the line is note-coloured across the note's width (a hit's burst is round and
    narrower, the judgement texts have other colours)."""
    x, _ = LAYOUT["lanes"][lane]
    top, bottom = LAYOUT["judge band"]
    for y in range(top, bottom, 2):
        inside = 0
        for dx in range(-28, 29, 4):
            r, g, b = image.getpixel((x + dx, y))
            inside += 1 if is_note_colour(r, g, b) else 0
        if inside >= 14:
            return True
    return False


def is_note_colour(r, g, b):
    return r < 80 and g > 240 and b > 240


def note_in_field(image):
    left, top, right, bottom = MASKS["falling notes"][0]
    field = image.crop((left, top, right, bottom - 40)).getdata()
    return sum(1 for p in field if is_note_colour(*p)) > 100


def press_on_notes(run, seconds, stop=None):
    """Watches the lanes and presses each lane key as its notes reach the judge line, for the
    given time or until stop(image) holds; the last picture and whether stop held."""
    end = time.monotonic() + seconds
    image = None
    pressed = [0.0] * len(LAYOUT["lanes"])
    while time.monotonic() < end:
        run.check_alive()
        image = run.shot()
        if stop is not None and stop(image):
            return image, True
        for lane in range(len(LAYOUT["lanes"])):
            if note_at_line(image, lane) and time.monotonic() - pressed[lane] > 0.15:
                pressed[lane] = time.monotonic()
                x, y = LAYOUT["lanes"][lane]
                run.x("xdotool", "mousemove", "--window", run.window, str(x), str(y),
                      "mousedown", "1", "sleep", "0.01", "mouseup", "1")
                run.presses += 1
                run.last_note_at = time.monotonic()
    return image, False


def step_play(run, main):
    """The short song: the intro keys, falling notes, presses on the lanes, the pause dialog
    and "Continue", and the summary after the end."""
    run.click(*LAYOUT["row 2"])
    first = run.wait_for("the play screen", changed_from(main, share=0.2))
    # The intro raises the keys one after the other; the field then stands still (but for the
    # song's progress marker) until the first notes come down.
    ready = run.wait_settled("the intro", ("song progress",))
    keys = BOXES["lane keys"]
    run.expect(differing_share(first.crop(keys), ready.crop(keys)) > 0.01,
               "the keys did not rise: the first picture of the play screen shows them in place")
    run.compare("5-ready", ready, ("song progress",))
    # The first note on its way down, before any press: no bursts or judgements yet.
    playing = run.wait_for("the first falling note", note_in_field, timeout=10)
    run.compare("5-playing", playing, ("falling notes", "song progress"))
    run.click(*LAYOUT["pause"])
    run.wait_for("the pause dialog", shows_dialog_buttons, timeout=5)
    dialog_masks = ("field behind the dialog", "song progress")
    paused = run.wait_settled("the pause dialog", dialog_masks)
    run.compare("5-paused", paused, dialog_masks)
    run.click(*LAYOUT["continue"])
    # The dialog's buttons change as they are pressed and the dialog then goes away: the game
    # goes on once no picture of 300 ms has shown them.
    gone_since = [None]

    def dialog_gone(image):
        if shows_dialog_buttons(image):
            gone_since[0] = None
            return False
        gone_since[0] = gone_since[0] or time.monotonic()
        return time.monotonic() - gone_since[0] >= 0.3

    run.wait_for("the game to go on", dialog_gone, timeout=5)
    run.presses = 0
    run.last_note_at = None
    last, shown = press_on_notes(run, 30, shows_dialog_buttons)
    if not shown:
        run.save("timeout-summary", last)
        raise Failure("no summary within 30 s")
    after_last = time.monotonic() - (run.last_note_at or 0)
    log("%d presses; the summary came %.1f s after the last note reached the judge line"
        % (run.presses, after_last))
    run.expect(after_last >= 3, "the summary came %.1f s after the last note" % after_last)
    # By now the field behind the dialog has emptied; only the results differ from run to run.
    summary_masks = ("counters", "score digits")
    summary = run.wait_settled("the summary", summary_masks)
    run.compare("5-summary", summary, summary_masks)
    return summary


def step_exit(run, summary):
    """"Exit": the main screen again, with the song's score in the user data and its stars."""
    run.click(*LAYOUT["exit"])
    run.wait_for("the main screen", changed_from(summary, share=0.2))
    main = run.wait_settled("the main screen after the game")
    run.compare("6-main", main, ("row stars",))
    stars = BOXES["row stars"]
    run.expect(gold_pixels(run.before["5-play"].crop(stars)) == 0,
               "the song's row showed gold stars before it was played")
    run.expect(gold_pixels(main.crop(stars)) > 20, "the song's row shows no gold stars")
    data = read_user_data(run.folder) or {}
    stored = data.get("score", {}).get(SHORT_SONG)
    run.played_score_key = SHORT_SONG
    run.expect(stored is not None, "the user data holds no score for %s: %r" % (SHORT_SONG, data))
    if stored is not None:
        r = subprocess.run([run.args.decoder, stored], capture_output=True, text=True, timeout=20)
        score = float(r.stdout.split()[0]) if r.returncode == 0 and r.stdout.split() else 0.0
        log("stored score %r decodes to %g" % (stored, score))
        run.expect(score > 0, "the stored score %r decodes to %g" % (stored, score))
    return main


def step_close(run):
    """Closing the window ends the program with 0; the user data is saved; no sanitizer report."""
    send_delete_window(run.display, int(run.window))
    try:
        code = run.program.wait(60)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end within 60 s of the close")
    output = run.program_output()
    run.expect(code == 0, "the program ended with status %d" % code)
    for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: ThreadSanitizer"):
        run.expect(marker not in output, "the sanitizer reported: %s" % marker)
    data = read_user_data(run.folder)
    if run.played_score_key is not None:
        run.expect(data is not None and run.played_score_key in data.get("score", {}),
                   "the user data saved at exit lacks the score of %s" % run.played_score_key)
    elif data is None:
        log("nothing changed the user data, so none was written")
    log("the program ended with %d" % code)


def main():
    parser = argparse.ArgumentParser()
    for name in ("program", "appres", "decoder", "server", "strings", "golden", "fixtures", "out"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--update-goldens", action="store_true")
    args = parser.parse_args()
    run = Run(args)
    run.played_score_key = None
    run.before = {}

    def on_signal(number, _frame):
        raise Failure("stopped by signal %d" % number)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    try:
        song_bytes = run.prepare_folder()
        run.start_xvfb()
        run.start_server(song_bytes)
        run.start_program()
        run.song_bytes = song_bytes
        image = step_start(run)
        # Each step starts from the picture that the one before it ended with.
        for name, step in (("2-browse", step_browse), ("3-preview", step_preview),
                           ("4-download", step_download), ("5-play", step_play),
                           ("6-exit", step_exit)):
            log("step %s" % name)
            run.before[name] = image
            image = step(run, image)
        step_close(run)
    except Failure as e:
        run.failures.append(str(e))
    finally:
        run.stop_all()
    elapsed = time.monotonic() - STARTED
    if run.failures:
        print("FAILED after %.1f s:" % elapsed)
        for f in run.failures:
            print("  " + f)
        print("pictures in %s, program output in %s" % (run.shots_dir, run.program_log))
        if run.program_log and os.path.exists(run.program_log):
            print("---- program output (end) ----")
            print(run.program_output()[-3000:])
        return 1
    print("passed in %.1f s" % elapsed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
