/*
 * Implements the headless backend. Each TOffscreenWindow keeps a logical size, a device-pixel
 * buffer and a list of dirty rectangles, and forwards synthetic input to its IWindowEvents. The
 * backend keeps the window list, an idle queue, timers on a virtual clock and queues of scripted
 * answers. ProcessMessages runs idle work and paints dirty visible windows in rounds until a round
 * does nothing. Timers fire only through FireNextTimer, which RunUntil and AdvanceTime call.
 * Dialogs, menus, message boxes and modal forms record what was shown and take answers from the
 * front of their queues; an empty queue is reported through OnUnscripted.
 */
#include "platform/offscreen/offscreen_backend.h"

#include <algorithm>
#include <cmath>

#include "runtime/exceptions.h"
#include "runtime/unicode.h"

namespace {

// A runaway loop of work that keeps posting more work ends here.
constexpr int MaxProcessRounds = 1000;

// Rounds up so a fractional scale still covers every logical pixel, and never goes below 1: 101
// logical pixels at scale 1.5 gives ceil(151.5) = 152.
int DeviceSize(int Logical, double Scale) {
  return std::max(1, static_cast<int>(std::ceil(Logical * Scale)));
}

// Returns the bounding box: {0,0,10,10} and {20,5,5,5} give {0,0,25,10}.
TRectI Union(const TRectI& A, const TRectI& B) {
  const int left = std::min(A.X, B.X), top = std::min(A.Y, B.Y);
  const int right = std::max(A.X + A.Width, B.X + B.Width);
  const int bottom = std::max(A.Y + A.Height, B.Y + B.Height);
  return {left, top, right - left, bottom - top};
}

// Intersects R with {0,0,Width,Height}; when R lies outside, the result has a zero or negative
// size, and Invalidate drops it through Empty().
TRectI ClipTo(const TRectI& R, int Width, int Height) {
  const int left = std::max(R.X, 0), top = std::max(R.Y, 0);
  const int right = std::min(R.X + R.Width, Width), bottom = std::min(R.Y + R.Height, Height);
  return {left, top, right - left, bottom - top};
}

// Copies painted blocks into a window's buffer, clipped to it.
class TBufferSink final : public IPixelSink {
 public:
  TBufferSink(std::vector<uint32_t>& Buffer, int Width, int Height)
      : Buffer(Buffer), Width(Width), Height(Height) {}
  // Copies only the clipped part; each source row is offset by how far clipping moved the corner,
  // so a block at X = -3 is read from its column 3.
  void DrawPixels(int X, int Y, const uint32_t* Pixels, int Stride, int W, int H) override {
    const TRectI r = ClipTo({X, Y, W, H}, Width, Height);
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
      const uint32_t* source = Pixels + static_cast<size_t>(y - Y) * Stride + (r.X - X);
      std::copy(source, source + r.Width, Buffer.begin() + static_cast<size_t>(y) * Width + r.X);
    }
  }

 private:
  // Refers to the window's buffer; the sink lives only for the length of one PaintPending call.
  std::vector<uint32_t>& Buffer;
  int Width, Height;
};

std::string DescribeRequest(const TFileDialogRequest& Request) {
  std::string text = "\"" + Request.Title + "\"";
  if (!Request.Filter.empty()) text += " with filter \"" + Request.Filter + "\"";
  return text;
}

}  // namespace

// --- window ---

TOffscreenWindow::TOffscreenWindow(TOffscreenBackend& Backend, IWindowEvents& Events)
    : Backend(Backend), Events(Events) {
  // The buffer is sized before the window is listed, so ProcessMessages never sees an unsized
  // window.
  ResizeBuffer();
  Backend.WindowList.push_back(this);
}

TOffscreenWindow::~TOffscreenWindow() {
  auto& list = Backend.WindowList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Clears LastShown so that LastShownWindow does not return a destroyed window.
  if (Backend.LastShown == this) Backend.LastShown = nullptr;
}

void TOffscreenWindow::SetClientSize(int NewWidth, int NewHeight) {
  // Clamped to the minimum size and to at least 1 pixel.
  NewWidth = std::max({NewWidth, MinWidth, 1});
  NewHeight = std::max({NewHeight, MinHeight, 1});
  // The same size skips the reallocation, the cleared buffer and the full repaint.
  if (NewWidth == Width && NewHeight == Height) return;
  Width = NewWidth;
  Height = NewHeight;
  ResizeBuffer();
  // ResizeBuffer zeroed every pixel, so the whole client area must be painted again.
  Invalidate({0, 0, Width, Height});
}

