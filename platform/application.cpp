/*
 * Keeps one lazily created application object and routes errors to its report. The application
 * owns the forms created through CreateForm. The first created form becomes the main form, and the
 * active form falls back to it. Removal notifications clear both pointers, so a freed form is
 * never returned. Run shows the main form and loops on the backend until the form is hidden or
 * freed, or Terminate is called.
 */
#include "platform/application.h"

#include <memory>

#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/form.h"

namespace {
std::unique_ptr<TApplication>& ApplicationInstance() {
  static std::unique_ptr<TApplication> instance;
  return instance;
}
}  // namespace

TApplication& Application() {
  auto& instance = ApplicationInstance();
  // After FreeApplication the next call builds a fresh application.
  if (!instance) instance = std::make_unique<TApplication>();
  return *instance;
}

void FreeApplication() {
  ApplicationInstance().reset();
}

IPlatformWindow* ActiveWindow() {
  TForm* form = Application().ActiveForm();
  // A form whose window does not exist yet yields nullptr, like no form at all.
  return form && form->HandleAllocated() ? &form->Window() : nullptr;
}

void GuardedCall(const std::function<void()>& Fn) {
  try {
    Fn();
  } catch (...) {
    // Any exception, std or not, reaches HandleException.
    Application().HandleException(std::current_exception());
  }
}

const TClassInfo& TApplication::StaticClass() {
  static const TClassInfo info = DescribeClass<TApplication, TComponent>("TApplication");
  return info;
}

TApplication::TApplication() : TComponent(nullptr), TitleText("Pictoforge") {}

TApplication::~TApplication() {
  Destroying();
  // Forms close their windows in their destructors; the main form goes last, as it was first.
  DestroyComponents();
}

void TApplication::FormCreated(TForm* Form) {
  // Later forms do not replace it; only once a removal has cleared Main does the next created form
  // become main.
  if (!Main) Main = Form;
}

TForm* TApplication::ActiveForm() const {
  return Active ? Active : Main;
}

void TApplication::SetActiveForm(TForm* Form) {
  // A form owned by another form (a dialog) is freed without the application hearing of it
  // as its owner; the free notification clears Active then.
  if (Form) FreeNotification(Form);
  Active = Form;
}

void TApplication::Notification(TComponent* Component, TOperation Operation) {
  TComponent::Notification(Component, Operation);
  // Only removals matter: a freed form must not stay as Main or Active.
  if (Operation != opRemove) return;
  if (Component == Main) Main = nullptr;
  if (Component == Active) Active = nullptr;
}

void TApplication::Run() {
  // Reset first, so Run works again after an earlier Terminate.
  IsTerminated = false;
  if (!Main) return;
  Main->Show();
  // The condition is checked again after WakeUp, so Terminate ends the loop even while it is
  // waiting for events.
  Platform().RunUntil([this] { return IsTerminated || !Main || !Main->Visible(); });
}

void TApplication::Terminate() {
  IsTerminated = true;
  Platform().WakeUp();
}

void TApplication::ProcessMessages() {
  Platform().ProcessMessages();
}

void TApplication::HandleException(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    if (OnException)
      OnException(e);
    else
      ShowException(e);
  } catch (...) {
    // A non-std exception is wrapped so that both reporters can still take a std::exception.
    const std::runtime_error unknown("Unknown error");
    if (OnException)
      OnException(unknown);
    else
      ShowException(unknown);
  }
}

void TApplication::ShowException(const std::exception& Error) {
  MessageDlg(Error.what(), mtError, {mbOK});
}
