// The X11 backend: one fixed-size top-level window; the frame is an XImage (in shared memory
// when the server offers MIT-SHM) that is put to the window part by part.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/window/KeyMap.h"
#include "platform/window/WindowBackend.h"

namespace plat {

namespace {

bool g_shmFailed = false;

// Xlib's default handler ends the process on a protocol error. This one stands in while
// MakeShmImage attaches the segment, and turns a refusal into a flag.
int NoteShmError(Display*, XErrorEvent*) {
  g_shmFailed = true;
  return 0;
}

class X11Backend final : public WindowBackend {
 public:
  // Takes over the open connection, which the destructor closes after the window and its
  // resources, since releasing those still needs it.
  X11Backend(Display* display, bool allowShm) : m_display(display), m_allowShm(allowShm) {}
  ~X11Backend() override {
    CloseMainWindow();
    XCloseDisplay(m_display);
  }

  const char* Name() const override { return "x11"; }
  int Fd() const override { return ConnectionNumber(m_display); }
  uint64_t NativeWindowId() const override { return m_window; }
  bool UsesShm() const override { return m_shm; }

  // Fills in the frame only on success. The visual is checked before anything is created, and a
  // failure to make the image undoes the rest through CloseMainWindow.
  bool OpenMainWindow(const char* titleUtf8, int32_t width, int32_t height, Frame* frame) override {
    int screen = DefaultScreen(m_display);
    Visual* visual = DefaultVisual(m_display, screen);
    // The frame's BGRA bytes are the server's pixels as they stand only on a 24-bit true-colour
    // visual with the usual masks.
    if (DefaultDepth(m_display, screen) != 24 || visual->c_class != TrueColor ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
      return false;
    }
    // Centres the window: 800 pixels on a 1920 wide screen start at 560. A window larger than the
    // screen would start at a negative position and is moved to 0.
    int x = (DisplayWidth(m_display, screen) - width) / 2;
    int y = (DisplayHeight(m_display, screen) - height) / 2;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    XSetWindowAttributes attrs{};
    attrs.background_pixmap = None;  // we send every pixel ourselves
    attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    m_window = XCreateWindow(m_display, RootWindow(m_display, screen), x, y,
                             static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 24,
                             InputOutput, visual, CWBackPixmap | CWEventMask, &attrs);
    if (!m_window) return false;
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);

    XSizeHints* hints = XAllocSizeHints();
    if (hints) {
      hints->flags = PPosition | USPosition | PMinSize | PMaxSize;
      hints->x = x;
      hints->y = y;
      // Equal minimum and maximum sizes tell the window manager not to offer resizing, as the
      // image has one fixed size.
      hints->min_width = hints->max_width = width;
      hints->min_height = hints->max_height = height;
      XSetWMNormalHints(m_display, m_window, hints);
      XFree(hints);
    }
    SetTitle(titleUtf8);
    m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    // Without this the window manager may cut the connection when the user closes the window; with
    // it a client message arrives, which Pump turns into PushClose.
    XSetWMProtocols(m_display, m_window, &m_deleteWindow, 1);
    Bool detectable = False;
    // A held key then repeats as presses alone, without a release before each one, so a release
    // means that the key really went up.
    XkbSetDetectableAutoRepeat(m_display, True, &detectable);
    OpenInputContext();

    if (!MakeImage(visual, width, height)) {
      CloseMainWindow();
      return false;
    }
    // Every byte 0xFF makes the frame start out white.
    std::memset(m_image->data, 0xFF, static_cast<size_t>(m_image->bytes_per_line) * height);
    *frame = {reinterpret_cast<uint8_t*>(m_image->data), width, height, m_image->bytes_per_line};
    XMapWindow(m_display, m_window);
    XFlush(m_display);
    return true;
  }

  // Can be called at any stage: each resource is tested and then reset, so a half-opened window
  // and a second call both work. The input context goes before its input method, and the window
  // last.
  void CloseMainWindow() override {
    if (m_image) {
      if (m_shm) {
        XShmDetach(m_display, &m_shmInfo);
        // The detach has to be processed by the server before the memory is unmapped here.
        XSync(m_display, False);
        shmdt(m_shmInfo.shmaddr);
      } else {
        std::free(m_image->data);
      }
      m_image->data = nullptr;  // freed above, not by XDestroyImage
      XDestroyImage(m_image);
      m_image = nullptr;
      m_shm = false;
    }
    if (m_ic) {
      XDestroyIC(m_ic);
      m_ic = nullptr;
    }
    if (m_im) {
      XCloseIM(m_im);
      m_im = nullptr;
    }
    if (m_gc) {
      XFreeGC(m_display, m_gc);
      m_gc = nullptr;
    }
    if (m_window) {
      XDestroyWindow(m_display, m_window);
      m_window = 0;
      XFlush(m_display);
    }
  }