void TOffscreenWindow::SetMinClientSize(int NewWidth, int NewHeight) {
  MinWidth = NewWidth;
  MinHeight = NewHeight;
}

bool TOffscreenWindow::SetTransparent(bool Value) {
  IsTransparent = Value;
  return true;
}

void TOffscreenWindow::Show(IPlatformWindow*) {
  // Showing an already visible window neither moves LastShown nor queues a repaint.
  if (IsVisible) return;
  IsVisible = true;
  Backend.LastShown = this;
  Invalidate({0, 0, Width, Height});
}

void TOffscreenWindow::Hide() {
  IsVisible = false;
  // A hidden window drops its dirty area; Show invalidates everything again.
  Dirty.clear();
}

void TOffscreenWindow::Invalidate(const TRectI& R) {
  const TRectI r = ClipTo(R, Width, Height);
  if (r.Empty()) return;
  Dirty.push_back(r);
  // A display server merges a busy region as well; keep the list short.
  if (Dirty.size() > 64) {
    // Past 64 rectangles the list collapses into their bounding box, so one paint covers them all,
    // including the gaps between them.
    TRectI all = Dirty.front();
    for (const TRectI& d : Dirty)
      all = Union(all, d);
    Dirty.assign(1, all);
  }
}

TPointI TOffscreenWindow::ClientToScreen(TPointI P) const {
  // With the default Position, client (10, 20) is screen (110, 120).
  return {P.X + Position.X, P.Y + Position.Y};
}

TPointI TOffscreenWindow::ScreenToClient(TPointI P) const {
  return {P.X - Position.X, P.Y - Position.Y};
}

void TOffscreenWindow::Resize(int NewWidth, int NewHeight) {
  SetClientSize(NewWidth, NewHeight);
  // Unlike SetClientSize, this tells the owner, and it reports the size after clamping.
  Events.WindowResized(Width, Height, Scale);
}

void TOffscreenWindow::SetScaleFactor(double Value) {
  Scale = Value;
  // The logical size stays the same, but the device buffer is reallocated and cleared, so
  // everything is repainted.
  ResizeBuffer();
  Events.WindowResized(Width, Height, Scale);
  Invalidate({0, 0, Width, Height});
}

void TOffscreenWindow::ResizeBuffer() {
  DeviceWidth = DeviceSize(Width, Scale);
  DeviceHeight = DeviceSize(Height, Scale);
  Buffer.assign(static_cast<size_t>(DeviceWidth) * DeviceHeight, 0);
}

void TOffscreenWindow::PaintPending() {
  if (!IsVisible || Dirty.empty()) return;
  // Dirty is emptied before painting, so anything invalidated during WindowPaint queues a new
  // paint instead of being lost.
  LastPainted = std::exchange(Dirty, {});
  ++Paints;
  TBufferSink sink(Buffer, DeviceWidth, DeviceHeight);
  Events.WindowPaint(LastPainted, sink);
}

uint32_t TOffscreenWindow::PixelAt(int X, int Y) const {
  // Logical to device by truncation: at scale 2, (3, 4) reads device pixel (6, 8).
  const int dx = static_cast<int>(X * Scale), dy = static_cast<int>(Y * Scale);
  if (dx < 0 || dy < 0 || dx >= DeviceWidth || dy >= DeviceHeight) return 0;
  return Buffer[static_cast<size_t>(dy) * DeviceWidth + dx];
}

TShiftState TOffscreenWindow::Buttons() const {
  TShiftState s;
  if (LeftDown) s.Include(ssLeft);
  if (RightDown) s.Include(ssRight);
  if (MiddleDown) s.Include(ssMiddle);
  return s;
}

namespace {
TShiftState Combined(TShiftState A, TShiftState B) {
  // Joins the buttons held by the window with the caller's modifiers.
  return TShiftState::FromMask(A.Mask() | B.Mask());
}
}  // namespace

void TOffscreenWindow::MouseMove(float X, float Y, TShiftState Shift) {
  PointerX = X;
  PointerY = Y;
  Events.WindowMouseMove(Combined(Shift, Buttons()), X, Y);
}

// Any button other than left or right counts as middle; its flag is set before the event, so the
// press reports the button as held.
void TOffscreenWindow::MouseDown(TMouseButton Button, float X, float Y, TShiftState Shift) {
  (Button == mbLeft ? LeftDown : Button == mbRight ? RightDown : MiddleDown) = true;
  PointerX = X;
  PointerY = Y;
  Events.WindowMouseDown(Button, Combined(Shift, Buttons()), X, Y);
}

