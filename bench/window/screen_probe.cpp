// Watches what a program puts on an X screen, for bench/window/window_bench.py. It starts the
// program, finds its window (by the _NET_WM_PID GTK sets) and reads the window's part of the
// screen through shared memory (XShm) every few milliseconds, writing a line for every change
// with the time and the program's processor time then. Once the window has stayed the same
// for a while it can drag the pointer (XTest) across it while it keeps watching, and in the end
// it reads the program's peak memory and stops it.
//
//   screen_probe [--quiet MS] [--timeout MS] [--poll MS]
//                [--drag X Y DX DY MOVES INTERVAL_MS --view X Y W H] -- PROGRAM [ARGUMENT...]
//
// Drag and view coordinates are window pixels. Output, a record a line (times in milliseconds
// from the program's start):
//   window T X Y W H         the program's window appeared there
//   change T HASH CPU        the window's pixels changed; HASH names the new content; CPU is the
//                            program's processor time (all its threads) at T
//   view T                   the view rectangle changed (watched from the drag's start on)
//   event T point|press|move|release
//   peak_kb N                the program's peak resident memory
//   exited T STATUS          the program ended by itself
// A run ends when the window has not changed for --quiet milliseconds (after the drag, when
// one is asked for), or at --timeout.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

struct TOptions {
  int QuietMs = 2000;
  int TimeoutMs = 60000;
  int PollMs = 4;
  bool Drag = false;
  int DragX = 0, DragY = 0, StepX = 0, StepY = 0, Moves = 0, IntervalMs = 16;
  TRect View;
  char** Program = nullptr;
};

[[noreturn]] void Fail(const std::string& Message) {
  std::fprintf(stderr, "screen_probe: %s\n", Message.c_str());
  std::exit(2);
}

int Number(const char* Text) {
  char* end = nullptr;
  const long value = std::strtol(Text, &end, 10);
  if (!*Text || *end) Fail(std::string("not a number: ") + Text);
  return int(value);
}

TOptions ReadOptions(int argc, char** argv) {
  TOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto values = [&](int Count) {
      if (i + Count >= argc) Fail(a + " needs " + std::to_string(Count) + " values");
      char** first = argv + i + 1;
      i += Count;
      return first;
    };
    if (a == "--quiet") {
      o.QuietMs = Number(values(1)[0]);
    } else if (a == "--timeout") {
      o.TimeoutMs = Number(values(1)[0]);
    } else if (a == "--poll") {
      o.PollMs = Number(values(1)[0]);
    } else if (a == "--drag") {
      char** v = values(6);
      o.Drag = true;
      o.DragX = Number(v[0]), o.DragY = Number(v[1]), o.StepX = Number(v[2]);
      o.StepY = Number(v[3]), o.Moves = Number(v[4]), o.IntervalMs = Number(v[5]);
    } else if (a == "--view") {
      char** v = values(4);
      o.View = {Number(v[0]), Number(v[1]), Number(v[2]), Number(v[3])};
    } else if (a == "--") {
      if (i + 1 >= argc) Fail("no program after --");
      o.Program = argv + i + 1;
      if (o.Drag && o.View.Width <= 0) Fail("--drag needs --view");
      return o;
    } else {
      Fail("unknown option " + a);
    }
  }
  Fail("no program: give -- PROGRAM [ARGUMENT...]");
}

// Processor time of every thread of Pid so far, in milliseconds (the scheduler's nanoseconds).
double ProcessorMs(pid_t Pid) {
  const std::string tasks = "/proc/" + std::to_string(Pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (!folder) return 0;
  double total = 0;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    double running = 0;
    if (stat >> running) total += running;
  }
  closedir(folder);
  return total / 1e6;
}