  // The rectangle is in frame coordinates, which are also window coordinates, so source and
  // destination positions are the same.
  void Present(const Rect& r) override {
    if (!m_image) return;
    auto w = static_cast<unsigned>(r.Width());
    auto h = static_cast<unsigned>(r.Height());
    if (m_shm) {
      XShmPutImage(m_display, m_window, m_gc, m_image, r.left, r.top, r.left, r.top, w, h, False);
      // The server reads the pixels while it handles the request: wait for it before they
      // are painted again.
      XSync(m_display, False);
    } else {
      // XPutImage copies the pixels into the connection's output, so the frame may be painted
      // again at once and a flush is enough.
      XPutImage(m_display, m_window, m_gc, m_image, r.left, r.top, r.left, r.top, w, h);
      XFlush(m_display);
    }
  }

  // Handles whatever has arrived and returns without waiting; XPending also sends any buffered
  // requests first.
  void Pump(InputSink& sink) override {
    while (XPending(m_display) > 0) {
      XEvent ev;
      XNextEvent(m_display, &ev);
      // The input method sees every event first; what it keeps (a compose sequence) is not ours.
      if (XFilterEvent(&ev, 0)) continue;
      // A changed key map (another client bound a key) applies from the next key on.
      if (ev.type == MappingNotify) {
        XRefreshKeyboardMapping(&ev.xmapping);
        continue;
      }
      // Drops events that were still queued for a window already closed.
      if (!m_window || ev.xany.window != m_window) continue;
      switch (ev.type) {
        case Expose:
          sink.PushExposed({ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width,
                            ev.xexpose.y + ev.xexpose.height});
          break;
        case ButtonPress:
        case ButtonRelease:
          // Only the first button is passed on. X reports wheel steps as further buttons, so they
          // are dropped here too.
          if (ev.xbutton.button == Button1) {
            sink.PushButton(ev.xbutton.x, ev.xbutton.y, ev.type == ButtonPress);
          }
          break;
        case MotionNotify: sink.PushMouseMove(ev.xmotion.x, ev.xmotion.y); break;
        case KeyPress:
        case KeyRelease: {
          // Index 0 is the key without modifiers: Shift with A is reported as the key a, while the
          // typed character is A.
          KeySym key = XLookupKeysym(&ev.xkey, 0);
          if (ev.type == KeyRelease) {
            sink.PushKey(static_cast<uint32_t>(key), false);
            break;
          }
          KeySym typed = NoSymbol;
          char text[64];
          int length = 0;
          if (m_ic) {
            Status status = 0;
            length = Xutf8LookupString(m_ic, &ev.xkey, text, sizeof text, &typed, &status);
            // With any other status the buffer holds no usable text, for instance when it was too
            // small, so nothing is typed.
            if (status != XLookupChars && status != XLookupBoth) length = 0;
          } else {
            XLookupString(&ev.xkey, text, sizeof text, &typed, nullptr);
          }
          // Keypad keys change with Num Lock: name them by what they type.
          if (key >= 0xFF80 && key <= 0xFFBD && typed != NoSymbol) key = typed;
          // The key goes out before its characters, so the receiver sees the press first and then
          // what it typed.
          sink.PushKey(static_cast<uint32_t>(key), true);
          if (m_ic) {
            PushUtf8(sink, text, length);
          } else {
            sink.PushChar(CodePointFromKeysym(static_cast<uint32_t>(typed)));
          }
          break;
        }
        case FocusOut:
          // Keys released elsewhere never reach us.
          if (ev.xfocus.mode == NotifyNormal) sink.PushKeyboardLost();
          break;
        case ClientMessage:
          // Only asks for closing; the window stays until CloseMainWindow is called.
          if (ev.xclient.message_type == m_protocols && ev.xclient.format == 32 &&
              static_cast<Atom>(ev.xclient.data.l[0]) == m_deleteWindow) {
            sink.PushClose();
          }
          break;
        default: break;
      }
    }
  }

 private:
  // Characters come from the input method, which knows every keysym and compose sequence;
  // without one, from the keysym alone.
  void OpenInputContext() {
    // Both the method and the context are optional. Without them m_ic stays null and Pump falls
    // back to keysyms.
    m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
    if (!m_im) return;
    // This style leaves the input method no area in our window to draw its composition or status
    // text.
    m_ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                     m_window, XNFocusWindow, m_window, nullptr);
    if (!m_ic) {
      XCloseIM(m_im);
      m_im = nullptr;
      return;
    }
    XSetICFocus(m_ic);
  }