void TOffscreenWindow::MouseUp(TMouseButton Button, float X, float Y, TShiftState Shift) {
  (Button == mbLeft ? LeftDown : Button == mbRight ? RightDown : MiddleDown) = false;
  PointerX = X;
  PointerY = Y;
  Events.WindowMouseUp(Button, Combined(Shift, Buttons()), X, Y);
}

void TOffscreenWindow::Click(float X, float Y, TMouseButton Button, TShiftState Shift) {
  MouseMove(X, Y, Shift);
  MouseDown(Button, X, Y, Shift);
  MouseUp(Button, X, Y, Shift);
}

void TOffscreenWindow::DoubleClick(float X, float Y) {
  Click(X, Y);
  // Only the second press carries ssDouble; the first click goes through Click with no modifiers.
  MouseDown(mbLeft, X, Y, {ssDouble});
  MouseUp(mbLeft, X, Y);
}

void TOffscreenWindow::Drag(float FromX, float FromY, float ToX, float ToY, int Steps) {
  MouseMove(FromX, FromY);
  MouseDown(mbLeft, FromX, FromY);
  // Fewer than 1 step counts as 1. Steps = 4 from x = 0 to 100 moves to 25, 50, 75 and 100 before
  // the release.
  Steps = std::max(Steps, 1);
  for (int i = 1; i <= Steps; ++i) {
    const float t = static_cast<float>(i) / Steps;
    MouseMove(FromX + (ToX - FromX) * t, FromY + (ToY - FromY) * t);
  }
  MouseUp(mbLeft, ToX, ToY);
}

void TOffscreenWindow::Wheel(int Delta, float X, float Y, TShiftState Shift) {
  Events.WindowMouseWheel(Combined(Shift, Buttons()), Delta, X, Y);
}

void TOffscreenWindow::MouseLeave() {
  PointerX = PointerY = -1;
  Events.WindowMouseLeave();
}

void TOffscreenWindow::KeyDown(TKeyCode Key, TShiftState Shift) {
  Events.WindowKeyDown(Key, Shift);
}

void TOffscreenWindow::KeyUp(TKeyCode Key, TShiftState Shift) {
  Events.WindowKeyUp(Key, Shift);
}

void TOffscreenWindow::PressKey(TKeyCode Key, TShiftState Shift) {
  KeyDown(Key, Shift);
  KeyUp(Key, Shift);
}

void TOffscreenWindow::Type(std::string_view Text) {
  // A character outside the basic plane arrives as two surrogate units, each sent as a separate
  // event.
  for (char16_t unit : Utf8ToUtf16(Text))
    Events.WindowCharInput(unit, {});
}

bool TOffscreenWindow::DragFilesOver(const std::vector<std::string>& Files, float X, float Y) {
  return Events.WindowDragOver(TDropData{Files}, X, Y);
}

void TOffscreenWindow::DragFilesLeave() {
  Events.WindowDragLeave();
}

bool TOffscreenWindow::DropFiles(const std::vector<std::string>& Files, float X, float Y) {
  // A refused drag ends with a leave, as a real one does, and WindowDrop is never called.
  if (!DragFilesOver(Files, X, Y)) {
    DragFilesLeave();
    return false;
  }
  Events.WindowDrop(TDropData{Files}, X, Y);
  return true;
}

bool TOffscreenWindow::RequestClose() {
  // The close query can refuse; the window then stays shown and WindowClosed is not sent.
  if (!Events.WindowCloseQuery()) return false;
  Hide();
  Events.WindowClosed();
  return true;
}

// --- backend ---

TOffscreenBackend::TOffscreenBackend() {
  // By default any unscripted request becomes an exception, so the test fails at that point.
  OnUnscripted = [](const std::string& What) { throw EInvalidOperation(What); };
}

TOffscreenBackend::~TOffscreenBackend() = default;

std::unique_ptr<IPlatformWindow> TOffscreenBackend::CreateWindow(IWindowEvents& Events) {
  return std::make_unique<TOffscreenWindow>(*this, Events);
}