long PeakKb(pid_t Pid) {
  std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The mapped top-level window that Pid has marked as its own, if it has one yet.
bool FindWindow(Display* Dpy, pid_t Pid, TRect& Found) {
  const Atom pidAtom = XInternAtom(Dpy, "_NET_WM_PID", True);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (pidAtom == None ||
      !XQueryTree(Dpy, DefaultRootWindow(Dpy), &root, &parent, &children, &count))
    return false;
  bool found = false;
  for (unsigned i = count; i-- > 0 && !found;) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == Pid) {
      XWindowAttributes a;
      if (XGetWindowAttributes(Dpy, children[i], &a) && a.map_state == IsViewable) {
        Found = {a.x, a.y, a.width, a.height};
        found = true;
      }
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

// A rectangle of the root window, read through a shared memory image.
class TScreenArea {
 public:
  TScreenArea(Display* Dpy, const TRect& Area) : Dpy(Dpy), Area(Area) {
    if (!XShmQueryExtension(Dpy)) Fail("the X server has no MIT-SHM");
    const int screen = DefaultScreen(Dpy);
    Image = XShmCreateImage(Dpy, DefaultVisual(Dpy, screen), DefaultDepth(Dpy, screen), ZPixmap,
                            nullptr, &Shm, Area.Width, Area.Height);
    if (!Image) Fail("XShmCreateImage failed");
    Stride = size_t(Image->bytes_per_line);
    Shm.shmid = shmget(IPC_PRIVATE, Stride * Area.Height, IPC_CREAT | 0600);
    if (Shm.shmid < 0) Fail(std::string("shmget: ") + std::strerror(errno));
    Shm.shmaddr = Image->data = static_cast<char*>(shmat(Shm.shmid, nullptr, 0));
    Shm.readOnly = False;
    if (!XShmAttach(Dpy, &Shm)) Fail("XShmAttach failed");
    XSync(Dpy, False);
    // Gone with the last detach, even when this program is killed.
    shmctl(Shm.shmid, IPC_RMID, nullptr);
    Previous.assign(Stride * Area.Height, 0);
  }
  ~TScreenArea() {
    XShmDetach(Dpy, &Shm);
    XDestroyImage(Image);
    shmdt(Shm.shmaddr);
  }
  TScreenArea(const TScreenArea&) = delete;
  TScreenArea& operator=(const TScreenArea&) = delete;

  // Reads the area; true when it differs from the last read (Hash then names the new content),
  // and ViewChanged when the part R of it (area coordinates) differs.
  bool Read(uint64_t& Hash, const TRect& R, bool& ViewChanged) {
    if (!XShmGetImage(Dpy, DefaultRootWindow(Dpy), Image, Area.X, Area.Y, AllPlanes))
      Fail("XShmGetImage failed");
    ViewChanged = false;
    if (std::memcmp(Image->data, Previous.data(), Previous.size()) == 0) return false;
    for (int y = R.Y; y < R.Y + R.Height && !ViewChanged; ++y)
      ViewChanged = std::memcmp(Image->data + y * Stride + R.X * 4,
                                Previous.data() + y * Stride + R.X * 4, size_t(R.Width) * 4) != 0;
    std::memcpy(Previous.data(), Image->data, Previous.size());
    Hash = 1469598103934665603ull;
    const auto* words = reinterpret_cast<const uint64_t*>(Previous.data());
    for (size_t i = 0; i < Previous.size() / 8; ++i)
      Hash = (Hash ^ words[i]) * 1099511628211ull;
    return true;
  }

 private:
  Display* Dpy;
  TRect Area;
  XImage* Image = nullptr;
  XShmSegmentInfo Shm{};
  size_t Stride = 0;
  std::vector<char> Previous;
};

pid_t Start(char** Program) {
  const pid_t pid = fork();
  if (pid < 0) Fail(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    execvp(Program[0], Program);
    std::fprintf(stderr, "screen_probe: cannot start %s: %s\n", Program[0], std::strerror(errno));
    _exit(127);
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  const TOptions o = ReadOptions(argc, argv);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) Fail("cannot open the display");
  int eventBase, errorBase, major, minor;
  if (o.Drag && !XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor))
    Fail("the X server has no XTEST");

  const TClock::time_point start = TClock::now();
  const pid_t pid = Start(o.Program);
  auto ms = [&] {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
  };
  TRect window;
  std::unique_ptr<TScreenArea> area;
  auto event = [&](const char* Name) {
    XFlush(dpy);
    std::printf("event %.1f %s\n", ms(), Name);
  };
  // Starting, then (for a drag) the pointer brought to the drag's start, dragging, and done.
  enum { Starting, Pointing, Dragging, Done } phase = Starting;
  double lastChange = 0, nextMove = 0;
  int moves = 0, status = 0;
  bool exited = false;
  while (ms() < o.TimeoutMs) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      std::printf("exited %.1f %d\n", ms(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      break;
    }
    const double now = ms();
    if (!area && FindWindow(dpy, pid, window)) {
      std::printf("window %.1f %d %d %d %d\n", now, window.X, window.Y, window.Width,
                  window.Height);
      area = std::make_unique<TScreenArea>(dpy, window);
    }
    uint64_t hash = 0;
    bool viewChanged = false;
    if (area && area->Read(hash, o.View, viewChanged)) {
      lastChange = now;
      std::printf("change %.1f %016llx %.1f\n", now, static_cast<unsigned long long>(hash),
                  ProcessorMs(pid));
      if (viewChanged && phase != Starting) std::printf("view %.1f\n", now);
    }
    const bool quiet = lastChange > 0 && now - lastChange >= o.QuietMs;
    if (phase == Starting && quiet) {
      if (!o.Drag) break;
      // Hovering may change the window; that settles before the press.
      XTestFakeMotionEvent(dpy, -1, window.X + o.DragX, window.Y + o.DragY, CurrentTime);
      event("point");
      phase = Pointing;
      lastChange = ms();
    } else if (phase == Pointing && quiet) {
      XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
      event("press");
      phase = Dragging;
      nextMove = ms() + o.IntervalMs;
    } else if (phase == Dragging && now >= nextMove) {
      if (moves < o.Moves) {
        ++moves;
        XTestFakeMotionEvent(dpy, -1, window.X + o.DragX + moves * o.StepX,
                             window.Y + o.DragY + moves * o.StepY, CurrentTime);
        event("move");
      } else {
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        event("release");
        phase = Done;
        lastChange = ms();  // the quiet time after the release counts from it
      }
      nextMove += o.IntervalMs;
    } else if (phase == Done && quiet) {
      break;
    }
    // Polls stay a few milliseconds apart, so that the probe leaves the processor to the
    // program; a frame shown for less time than that is not seen on a 60 Hz screen either.
    const double next = now + o.PollMs;
    const double wait = std::min(next, phase == Dragging ? nextMove : next) - ms();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
  }
  if (!exited) {
    std::printf("peak_kb %ld\n", PeakKb(pid));
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  std::fflush(stdout);
  area.reset();
  XCloseDisplay(dpy);
  return 0;
}