  // Hands on each code point of well-formed UTF-8; Delete types nothing, as elsewhere.
  static void PushUtf8(InputSink& sink, const char* text, int length) {
    auto* p = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (i < length) {
      unsigned char c = p[i];
      // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a sequence,
      // which is skipped alone.
      int extra = c < 0x80             ? 0
                  : (c & 0xE0) == 0xC0 ? 1
                  : (c & 0xF0) == 0xE0 ? 2
                  : (c & 0xF8) == 0xF0 ? 3
                                       : -1;
      if (extra < 0) {
        ++i;
        continue;
      }
      if (i + extra >= length) break;  // cut short
      // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two
      // or three following bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
      uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
      bool ok = true;
      for (int k = 1; k <= extra; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (p[i + k] & 0x3F);
      }
      i += extra + 1;
      static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
      // The minimum rejects overlong forms: C1 81 decodes to 0x41, which is below 0x80 and so must
      // not take two bytes.
      if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || cp == 0x7F) continue;
      sink.PushChar(cp);
    }
  }

  void SetTitle(const char* titleUtf8) {
    auto* bytes = reinterpret_cast<const unsigned char*>(titleUtf8);
    int length = static_cast<int>(std::strlen(titleUtf8));
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    // Window managers that follow the newer convention read _NET_WM_NAME; older ones read WM_NAME,
    // so both are set.
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, bytes, length);
    XChangeProperty(m_display, m_window, XA_WM_NAME, utf8, 8, PropModeReplace, bytes, length);
  }

  bool MakeImage(Visual* visual, int32_t width, int32_t height) {
    // In shared memory the server reads our bytes directly and Xlib cannot swap them, so a server
    // with the other byte order gets the plain image. So does one that fails to attach.
    if (m_allowShm && ImageByteOrder(m_display) == LSBFirst && XShmQueryExtension(m_display) &&
        MakeShmImage(visual, width, height)) {
      return true;
    }
    m_image = XCreateImage(m_display, visual, 24, ZPixmap, 0, nullptr, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 32, 0);
    if (!m_image) return false;
    // Our bytes are little-endian BGRA whatever the server's order; Xlib swaps if it must.
    m_image->byte_order = LSBFirst;
    // Checked while the image still has no data, so XDestroyImage has only the structure to free.
    // Rows must be exactly width * 4 bytes, as the buffer below is sized that way.
    if (m_image->bits_per_pixel != 32 || m_image->bytes_per_line != width * 4) {
      XDestroyImage(m_image);
      m_image = nullptr;
      return false;
    }
    m_image->data = static_cast<char*>(std::malloc(static_cast<size_t>(width) * 4 * height));
    if (!m_image->data) {
      XDestroyImage(m_image);
      m_image = nullptr;
      return false;
    }
    return true;
  }

  // Sets m_image and m_shm only at the very end. Each earlier return releases what it made, so
  // that MakeImage can go on with a plain image.
  bool MakeShmImage(Visual* visual, int32_t width, int32_t height) {
    m_shmInfo = {};
    XImage* image = XShmCreateImage(m_display, visual, 24, ZPixmap, nullptr, &m_shmInfo,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return false;
    if (image->bits_per_pixel != 32) {
      XDestroyImage(image);
      return false;
    }
    size_t bytes = static_cast<size_t>(image->bytes_per_line) * height;
    m_shmInfo.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_shmInfo.shmid < 0) {
      XDestroyImage(image);
      return false;
    }
    void* addr = shmat(m_shmInfo.shmid, nullptr, 0);
    if (addr == reinterpret_cast<void*>(-1)) {
      shmctl(m_shmInfo.shmid, IPC_RMID, nullptr);
      XDestroyImage(image);
      return false;
    }
    m_shmInfo.shmaddr = image->data = static_cast<char*>(addr);
    m_shmInfo.readOnly = False;
    // A server on another machine refuses the segment; that shows only as an error event.
    g_shmFailed = false;
    // The handler applies to the whole process, so it is in place only for the attach. XSync waits
    // until the server has answered; without it the error could arrive after the old handler is
    // back.
    XErrorHandler previous = XSetErrorHandler(NoteShmError);
    Status attached = XShmAttach(m_display, &m_shmInfo);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    // Removed now, it goes away with the last detach, even if we die.
    shmctl(m_shmInfo.shmid, IPC_RMID, nullptr);
    if (!attached || g_shmFailed) {
      shmdt(addr);
      image->data = nullptr;
      XDestroyImage(image);
      return false;
    }
    m_image = image;
    m_shm = true;
    return true;
  }

  Display* m_display;
  bool m_allowShm;
  ::Window m_window = 0;
  GC m_gc = nullptr;
  // Set while the main window is open. m_shm tells whether its pixels lie in the shared segment or
  // came from malloc, and so how CloseMainWindow releases them.
  XImage* m_image = nullptr;
  XShmSegmentInfo m_shmInfo{};
  bool m_shm = false;
  XIM m_im = nullptr;
  XIC m_ic = nullptr;
  Atom m_protocols = 0;
  Atom m_deleteWindow = 0;
};

}  // namespace

// A null name makes Xlib read DISPLAY. Returns null when no connection can be made; otherwise the
// backend owns the connection.
WindowBackend* CreateX11Backend(const char* display, bool allowShm) {
  Display* d = XOpenDisplay(display);
  if (!d) return nullptr;
  auto* backend = new (std::nothrow) X11Backend(d, allowShm);
  if (!backend) XCloseDisplay(d);
  return backend;
}

}  // namespace plat