void TOffscreenBackend::ProcessMessages() {
  for (int round = 0; round < MaxProcessRounds; ++round) {
    bool busy = false;
    // The whole queue is taken at once, so callbacks posted while it runs wait for the next round.
    for (auto pending = std::exchange(IdleQueue, {}); !pending.empty(); pending.pop_front()) {
      busy = true;
      pending.front()();
    }
    // Works on a copy of the list, because a paint may create or destroy windows.
    for (TOffscreenWindow* window : std::vector(WindowList)) {
      if (!window->Visible() || !window->HasPendingPaint()) continue;
      // A window painted earlier in this round may have closed this one.
      if (std::find(WindowList.begin(), WindowList.end(), window) == WindowList.end()) continue;
      busy = true;
      window->PaintPending();
    }
    // Ends after a round that did no work, or after MaxProcessRounds rounds.
    if (!busy) return;
  }
}

void TOffscreenBackend::RunUntil(const std::function<bool()>& Done) {
  ProcessMessages();
  while (!Done()) {
    // Each pass fires the earliest timer, however far ahead; with no timer, Done could never
    // change.
    if (!FireNextTimer(INFINITY)) {
      Unscripted("Waiting for something that never happens: no timer runs");
      return;
    }
  }
}

void TOffscreenBackend::RunModal(IPlatformWindow& Window, const std::function<bool()>& Done) {
  ProcessMessages();
  // Without a script the loss is reported and the call returns without waiting.
  if (ModalScripts.empty()) {
    Unscripted("Unscripted modal form \"" + static_cast<TOffscreenWindow&>(Window).Title() + "\"");
    return;
  }
  std::function<void()> script = std::move(ModalScripts.front());
  ModalScripts.pop_front();
  script();
  ProcessMessages();
  // Done is checked only once, after the script and the work it caused.
  if (!Done())
    Unscripted("The script left the modal form \"" +
               static_cast<TOffscreenWindow&>(Window).Title() + "\" open");
}

uint64_t TOffscreenBackend::StartTimer(unsigned Interval, std::function<void()> Callback) {
  const uint64_t handle = NextHandle++;
  // An interval of 0 becomes 1, so a timer can never fire again at the same instant.
  Interval = std::max(Interval, 1u);
  // The first firing is one interval after the current virtual time; handles count up from 1 and
  // are not reused.
  Timers[handle] = {Interval, Now + Interval, std::move(Callback)};
  return handle;
}

void TOffscreenBackend::StopTimer(uint64_t Handle) {
  Timers.erase(Handle);
}

void TOffscreenBackend::PostIdle(std::function<void()> Callback) {
  IdleQueue.push_back(std::move(Callback));
}

bool TOffscreenBackend::FireNextTimer(double Limit) {
  auto next = Timers.end();
  // Among timers due at the same time, strict < keeps the lowest handle, which is the one started
  // first.
  for (auto it = Timers.begin(); it != Timers.end(); ++it)
    if (it->second.Due <= Limit && (next == Timers.end() || it->second.Due < next->second.Due))
      next = it;
  if (next == Timers.end()) return false;
  // max keeps the clock from running backwards when a timer is already overdue.
  Now = std::max(Now, next->second.Due);
  // Rescheduled before the callback runs, so StopTimer from within the callback removes it for
  // good; a 10 ms timer due at 30 becomes due at 40.
  next->second.Due += next->second.Interval;
  // The callback may stop this timer or others; copy it out first.
  std::function<void()> callback = next->second.Callback;
  callback();
  ProcessMessages();
  return true;
}

void TOffscreenBackend::AdvanceTime(double Milliseconds) {
  // The target is fixed first, so timers started while time advances fire only if they fall due by
  // it.
  const double target = Now + Milliseconds;
  ProcessMessages();
  while (FireNextTimer(target)) {
  }
  // The clock ends at the target even when the last timer fell due earlier.
  Now = target;
  ProcessMessages();
}

void TOffscreenBackend::Unscripted(const std::string& What) {
  OnUnscripted(What);
}

void TOffscreenBackend::ExpectOpenDialog(std::optional<std::string> Answer) {
  OpenAnswers.push_back(std::move(Answer));
}

void TOffscreenBackend::ExpectSaveDialog(std::optional<std::string> Answer) {
  SaveAnswers.push_back(std::move(Answer));
}

void TOffscreenBackend::ExpectFolderDialog(std::optional<std::string> Answer) {
  FolderAnswers.push_back(std::move(Answer));
}

void TOffscreenBackend::ExpectMenu(std::optional<std::string> Caption) {
  MenuAnswers.push_back(std::move(Caption));
}

void TOffscreenBackend::ExpectMessageBox(TModalResult Answer) {
  MessageAnswers.push_back(Answer);
}

void TOffscreenBackend::ExpectModal(std::function<void()> Script) {
  ModalScripts.push_back(std::move(Script));
}

int TOffscreenBackend::PendingScripts() const {
  // Counts the unused answers in all six script queues.
  return static_cast<int>(OpenAnswers.size() + SaveAnswers.size() + FolderAnswers.size() +
                          MenuAnswers.size() + MessageAnswers.size() + ModalScripts.size());
}

std::optional<std::string> TOffscreenBackend::FileDialog(
    std::string Kind, std::deque<std::optional<std::string>>& Script, TFileDialogRequest Request) {
  const std::string description = DescribeRequest(Request);
  // Recorded even when unscripted, so a test can inspect the request.
  ShownDialogs.push_back({Kind, std::move(Request)});
  if (Script.empty()) {
    Unscripted("Unscripted " + Kind + " dialog " + description);
    return std::nullopt;
  }
  std::optional<std::string> answer = std::move(Script.front());
  Script.pop_front();
  return answer;
}

std::optional<std::string> TOffscreenBackend::OpenFileDialog(IPlatformWindow*,
                                                             TFileDialogRequest& Request) {
  return FileDialog("open", OpenAnswers, Request);
}

std::optional<std::string> TOffscreenBackend::SaveFileDialog(IPlatformWindow*,
                                                             TFileDialogRequest& Request) {
  return FileDialog("save", SaveAnswers, Request);
}

std::optional<std::string> TOffscreenBackend::SelectFolderDialog(IPlatformWindow*,
                                                                 const std::string& Title,
                                                                 const std::string& InitialDir) {
  TFileDialogRequest request;
  request.Title = Title;
  request.InitialDir = InitialDir;
  return FileDialog("folder", FolderAnswers, request);
}

int TOffscreenBackend::PopupMenu(IPlatformWindow*, const std::vector<TMenuEntry>& Entries,
                                 TPointI ScreenPoint) {
  ShownMenus.push_back(Entries);
  ShownMenuPoints.push_back(ScreenPoint);
  std::string captions;
  for (const TMenuEntry& e : Entries)
    captions += (captions.empty() ? "" : ", ") + e.Caption;
  if (MenuAnswers.empty()) {
    Unscripted("Unscripted popup menu [" + captions + "]");
    return -1;
  }
  std::optional<std::string> answer = std::move(MenuAnswers.front());
  MenuAnswers.pop_front();
  // std::nullopt dismisses the menu, with no check against the entries.
  if (!answer) return -1;
  // The first entry with a matching caption wins, so a duplicate caption only ever reaches the
  // first.
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].Caption == *answer) {
      if (!Entries[i].Enabled) Unscripted("The script chose the disabled menu entry " + *answer);
      // When OnUnscripted returns instead of raising, a disabled choice still yields -1.
      return Entries[i].Enabled ? static_cast<int>(i) : -1;
    }
  Unscripted("The popup menu [" + captions + "] has no entry " + *answer);
  return -1;
}

TModalResult TOffscreenBackend::MessageBox(IPlatformWindow*, const std::string& Title,
                                           const std::string& Text, TMsgDlgType Type,
                                           TMsgDlgButtons Buttons) {
  ShownMessages.push_back({Title, Text, Type});
  if (MessageAnswers.empty()) {
    Unscripted("Unscripted message box: " + Text);
    // If OnUnscripted returns, the answer is Cancel when offered, else No when offered, else Ok.
    return Buttons.Contains(mbCancel) ? mrCancel : Buttons.Contains(mbNo) ? mrNo : mrOk;
  }
  const TModalResult answer = MessageAnswers.front();
  MessageAnswers.pop_front();
  return answer;
}

bool TOffscreenBackend::OpenUri(IPlatformWindow*, const std::string& Uri) {
  Opened.push_back(Uri);
  return true;
}

TOffscreenBackend& OffscreenPlatform() {
  auto* backend = dynamic_cast<TOffscreenBackend*>(&Platform());
  if (!backend) throw EInvalidOperation("The offscreen backend is not the one in use");
  return *backend;
}

TOffscreenBackend& InstallOffscreenPlatform() {
  auto backend = std::make_unique<TOffscreenBackend>();
  // The reference is taken before the move, because backend is empty afterwards.
  TOffscreenBackend& result = *backend;
  InstallPlatform(std::move(backend));
  return result;
}
